// How often the running program wakes while nothing is due: the context switches of all its
// threads over half a minute, per second, with 1,000 and 100,000 items and the window shown or
// minimised. Run under scripts/xsession (the program needs a display).
#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "idle_program.h"

namespace pendulix::testing {
namespace {

void BM_IdleWakeups(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool minimised = state.range(1) != 0;
  for (auto _ : state) {
    PendulixProcess p;
    if (!StartIdleProgram(p, rows, minimised, state)) return;
    QElapsedTimer wall;
    wall.start();
    const double switches = ContextSwitchesDuring(p.Pid(), kIdleMeasureSeconds);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    if (!p.Running()) {
      state.SkipWithError("the program ended during the measurement");
      return;
    }
    state.counters["wakeups"] = switches;
    state.counters["wakeups_per_second"] = switches / elapsed;
    StopIdleProgram(p, state);
  }
}
BENCHMARK(BM_IdleWakeups)->Apply(IdleCases);

}  // namespace
}  // namespace pendulix::testing
