#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "store/event_table.h"
#include "store/row_words.h"

class QWidget;

namespace pendulix {

// How an editor's control shows and stores one slot of the edit buffer.
enum class SlotForm {
  kText,           // a line or text box: the text as typed
  kFlag,           // a check box: `on` when checked, `off` when not; shown checked for `on` only
  kEntryText,      // a list: the chosen entry's text; an unknown value shows the first entry
  kEntryCode,      // a list: the chosen entry's code (its item data); unknown: the first entry
  kEntryPosition,  // a list: the chosen entry's position as text; unknown: the first entry
};

// One row of an editor's table: the control's object name, its slot and its form; for a flag
// the words it stores; for a text the text a stored value shows as, where that is not itself
// (a changed text is then stored as it is, an unchanged one keeps the slot as it was).
struct SlotBinding {
  QString control;
  int slot;
  SlotForm form;
  QString on = kFlagOn;
  QString off = kFlagOff;
  QString (*shown)(const QString& stored) = nullptr;
};

using SlotBindings = std::vector<SlotBinding>;

// Shows the buffer's slots in the form's controls, then makes every control write its slot of
// `buffer` as soon as it changes. Lists write the entry they show at once, so a value no entry
// stands for is stored as the entry shown; texts and check boxes write only when changed.
// Texts write by any route they change (typing, paste, a program, the accessibility interface).
// The buffer must outlive the form.
//
// A row whose control the form does not hold, or holds as a kind of control its form does not
// fit, is an error of the table: it is reported (qCritical, which the tests of every window
// treat as a failure) and returned, so that no field is dropped without a word.
QStringList BindSlots(QWidget* form, Row& buffer, const SlotBindings& bindings);

}  // namespace pendulix
