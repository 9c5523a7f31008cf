#include "desktop/linux/process_handles.h"

#include <poll.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <limits>

#include "desktop/linux/child_reaper.h"
#include "desktop/linux/proc_stat.h"

#ifndef P_PIDFD
#define P_PIDFD 3
#endif

namespace pendulix {
namespace {

int ExitCodeOfStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return 0;
}

int PidfdOpen(pid_t pid) {
#ifdef SYS_pidfd_open
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
#else
  errno = ENOSYS;
  return -1;
#endif
}

bool PidfdSendSignal(int pidfd, int signal_number) {
#ifdef SYS_pidfd_send_signal
  return syscall(SYS_pidfd_send_signal, pidfd, signal_number, nullptr, 0) == 0;
#else
  errno = ENOSYS;
  return false;
#endif
}

// The exit code of an ended child that is not one of the programs we started (a QProcess's,
// say). It only peeks (WNOWAIT): its owner must still collect its status. A zombie child counts
// as ended here, where kill(pid, 0) would still find it.
std::optional<int> PeekEndedChild(pid_t pid, int pidfd) {
  siginfo_t info{};
  const int result =
      pidfd >= 0 ? waitid(static_cast<idtype_t>(P_PIDFD), static_cast<id_t>(pidfd), &info,
                          WEXITED | WNOHANG | WNOWAIT)
                 : waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
  if (result != 0 || info.si_pid == 0) return std::nullopt;
  return info.si_code == CLD_EXITED ? info.si_status : 128 + info.si_status;
}

}  // namespace

ProcessHandles::ProcessHandles(ChildReaper& children, bool use_pidfd)
    : children_(children), use_pidfd_(use_pidfd) {}

ProcessHandles::~ProcessHandles() {
  for (auto& [handle, entry] : entries_) {
    if (entry.pidfd >= 0) close(entry.pidfd);
  }
}

ProcessHandle ProcessHandles::Open(qint64 pid) {
  if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return 0;
  Entry entry;
  entry.pid = pid;
  // The pidfd first: it pins the process, so the start time read next is surely its own.
  entry.pidfd = use_pidfd_ ? PidfdOpen(static_cast<pid_t>(pid)) : -1;
  if (entry.pidfd < 0 && use_pidfd_ && errno == ESRCH) return 0;
  const std::optional<ProcStat> stat = ReadProcStat(pid);
  if (!stat && entry.pidfd < 0) return 0;
  if (stat) {
    entry.start_time = stat->start_time;
    entry.leads_group = stat->group == pid && stat->group != getpgrp();
  }
  const ProcessHandle handle = next_handle_++;
  if (next_handle_ == 0) next_handle_ = 1;
  entries_[handle] = entry;
  return handle;
}

// Looks whether the process has ended and, if so, records its exit code where it can be known.
void ProcessHandles::Refresh(Entry& entry) {
  if (entry.ended) return;
  if (const std::optional<int> code = children_.Collect(entry.pid, entry.start_time)) {
    entry.ended = true;
    entry.exit_code = *code;
    return;
  }
  const std::optional<ProcStat> stat = ReadProcStat(entry.pid);
  const bool same = stat && stat->start_time == entry.start_time;
  if (entry.pidfd >= 0 || same) {
    if (const std::optional<int> code =
            PeekEndedChild(static_cast<pid_t>(entry.pid), entry.pidfd)) {
      entry.ended = true;
      entry.exit_code = *code;
      return;
    }
  }
  if (entry.pidfd >= 0) {
    pollfd waiting{entry.pidfd, POLLIN, 0};
    if (poll(&waiting, 1, 0) <= 0) return;  // still running
    entry.ended = true;
  } else if (!same || stat->state == 'Z' || stat->state == 'X') {
    entry.ended = true;
  } else {
    return;
  }
  // An ended process that is not our child: a zombie still shows its status until its parent
  // collects it; after that the code is unknown.
  if (same && stat->state == 'Z') entry.exit_code = ExitCodeOfStatus(stat->exit_status);
}

int ProcessHandles::ExitCode(ProcessHandle process) {
  const auto found = entries_.find(process);
  if (found == entries_.end()) return 0;
  Refresh(found->second);
  return found->second.ended ? found->second.exit_code : kStillActive;
}

// The group outlives its leader while the programs it started run, and its number is not given
// to another process until they have all gone; only a pid now held by a later process (which
// might lead a group of its own by that number) stops us.
bool ProcessHandles::OwnsGroupNumber(const Entry& entry) const {
  if (!entry.leads_group) return false;
  const std::optional<ProcStat> stat = ReadProcStat(entry.pid);
  return !stat || stat->start_time == entry.start_time;
}

bool ProcessHandles::GroupRuns(ProcessHandle process) {
  const auto found = entries_.find(process);
  if (found == entries_.end()) return false;
  Entry& entry = found->second;
  Refresh(entry);
  if (!entry.ended) return true;
  if (!OwnsGroupNumber(entry)) return false;
  // Signal 0 only asks whether the group has a member; one we may not signal still runs.
  return kill(-static_cast<pid_t>(entry.pid), 0) == 0 || errno == EPERM;
}

void ProcessHandles::Signal(ProcessHandle process, int signal_number) {
  const auto found = entries_.find(process);
  if (found == entries_.end()) return;
  Entry& entry = found->second;
  Refresh(entry);
  const auto pid = static_cast<pid_t>(entry.pid);
  if (OwnsGroupNumber(entry)) kill(-pid, signal_number);
  if (entry.ended) return;
  if (entry.pidfd >= 0 && (PidfdSendSignal(entry.pidfd, signal_number) || errno != ENOSYS)) return;
  const std::optional<ProcStat> stat = ReadProcStat(entry.pid);
  if (stat && stat->start_time == entry.start_time) kill(pid, signal_number);
}

void ProcessHandles::Close(ProcessHandle process) {
  const auto found = entries_.find(process);
  if (found == entries_.end()) return;
  if (found->second.pidfd >= 0) close(found->second.pidfd);
  entries_.erase(found);
}

}  // namespace pendulix
