#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "desktop/window_services.h"

namespace pendulix {

// One line of the window picker: a title and the program file of the window it was taken from.
struct WindowLine {
  QString title;
  QString program_file;
  friend bool operator==(const WindowLine&, const WindowLine&) = default;
};

// The window picker's own caption, and the captions of our editors that it leaves out.
inline const QString kWindowListCaption = QStringLiteral("Window List");
inline const QString kEventPropertiesTitle = QStringLiteral("EVENT PROPERTIES");
inline const QString kMultiListPropertiesTitle = QStringLiteral("MULTI-LIST PROPERTIES");
// The start of our main window's caption.
inline const QString kOwnTitlePrefix = QStringLiteral("Pendulix");

// The windows a user can pick a title from, topmost first: every program window, named by its
// topmost owner (so a program's dialog stands for the program), without empty titles, without
// Pendulix's own windows and without repeating a title. `between_windows` runs after each window
// so that the scheduler keeps ticking while a long list is read.
std::vector<WindowLine> BuildWindowList(WindowServices& windows,
                                        const std::function<void()>& between_windows = {});

// The index of the line whose title is exactly `title`, or -1.
int FindWindowLine(const std::vector<WindowLine>& lines, const QString& title);

}  // namespace pendulix
