#pragma once

#include "desktop/notifications.h"
#include "desktop/process_services.h"
#include "desktop/window_services.h"

namespace pendulix {

// The whole platform as the core sees it.
struct Desktop {
  WindowServices& windows;
  ProcessServices& processes;
  // Absent where there is no session bus to reach them, as in tests of the core.
  Notifications* notifications = nullptr;
};

}  // namespace pendulix
