// One due check over a long table: the scheduler runs it four times a second, so it must stay
// well under a millisecond.
#include <benchmark/benchmark.h>

#include "mixed_table.h"
#include "schedule/due_check.h"
#include "schedule/due_rule.h"
#include "schedule/runners.h"
#include "support/core_world.h"

namespace pendulix {
namespace {

class IdleRunners : public Runners {
 public:
  void DoEvent() override {}
  void DoTask() override {}
  void DoMultiList() override {}
  void ShowAlarm() override {}
};

void BM_DueCheck10000Rows(benchmark::State& state) {
  testing::CoreWorld world(QDateTime(QDate(2026, 12, 21), QTime(3, 0)));
  world.context_.settings.keep_log = 0;  // the figure is the check's, not the disk's
  world.context_.table = MixedTable(static_cast<int>(state.range(0)));
  IdleRunners runners;
  DueCheck check(world.context_, runners);
  check.CheckDueEvents();
  for (auto _ : state) {
    world.clock_.Advance(1000);  // each check has a new second to look at
    check.CheckDueEvents();
  }
}
BENCHMARK(BM_DueCheck10000Rows)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pendulix
