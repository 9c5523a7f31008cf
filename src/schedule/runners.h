#pragma once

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
};

}  // namespace pendulix
