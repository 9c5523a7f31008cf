#pragma once

#include <QString>

#include "desktop/window_services.h"

namespace pendulix {

class Context;

// The name the program gives itself from its first Event run on.
inline const QString kEventRunApplicationTitle = QStringLiteral("Pendulix");
// Told when a launched program cannot be queued because all entries are in use.
inline const QString kQueueFullMessage =
    QStringLiteral("Event Termination Que is full: %1 will not be closed.");

// `DoEvent`: runs the Event item at the current row. Called by the due check, Run Now, the
// start-up list and the multi-list run; waits keep the interface alive, so ticks (and the
// termination queue's service) run inside it.
void DoEvent(Context& context);

}  // namespace pendulix
