// The rules the settings carry with them: how YieldToOthers yields, and CheckFreq's range.
#include <gtest/gtest.h>

#include "store/settings.h"

namespace pendulix {
namespace {

TEST(SettingsRules, YieldToOthersDecidesWhenTheSchedulerYields) {
  struct Case {
    int yield_to_others;
    YieldMode mode;
    bool idle, queued;  // yields with an empty queue, with programs in the queue
  };
  const Case cases[] = {
      {0, YieldMode::kNever, false, false},      {1, YieldMode::kAlways, true, true},
      {2, YieldMode::kWhileQueued, false, true}, {3, YieldMode::kNever, false, false},
      {-1, YieldMode::kNever, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yield_to_others);
    Settings s;
    s.yield_to_others = c.yield_to_others;
    EXPECT_EQ(s.yield_mode(), c.mode);
    EXPECT_EQ(s.YieldsNow(false), c.idle);
    EXPECT_EQ(s.YieldsNow(true), c.queued);
  }
}

TEST(SettingsRules, CheckFreqIsHeldBetweenATenthAndAWholeSecond) {
  const std::pair<int, int> cases[] = {{250, 250}, {100, 100}, {1000, 1000}, {99, 100},
                                       {0, 100},   {-5, 100},  {1001, 1000}, {60000, 1000}};
  for (const auto& [set, used] : cases) {
    Settings s;
    s.check_freq = set;
    EXPECT_EQ(s.check_freq_ms(), used) << set;
  }
}

}  // namespace
}  // namespace pendulix
