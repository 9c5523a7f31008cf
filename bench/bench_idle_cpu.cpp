// The CPU time the running program takes while it waits: 1,000 enabled items, none of them due,
// ticks every 250 ms. Run under scripts/xsession (the program needs a display).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <optional>

#include "support/data_file_row.h"
#include "support/pendulix_process.h"

namespace pendulix::testing {
namespace {

constexpr int kRows = 1000;
constexpr int kMeasureSeconds = 30;
// Start-up work (loading, the first window, the first check) is not waiting.
constexpr int kSettleMs = 2000;

// An enabled Event due every day at a time half a day away, so never during the measurement.
QByteArray IdleRows(int hour) {
  QByteArray bytes;
  for (int r = 0; r < kRows; ++r) {
    bytes += DataFileRow({
        {kSlotDescription, QString("Idle item %1").arg(r)},
        {kSlotProgramFolder, "/bin/"},
        {kSlotProgramFile, "true"},
        {kSlotDayRule, "7*-01001"},
        {kSlotHour, QString("%1").arg(hour, 2, 10, QChar('0'))},
        {kSlotMinute, QString("%1").arg(r % 60, 2, 10, QChar('0'))},
        {kSlotMaxLength, "00"},
        {kSlotEnable, kEnableOn},
        {kSlotType, "Event"},
        {kSlotSecond, "00"},
        {kSlotMode, "By Day"},
        {kSlotDateRule, kNeutralDateRule},
    });
  }
  return bytes;
}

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

void BM_IdleCpuThousandRows(benchmark::State& state) {
  for (auto _ : state) {
    PendulixProcess p;
    const int hour = (QDateTime::currentDateTime().time().hour() + 12) % 24;
    p.WriteFile("Event.dat", IdleRows(hour));
    p.WriteFile("pendulix.ini", "[pendulix]\nCheckFreq=250\n");
    p.Start();
    if (!p.WaitForWindow("Pendulix")) {
      state.SkipWithError("the program's window never appeared");
      return;
    }
    QThread::msleep(kSettleMs);
    const std::optional<double> before = CpuSeconds(p.Pid());
    const double run_before = ThreadRunSeconds(p.Pid());
    QElapsedTimer wall;
    wall.start();
    QThread::sleep(kMeasureSeconds);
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
    p.Signal(SIGTERM);
    if (!p.WaitForExit()) state.SkipWithError("the program did not end on SIGTERM");
  }
}
BENCHMARK(BM_IdleCpuThousandRows)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
}  // namespace pendulix::testing
