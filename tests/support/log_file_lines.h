#pragma once

#include <QFile>
#include <QString>
#include <QStringList>

namespace pendulix::testing {

// The lines of the log in `program_folder` (ending in a slash); the CR LF after the last line
// gives no extra line, and a missing log gives none.
inline QStringList LogFileLines(const QString& program_folder) {
  QFile file(program_folder + QStringLiteral("pendulix.log"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace pendulix::testing
