#pragma once

#include "schedule/runners.h"
#include "store/context.h"

namespace pendulix {

// `ExitAfterDelay`: waits the /X delay one second at a time (items falling due meanwhile still
// run), then ends the program without saving anything. Called by the main window's load.
void ExitAfterDelay(Context& context);

// `RunStartupList`: runs the items named with /R once, in order (item n is table row n - 1),
// each followed by a one-second wait. A number outside the table stops the run there with an
// error report. Called by the main window's load with the scheduler busy flag set.
void RunStartupList(Context& context, Runners& runners);

}  // namespace pendulix
