#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <optional>

namespace pendulix {

// What /proc/PID/stat tells about a process.
struct ProcStat {
  char state = '?';        // R, S, D, Z (ended, not yet collected), X, ...
  qint64 parent = 0;       // the process that started it
  qint64 group = 0;        // its process group
  quint64 start_time = 0;  // clock ticks after boot; with the pid, it names one process
  int exit_status = 0;     // a zombie's status as wait() reports it
};

// The fields of one /proc/PID/stat text; nullopt for a text that is not one.
std::optional<ProcStat> ParseProcStat(const QByteArray& stat);
// The stat of a running (or ended, uncollected) process; nullopt when there is none.
std::optional<ProcStat> ReadProcStat(qint64 pid);

}  // namespace pendulix
