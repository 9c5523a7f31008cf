#pragma once

#include "schedule/runners.h"

namespace pendulix {

class Context;

// The runners of the real program: the due check, Run Now and the start-up list hand rows to
// these.
class ItemRunners : public Runners {
 public:
  explicit ItemRunners(Context& context) : context_(context) {}

  void DoEvent() override;
  void DoTask() override;
  void DoMultiList() override;
  void ShowAlarm() override;
  void NoteMissedRun(const Row& row, int row_index, WallSecond missed_at) override;

 private:
  Context& context_;
};

}  // namespace pendulix
