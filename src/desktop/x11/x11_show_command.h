#pragma once

#include <QtGlobal>
#include <memory>

namespace pendulix {

class ProcessServices;
class X11WindowServices;

// Applies a launch's show command (kShowHidden, kShowMinimized, ...) to the first window of the
// launched process, or of a process it started, once that window appears in the window
// manager's client list. It works on the window services' own display connection: one timer on
// the event loop looks for the windows of every pending launch while the launched process runs
// (up to two minutes) and gives up quietly when none appears, when there is no display or no
// event loop.
class X11ShowCommand {
 public:
  // `processes` tells which process started which.
  X11ShowCommand(X11WindowServices& windows, ProcessServices& processes);
  ~X11ShowCommand();
  X11ShowCommand(const X11ShowCommand&) = delete;
  X11ShowCommand& operator=(const X11ShowCommand&) = delete;

  // Called right after the launch of `pid`. Normal and maximized windows are also brought to the
  // front; values that are no show command do nothing.
  void ApplyWhenMapped(qint64 pid, int show);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace pendulix
