#pragma once

#include "schedule/runners.h"
#include "store/context.h"

namespace pendulix {

// Hands the current row to the runner of its type (read as the due check reads it), after the
// confirmation the row asks for. An alarm becomes the alarm row and is never confirmed. A row
// of no known type does nothing. Used by the due check and the start-up run.
void DispatchRow(Context& context, Runners& runners, const Row& row);

}  // namespace pendulix
