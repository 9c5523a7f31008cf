#pragma once

// The running program left alone: a data file of enabled items none of which falls due within
// the hour, the window shown or minimised. Shared by the idle benchmarks, which run under
// scripts/xsession (the program needs a display).
#include <benchmark/benchmark.h>

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QThread>
#include <optional>

#include "support/data_file_row.h"
#include "support/pendulix_process.h"

namespace pendulix::testing {

// Start-up work (loading, the first window, the first check) is not waiting.
inline constexpr int kIdleSettleMs = 3000;
inline constexpr int kIdleMeasureSeconds = 30;
// Long after start-up: Qt's painter ends the worker threads of the window's first paint 30 s
// after it (about 1.3 ms of CPU for three threads here, a one-off inside the window above), and
// the record of the last check is written once a minute. Measured from after the one, over a
// whole minute, the figure is what each idle minute of an idle hour costs.
inline constexpr int kSettledMs = 35000;
inline constexpr int kSettledMeasureSeconds = 60;

// `count` enabled Events due every day within the hour that starts `hour`, so never during a
// measurement started half a day from it.
inline QByteArray IdleRows(int count, int hour) {
  QByteArray bytes;
  for (int r = 0; r < count; ++r) {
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
        {kSlotSecond, QString("%1").arg(r / 60 % 60, 2, 10, QChar('0'))},
        {kSlotMode, "By Day"},
        {kSlotDateRule, kNeutralDateRule},
    });
  }
  return bytes;
}

// Starts the program with `rows` idle items, its window shown or minimised, and waits until its
// start-up is over. False (with the benchmark told why) when it did not come up.
inline bool StartIdleProgram(PendulixProcess& p, int rows, bool minimised, benchmark::State& state,
                             int settle_ms = kIdleSettleMs) {
  const int hour = (QDateTime::currentDateTime().time().hour() + 12) % 24;
  p.WriteFile("Event.dat", IdleRows(rows, hour));
  QByteArray settings = "[pendulix]\nCheckFreq=250\n";
  if (minimised) settings += "WindowStyle=Minimized\n";
  p.WriteFile("pendulix.ini", settings);
  // Another build of the program, to compare with this one.
  const QString program = qEnvironmentVariable("PENDULIX_BENCH_PROGRAM");
  if (!program.isEmpty()) p.UseProgram(program);
  p.Start();
  if (!p.WaitForWindow("Pendulix", 60000)) {
    state.SkipWithError("the program's window never appeared");
    return false;
  }
  QThread::msleep(static_cast<unsigned long>(settle_ms));
  return true;
}

// Ends the program the way a session does; tells the benchmark when it would not end.
inline void StopIdleProgram(PendulixProcess& p, benchmark::State& state) {
  p.Signal(SIGTERM);
  if (!p.WaitForExit(30000)) state.SkipWithError("the program did not end on SIGTERM");
}

// A figure of each of the process's threads now, by thread id, read from the thread's file
// `name` under /proc/PID/task/TID by `read`.
template <typename Read>
QHash<QString, double> ByThread(qint64 pid, const char* name, Read read) {
  QHash<QString, double> figures;
  const QStringList tasks =
      QDir(QString("/proc/%1/task").arg(pid)).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& task : tasks) {
    QFile file(QString("/proc/%1/task/%2/%3").arg(pid).arg(task).arg(QLatin1String(name)));
    if (file.open(QIODevice::ReadOnly)) figures.insert(task, read(file.readAll()));
  }
  return figures;
}

// The context switches of each of the process's threads now, by thread id: every switch away
// from a thread is one wake-up (voluntary: it went to sleep after waking; involuntary: it was
// woken and then preempted).
inline QHash<QString, double> ContextSwitchesByThread(qint64 pid) {
  return ByThread(pid, "status", [](const QByteArray& status) {
    double total = 0;
    for (const QByteArray& line : status.split('\n')) {
      if (line.startsWith("voluntary_ctxt_switches:") ||
          line.startsWith("nonvoluntary_ctxt_switches:"))
        total += line.mid(line.indexOf(':') + 1).trimmed().toDouble();
    }
    return total;
  });
}

// The time each of the process's threads has run on a processor, by thread id, in nanoseconds
// (the first field of its schedstat, the scheduler's own account).
inline QHash<QString, double> RunNanosecondsByThread(qint64 pid) {
  return ByThread(pid, "schedstat", [](const QByteArray& schedstat) {
    return schedstat.split(' ').value(0).toDouble();
  });
}

// What each of the process's threads adds to a figure during a wait of `seconds`, summed. A sum
// read at the start and at the end loses a thread that ends in between, and takes its whole
// count off the difference (a pool's worker left from start-up ends a while after its last job),
// so each thread is followed on its own, read every tenth of a second: one that ends keeps the
// figure it had when last read, one that starts counts from zero.
template <typename ReadAll>
double FollowedThreadsDuring(qint64 pid, int seconds, ReadAll read_all) {
  struct Seen {
    double first = 0;
    double last = 0;
  };
  QHash<QString, Seen> threads;
  const QHash<QString, double> start = read_all(pid);
  for (auto it = start.begin(); it != start.end(); ++it)
    threads.insert(it.key(), {it.value(), it.value()});
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < seconds * 1000LL) {
    QThread::msleep(100);
    const QHash<QString, double> now = read_all(pid);
    for (auto it = now.begin(); it != now.end(); ++it) {
      auto seen = threads.find(it.key());
      if (seen == threads.end()) seen = threads.insert(it.key(), {0, 0});
      seen->last = it.value();
    }
  }
  double total = 0;
  for (const Seen& seen : threads) total += seen.last - seen.first;
  return total;
}

// The context switches of all the process's threads during a wait of `seconds`.
inline double ContextSwitchesDuring(qint64 pid, int seconds) {
  return FollowedThreadsDuring(pid, seconds, ContextSwitchesByThread);
}

// The resident memory of the process in megabytes (VmRSS), or -1.
inline double ResidentMegabytes(qint64 pid) {
  QFile file(QString("/proc/%1/status").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : file.readAll().split('\n')) {
    if (line.startsWith("VmRSS:"))
      return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
  }
  return -1;
}

// The cases every idle benchmark measures: rows, and the window shown (0) or minimised (1).
inline void IdleCases(benchmark::internal::Benchmark* b) {
  for (int rows : {1000, 100000}) {
    for (int minimised : {0, 1}) b->Args({rows, minimised});
  }
  b->ArgNames({"rows", "minimised"})->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

}  // namespace pendulix::testing
