#pragma once

#include <QString>
#include <vector>

#include "store/event_table.h"
#include "store/host.h"

namespace pendulix {

// The event editor's decisions apart from its widgets.

// The window styles of a launch: the line the list shows and the code slot 14 keeps.
struct WindowStyle {
  QString line;
  QString code;
};
const std::vector<WindowStyle>& WindowStyles();
// The list position of a style code; 0 (the first line) for a code that is none of them.
int WindowStylePosition(const QString& code);

// Where the chooser for a command-line file starts, worked out from the command line (slot 3):
// a text without a dot is a folder; otherwise the word before the dot's extension (its first
// three characters after the dot) is the file, when it names a folder with a '/'. An empty
// folder leaves the chooser where it is.
PathChoice CommandLineChooserStart(const QString& command_line);

// After a window to close was picked: the program it belongs to becomes the program to reload
// when no reload program is set, so that the program closed before the run is started again
// after it. Changes slots 11 and 12 of `row` only then; true when it did.
bool OfferReloadProgram(Row& row, const QString& picked_program_file);

// A keystroke box that holds a list of items (a multi-list's slot 4) shows nothing of it.
inline const QString kMultiListKeysMark = QStringLiteral("<ML>");
QString KeystrokeBoxText(const QString& keys);

}  // namespace pendulix
