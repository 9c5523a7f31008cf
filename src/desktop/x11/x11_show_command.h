#pragma once

#include <QtGlobal>

namespace pendulix {

// Applies a launch's show command (kShowHidden, kShowMinimized, ...) to the first window of
// process `pid`, or of a process it started, once that window appears in the window manager's
// client list. It returns at once: a timer on the event loop looks for the window for a few
// seconds and gives up quietly when none appears, when there is no display or no event loop.
// Normal and maximized windows are also brought to the front; other values do nothing.
void ApplyShowCommandWhenMapped(qint64 pid, int show);

}  // namespace pendulix
