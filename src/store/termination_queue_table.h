#pragma once

#include <QString>
#include <QtGlobal>
#include <array>

#include "desktop/process_services.h"
#include "desktop/window_services.h"

namespace pendulix {

// One program the Event run launched and that is to be closed when its time is up.
struct QueueEntry {
  bool in_use = false;
  int row = 0;                // the event table row of the item that launched it
  qint64 end_ms = 0;          // on the monotonic clock, so an end time after midnight is reached
  ProcessHandle process = 0;  // none after a launch by file type
  WindowHandle window = 0;
  QString opened_name;
  QString run_label;
  qint64 launch = 0;  // which launch filled the entry; tells a refilled entry from the old one
};

// The termination queue: a fixed table of entries, numbered 1 to 50 for the user and indexed
// 0 to 49 here. Held in memory only; empty at start-up. One per program, in the context.
class TerminationQueue {
 public:
  static constexpr int kSize = 50;

  // Set whenever an entry is filled; cleared by the service when it finds no entry in use.
  bool not_empty = false;

  const QueueEntry& entry(int index) const { return entries_[index]; }
  static bool ValidIndex(int index) { return index >= 0 && index < kSize; }

  int InUseCount() const {
    int count = 0;
    for (const QueueEntry& e : entries_) count += e.in_use ? 1 : 0;
    return count;
  }
  // The first free entry, or -1 when all are in use.
  int FirstFree() const {
    for (int i = 0; i < kSize; ++i) {
      if (!entries_[i].in_use) return i;
    }
    return -1;
  }
  // The first entry in use that belongs to `row`, or -1.
  int FindRow(int row) const {
    for (int i = 0; i < kSize; ++i) {
      if (entries_[i].in_use && entries_[i].row == row) return i;
    }
    return -1;
  }
  // Whether the entry that `launch` filled is still waiting to be closed.
  bool IsQueued(qint64 launch) const {
    if (launch <= 0) return false;
    for (const QueueEntry& e : entries_) {
      if (e.in_use && e.launch == launch) return true;
    }
    return false;
  }
  // The launch of the entry filled last; 0 before the first.
  qint64 last_launch() const { return last_launch_; }

  // Fills entry `index` (which must be free) and returns its launch number.
  qint64 Fill(int index, QueueEntry entry) {
    entry.in_use = true;
    entry.launch = ++last_launch_;
    entries_[index] = std::move(entry);
    not_empty = true;
    return last_launch_;
  }
  // Takes the entry out of use and hands back what it held, process handle included: the
  // caller releases the handle once it has finished with it.
  QueueEntry Take(int index) {
    QueueEntry taken = entries_[index];
    entries_[index] = QueueEntry{};
    return taken;
  }
  // Takes the entry out of use and releases its process handle; the program keeps running.
  void Free(int index, ProcessServices& processes) {
    QueueEntry taken = Take(index);
    if (taken.in_use && taken.process != 0) processes.CloseHandle(taken.process);
  }
  void Clear(ProcessServices& processes) {
    for (int i = 0; i < kSize; ++i) Free(i, processes);
  }
  void SetEnd(int index, qint64 end_ms) { entries_[index].end_ms = end_ms; }

 private:
  std::array<QueueEntry, kSize> entries_;
  qint64 last_launch_ = 0;
};

}  // namespace pendulix
