#include "run/item_runners.h"

#include "run/event_run.h"
#include "store/context.h"

namespace pendulix {

void ItemRunners::DoEvent() { pendulix::DoEvent(context_); }

// Placeholder until the Task run is built: does nothing.
void ItemRunners::DoTask() {}

// Placeholder until the multi-list run is built: does nothing.
void ItemRunners::DoMultiList() {}

// Placeholder until the alarm window is wired in: does nothing.
void ItemRunners::ShowAlarm() {}

}  // namespace pendulix
