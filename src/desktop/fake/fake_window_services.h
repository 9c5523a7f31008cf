#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "desktop/window_services.h"

namespace pendulix {

// A scriptable desktop for tests: windows are plain records that a test adds, changes and
// removes, and every operation the program performs on them is recorded for the test to read.
//
// Stacking: a new window goes on top and takes the foreground, like a window manager gives a new
// window the focus; always-on-top windows are listed above all others. When the foreground
// window goes away, the topmost remaining window takes the foreground.
class FakeWindowServices : public WindowServices {
 public:
  // What a window does when asked to close.
  enum class ClosePolicy {
    kCloseAtOnce,      // gone before RequestClose returns
    kRefuse,           // ignores the request (a program asking "Save changes?" looks the same)
    kCloseAfterCalls,  // gone after a number of further calls, see SetClosePolicy
    kRequestFails,     // the request cannot be posted: RequestClose returns false
  };

  struct Window {
    WindowHandle handle = 0;
    QString title;
    qint64 pid = 0;
    WindowHandle owner = 0;
    QString program_file;
    bool program_window = true;  // false: a panel, tool window or the like
    bool minimized = false;
    bool hidden = false;
    bool on_top = false;
    int flashes = 0;
    ClosePolicy close_policy = ClosePolicy::kCloseAtOnce;
    int close_after_calls = 0;
    // Counts down once a close request was accepted under kCloseAfterCalls; -1 when none.
    int closing_in = -1;
  };

  // One SendKeys call that was typed: the sequence and the window in front at that moment.
  struct TypedKeys {
    QString sequence;
    WindowHandle window = 0;
  };

  FakeWindowServices() = default;

  // --- Scripting the desktop ---
  // Adds a window on top, in the foreground; returns its handle (never 0).
  WindowHandle AddWindow(const QString& title, qint64 pid, WindowHandle owner = 0);
  void RemoveWindow(WindowHandle window);
  void SetProgramFile(WindowHandle window, const QString& program_file);
  void SetProgramWindow(WindowHandle window, bool program_window);
  void SetOwner(WindowHandle window, WindowHandle owner);
  void SetMinimized(WindowHandle window, bool minimized);
  // kCloseAfterCalls: the window still exists for `calls - 1` further calls of any operation
  // after the accepted request and is gone from the `calls`-th on (1 = gone at the very next
  // call). This stands for a program that takes a while to close.
  void SetClosePolicy(WindowHandle window, ClosePolicy policy, int calls = 0);
  // Makes the desktop unreachable: every operation then fails softly, as with no display.
  void SetUnreachable(bool unreachable) { unreachable_ = unreachable; }
  void SetPointerClip(const QRect& clip) { pointer_clip_ = clip; }
  void SetPointerPosition(const QPoint& position) { pointer_ = position; }
  // Called for each typed sequence after it is recorded; a test can react as the program in
  // front would (for example remove a window that the typed keys closed).
  void OnKeysTyped(std::function<void(const TypedKeys&)> handler) { on_keys_ = std::move(handler); }

  // --- Reading what happened ---
  // The window record, or nothing when there is no such window (any more).
  std::optional<Window> Find(WindowHandle window) const;
  // The windows, topmost first, whatever their state.
  const std::vector<Window>& windows() const { return windows_; }
  // Every RequestClose call on an existing window, in order, whether or not it closed.
  const std::vector<WindowHandle>& close_requests() const { return close_requests_; }
  // Every SetWindowFunctions call, in order: the window (one of the program's own, which need
  // not be among the scripted ones) and the functions it asked for.
  struct FunctionsRequest {
    WindowHandle window = 0;
    WindowFunctions functions = WindowFunctions::kMoveOnly;
    bool resizable = false;
  };
  const std::vector<FunctionsRequest>& functions_requests() const { return functions_requests_; }
  // Every CancelMode call on an existing window, in order.
  const std::vector<WindowHandle>& cancel_mode_requests() const { return cancel_mode_requests_; }
  const std::vector<TypedKeys>& typed() const { return typed_; }
  // Every sequence SendKeys refused as unreadable (error 5), in order.
  const std::vector<QString>& refused_sequences() const { return refused_; }
  // Every position the program moved the pointer to, in order.
  const std::vector<QPoint>& pointer_moves() const { return pointer_moves_; }
  // Calls of any WindowServices operation so far.
  int call_count() const { return call_count_; }

  // --- WindowServices ---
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
  // Counts the call and lets windows that are closing slowly go; false when unreachable.
  bool Tick();
  Window* Get(WindowHandle window);
  // The stacking order, topmost first, without counting a call.
  std::vector<WindowHandle> Order() const;
  void Raise(WindowHandle window);

  std::vector<Window> windows_;  // topmost first (before always-on-top windows are lifted)
  WindowHandle next_handle_ = 0x1000;
  WindowHandle foreground_ = 0;
  bool unreachable_ = false;
  QRect pointer_clip_{0, 0, 1280, 1024};
  QPoint pointer_{0, 0};
  int call_count_ = 0;
  std::vector<WindowHandle> close_requests_;
  std::vector<WindowHandle> cancel_mode_requests_;
  std::vector<FunctionsRequest> functions_requests_;
  std::vector<TypedKeys> typed_;
  std::vector<QString> refused_;
  std::vector<QPoint> pointer_moves_;
  std::function<void(const TypedKeys&)> on_keys_;
};

}  // namespace pendulix
