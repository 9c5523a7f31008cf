// How late a scheduled item starts its program: from the start of the item's second to the
// first moment of the launched program's main. Twenty Events fall due a few seconds apart in
// one run of the real program, at each check frequency (CheckFreq, in milliseconds: the
// shortest, the default and the longest). Run under scripts/xsession (the program needs a
// display).
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <string>
#include <vector>

#include "support/data_file_row.h"
#include "support/pendulix_process.h"

namespace pendulix::testing {
namespace {

constexpr int kItems = 20;
// Time for the program to start and show its window before the first item falls due.
constexpr int kFirstAfterSeconds = 5;
// Each run holds the scheduler for about three seconds (it waits for the program's window,
// which this one never shows, then a second after the run); items closer together would be
// caught up late rather than started on time.
constexpr int kSpacingSeconds = 5;
// How long after its second an item may take before it counts as never started.
constexpr int kGraceMs = 5000;

const QString kStampProgram = QStringLiteral("start_stamp_app");

// An Event due every day at `at` (local time) that starts the stamp program, writing to `stamp`.
QByteArray StampRow(int index, const QTime& at, const QString& stamp) {
  auto two = [](int n) { return QString("%1").arg(n, 2, 10, QChar('0')); };
  return DataFileRow({
      {kSlotDescription, QString("Stamp %1").arg(index)},
      {kSlotProgramFolder, QStringLiteral(PENDULIX_HELPERS_DIR) + "/"},
      {kSlotProgramFile, kStampProgram},
      {kSlotParameters, "\"" + stamp + "\""},
      {kSlotDayRule, "7*-01001"},
      {kSlotHour, two(at.hour())},
      {kSlotMinute, two(at.minute())},
      {kSlotMaxLength, "00"},  // nothing to close later
      {kSlotEnable, kEnableOn},
      {kSlotType, "Event"},
      {kSlotSecond, two(at.second())},
      {kSlotMode, "By Day"},
      {kSlotDateRule, kNeutralDateRule},
  });
}

// The stamp written by the program, in milliseconds since the epoch; -1 while there is none.
double StampMs(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  bool ok = false;
  const double seconds = f.readAll().trimmed().toDouble(&ok);
  return ok ? seconds * 1000.0 : -1;
}

void BM_LaunchDelayFromScheduledSecond(benchmark::State& state) {
  if (!QFileInfo(QStringLiteral(PENDULIX_HELPERS_DIR) + "/" + kStampProgram).isExecutable()) {
    state.SkipWithError("start_stamp_app is not built");
    return;
  }
  for (auto _ : state) {
    PendulixProcess p;
    const qint64 first = QDateTime::currentSecsSinceEpoch() + kFirstAfterSeconds;
    std::vector<qint64> due;
    QByteArray rows;
    for (int i = 0; i < kItems; ++i) {
      due.push_back(first + i * kSpacingSeconds);
      const QTime at = QDateTime::fromSecsSinceEpoch(due.back()).time();
      rows += StampRow(i, at, p.Folder() + QString("stamp%1.txt").arg(i));
    }
    p.WriteFile("Event.dat", rows);
    p.WriteFile("pendulix.ini", QString("[pendulix]\nCheckFreq=%1\n").arg(state.range(0)).toUtf8());
    // Another build of the program, to compare with this one.
    const QString program = qEnvironmentVariable("PENDULIX_BENCH_PROGRAM");
    if (!program.isEmpty()) p.UseProgram(program);
    p.Start();
    if (!p.WaitForWindow("Pendulix")) {
      state.SkipWithError("the program's window never appeared");
      return;
    }
    if (QDateTime::currentSecsSinceEpoch() >= first) {
      state.SkipWithError("the program took too long to start: the first item has passed");
      return;
    }
    std::vector<double> delays;
    for (int i = 0; i < kItems; ++i) {
      const QString stamp = p.Folder() + QString("stamp%1.txt").arg(i);
      const qint64 wait = due[i] * 1000 - QDateTime::currentMSecsSinceEpoch() + kGraceMs;
      if (!WaitUntil([&] { return StampMs(stamp) >= 0; },
                     static_cast<int>(std::max<qint64>(wait, 0)))) {
        const std::string error = QString("item %1 never started").arg(i).toStdString();
        state.SkipWithError(error.c_str());
        return;
      }
      delays.push_back(StampMs(stamp) - due[i] * 1000.0);
    }
    p.Signal(SIGTERM);
    p.WaitForExit();

    std::sort(delays.begin(), delays.end());
    state.counters["median_ms"] = delays[delays.size() / 2];
    state.counters["max_ms"] = delays.back();
    state.counters["min_ms"] = delays.front();
  }
}
BENCHMARK(BM_LaunchDelayFromScheduledSecond)
    ->ArgName("check_freq")
    ->Arg(100)
    ->Arg(250)
    ->Arg(1000)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
}  // namespace pendulix::testing
