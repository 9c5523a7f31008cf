#pragma once

#include "desktop/process_services.h"
#include "desktop/window_services.h"

namespace pendulix {

// The whole platform as the core sees it.
struct Desktop {
  WindowServices& windows;
  ProcessServices& processes;
};

}  // namespace pendulix
