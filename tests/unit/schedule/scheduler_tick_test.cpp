#include <gtest/gtest.h>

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
    row[kSlotType] = "Event";
    row[kSlotEnable] = "On";
    row[kSlotMode] = "By Day";
    row[kSlotDayRule] = "7*-01001";
    row[kSlotHour] = "09";
    row[kSlotMinute] = "05";
    row[kSlotSecond] = "07";
    row[kSlotDateRule] = "03-30-1967*-01001";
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

}  // namespace
}  // namespace pendulix::testing
