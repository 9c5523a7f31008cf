#pragma once

#include <map>

#include "desktop/process_services.h"

namespace pendulix {

class ChildReaper;

// Handles on running processes, safe against the reuse of a pid: a handle holds a pidfd where
// the kernel has one, else the process's start time, so that a later process with the same pid
// is never taken for the one that ended.
//
// A process that leads a process group of its own (every program we start does) is ended with
// its whole group, so that what it started ends with it; our own group is never signalled.
class ProcessHandles {
 public:
  // Without `use_pidfd`, handles rely on the process's start time alone, as they must on
  // kernels older than 5.3; tests use it to check that way too.
  ProcessHandles(ChildReaper& children, bool use_pidfd);
  ~ProcessHandles();
  ProcessHandles(const ProcessHandles&) = delete;
  ProcessHandles& operator=(const ProcessHandles&) = delete;

  ProcessHandle Open(qint64 pid);
  int ExitCode(ProcessHandle process);
  bool GroupRuns(ProcessHandle process);
  void Signal(ProcessHandle process, int signal_number);
  void Close(ProcessHandle process);

 private:
  struct Entry {
    qint64 pid = 0;
    int pidfd = -1;
    quint64 start_time = 0;
    bool leads_group = false;
    bool ended = false;
    int exit_code = 0;
  };

  void Refresh(Entry& entry);
  // Whether the group the entry's process led may still be signalled by its number.
  bool OwnsGroupNumber(const Entry& entry) const;

  ChildReaper& children_;
  bool use_pidfd_;
  std::map<ProcessHandle, Entry> entries_;
  ProcessHandle next_handle_ = 1;
};

}  // namespace pendulix
