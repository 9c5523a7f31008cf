#pragma once

#include <QtGui/qwindowdefs.h>
#include <QObject>
#include <optional>

#include "desktop/window_services.h"

class QWidget;

namespace pendulix {

// `window` (a top-level window of ours) offers `functions` and nothing more: its Qt flags ask
// for the matching title bar (its window type and other hints are kept), and each time it is
// shown the window services state the functions and decorations to the window manager in full,
// because Qt's own hints for them offer resizing and leave the decorations to the window
// manager. Call it in the window's constructor, before it is first shown.
void SetWindowFunctions(QWidget* window, WindowFunctions functions);

// The functions `window` asked for with SetWindowFunctions; nothing when it asked for none.
std::optional<WindowFunctions> AskedWindowFunctions(const QWidget* window);

// While it lives, every window of the application that asked for its functions has them stated
// through `windows` each time it is shown; and one that offers no minimising is given back its
// normal state when the window manager minimises it anyway (some draw every box whatever a
// window asks for, and a window without a task-bar entry would then be lost from sight), unless
// it went with its minimised owner. The program makes one for its whole run.
class WindowFunctionsKeeper final : public QObject {
 public:
  explicit WindowFunctionsKeeper(WindowServices& windows);
  ~WindowFunctionsKeeper() override;
  WindowFunctionsKeeper(const WindowFunctionsKeeper&) = delete;
  WindowFunctionsKeeper& operator=(const WindowFunctionsKeeper&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // States the functions `window` asked for, if any, on its native window; that window, or 0.
  WId State(QWidget* window);
  // Gives `window` back its normal state when it was minimised on its own although it offers no
  // minimising.
  void KeepFromMinimised(QWidget* window);

  WindowServices& windows_;
};

}  // namespace pendulix
