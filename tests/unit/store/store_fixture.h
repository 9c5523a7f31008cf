/*
 * Gives store tests a Context wired to a test clock, host and desktop, with helpers that write and
 * read files in its temporary program folder.
 */
#pragma once

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "store/context.h"
#include "support/stub_desktop.h"
#include "support/test_host.h"

namespace pendulix::testing {

// A context whose program folder is a fresh temporary folder.
class StoreTest : public ::testing::Test {
 protected:
  StoreTest() : context(clock, host, stub.desktop) {
    context.program_folder = dir.path() + QLatin1Char('/');
  }

  QString Path(const QString& name) const { return dir.path() + QLatin1Char('/') + name; }
  void Write(const QString& name, const QByteArray& bytes) {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  QByteArray Read(const QString& name) const {
    QFile f(Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  // The order matters: members are built from the top down, and context takes clock, host and
  // stub.desktop, so it must stay last.
  QTemporaryDir dir;
  TestClock clock;
  TestHost host{clock};
  StubDesktop stub;
  Context context;
};

}  // namespace pendulix::testing
