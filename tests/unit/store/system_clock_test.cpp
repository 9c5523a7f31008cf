// The system clock reads the wall clock in local time, and follows a change of the time zone.
#include <gtest/gtest.h>

#include <QThread>

#include "store/clock.h"
#include "support/print_qstring.h"
#include "unit/schedule/schedule_rows.h"

namespace pendulix::testing {
namespace {

TEST(SystemClockTest, ReadsTheWallClockInLocalTime) {
  SystemClock clock;
  for (int i = 0; i < 3; ++i) {
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const QDateTime now = clock.Now();
    const qint64 after = QDateTime::currentMSecsSinceEpoch();
    EXPECT_EQ(now.timeSpec(), Qt::LocalTime);
    EXPECT_GE(now.toMSecsSinceEpoch(), before);
    EXPECT_LE(now.toMSecsSinceEpoch(), after);
    QThread::msleep(3);
  }
}

TEST(SystemClockTest, FollowsAChangeOfTheTimeZone) {
  SystemClock clock;
  int offset = 0;
  {
    ScopedTimeZone utc("UTC0");
    offset = clock.Now().offsetFromUtc();
    EXPECT_EQ(offset, 0);
  }
  ScopedTimeZone tokyo("JST-9");
  QThread::msleep(2);  // at least a millisecond on
  EXPECT_EQ(clock.Now().offsetFromUtc(), 9 * 3600);
}

}  // namespace
}  // namespace pendulix::testing
