#include "desktop/linux/proc_stat.h"

#include <QFile>
#include <QList>

namespace pendulix {

std::optional<ProcStat> ParseProcStat(const QByteArray& stat) {
  // The name field is in brackets and may itself hold blanks and brackets, so the fields are
  // counted from its last closing bracket.
  const int close = stat.lastIndexOf(')');
  if (close < 0 || close + 2 > stat.size()) return std::nullopt;
  const QList<QByteArray> fields = stat.mid(close + 2).trimmed().split(' ');
  // fields[0] is field 3 of the record (the state), then ppid, pgrp; starttime is field 22,
  // exit_code field 52.
  if (fields.size() < 20 || fields[0].size() != 1) return std::nullopt;
  bool parent_ok = false;
  bool group_ok = false;
  bool start_ok = false;
  ProcStat result;
  result.state = fields[0].at(0);
  result.parent = fields[1].toLongLong(&parent_ok);
  result.group = fields[2].toLongLong(&group_ok);
  result.start_time = fields[19].toULongLong(&start_ok);
  if (!parent_ok || !group_ok || !start_ok) return std::nullopt;
  if (fields.size() > 49) result.exit_status = fields[49].toInt();
  return result;
}

std::optional<ProcStat> ReadProcStat(qint64 pid) {
  if (pid <= 0) return std::nullopt;
  QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return ParseProcStat(file.readAll());
}

}  // namespace pendulix
