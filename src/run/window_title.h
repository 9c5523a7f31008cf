#pragma once

#include <QString>

#include "desktop/window_services.h"

namespace pendulix {

// The first top-level window whose title (read up to 127 characters) contains `text`, case
// sensitive; hidden windows count. 0 when none. The Task and the Multi's window condition look
// a window up so when its whole title finds none.
WindowHandle FindWindowByTitlePart(WindowServices& windows, const QString& text);

}  // namespace pendulix
