#pragma once

#include <cstdio>

#include "store/context.h"

namespace pendulix {

// The saves that end a program ended from outside (the end of the session, a signal, the loss of
// the display): the data file when the table has unsaved changes, then the settings and the
// password file. A path whose
// read failed is never written here, as nobody is there to be asked. Each failure goes to
// `errors` (standard error) and the log, for a program that ends has no error line left to show
// it on. Runs once: File > Exit, the "Exit Pendulix" task and /X clear `save_at_end` themselves.
// Returns false when something was not saved.
bool FinalSave(Context& context, std::FILE* errors);

}  // namespace pendulix
