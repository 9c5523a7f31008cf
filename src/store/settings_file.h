#pragma once

#include <functional>

#include "store/context.h"

namespace pendulix {

// Reads every setting from the settings file at `path` into `settings`; a missing key takes its
// default. What cannot be read (the file, a number that does not fit) is told to `report` with
// its error number and description, and the reading goes on. GetSetup reads through it; so does
// the command line's listing, which has no program running around it.
void ReadSetup(const QString& path, Settings& settings,
               const std::function<void(int number, const QString& description)>& report);

// Reads every setting from pendulix.ini in the program folder. Called once at start-up.
void GetSetup(Context& context);

// Writes the settings back, keeping every other line of the file as it was. Returns false (after
// reporting the error) when the file could not be written.
bool WriteSetup(Context& context);

}  // namespace pendulix
