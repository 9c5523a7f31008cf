#pragma once

#include <QString>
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

// One row of an editor's table: the control's object name, its slot and its form.
struct SlotBinding {
  QString control;
  int slot;
  SlotForm form;
  QString on = kFlagOn;
  QString off = kFlagOff;
};

using SlotBindings = std::vector<SlotBinding>;

// Shows the buffer's slots in the form's controls, then makes every control write its slot of
// `buffer` as soon as it changes. Lists write the entry they show at once, so a value no entry
// stands for is stored as the entry shown; texts and check boxes write only when changed.
// The buffer must outlive the form.
void BindSlots(QWidget* form, Row& buffer, const SlotBindings& bindings);

}  // namespace pendulix
