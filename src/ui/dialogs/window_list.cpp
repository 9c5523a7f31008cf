#include "ui/dialogs/window_list.h"

#include <algorithm>

namespace pendulix {

namespace {

bool IsOwnWindow(const QString& title) {
  return title.compare(kWindowListCaption, Qt::CaseInsensitive) == 0 ||
         title.compare(kEventPropertiesTitle, Qt::CaseInsensitive) == 0 ||
         title.compare(kMultiListPropertiesTitle, Qt::CaseInsensitive) == 0 ||
         title.startsWith(kOwnTitlePrefix, Qt::CaseInsensitive);
}

}  // namespace

std::vector<WindowLine> BuildWindowList(WindowServices& windows,
                                        const std::function<void()>& between_windows) {
  std::vector<WindowLine> lines;
  // One snapshot of the stacking order: a window that closes while we read the others must not
  // cut the walk short.
  const std::vector<WindowHandle> stacking = windows.TopLevelWindows();
  for (WindowHandle window : stacking) {
    QString title = windows.Title(window);
    WindowHandle top = window;
    // Owners can form a loop in a misbehaving program; a chain longer than the window list has
    // one, so the walk stops there.
    for (size_t steps = 0; steps <= stacking.size(); ++steps) {
      const WindowHandle owner = windows.Owner(top);
      if (owner == 0 || owner == top) break;
      top = owner;
      title = windows.Title(top);
    }
    const bool listed = !title.isEmpty() && !IsOwnWindow(title) &&
                        windows.IsProgramWindow(window) && FindWindowLine(lines, title) < 0;
    if (listed) lines.push_back({title, windows.ProgramFile(top)});
    if (between_windows) between_windows();
  }
  return lines;
}

int FindWindowLine(const std::vector<WindowLine>& lines, const QString& title) {
  auto it = std::find_if(lines.begin(), lines.end(),
                         [&](const WindowLine& line) { return line.title == title; });
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

}  // namespace pendulix
