#include "schedule/due_check.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "schedule_rows.h"
#include "support/core_fixture.h"
#include "support/recording_runners.h"

namespace pendulix {
namespace {

using testing::At;
using testing::ByDay;
using testing::CoreFixture;
using testing::RecordingRunners;
using testing::ScheduledRow;

Row EveryDayAt(const QString& time, const QString& type = kTypeEvent) {
  return ScheduledRow(kModeByDay, QStringLiteral("7*-01001"), time, type);
}

class DueCheckTest : public CoreFixture {
 protected:
  DueCheckTest() : CoreFixture(At("2026-12-21 12:00:00")) {}  // a Monday

  void SetRows(std::vector<Row> rows) {
    context_.table.rows = std::move(rows);
    context_.table.last_row_index = context_.table.Count() - 1;
  }
  // Ticks as the scheduler timer does, every `tick_ms`, until the clock reads `until`.
  void TickUntil(const char* until, int tick_ms = 250) {
    QDateTime end = At(until);
    ASSERT_TRUE(end.isValid()) << until;
    while (clock_.Now() < end) {
      if (!context_.scheduler_busy) check.CheckDueEvents();
      clock_.Advance(tick_ms);
    }
  }

  RecordingRunners runners{context_};
  DueCheck check{context_, runners};
};

// A normal tick: the row runs at the first tick within its second, once, with the busy flag
// set while it runs, and the check ends with a one-second wait.
TEST_F(DueCheckTest, RunsOnceInItsSecond) {
  SetRows({EveryDayAt("11:00:00"), EveryDayAt("12:00:05")});
  TickUntil("2026-12-21 12:00:10", 100);
  EXPECT_EQ(runners.runs, QStringList{"Event 1 12:00:05"});
  EXPECT_TRUE(runners.busy_while_running);
  EXPECT_FALSE(context_.scheduler_busy);
  EXPECT_EQ(host_.waits, std::vector<double>{1.0});
  EXPECT_EQ(check.PendingCount(), 0);
}

TEST_F(DueCheckTest, TwoRowsInOneSecondRunOneCheckApart) {
  SetRows({EveryDayAt("12:00:04", "Multi"), EveryDayAt("12:00:05"), MakeAddedRow(),
           EveryDayAt("12:00:05", "Task")});
  TickUntil("2026-12-21 12:00:10");
  EXPECT_EQ(runners.runs, (QStringList{"Multi 0 12:00:04", "Event 1 12:00:05", "Task 3 12:00:06"}));
}

// Seconds skipped between slow ticks: whatever the tick interval, every row runs once, in time
// and then row order.
TEST_F(DueCheckTest, SlowTicksMissNoRow) {
  for (int tick_ms : {100, 250, 999, 1000, 1500, 3000}) {
    clock_.SetNow(At("2026-12-21 12:00:00"));
    DueCheck fresh(context_, runners);
    runners.runs.clear();
    SetRows({EveryDayAt("12:00:07"), EveryDayAt("12:00:05"), EveryDayAt("12:00:04"),
             EveryDayAt("12:00:05")});
    QDateTime end = clock_.Now().addSecs(20);
    while (clock_.Now() < end) {
      if (!context_.scheduler_busy) fresh.CheckDueEvents();
      clock_.Advance(tick_ms);
    }
    QStringList rows;
    for (const QString& run : runners.runs) rows << run.section(QLatin1Char(' '), 1, 1);
    EXPECT_EQ(rows, (QStringList{"2", "1", "3", "0"}))
        << tick_ms << " ms: " << runners.runs.join(", ").toStdString();
  }
}

// Seconds skipped while a check is busy: a runner that takes half a minute does not make the
// rows due meanwhile miss their turn.
TEST_F(DueCheckTest, SecondsPassedWhileBusyAreCaughtUp) {
  SetRows({EveryDayAt("12:00:02"), EveryDayAt("12:00:20"), EveryDayAt("12:00:10")});
  runners.during = [this] {
    if (runners.runs.size() == 1) clock_.Advance(30'000);
  };
  TickUntil("2026-12-21 12:01:00");
  EXPECT_EQ(runners.runs,
            (QStringList{"Event 0 12:00:02", "Event 2 12:00:33", "Event 1 12:00:34"}));
}

// Nothing falls due while scheduling is paused, also what a busy check had still waiting; the
// seconds that passed meanwhile are not caught up on Resume, and the next due second after it
// runs as usual.
TEST_F(DueCheckTest, NothingFallsDueWhilePausedAndNothingIsCaughtUpAfter) {
  SetRows({EveryDayAt("12:00:02"), EveryDayAt("12:00:03"), EveryDayAt("12:00:10"),
           EveryDayAt("12:00:30")});
  // The first run keeps the check busy past 12:00:03; the pause comes before the check that
  // would have started the row waiting for it.
  runners.during = [this] {
    if (runners.runs.size() == 1) {
      clock_.Advance(3'000);
      context_.settings.SetSchedulingPaused(true);
    }
  };
  TickUntil("2026-12-21 12:00:20");
  EXPECT_EQ(runners.runs, QStringList{"Event 0 12:00:02"});
  context_.settings.SetSchedulingPaused(false);
  TickUntil("2026-12-21 12:00:40");
  EXPECT_EQ(runners.runs, (QStringList{"Event 0 12:00:02", "Event 3 12:00:30"}));
}

// A repeating row caught up runs once for all the repetitions it missed, and goes on with the
// next one as usual.
TEST_F(DueCheckTest, MissedRepetitionsRunOnce) {
  SetRows({ByDay("7*+03015", "12:00:00")});  // 12:00, 12:15, 12:30, 12:45
  runners.during = [this] {
    if (runners.runs.size() == 1) clock_.Advance(40 * 60 * 1000);
  };
  TickUntil("2026-12-21 13:00:00");
  EXPECT_EQ(runners.runs,
            (QStringList{"Event 0 12:00:00", "Event 0 12:40:01", "Event 0 12:45:00"}));
}

TEST_F(DueCheckTest, CatchUpReachesAcrossMidnight) {
  clock_.SetNow(At("2026-12-21 23:59:30"));
  SetRows({EveryDayAt("23:59:30"), EveryDayAt("00:00:10")});
  runners.during = [this] {
    if (runners.runs.size() == 1) clock_.Advance(60'000);
  };
  TickUntil("2026-12-22 00:01:00");
  EXPECT_EQ(runners.runs, (QStringList{"Event 0 23:59:30", "Event 1 00:00:31"}));
}

// The clock set back: seconds already checked are not checked again; later ones are.
TEST_F(DueCheckTest, ClockSetBackDoesNotRunASecondTwice) {
  SetRows({EveryDayAt("12:00:05"), EveryDayAt("12:00:12")});
  TickUntil("2026-12-21 12:00:10");
  clock_.SetNow(At("2026-12-21 12:00:00"));
  TickUntil("2026-12-21 12:00:15");
  EXPECT_EQ(runners.runs, (QStringList{"Event 0 12:00:05", "Event 1 12:00:12"}));
}

// Set back by a day, the clock was wrong before: the day is lived again.
TEST_F(DueCheckTest, ClockSetFarBackStartsAfresh) {
  SetRows({EveryDayAt("12:00:05")});
  clock_.SetNow(At("2026-12-22 12:00:00"));
  TickUntil("2026-12-22 12:00:10");
  clock_.SetNow(At("2026-12-21 12:00:00"));
  TickUntil("2026-12-21 12:00:10");
  EXPECT_EQ(runners.runs, (QStringList{"Event 0 12:00:05", "Event 0 12:00:05"}));
}

// A jump forward: the hour skipped is not caught up; the second the clock lands on is checked.
TEST_F(DueCheckTest, ClockJumpForwardIsNotCaughtUp) {
  SetRows({EveryDayAt("12:30:00"), EveryDayAt("13:00:00")});
  TickUntil("2026-12-21 12:00:01");
  clock_.SetNow(At("2026-12-21 13:00:00"));
  TickUntil("2026-12-21 13:00:03");
  EXPECT_EQ(runners.runs, QStringList{"Event 1 13:00:00"});
}

// A sleep: the monotonic clock stands still overnight; the night's items are not run in the
// morning, and the morning's run as usual.
TEST_F(DueCheckTest, SleepIsNotCaughtUp) {
  clock_.SetNow(At("2026-12-21 23:00:00"));
  SetRows({EveryDayAt("02:00:00"), EveryDayAt("07:00:01")});
  TickUntil("2026-12-21 23:00:02");
  clock_.SetNow(At("2026-12-22 07:00:00"));
  TickUntil("2026-12-22 07:00:05");
  EXPECT_EQ(runners.runs, QStringList{"Event 1 07:00:01"});
}

TEST_F(DueCheckTest, ClassifiesGaps) {
  using Gap = DueCheck::Gap;
  struct {
    qint64 wall_seconds;
    qint64 monotonic_ms;
    Gap gap;
  } cases[] = {
      {0, 250, Gap::kNormalTick},      {1, 250, Gap::kNormalTick}, {2, 1100, Gap::kSkipped},
      {31, 30'250, Gap::kSkipped},     {-1, 250, Gap::kSetBack},   {-3600, 250, Gap::kSetBack},
      {-86400, 250, Gap::kSetFarBack}, {3600, 250, Gap::kJump},    {28800, 0, Gap::kJump},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DueCheck::Classify(c.wall_seconds, c.monotonic_ms), c.gap)
        << c.wall_seconds << " s over " << c.monotonic_ms << " ms";
  }
}

TEST_F(DueCheckTest, ConfirmsAndDispatchesByType) {
  struct {
    const char* name;
    QString type;
    QString ask;
    Answer answer;
    QString run;  // empty: nothing runs
    bool asked;
  } cases[] = {
      {"event asked, Yes", "Event", "T", Answer::kYes, "Event 0 12:00:01", true},
      {"event asked, No", "Event", "T", Answer::kNo, "", true},
      {"event not asked", "Event", "F", Answer::kNo, "Event 0 12:00:01", false},
      {"type in any case", "tASK", "F", Answer::kNo, "Task 0 12:00:01", false},
      {"list asked", "MULTI", "T", Answer::kYes, "Multi 0 12:00:01", true},
      {"alarm never asked", "alarm", "T", Answer::kNo, "Alarm 0 12:00:01", false},
      {"unknown type", "Chore", "T", Answer::kYes, "", false},
  };
  for (const auto& c : cases) {
    clock_.SetNow(At("2026-12-21 12:00:00"));
    DueCheck fresh(context_, runners);
    Row row = EveryDayAt("12:00:01", c.type);
    row.Set(kSlotConfirm, c.ask);
    SetRows({row});
    host_.questions.clear();
    host_.waits.clear();
    host_.answers = {c.answer};
    runners.runs.clear();
    context_.alarm_row = -1;
    fresh.CheckDueEvents();
    clock_.Advance(1000);
    fresh.CheckDueEvents();
    EXPECT_EQ(runners.runs, c.run.isEmpty() ? QStringList() : QStringList{c.run}) << c.name;
    EXPECT_EQ(host_.questions.size(), c.asked ? 1u : 0u) << c.name;
    EXPECT_EQ(host_.waits, std::vector<double>{1.0}) << c.name;
    EXPECT_FALSE(context_.scheduler_busy) << c.name;
  }
}

TEST_F(DueCheckTest, AnsweringNoLetsTheNextRowRun) {
  Row asked = EveryDayAt("12:00:05");
  asked.Set(kSlotConfirm, "T");
  asked.Set(kSlotDescription, "Backup");
  SetRows({asked, EveryDayAt("12:00:05", "Task")});
  host_.answers = {Answer::kNo};
  context_.application_title = "Pendulix";
  TickUntil("2026-12-21 12:00:10");
  EXPECT_EQ(runners.runs, QStringList{"Task 1 12:00:06"});
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].title, "Pendulix");
  EXPECT_TRUE(host_.questions[0].text.contains("Event : Backup"));
}

// Rows found due may be removed or switched off before their turn comes.
TEST_F(DueCheckTest, ChangedRowsAreNotRunFromTheQueue) {
  SetRows({EveryDayAt("12:00:05"), EveryDayAt("12:00:05"), EveryDayAt("12:00:05")});
  runners.during = [this] {
    context_.table.rows[2].Set(kSlotEnable, kEnableOff);
    context_.table.rows.erase(context_.table.rows.begin() + 1);
    context_.table.last_row_index = context_.table.Count() - 1;
  };
  TickUntil("2026-12-21 12:00:10");
  EXPECT_EQ(runners.runs, QStringList{"Event 0 12:00:05"});
}

TEST_F(DueCheckTest, DoesNothingWhileBusy) {
  SetRows({EveryDayAt("12:00:00")});
  context_.scheduler_busy = true;
  context_.current_row = 5;
  check.CheckDueEvents();
  EXPECT_TRUE(runners.runs.isEmpty());
  EXPECT_TRUE(context_.scheduler_busy);
  EXPECT_EQ(context_.current_row, 5);
}

TEST_F(DueCheckTest, NudgesThePointerAwayFromTheEdges) {
  struct {
    QRect clip;
    QPoint from;
    QPoint to;
  } cases[] = {
      {{0, 0, 1024, 768}, {100, 100}, {120, 120}},
      {{0, 0, 1024, 768}, {1003, 747}, {1023, 767}},
      {{0, 0, 1024, 768}, {1004, 748}, {984, 728}},
      {{100, 50, 200, 100}, {280, 130}, {260, 110}},
  };
  for (const auto& c : cases) {
    clock_.SetNow(At("2026-12-21 12:00:00"));
    DueCheck fresh(context_, runners);
    SetRows({EveryDayAt("12:00:00", "Chore")});
    windows_.SetPointerClip(c.clip);
    windows_.SetPointerPosition(c.from);
    fresh.CheckDueEvents();
    EXPECT_EQ(windows_.PointerPosition(), c.to) << c.from.x() << "," << c.from.y();
  }
  const size_t moves = windows_.pointer_moves().size();
  windows_.SetPointerClip(QRect());  // no display
  clock_.SetNow(At("2026-12-21 12:00:00"));
  DueCheck fresh(context_, runners);
  fresh.CheckDueEvents();
  EXPECT_EQ(windows_.pointer_moves().size(), moves);  // not moved
}

TEST_F(DueCheckTest, YieldsBetweenRowsAsSet) {
  struct {
    int yield_to_others;
    bool programs_queued;
    bool yields;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, false}, {2, true, true}};
  SetRows(std::vector<Row>(1000, EveryDayAt("01:00:00")));
  for (const auto& c : cases) {
    DueCheck fresh(context_, runners);
    fresh.SetProgramsQueued([&c] { return c.programs_queued; });
    context_.settings.yield_to_others = c.yield_to_others;
    host_.events_processed = 0;
    fresh.CheckDueEvents();
    EXPECT_EQ(host_.events_processed > 0, c.yields) << c.yield_to_others << c.programs_queued;
  }
}

// Each row's next run is kept between checks; a row that changes is read again. A long table is
// read again at once when it is told of a change, otherwise within a few seconds; a short one
// every second.
TEST_F(DueCheckTest, KeptNextRunsFollowChangedRows) {
  struct {
    const char* name;
    int rows;
    bool told;
    const char* new_time;
    const char* run;
  } cases[] = {
      {"long table, told", 3000, true, "12:00:03", "Event 2500 12:00:03"},
      {"short table, not told", 100, false, "12:00:03", "Event 50 12:00:03"},
      {"long table, not told", 3000, false, "12:00:40", "Event 2500 12:00:40"},
  };
  for (const auto& c : cases) {
    clock_.SetNow(At("2026-12-21 12:00:00"));
    DueCheck fresh(context_, runners);
    runners.runs.clear();
    SetRows(std::vector<Row>(c.rows, EveryDayAt("11:00:00")));
    fresh.CheckDueEvents();
    clock_.Advance(1000);
    fresh.CheckDueEvents();
    const int changed = c.rows == 100 ? 50 : 2500;
    const Row edited = EveryDayAt(c.new_time);
    for (int slot : {kSlotHour, kSlotMinute, kSlotSecond}) {
      context_.table.rows[changed].Set(slot, edited[slot]);
    }
    if (c.told) context_.table.Changed();
    QDateTime end = At("2026-12-21 12:01:00");
    while (clock_.Now() < end) {
      if (!context_.scheduler_busy) fresh.CheckDueEvents();
      clock_.Advance(250);
    }
    EXPECT_EQ(runners.runs, QStringList{c.run}) << c.name;
  }
}

// Whatever way a row of a long table is written, without the table being told (Changed()), the
// next check reads it: the row set to come due three seconds on runs in that second.
TEST_F(DueCheckTest, EveryWayOfWritingARowIsNoticedByTheNextCheck) {
  constexpr int kRows = 3000;
  const Row soon = EveryDayAt("12:00:03");
  using Write = std::function<void(std::vector<Row>&)>;
  const struct {
    const char* name;
    Write write;
    int row;  // where the row due soon stands afterwards
  } cases[] = {
      {"its slots set to texts",
       [&](auto& rows) {
         for (int slot : {kSlotHour, kSlotSecond}) rows[2500].Set(slot, soon[slot]);
       },
       2500},
      {"its slots set to shared texts",
       [&](auto& rows) {
         for (int slot : {kSlotHour, kSlotSecond}) rows[2500].Set(slot, soon.Shared(slot));
       },
       2500},
      {"a row copied over it", [&](auto& rows) { rows[2500] = soon; }, 2500},
      {"a row moved over it", [&](auto& rows) { rows[2500] = Row(soon); }, 2500},
      {"two rows swapped",
       [&](auto& rows) {
         rows[2999] = soon;
         std::swap(rows[10], rows[2999]);
       },
       10},
      {"the last row taken out and another put in its place",
       [&](auto& rows) {
         rows.pop_back();
         rows.push_back(soon);
       },
       2999},
      {"a row removed and one inserted",
       [&](auto& rows) {
         rows.erase(rows.begin() + 5);
         rows.insert(rows.begin() + 2500, soon);
       },
       2500},
      {"the rows filled anew, as many as before",
       [&](auto& rows) {
         rows.assign(kRows, EveryDayAt("11:00:00"));
         rows[7] = soon;
       },
       7},
  };
  for (const auto& c : cases) {
    clock_.SetNow(At("2026-12-21 12:00:00"));
    DueCheck fresh(context_, runners);
    runners.runs.clear();
    SetRows(std::vector<Row>(kRows, EveryDayAt("11:00:00")));
    fresh.CheckDueEvents();
    clock_.Advance(1000);
    fresh.CheckDueEvents();
    c.write(context_.table.rows);
    QDateTime end = At("2026-12-21 12:00:05");
    while (clock_.Now() < end) {
      if (!context_.scheduler_busy) fresh.CheckDueEvents();
      clock_.Advance(250);
    }
    EXPECT_EQ(runners.runs, QStringList{QStringLiteral("Event %1 12:00:03").arg(c.row)}) << c.name;
  }
}

TEST_F(DueCheckTest, KeptNextRunsFollowRowsMovedAndRemoved) {
  SetRows({EveryDayAt("12:00:05"), EveryDayAt("12:00:08"), EveryDayAt("12:00:09")});
  TickUntil("2026-12-21 12:00:02");
  // Row 0 goes; row 1 (08) moves up and a row for 09 takes its place: the rows' next runs move
  // with them.
  context_.table.rows.erase(context_.table.rows.begin());
  context_.table.rows.insert(context_.table.rows.begin() + 1, EveryDayAt("12:00:07"));
  context_.table.last_row_index = context_.table.Count() - 1;
  TickUntil("2026-12-21 12:00:12");
  EXPECT_EQ(runners.runs,
            (QStringList{"Event 1 12:00:07", "Event 0 12:00:08", "Event 2 12:00:09"}));
}

TEST_F(DueCheckTest, TellsWhatComesNext) {
  EXPECT_FALSE(check.NextUpcoming()) << "nothing checked yet";
  SetRows({EveryDayAt("13:00:00"), EveryDayAt("12:30:00"), MakeAddedRow(), EveryDayAt("12:30:00"),
           EveryDayAt("11:00:00")});
  TickUntil("2026-12-21 12:00:01");
  std::optional<DueCheck::Upcoming> upcoming = check.NextUpcoming();
  ASSERT_TRUE(upcoming);
  EXPECT_EQ(upcoming->row, 1);
  EXPECT_EQ(upcoming->second, ToWall(At("2026-12-21 12:30:00")));
  // Once it has run, the next is the row after it, and then the one at 11:00 tomorrow.
  TickUntil("2026-12-21 12:30:03");
  EXPECT_EQ(check.NextUpcoming()->row, 0);
  TickUntil("2026-12-21 13:00:02");
  EXPECT_EQ(check.NextUpcoming()->second, ToWall(At("2026-12-22 11:00:00")));
  SetRows({MakeAddedRow()});
  EXPECT_FALSE(check.NextUpcoming());
}

// Summer time: the hour that happens twice runs its items once; the hour that never happens
// has no items, and the first second after it is checked.
class DueCheckSummerTimeTest : public DueCheckTest {
 private:
  testing::ScopedTimeZone zone_{"Europe/Berlin"};
};

TEST_F(DueCheckSummerTimeTest, RepeatedHourRunsOnce) {
  clock_.SetNow(At("2026-10-25 01:59:00"));
  ASSERT_EQ(clock_.Now().offsetFromUtc(), 7200);
  SetRows({EveryDayAt("02:30:00")});
  TickUntil("2026-10-25 03:01:00", 1000);
  EXPECT_EQ(runners.runs, QStringList{"Event 0 02:30:00"});
  EXPECT_EQ(clock_.Now().offsetFromUtc(), 3600);  // the hour really was lived twice
}

TEST_F(DueCheckSummerTimeTest, MissingHourSkipsToItsEnd) {
  clock_.SetNow(At("2026-03-29 01:59:50"));
  SetRows({EveryDayAt("02:30:00"), EveryDayAt("03:00:00")});
  TickUntil("2026-03-29 03:01:00", 250);
  EXPECT_EQ(runners.runs, QStringList{"Event 1 03:00:00"});
}

}  // namespace
}  // namespace pendulix
