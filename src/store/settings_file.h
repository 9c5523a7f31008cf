#pragma once

#include "store/context.h"

namespace pendulix {

// Reads every setting from pendulix.ini in the program folder. Called once at start-up.
void GetSetup(Context& context);

// Writes the settings back, keeping every other line of the file as it was. Returns false (after
// reporting the error) when the file could not be written.
bool WriteSetup(Context& context);

}  // namespace pendulix
