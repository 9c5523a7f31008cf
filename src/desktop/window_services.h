#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace pendulix {

// An opaque handle of a top-level window of any program; 0 means none.
using WindowHandle = quint32;

// What the window manager offers on one of this program's own windows besides moving it (and
// resizing it, where its size is not fixed): the boxes of its title bar and its window menu.
// None offers maximising.
enum class WindowFunctions {
  kMoveOnly,         // a title bar without boxes or window menu
  kMoveAndClose,     // a close box and the window menu
  kMoveAndMinimize,  // a minimise box and the window menu, no close box
};

// The window, pointer and keyboard operations that the runners and windows need from the
// desktop. Every operation fails softly: a window that does not exist (or vanishes during the
// call), or no reachable display, gives 0, false or an empty text, never a crash.
class WindowServices {
 public:
  virtual ~WindowServices() = default;

  // Top-level windows in stacking order, topmost first.
  virtual std::vector<WindowHandle> TopLevelWindows() = 0;
  // The top-level window whose title is exactly `title`, else 0. An empty title gives the first
  // top-level window.
  virtual WindowHandle FindWindow(const QString& title) = 0;
  // The first top-level window (topmost), and the one after `window` in stacking order; 0 at
  // the end.
  virtual WindowHandle FirstWindow() = 0;
  virtual WindowHandle NextWindow(WindowHandle window) = 0;
  // The window's owner (the window it is transient for); 0 for an unowned window.
  virtual WindowHandle Owner(WindowHandle window) = 0;
  // The whole title; callers that read at most 127 characters cut it themselves.
  virtual QString Title(WindowHandle window) = 0;
  // The window that receives typed keys.
  virtual WindowHandle ForegroundWindow() = 0;
  // The process that owns the window; 0 when unknown.
  virtual qint64 ProcessId(WindowHandle window) = 0;
  // The program file behind the window; empty when unknown.
  virtual QString ProgramFile(WindowHandle window) = 0;
  // True for a window a user works in and switches to: on X11 a normal or dialog window that
  // shows in the task bar (not a dock, menu, tool window or desktop).
  virtual bool IsProgramWindow(WindowHandle window) = 0;
  // True while the window exists.
  virtual bool Exists(WindowHandle window) = 0;
  // True when the window is minimized (iconic).
  virtual bool IsMinimized(WindowHandle window) = 0;
  // Restores a minimized window.
  virtual void Restore(WindowHandle window) = 0;
  // Brings the window to the front and gives it the keyboard focus. True when asked for.
  virtual bool SetForeground(WindowHandle window) = 0;
  // Shows the window normal (true) or hides it (false).
  virtual void Show(WindowHandle window, bool visible) = 0;
  // Asks the window to close, as its own close button would. True when the request was sent.
  virtual bool RequestClose(WindowHandle window) = 0;
  // Ends whatever modal loop (menu, drag) the window is in. True when sent.
  virtual bool CancelMode(WindowHandle window) = 0;
  // Keeps the window above all others (true) or lets it go back (false).
  virtual void SetAlwaysOnTop(WindowHandle window, bool on_top) = 0;
  // Draws the user's attention to the window once (the caption flashes / the taskbar entry
  // asks for attention).
  virtual void Flash(WindowHandle window) = 0;
  // States to the window manager which functions `window`, one of this program's own windows,
  // offers and which decorations it has; `resizable` adds resizing. True when the request was
  // made.
  virtual bool SetWindowFunctions(WindowHandle window, WindowFunctions functions,
                                  bool resizable) = 0;

  // The rectangle the pointer is confined to (the whole screen when not confined), its position,
  // and moving it.
  virtual QRect PointerClip() = 0;
  virtual QPoint PointerPosition() = 0;
  virtual void MovePointer(const QPoint& position) = 0;

  // Types a sequence in send-keys notation into the foreground window and returns once the
  // display has processed the keys. Returns 0 on success and 5 for a sequence that cannot be
  // read, in which case nothing is typed.
  virtual int SendKeys(const QString& sequence) = 0;
};

}  // namespace pendulix
