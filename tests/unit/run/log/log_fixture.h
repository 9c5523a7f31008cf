#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include "store/clock.h"
#include "store/context.h"
#include "support/stub_desktop.h"
#include "support/test_host.h"

namespace pendulix::testing {

// A program folder of its own, a clock held at 21 Dec 2026 14:03:07 and the en_US texts.
class LogFixture : public ::testing::Test {
 protected:
  LogFixture()
      : clock_(QDateTime(QDate(2026, 12, 21), QTime(14, 3, 7))),
        host_(clock_),
        context_(clock_, host_, stub_.desktop) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    context_.program_folder = dir_.path() + QLatin1Char('/');
    context_.settings.keep_log = -1;
  }
  ~LogFixture() override { QLocale::setDefault(QLocale::c()); }

  QString InFolder(const QString& name) const { return context_.program_folder + name; }
  QString LogPath() const { return InFolder(QStringLiteral("pendulix.log")); }
  QString OldLogPath() const { return InFolder(QStringLiteral("Eventlog.old")); }

  static void WriteBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
  }
  static QByteArray ReadBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
  }

  QTemporaryDir dir_;
  TestClock clock_;
  TestHost host_;
  StubDesktop stub_;
  Context context_;
};

}  // namespace pendulix::testing
