#pragma once

#include <QString>
#include <optional>

#include "store/file_errors.h"

namespace pendulix {

// The desktop's autostart entry that starts Pendulix at login:
// $XDG_CONFIG_HOME/autostart/<app id>.desktop (~/.config/autostart/ by default).
QString AutostartEntryPath();

bool AutostartEntryExists();

// Writes the entry (atomically, so that a failed write leaves no half entry); it starts the
// program found at `program`, which opens in the window state of Options > Startup. Returns the
// error, none on success.
std::optional<RunError> WriteAutostartEntry(const QString& program);

// Removes the entry; an entry that is not there is no error. Returns the error, none on success.
std::optional<RunError> RemoveAutostartEntry();

}  // namespace pendulix
