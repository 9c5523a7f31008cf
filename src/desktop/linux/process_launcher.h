#pragma once

#include <QString>
#include <functional>

#include "desktop/process_services.h"

namespace pendulix {

class ChildReaper;

// Applies a launch's show command to the first window of the new process (the X11 layer's
// job); called right after every successful launch.
using ShowCommandHook = std::function<void(qint64 pid, int show)>;

// Starts programs, never through a shell. Each program gets a process group of its own, so that
// ending it later reaches the processes it started (and never this program), and its working
// folder is set in the new process alone: our own current folder never changes. We are the
// program's parent and collect it when it ends.
class ProcessLauncher {
 public:
  explicit ProcessLauncher(ChildReaper& children) : children_(children) {}

  void SetShowCommandHook(ShowCommandHook hook) { show_ = std::move(hook); }
  const ShowCommandHook& show_command_hook() const { return show_; }

  // `program`: a full path, a path relative to `working_folder` (or to our current folder when
  // that is empty), or a bare name looked up on the search path. `parameters`: one text, split
  // like a shell's words. A working folder that does not exist is an error (kErrorPathNotFound).
  LaunchResult Launch(const QString& program, const QString& parameters,
                      const QString& working_folder, int show);

 private:
  ChildReaper& children_;
  ShowCommandHook show_;
};

// `name` taken from `folder` when it is relative (and `folder` is not empty), as it is when the
// program runs there.
QString InFolder(const QString& name, const QString& folder);

}  // namespace pendulix
