#include "desktop/linux/child_reaper.h"

#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>

#include "desktop/linux/proc_stat.h"

namespace pendulix {
namespace {

// More than the termination queue can hold, so that no queued program's code is forgotten.
constexpr size_t kEndedKept = 256;

int ExitCodeOfStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

int PidfdOpen(qint64 pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
#else
  errno = ENOSYS;
  return -1;
#endif
}

}  // namespace

ChildReaper::ChildReaper() = default;

ChildReaper::~ChildReaper() {
  for (auto& [pid, child] : running_) {
    child.notifier.reset();
    if (child.pidfd >= 0) close(child.pidfd);
  }
}

void ChildReaper::Adopt(qint64 pid) {
  if (pid <= 0) return;
  Child& child = running_[pid];
  // The child cannot be collected before this returns, so its stat is surely its own.
  const std::optional<ProcStat> stat = ReadProcStat(pid);
  child.start_time = stat ? stat->start_time : 0;
  child.pidfd = PidfdOpen(pid);
  if (child.pidfd >= 0 && QCoreApplication::instance() != nullptr) {
    child.notifier = std::make_unique<QSocketNotifier>(child.pidfd, QSocketNotifier::Read);
    QObject::connect(child.notifier.get(), &QSocketNotifier::activated,
                     [this, pid] { TryCollect(pid); });
  }
}

bool ChildReaper::TryCollect(qint64 pid) {
  const auto found = running_.find(pid);
  if (found == running_.end()) return false;
  int status = 0;
  const pid_t result = waitpid(static_cast<pid_t>(pid), &status, WNOHANG);
  if (result == 0) return false;  // still running
  // Collected now, or by somebody else (ECHILD): either way it has ended.
  ended_.push_back({pid, found->second.start_time, result > 0 ? ExitCodeOfStatus(status) : 0});
  if (ended_.size() > kEndedKept) ended_.pop_front();
  // The notifier may be the caller: it goes once the event loop is back.
  if (QSocketNotifier* notifier = found->second.notifier.release()) {
    notifier->setEnabled(false);
    notifier->deleteLater();
  }
  if (found->second.pidfd >= 0) close(found->second.pidfd);
  running_.erase(found);
  return true;
}

std::optional<int> ChildReaper::Collect(qint64 pid, quint64 start_time) {
  TryCollect(pid);
  for (auto it = ended_.rbegin(); it != ended_.rend(); ++it) {
    if (it->pid == pid) {
      if (it->start_time == start_time) return it->exit_code;
      return std::nullopt;
    }
  }
  return std::nullopt;
}

void ChildReaper::CollectEnded() {
  for (auto it = running_.begin(); it != running_.end();) {
    const qint64 pid = (it++)->first;  // TryCollect erases it
    TryCollect(pid);
  }
}

}  // namespace pendulix
