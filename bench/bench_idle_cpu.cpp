// The CPU time and memory of the running program while it waits: 1,000 or 100,000 enabled items,
// none of them due within the hour, the window shown or minimised. Run under scripts/xsession (the
// program needs a display).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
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

// The run time the scheduler accounts to each of the process's threads, in seconds, to the
// nanosecond: a check of the figure above, which counts whole clock ticks. Threads that start or
// end during the measurement are missed, so it may read a little low.
double ThreadRunSeconds(qint64 pid) {
  double total = 0;
  const QStringList tasks =
      QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& task : tasks) {
    QFile file(QString("/proc/%1/task/%2/schedstat").arg(pid).arg(task));
    if (file.open(QIODevice::ReadOnly))
      total += file.readAll().split(' ').value(0).toDouble() / 1e9;
  }
  return total;
}

void BM_IdleCpu(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  const bool minimised = state.range(1) != 0;
  for (auto _ : state) {
    PendulixProcess p;
    if (!StartIdleProgram(p, rows, minimised, state)) return;
    const std::optional<double> before = CpuSeconds(p.Pid());
    const double run_before = ThreadRunSeconds(p.Pid());
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(kIdleMeasureSeconds);
    const std::optional<double> after = CpuSeconds(p.Pid());
    const double run_after = ThreadRunSeconds(p.Pid());
    const double elapsed = wall.nsecsElapsed() / 1e9;
    if (!before || !after || !p.Running()) {
      state.SkipWithError("the program ended during the measurement");
      return;
    }
    state.counters["cpu_seconds"] = *after - *before;
    state.counters["wall_seconds"] = elapsed;
    state.counters["cpu_percent_of_core"] = 100.0 * (*after - *before) / elapsed;
    state.counters["cpu_percent_of_core_by_threads"] = 100.0 * (run_after - run_before) / elapsed;
    state.counters["resident_mb"] = ResidentMegabytes(p.Pid());
    StopIdleProgram(p, state);
  }
}
BENCHMARK(BM_IdleCpu)->Apply(IdleCases);

}  // namespace
}  // namespace pendulix::testing
