// The system clock reads the wall clock in local time, follows a change of the time zone, and
// wakes its caller at a moment of the wall clock.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cstdio>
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

// The clock's instant is the moment and the local offset that Now() gives, in a zone ahead of
// UTC and in one behind it (each from a new second: the zone set anew is followed from there).
TEST(SystemClockTest, AnInstantIsNowAsNumbers) {
  SystemClock clock;
  for (const char* zone : {"Europe/Berlin", "America/New_York"}) {
    ScopedTimeZone scoped(zone);
    QThread::msleep(1001);
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    const LocalInstant instant = clock.Instant();
    const QDateTime now = clock.Now();
    EXPECT_GE(instant.utc_ms, before) << zone;
    EXPECT_LE(instant.utc_ms, now.toMSecsSinceEpoch()) << zone;
    EXPECT_EQ(instant.offset_seconds, now.offsetFromUtc()) << zone;
  }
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

// The zone file changed on disk (written over, or its name set to lead to another zone, as the
// desktop's date settings do) is told to the listener at once, as a clock set, without a look at
// the file every second. (The C library loads a zone file that TZ names once; the program's own
// /etc/localtime, which it loads again when told, cannot be changed by a test.)
TEST(SystemClockTest, TellsOfAChangeOfTheZoneFile) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString zones = QStringLiteral("/usr/share/zoneinfo/");
  const QString utc = zones + QStringLiteral("Etc/UTC");
  const QString tokyo = zones + QStringLiteral("Asia/Tokyo");
  if (!QFile::exists(utc) || !QFile::exists(tokyo)) GTEST_SKIP() << "no zone data";
  const QString file = folder.filePath(QStringLiteral("localtime"));
  ASSERT_TRUE(QFile::copy(utc, file));
  ScopedTimeZone zone(file.toLocal8Bit().constData());
  SystemClock clock;
  int told = 0;
  clock.WatchWallClock([&] { ++told; });
  ASSERT_EQ(clock.Instant().offset_seconds, 0);
  const auto told_within_a_second = [&] {
    const int before = told;
    QEventLoop loop;
    QElapsedTimer waited;
    waited.start();
    while (told == before && waited.elapsed() < 1000) loop.processEvents(QEventLoop::AllEvents, 20);
    return told > before;
  };
  QEventLoop loop;
  loop.processEvents();
  EXPECT_EQ(told, 0) << "told of a change that did not happen";

  {
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QFile in(tokyo);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    out.write(in.readAll());
  }
  EXPECT_TRUE(told_within_a_second()) << "written over";
  const QString link = folder.filePath(QStringLiteral("localtime.new"));
  for (const QString& target : {tokyo, utc}) {
    QFile::remove(link);
    ASSERT_TRUE(QFile::link(target, link));
    ASSERT_EQ(::rename(link.toLocal8Bit().constData(), file.toLocal8Bit().constData()), 0);
    EXPECT_TRUE(told_within_a_second()) << "replaced by a link to " << target.toStdString();
  }
  ASSERT_TRUE(QFile::remove(file));
  EXPECT_TRUE(told_within_a_second()) << "removed";
  ASSERT_TRUE(QFile::copy(tokyo, file));
  EXPECT_TRUE(told_within_a_second()) << "made again";
}

// TZ set anew within the program is followed from the next second on.
TEST(SystemClockTest, AnInstantFollowsTZFromTheNextSecond) {
  SystemClock clock;
  ScopedTimeZone utc("UTC0");
  ASSERT_EQ(clock.Instant().offset_seconds, 0);
  ScopedTimeZone tokyo("JST-9");
  QThread::msleep(1001);
  EXPECT_EQ(clock.Instant().offset_seconds, 9 * 3600);
}

}  // namespace
}  // namespace pendulix::testing
