/*
 * Scans the top-level windows in the order they are listed, so the earliest of several matches
 * wins.
 */
#include "run/window_title.h"

#include "run/key_pacing.h"

namespace pendulix {

WindowHandle FindWindowByTitlePart(WindowServices& windows, const QString& text) {
  for (WindowHandle window : windows.TopLevelWindows()) {
    if (ReadTitle(windows, window).contains(text, Qt::CaseSensitive)) return window;
  }
  return 0;
}

}  // namespace pendulix
