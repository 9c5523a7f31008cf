#pragma once

#include <gtest/gtest.h>

#include "support/core_world.h"
#include "support/files.h"
#include "support/print_qstring.h"

namespace pendulix::testing {

// The one fixture of core tests: the core world with a few readers of what it left behind. The
// test main pins the locale. Public, so that case tables can script it.
class CoreFixture : public ::testing::Test, public CoreWorld {
 public:
  explicit CoreFixture(const QDateTime& start = TestClock().Now()) : CoreWorld(start) {}

  // The program folder, ending in a slash, and a file in it.
  QString Folder() const { return context_.program_folder; }
  QString InFolder(const QString& name) const { return Folder() + name; }
  void WriteFile(const QString& name, const QByteArray& bytes) const {
    WriteBytes(InFolder(name), bytes);
  }
  QByteArray ReadFile(const QString& name) const { return ReadBytes(InFolder(name)); }

  // The lines of the log.
  QStringList Logged() const { return LogFileLines(Folder()); }
  bool LogExists() const { return QFile::exists(InFolder(QStringLiteral("pendulix.log"))); }
  void RemoveLog() const { QFile::remove(InFolder(QStringLiteral("pendulix.log"))); }

  // Every sequence typed into the fake desktop, in order.
  QStringList Typed() const {
    QStringList typed;
    for (const auto& keys : windows_.typed()) typed << keys.sequence;
    return typed;
  }
};

}  // namespace pendulix::testing
