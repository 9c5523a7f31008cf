#pragma once

#include <QString>

#include "support/command_output.h"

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

}  // namespace pendulix::testing
