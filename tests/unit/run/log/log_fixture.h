#pragma once

#include "support/core_fixture.h"

namespace pendulix::testing {

// The clock held at 21 Dec 2026 14:03:07, and the log's two files.
class LogFixture : public CoreFixture {
 protected:
  LogFixture() : CoreFixture(QDateTime(QDate(2026, 12, 21), QTime(14, 3, 7))) {}

  QString LogPath() const { return InFolder(QStringLiteral("pendulix.log")); }
  QString OldLogPath() const { return InFolder(QStringLiteral("Eventlog.old")); }
};

}  // namespace pendulix::testing
