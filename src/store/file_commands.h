#pragma once

#include "store/context.h"

namespace pendulix {

// The File menu's commands, without their widgets. Each returns true when the table or the file
// name changed, so that the window refills its list and its file name box.

// File > Open: offers to save first, picks a data file and loads it.
bool OpenDataFile(Context& context);
// File > Save.
bool SaveDataFile(Context& context);
// File > Save As: picks a name, then saves there.
bool SaveDataFileAs(Context& context);
// File > Exit: asks " Exit Program?" and, on Yes, saves what protection allows. Returns true
// when the program is to end.
bool ExitProgram(Context& context);

// Whether protection lets File > Exit save the files.
bool SavingAllowed(const Context& context);

}  // namespace pendulix
