#include "run/item_runners.h"

#include "run/event_run.h"
#include "run/log.h"
#include "run/multi_list.h"
#include "run/task_run.h"
#include "store/context.h"

namespace pendulix {

void ItemRunners::DoEvent() { pendulix::DoEvent(context_); }

void ItemRunners::DoTask() { pendulix::DoTask(context_); }

void ItemRunners::DoMultiList() { pendulix::DoMultiList(context_, *this); }

// The window belongs to the user interface; the alarm row is already set.
void ItemRunners::ShowAlarm() { context_.host.ShowAlarmWindow(); }

}  // namespace pendulix

namespace pendulix {

void ItemRunners::NoteMissedRun(const Row& row, int row_index, WallSecond missed_at) {
  const QDateTime at(DateOf(missed_at),
                     QTime::fromMSecsSinceStartOfDay(SecondOfDay(missed_at) * 1000));
  AppendLog(context_, {MissedRunLine(at, RunLabelOf(row, row_index))});
}

}  // namespace pendulix
