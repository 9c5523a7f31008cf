// The CPU time and memory of the running program while it waits: 1,000 or 100,000 enabled items,
// none of them due within the hour, the window shown or minimised. Run under scripts/xsession (the
// program needs a display).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <optional>

#include "idle_program.h"

namespace pendulix::testing {
namespace {

// utime + stime of the whole process (all its threads), in seconds.
std::optional<double> CpuSeconds(qint64 pid) {
  QFile file(QString("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  const QByteArray stat = file.readAll();
  // The name in brackets may hold blanks; the fields after it are numbered from 3 (the state).
  const int close = stat.lastIndexOf(')');
  if (close < 0) return std::nullopt;
  const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
  if (fields.size() < 13) return std::nullopt;
  const double ticks = fields[11].toDouble() + fields[12].toDouble();  // fields 14 and 15
  return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The processor time of the whole process, every thread it has had included (those that ended
// too), in seconds, to the nanosecond: the scheduler's own account, read through the process's
// CPU-time clock.
std::optional<double> RunSeconds(qint64 pid) {
  clockid_t clock;
  if (clock_getcpuclockid(static_cast<pid_t>(pid), &clock) != 0) return std::nullopt;
  timespec at{};
  if (clock_gettime(clock, &at) != 0) return std::nullopt;
  return static_cast<double>(at.tv_sec) + static_cast<double>(at.tv_nsec) / 1e9;
}

// The figure is a share of one core. An idle second costs well under a clock tick (10 ms), so
// whole ticks over half a minute resolve only about 0.03 % of a core: the figure is the run time
// in nanoseconds. The tick figure stays beside it, and so does the sum over the threads' own
// accounts, each thread followed as it comes and goes: the three agree when all is well, but
// for what a thread does between its last reading and its end (Qt's painter's workers end
// within the first window, which the sum then misses).
void MeasureIdleCpu(benchmark::State& state, int settle_ms, int seconds) {
  const int rows = static_cast<int>(state.range(0));
  const bool minimised = state.range(1) != 0;
  for (auto _ : state) {
    PendulixProcess p;
    if (!StartIdleProgram(p, rows, minimised, state, settle_ms)) return;
    const std::optional<double> ticks_before = CpuSeconds(p.Pid());
    const std::optional<double> run_before = RunSeconds(p.Pid());
    QElapsedTimer wall;
    wall.start();
    const double threads_ns = FollowedThreadsDuring(p.Pid(), seconds, RunNanosecondsByThread);
    const std::optional<double> ticks_after = CpuSeconds(p.Pid());
    const std::optional<double> run_after = RunSeconds(p.Pid());
    const double elapsed = wall.nsecsElapsed() / 1e9;
    if (!ticks_before || !ticks_after || !run_before || !run_after || !p.Running()) {
      state.SkipWithError("the program ended during the measurement");
      return;
    }
    const double run = *run_after - *run_before;
    state.counters["cpu_seconds"] = run;
    state.counters["wall_seconds"] = elapsed;
    state.counters["cpu_percent_of_core"] = 100.0 * run / elapsed;
    state.counters["cpu_percent_of_core_by_ticks"] =
        100.0 * (*ticks_after - *ticks_before) / elapsed;
    state.counters["cpu_percent_of_core_by_threads"] = 100.0 * threads_ns / 1e9 / elapsed;
    state.counters["resident_mb"] = ResidentMegabytes(p.Pid());
    StopIdleProgram(p, state);
  }
}
void BM_IdleCpu(benchmark::State& state) {
  MeasureIdleCpu(state, kIdleSettleMs, kIdleMeasureSeconds);
}
BENCHMARK(BM_IdleCpu)->Apply(IdleCases);

// The same, long after start-up and over a whole minute.
void BM_IdleCpuSettled(benchmark::State& state) {
  MeasureIdleCpu(state, kSettledMs, kSettledMeasureSeconds);
}
BENCHMARK(BM_IdleCpuSettled)->Apply(IdleCases);

// What this machine charges a program that only wakes once a second, measured the same way: the
// floor under the figures above. kind 0: a bare program sleeping on a timer file; kind 1: a Qt
// program with a shown window whose timer fires each second.
void BM_IdleCpuOfAWake(benchmark::State& state) {
  const bool qt = state.range(0) != 0;
  for (auto _ : state) {
    QProcess waker;
    waker.start(QStringLiteral(PENDULIX_HELPERS_DIR "/second_waker_app"),
                {qt ? QStringLiteral("qt") : QStringLiteral("bare")});
    if (!waker.waitForStarted(10000)) {
      state.SkipWithError("second_waker_app did not start");
      return;
    }
    QThread::msleep(kIdleSettleMs);
    const qint64 pid = waker.processId();
    const std::optional<double> run_before = RunSeconds(pid);
    QElapsedTimer wall;
    wall.start();
    const double switches = ContextSwitchesDuring(pid, kIdleMeasureSeconds);
    const std::optional<double> run_after = RunSeconds(pid);
    const double elapsed = wall.nsecsElapsed() / 1e9;
    waker.kill();
    waker.waitForFinished(10000);
    if (!run_before || !run_after) {
      state.SkipWithError("second_waker_app ended during the measurement");
      return;
    }
    state.counters["cpu_percent_of_core"] = 100.0 * (*run_after - *run_before) / elapsed;
    state.counters["wakeups_per_second"] = switches / elapsed;
  }
}
BENCHMARK(BM_IdleCpuOfAWake)
    ->ArgName("qt")
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace pendulix::testing
