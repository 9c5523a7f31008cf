#pragma once

#include "store/context.h"

namespace pendulix {

// `ExitAfterDelay`: waits the /X delay one second at a time (items falling due meanwhile still
// run), then ends the program without saving anything. Called by the main window's load.
void ExitAfterDelay(Context& context);

}  // namespace pendulix
