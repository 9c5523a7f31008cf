#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QLocale>
#include <QTimer>
#include <optional>

#include "schedule/runners.h"
#include "schedule/scheduler_tick.h"
#include "support/core_fixture.h"
#include "support/recording_runners.h"

namespace pendulix::testing {
namespace {

class TickTest : public CoreFixture {
 protected:
  TickTest() : CoreFixture(QDateTime(QDate(1998, 12, 21), QTime(9, 5, 6, 0))) {
    context_.program_folder = "/nonexistent/";
    context_.table.rows.assign(1, Row{});
    Row& row = context_.table.rows[0];
    row.Set(kSlotType, "Event");
    row.Set(kSlotEnable, "On");
    row.Set(kSlotMode, "By Day");
    row.Set(kSlotDayRule, "7*-01001");
    row.Set(kSlotHour, "09");
    row.Set(kSlotMinute, "05");
    row.Set(kSlotSecond, "07");
    row.Set(kSlotDateRule, "03-30-1967*-01001");
    context_.table.last_row_index = 0;
    context_.settings.check_freq = 250;
  }
  SchedulerTick::Queue CountingQueue() {
    return {[this] { return queued; }, [this] { ++services; }};
  }

  RecordingRunners runners{context_};
  DueCheck due{context_, runners};
  bool queued = false;
  int services = 0;
};

TEST(SchedulerTickAlignment, TicksFallOnMultiplesOfTheIntervalWithinEachSecond) {
  struct Case {
    int ms, freq, delay;
  } cases[] = {
      {0, 250, 250},   {1, 250, 249},   {249, 250, 1},   {250, 250, 250},
      {999, 250, 1},   {760, 250, 240}, {0, 1000, 1000}, {400, 1000, 600},
      {950, 300, 50},  {900, 300, 100}, {10, 50, 90},  // below the minimum interval: 100
      {10, 5000, 990},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SchedulerTick::DelayToNextTick(c.ms, c.freq), c.delay) << c.ms << " ms at " << c.freq;
  }
}

TEST_F(TickTest, ClockTextChangesOncePerSecond) {
  SchedulerTick tick(context_, due, CountingQueue());
  EXPECT_EQ(SchedulerTick::ClockText(clock_.Now()), " Mon, 12/21/98  09:05:06");
  for (int i = 0; i < 8; ++i) {  // two seconds of 250 ms ticks
    tick.UpdateClockLabel();
    clock_.Advance(250);
  }
  EXPECT_EQ(host_.clock_texts,
            QStringList({" Mon, 12/21/98  09:05:06", " Mon, 12/21/98  09:05:07"}));
}

// The date part is built once a day, but a new day and a new desktop language show at once.
TEST_F(TickTest, ClockTextFollowsTheDayAndTheDesktopLanguage) {
  SchedulerTick tick(context_, due, CountingQueue());
  clock_.SetNow(QDateTime(QDate(1998, 12, 21), QTime(23, 59, 59)));
  tick.UpdateClockLabel();
  clock_.Advance(1000);
  tick.UpdateClockLabel();
  const QLocale pinned;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  clock_.Advance(1000);
  tick.UpdateClockLabel();
  QLocale::setDefault(pinned);
  clock_.Advance(1000);
  tick.UpdateClockLabel();
  EXPECT_EQ(host_.clock_texts,
            QStringList({" Mon, 12/21/98  23:59:59", " Tue, 12/22/98  00:00:00",
                         " Tue, 22.12.98  00:00:01", " Tue, 12/22/98  00:00:02"}));
}

TEST_F(TickTest, ABusyFlagHoldsTheDueCheckButNotTheQueueOrTheClock) {
  SchedulerTick tick(context_, due, CountingQueue());
  queued = true;
  context_.scheduler_busy = true;
  clock_.SetNow(QDateTime(QDate(1998, 12, 21), QTime(9, 5, 7)));
  tick.Tick();
  EXPECT_TRUE(runners.calls.isEmpty());
  EXPECT_EQ(services, 1);
  EXPECT_EQ(host_.clock_texts.size(), 1);

  context_.scheduler_busy = false;
  tick.Tick();
  EXPECT_EQ(runners.calls, QStringList({"Event 0"}));  // the second is still caught
  EXPECT_EQ(services, 2);
}

// While scheduling is paused the queue is still serviced and the clock still shown; only the
// due check starts nothing.
TEST_F(TickTest, APauseHoldsTheItemsButNotTheQueueOrTheClock) {
  SchedulerTick tick(context_, due, CountingQueue());
  queued = true;
  context_.settings.SetSchedulingPaused(true);
  clock_.SetNow(QDateTime(QDate(1998, 12, 21), QTime(9, 5, 7)));
  tick.Tick();
  EXPECT_TRUE(runners.calls.isEmpty());
  EXPECT_EQ(services, 1);
  EXPECT_EQ(host_.clock_texts.size(), 1);
  // Resumed, the second that passed while paused is not caught up.
  context_.settings.SetSchedulingPaused(false);
  tick.Tick();
  EXPECT_TRUE(runners.calls.isEmpty());
  EXPECT_EQ(services, 2);
}

TEST_F(TickTest, YieldingSleepsAsTheSettingSays) {
  struct Case {
    int yield;
    bool queued;
    int freq;
    std::vector<int> sleeps;
  } cases[] = {
      {0, true, 250, {}},  {1, false, 250, {75}}, {1, true, 1000, {0}},
      {2, false, 250, {}}, {2, true, 100, {90}},
  };
  for (const Case& c : cases) {
    processes_.sleeps.clear();
    context_.settings.yield_to_others = c.yield;
    context_.settings.check_freq = c.freq;
    queued = c.queued;
    SchedulerTick tick(context_, due, CountingQueue());
    tick.Tick();
    EXPECT_EQ(processes_.sleeps, c.sleeps) << "yield " << c.yield;
  }
}

// How long the program sleeps before the next tick, by what is due. The row is due at 09:05:07;
// the clock stands 250 ms into 09:05:06 and that second has been checked.
TEST_F(TickTest, TheProgramSleepsUntilSomethingIsDue) {
  struct Case {
    const char* what;
    bool shown;
    bool queued;
    bool busy;
    int due_in_seconds;  // from 09:05:06; 0: the row is switched off
    int delay;
  } cases[] = {
      {"shown: the clock's next second", true, false, false, 600, 750},
      {"minimised, nothing due within the minute", false, false, false, 600,
       SchedulerTick::kLongestSleepMs},
      {"minimised, nothing ever due", false, false, false, 0, SchedulerTick::kLongestSleepMs},
      {"minimised: the start of the due second", false, false, false, 10, 9750},
      {"the second before the due one: every interval", true, false, false, 1, 250},
      {"minimised, the second before the due one", false, false, false, 1, 250},
      {"programs to close: every interval", false, true, false, 600, 250},
      {"a busy check, minimised: nothing to do until it ends", false, false, true, 1,
       SchedulerTick::kLongestSleepMs},
      {"a busy check, shown: the clock goes on", true, false, true, 1, 750},
  };
  for (const Case& c : cases) {
    Row& row = context_.table.rows[0];
    const QTime at = QTime(9, 5, 6).addSecs(c.due_in_seconds);
    row.Set(kSlotEnable, c.due_in_seconds > 0 ? "On" : "Off");
    row.Set(kSlotHour, QString::number(at.hour()).rightJustified(2, '0'));
    row.Set(kSlotMinute, QString::number(at.minute()).rightJustified(2, '0'));
    row.Set(kSlotSecond, QString::number(at.second()).rightJustified(2, '0'));
    context_.table.Changed();
    DueCheck check(context_, runners);
    SchedulerTick tick(context_, check, CountingQueue());
    clock_.SetNow(QDateTime(QDate(1998, 12, 21), QTime(9, 5, 6)));
    check.CheckDueEvents();
    clock_.Advance(250);
    host_.clock_shown = c.shown;
    queued = c.queued;
    context_.scheduler_busy = c.busy;
    EXPECT_EQ(tick.PlannedDelayMs(), c.delay) << c.what;
    context_.scheduler_busy = false;
  }
  EXPECT_TRUE(runners.calls.isEmpty());
}

// A row found due and not yet started, or a second that has come since the last check, is
// looked at on the next tick of the interval; so is the first check.
TEST_F(TickTest, WorkThatWaitsTicksEveryInterval) {
  host_.clock_shown = false;
  SchedulerTick tick(context_, due, CountingQueue());
  clock_.Advance(100);
  EXPECT_EQ(tick.PlannedDelayMs(), 150) << "before the first check";
  due.CheckDueEvents();  // 09:05:06: nothing due
  clock_.SetNow(QDateTime(QDate(1998, 12, 21), QTime(9, 5, 7, 10)));
  EXPECT_EQ(tick.PlannedDelayMs(), 240) << "the due second has come";
  // Two rows due in the same second: one runs, the other waits for the next check.
  context_.table.rows.push_back(context_.table.rows[0]);
  context_.table.last_row_index = 1;
  context_.table.Changed();
  due.CheckDueEvents();
  ASSERT_EQ(runners.calls.size(), 1);
  EXPECT_EQ(due.PendingCount(), 1);
  EXPECT_EQ(tick.PlannedDelayMs(), SchedulerTick::DelayToNextTick(clock_.Now().time().msec(), 250));
}

// An edit of the table told through Changed() gives a new plan: the program does not sleep past
// a row that was just set to come due sooner.
TEST_F(TickTest, AnEditOfTheTableIsPlannedFor) {
  host_.clock_shown = false;
  Row& row = context_.table.rows[0];
  row.Set(kSlotMinute, "30");
  context_.table.Changed();
  SchedulerTick tick(context_, due, CountingQueue());
  due.CheckDueEvents();
  EXPECT_EQ(tick.PlannedDelayMs(), SchedulerTick::kLongestSleepMs);
  row.Set(kSlotMinute, "05");
  row.Set(kSlotSecond, "09");
  context_.table.Changed();
  EXPECT_EQ(tick.PlannedDelayMs(), 3000);
}

// An event that runs at the start of a second, before that second's tick, and changes what the
// plan is made from gives a new plan, which wakes at the next second: the clock still shows the
// second it passed by.
TEST_F(TickTest, APlanMadeAnewBeforeTheSecondsTickStillShowsThatSecond) {
  SchedulerTick tick(context_, due, CountingQueue());
  tick.Tick();
  tick.Start();
  clock_.Advance(1000);  // 09:05:07, and its tick has not come
  queued = true;
  QEventLoop loop;
  QTimer::singleShot(20, &loop, &QEventLoop::quit);
  loop.exec();  // the loop goes to sleep: the plan is looked at
  tick.Stop();
  EXPECT_EQ(host_.clock_texts,
            QStringList({" Mon, 12/21/98  09:05:06", " Mon, 12/21/98  09:05:07"}));
}

// The wall clock set forward or back is noticed on the next tick, and, while the scheduler sleeps
// until a due second far away, at once: the system tells of it (the test clock as the real one's
// timer does) and the tick comes within a second, with the old and the new time.
TEST_F(TickTest, AWallClockSetForwardOrBackIsNoticedWithinASecond) {
  host_.clock_shown = false;
  context_.table.rows[0].Set(kSlotEnable, "Off");  // nothing ever due: the longest sleep
  context_.table.Changed();
  struct Case {
    const char* what;
    qint64 jump_seconds;
    bool running;
  } cases[] = {
      {"forward, asleep", 2 * 60 * 60, true},     {"back, asleep", -2 * 60 * 60, true},
      {"forward a few seconds, asleep", 5, true}, {"forward, at the next tick", 2 * 60 * 60, false},
      {"back, at the next tick", -90, false},
  };
  for (const Case& c : cases) {
    SchedulerTick tick(context_, due, CountingQueue());
    std::optional<std::pair<QDateTime, QDateTime>> moved;
    tick.SetWallClockMoved(
        [&](const QDateTime& expected, const QDateTime& now) { moved.emplace(expected, now); });
    tick.Tick();  // the tick the move is measured from
    clock_.Advance(300);
    const QDateTime before = clock_.Now();
    if (c.running) {
      tick.Start();
      ASSERT_GE(tick.PlannedDelayMs(), 1000) << c.what << ": the scheduler would not sleep";
    }
    QElapsedTimer real;
    real.start();
    clock_.SetNow(before.addSecs(c.jump_seconds));
    if (c.running) {
      QEventLoop loop;
      QTimer limit;
      limit.setSingleShot(true);
      QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
      limit.start(1000);
      while (!moved && limit.isActive()) loop.processEvents(QEventLoop::WaitForMoreEvents);
      EXPECT_LT(real.elapsed(), 1000) << c.what;
    } else {
      tick.Tick();
    }
    ASSERT_TRUE(moved.has_value()) << c.what << ": not noticed";
    EXPECT_EQ(moved->first, before) << c.what;
    EXPECT_EQ(moved->second, before.addSecs(c.jump_seconds)) << c.what;
    tick.Stop();
  }
}

}  // namespace
}  // namespace pendulix::testing
