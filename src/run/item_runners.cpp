#include "run/item_runners.h"

#include "run/event_run.h"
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
