#pragma once

#include <QString>

#include "desktop/window_services.h"

namespace pendulix {

class Context;

// The activity line while a run is going on: this + run label.
inline const QString kCurrentlyRunning = QStringLiteral("Currently running");
// The name the program gives itself from its first Event run on.
inline const QString kEventRunApplicationTitle = QStringLiteral("Pendulix");
// The routine names that error texts carry.
inline const QString kDoEventName = QStringLiteral("DoEvent");
inline const QString kDoTaskName = QStringLiteral("DoTask");
// Told when a launched program cannot be queued because all entries are in use.
inline const QString kQueueFullMessage =
    QStringLiteral("Event Termination Que is full: %1 will not be closed.");

// The text of a run-time error during a run of the item at the current row: keystroke and
// launch errors name the item, every other error is an error report naming `procedure`.
QString RunErrorText(const Context& context, int number, const QString& procedure);

// The first top-level window whose title (read up to 127 characters) contains `text`, case
// sensitive; hidden windows count. 0 when none.
WindowHandle FindWindowByTitlePart(WindowServices& windows, const QString& text);

// Reports an error of a run (the stored error message and the error line) and logs it.
void ReportAndLogError(Context& context, const QString& text);

// `DoEvent`: runs the Event item at the current row. Called by the due check, Run Now, the
// start-up list and the multi-list run; waits keep the interface alive, so ticks (and the
// termination queue's service) run inside it.
void DoEvent(Context& context);

}  // namespace pendulix
