#pragma once

#include <QString>

#include "store/context.h"
#include "store/folder_text.h"

namespace pendulix {

// Replaces the table by the data file named by the settings (asking about a missing file), then
// normalises it and clears the unsaved-changes flag. Called at start-up and by File > Open.
void LoadEventFile(Context& context);

// Repairs every row's schedule, enable and type slots in place. Called by LoadEventFile.
void NormaliseEventTable(Context& context);

// Writes the whole table to the data file, atomically, keeping the replaced file as "<name>.bak".
// On success clears the unsaved-changes flag and returns true; on failure reports the error,
// keeps the flag, leaves the old file as it was and returns false.
bool SaveEventFile(Context& context);

// Sets the last-row index from the table's size.
void RefreshRowCount(Context& context);

}  // namespace pendulix
