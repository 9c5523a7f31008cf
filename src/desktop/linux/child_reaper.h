#pragma once

#include <QtGlobal>
#include <deque>
#include <map>
#include <memory>
#include <optional>

class QSocketNotifier;

namespace pendulix {

// Collects the programs we started once they end, so that none is left behind as a zombie, and
// remembers their exit codes for the process handles that ask later.
//
// Each child is watched through a pidfd on the event loop; without one (an old kernel, no event
// loop) the children are collected whenever a handle asks about them or a program is started.
class ChildReaper {
 public:
  ChildReaper();
  ~ChildReaper();
  ChildReaper(const ChildReaper&) = delete;
  ChildReaper& operator=(const ChildReaper&) = delete;

  // Called right after a child of ours was started.
  void Adopt(qint64 pid);
  // Collects `pid` if it is a child of ours that has ended. Its exit code, when it was our child
  // and has ended (now or before); nullopt while it runs or when it was never ours. A pid the
  // kernel has given to a later process since is told apart by its start time.
  std::optional<int> Collect(qint64 pid, quint64 start_time);
  // Collects every child of ours that has ended.
  void CollectEnded();

 private:
  struct Child {
    quint64 start_time = 0;
    int pidfd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
  };
  struct Ended {
    qint64 pid = 0;
    quint64 start_time = 0;
    int exit_code = 0;
  };

  // True when the child was collected (it had ended).
  bool TryCollect(qint64 pid);

  std::map<qint64, Child> running_;
  // The last ended children, newest last: enough for the handles of every queued program.
  std::deque<Ended> ended_;
};

}  // namespace pendulix
