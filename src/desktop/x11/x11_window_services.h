#pragma once

#include <QByteArray>
#include <memory>

#include "desktop/window_services.h"

// Xlib's own name for a display connection; declared here so that the Xlib headers (and their
// macros such as None, Bool and Status, which clash with Qt) stay out of every includer.
struct _XDisplay;

namespace pendulix {

// The window services of the real desktop, over Xlib and the window manager's EWMH hints.
//
// It keeps its own display connection, separate from Qt's. A window handle is the X id of a
// client window as the window manager lists it. Every call on another program's window runs
// with X errors trapped, because such a window may vanish at any moment; a lost or missing
// display makes every operation fail softly.
class X11WindowServices : public WindowServices {
 public:
  // Connects to `display_name`, or to $DISPLAY when it is empty.
  explicit X11WindowServices(const QByteArray& display_name = {});
  ~X11WindowServices() override;
  X11WindowServices(const X11WindowServices&) = delete;
  X11WindowServices& operator=(const X11WindowServices&) = delete;

  // True while the display connection is open and has not been lost.
  bool IsConnected() const;
  // The connection, for other parts of the X11 desktop layer; null when not connected.
  _XDisplay* XDisplay() const;
  // The connection of the toolkit that makes this program's own windows (Qt's). Their hints are
  // written on our connection, which the server may read before the toolkit's requests that
  // create the window and write its own hints; with it, those are made to arrive first. Null:
  // none (then a window still being created may be missed).
  void SetToolkitDisplay(_XDisplay* toolkit);

  std::vector<WindowHandle> TopLevelWindows() override;
  WindowHandle FindWindow(const QString& title) override;
  WindowHandle FirstWindow() override;
  WindowHandle NextWindow(WindowHandle window) override;
  WindowHandle Owner(WindowHandle window) override;
  QString Title(WindowHandle window) override;
  WindowHandle ForegroundWindow() override;
  qint64 ProcessId(WindowHandle window) override;
  QString ProgramFile(WindowHandle window) override;
  bool IsProgramWindow(WindowHandle window) override;
  bool Exists(WindowHandle window) override;
  bool IsMinimized(WindowHandle window) override;
  void Restore(WindowHandle window) override;
  bool SetForeground(WindowHandle window) override;
  void Show(WindowHandle window, bool visible) override;
  bool RequestClose(WindowHandle window) override;
  bool CancelMode(WindowHandle window) override;
  void SetAlwaysOnTop(WindowHandle window, bool on_top) override;
  void Flash(WindowHandle window) override;
  bool SetWindowFunctions(WindowHandle window, WindowFunctions functions, bool resizable) override;
  QRect PointerClip() override;
  QPoint PointerPosition() override;
  void MovePointer(const QPoint& position) override;
  int SendKeys(const QString& sequence) override;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pendulix
