/*
 * Turns a row's type into a runner call: an alarm is shown at once, while the other known types
 * may first have to be confirmed.
 */
#include "schedule/dispatch.h"

#include "schedule/confirmation.h"
#include "store/row_words.h"

namespace pendulix {

void DispatchRow(Context& context, Runners& runners, const Row& row) {
  void (Runners::*run)() = nullptr;
  switch (TypeOf(row, WordReader::kDueCheck)) {
    case ItemType::kAlarm:
      context.alarm_row = context.current_row;
      runners.ShowAlarm();
      return;
    case ItemType::kEvent:
      run = &Runners::DoEvent;
      break;
    case ItemType::kTask:
      run = &Runners::DoTask;
      break;
    case ItemType::kMulti:
      run = &Runners::DoMultiList;
      break;
    case ItemType::kUnknown:
      return;
  }
  // Alarm and unknown rows have already returned, so `run` is set here and the question has text.
  if (row[kSlotConfirm] == kFlagOn &&
      context.host.Ask(ConfirmationQuestion(row, context.application_title)) != Answer::kYes) {
    return;
  }
  (runners.*run)();
}

}  // namespace pendulix
