#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace pendulix {

// The words a Task stores for its exit mode and its settings panel are those of the data file
// (other copies of a data file rely on them) and the log names them so; the task editor shows
// what each does on this desktop instead. This is the one table between the two.
struct TaskWord {
  QString stored;  // in slot 27 and in the log
  QString shown;   // in the task editor's list
  QString help;    // the status line's sentence for the entry
};

// The exit modes, in the list's order: every mode, whether or not this desktop's session
// manager offers it (a mode it refuses is logged when the task runs, never dropped from a task).
const std::vector<TaskWord>& ExitModeWords();
// The 14 settings panels, in the list's order, whatever settings program is installed (it is
// looked for when the task runs).
const std::vector<TaskWord>& AppletWords();

// The stored words of a table, in its order.
QStringList StoredWords(const std::vector<TaskWord>& words);
// The text shown for a stored word of either table; a word of neither is shown as it is.
QString ShownTaskWord(const QString& stored);
// The stored word of a shown text of either table; a text of neither is stored as it is.
QString StoredTaskWord(const QString& shown);
// The help of a stored word's entry; empty for a word of neither table.
QString TaskWordHelp(const QString& stored);

}  // namespace pendulix
