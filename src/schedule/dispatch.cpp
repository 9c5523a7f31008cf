#include "schedule/dispatch.h"

#include "schedule/confirmation.h"

namespace pendulix {

void DispatchRow(Context& context, Runners& runners, const Row& row) {
  const QString& type = row[kSlotType];
  auto is = [&type](const QString& word) { return type.compare(word, Qt::CaseInsensitive) == 0; };
  if (is(kTypeAlarm)) {
    context.alarm_row = context.current_row;
    runners.ShowAlarm();
    return;
  }
  void (Runners::*run)() = nullptr;
  if (is(kTypeEvent)) {
    run = &Runners::DoEvent;
  } else if (is(kTypeTask)) {
    run = &Runners::DoTask;
  } else if (is(kTypeMulti)) {
    run = &Runners::DoMultiList;
  } else {
    return;
  }
  if (row[kSlotConfirm] == kAskFirst &&
      context.host.Ask(ConfirmationQuestion(row, context.application_title)) != Answer::kYes) {
    return;
  }
  (runners.*run)();
}

}  // namespace pendulix
