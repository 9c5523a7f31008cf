// The Next Runs table over a long table: the whole look (`pendulix --list`, the window opening
// or the table changing) and the window's refresh of every second, which only counts down the
// Left texts until the soonest item's moment comes.
#include <benchmark/benchmark.h>

#include "mixed_table.h"
#include "schedule/next_runs.h"
#include "support/core_world.h"
#include "ui/windows/next_runs_window.h"

namespace pendulix {
namespace {

void BM_NextRunLines(benchmark::State& state) {
  const EventTable table = MixedTable(static_cast<int>(state.range(0)));
  const QDateTime now(QDate(2026, 12, 21), QTime(3, 0));
  for (auto _ : state) benchmark::DoNotOptimize(NextRunLines(table, now));
}
BENCHMARK(BM_NextRunLines)->Arg(10'000)->Unit(benchmark::kMillisecond);

void BM_NextRunsRefreshEverySecond(benchmark::State& state) {
  testing::CoreWorld world(QDateTime(QDate(2026, 12, 21), QTime(3, 0)));
  world.context_.table = MixedTable(static_cast<int>(state.range(0)));
  NextRunsModel model(world.context_);
  for (auto _ : state) {
    world.clock_.Advance(1000);  // nothing is due in the small hours: Left texts only
    model.Refresh();
  }
}
BENCHMARK(BM_NextRunsRefreshEverySecond)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pendulix
