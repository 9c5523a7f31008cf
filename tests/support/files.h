#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

namespace pendulix::testing {

// Writes `bytes` as the whole file; a file that cannot be written fails the test.
inline void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
              file.write(bytes) == bytes.size())
      << path.toStdString();
}

// The whole file; empty when there is none.
inline QByteArray ReadBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of the log in `program_folder` (ending in a slash); the CR LF after the last line
// gives no extra line, and a missing log gives none.
inline QStringList LogFileLines(const QString& program_folder) {
  const QByteArray bytes = ReadBytes(program_folder + QStringLiteral("pendulix.log"));
  if (bytes.isEmpty()) return {};
  QStringList lines = QString::fromUtf8(bytes).split(QStringLiteral("\r\n"));
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

}  // namespace pendulix::testing
