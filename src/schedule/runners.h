#pragma once

#include "schedule/next_run.h"
#include "store/event_table.h"

namespace pendulix {

// The runners the due check hands a row to. Each reads the current row (the alarm window the
// alarm row) from the context, as they take no arguments.
class Runners {
 public:
  virtual ~Runners() = default;
  virtual void DoEvent() = 0;
  virtual void DoTask() = 0;
  virtual void DoMultiList() = 0;
  // Opens the alarm window for the alarm row without waiting for it to close.
  virtual void ShowAlarm() = 0;
  // Called just before the due check dispatches row `row_index` (`row` as it is dispatched),
  // which fell due at `missed_at` while the computer slept or Pendulix was not running.
  virtual void NoteMissedRun(const Row& row, int row_index, WallSecond missed_at) {
    (void)row;
    (void)row_index;
    (void)missed_at;
  }
};

}  // namespace pendulix
