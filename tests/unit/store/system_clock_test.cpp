// The system clock reads the wall clock in local time, follows a change of the time zone, and
// wakes its caller at a moment of the wall clock.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <optional>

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

// Runs the event loop for `ms` milliseconds, or until `done` is called.
void RunEvents(int ms, QEventLoop& loop) {
  QTimer limit;
  limit.setSingleShot(true);
  QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
  limit.start(ms);
  loop.exec();
}

// The system clock wakes its caller at the wall-clock millisecond asked for, never before it; a
// wake asked for in the past comes at once.
TEST(SystemClockTest, AWakeComesWhenTheWallClockGetsThereAndNotBefore) {
  SystemClock clock;
  for (const qint64 ahead_ms : {40, 0, -1000}) {
    const qint64 at = QDateTime::currentMSecsSinceEpoch() + ahead_ms;
    std::optional<qint64> woken_at;
    QEventLoop loop;
    ASSERT_TRUE(clock.WakeAt(at, [&] {
      woken_at = QDateTime::currentMSecsSinceEpoch();
      loop.quit();
    })) << ahead_ms;
    RunEvents(5000, loop);
    ASSERT_TRUE(woken_at.has_value()) << ahead_ms << " ms ahead: never woken";
    EXPECT_GE(*woken_at, at) << ahead_ms;
  }
}

// A new wake takes the place of the one before, and an empty one cancels it.
TEST(SystemClockTest, ANewWakeReplacesTheOneBeforeAndAnEmptyOneCancels) {
  SystemClock clock;
  int first = 0;
  int second = 0;
  QEventLoop loop;
  const qint64 now = QDateTime::currentMSecsSinceEpoch();
  ASSERT_TRUE(clock.WakeAt(now + 10, [&] { ++first; }));
  ASSERT_TRUE(clock.WakeAt(now + 30, [&] { ++second; }));
  RunEvents(200, loop);
  EXPECT_EQ(first, 0) << "the replaced wake came";
  EXPECT_EQ(second, 1);

  int cancelled = 0;
  ASSERT_TRUE(clock.WakeAt(QDateTime::currentMSecsSinceEpoch() + 10, [&] { ++cancelled; }));
  EXPECT_FALSE(clock.WakeAt(0, nullptr));
  RunEvents(100, loop);
  EXPECT_EQ(cancelled, 0) << "the cancelled wake came";
  EXPECT_EQ(second, 1) << "a wake came twice";
}

}  // namespace
}  // namespace pendulix::testing
