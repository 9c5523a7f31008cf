#pragma once

#include <QString>

#include "support/command_output.h"
#include "support/wait_until.h"

namespace pendulix::testing {

// The state of a window as the window manager keeps it (WM_STATE and _NET_WM_STATE), seen from
// outside with xprop.
inline bool Iconic(const QString& window) {
  const QString state = Output(
      QStringLiteral("xprop"),
      {QStringLiteral("-id"), window, QStringLiteral("WM_STATE"), QStringLiteral("_NET_WM_STATE")});
  return state.contains(QStringLiteral("Iconic")) &&
         state.contains(QStringLiteral("_NET_WM_STATE_HIDDEN"));
}
inline bool Normal(const QString& window) {
  const QString state =
      Output(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("WM_STATE")});
  return state.contains(QStringLiteral("window state: Normal"));
}

// The window the window manager has made active (_NET_ACTIVE_WINDOW), as xdotool numbers it.
inline QString ActiveWindow() {
  return Output(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed();
}

// Makes `window` the active window, as a click on it would, and waits until the window manager
// says it is. A window just created may not be managed yet, and the window manager drops a
// request for it: the request is repeated while the wait lasts.
inline bool Activate(const QString& window, int timeout_ms = 30000) {
  return WaitUntil(
      [&] {
        if (ActiveWindow() == window) return true;
        Output(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), window});
        return ActiveWindow() == window;
      },
      timeout_ms, 250);
}

}  // namespace pendulix::testing
