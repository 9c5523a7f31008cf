// The catch-up of items missed while the computer slept or Pendulix was not running: the gap
// between the last second covered (the record a run leaves behind) and now, cut to RunMissed
// hours, on the test clock.
#include "schedule/missed_runs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringList>
#include <optional>

#include "schedule/due_check.h"
#include "schedule/last_check_record.h"
#include "schedule_rows.h"
#include "support/core_fixture.h"
#include "support/recording_runners.h"

namespace pendulix {
namespace {

using testing::At;
using testing::CoreFixture;
using testing::RecordingRunners;
using testing::ScheduledRow;
using testing::ScopedTimeZone;

Row EveryDayAt(const QString& time) {
  return ScheduledRow(kModeByDay, QStringLiteral("7*-01001"), time);
}
Row Disabled(Row row) {
  row.Set(kSlotEnable, kEnableOff);
  return row;
}

// All in the local time of the test main's zone; Monday 2026-12-21.
QByteArray Record(const char* local) { return LastCheckText(ToWall(At(local))); }

class MissedRunsTest : public CoreFixture {
 protected:
  MissedRunsTest() : CoreFixture(At("2026-12-21 12:30:00")) {}

  QString RecordPath() const { return InFolder(QStringLiteral("state/pendulix/last-check")); }
  void SetRows(std::vector<Row> rows) {
    context_.table.rows = std::move(rows);
    context_.table.last_row_index = context_.table.Count() - 1;
  }
  void WriteRecord(const QByteArray& text) {
    QDir().mkpath(InFolder(QStringLiteral("state/pendulix")));
    testing::WriteBytes(RecordPath(), text);
  }
  QByteArray ReadRecord() const { return testing::ReadBytes(RecordPath()); }
  // Checks as the scheduler tick does, every quarter second, for `seconds`.
  void Tick(int seconds) {
    for (int i = 0; i < seconds * 4; ++i) {
      if (!context_.scheduler_busy) check.CheckDueEvents();
      clock_.Advance(250);
    }
  }

  RecordingRunners runners{context_};
  DueCheck check{context_, runners};
  LastCheckRecord record{RecordPath()};
};

struct StartCase {
  const char* name;
  std::optional<QByteArray> record;  // nullopt: no file
  int run_missed;
  std::vector<Row> rows;
  QStringList runs;    // in the first five seconds after the start at 12:30:00
  QStringList missed;  // which of them were said to be missed, and when
};

// At start-up: what the record of the last run says against the clock of this one.
TEST_F(MissedRunsTest, AtStartUpEachItemDueInTheGapRunsOnceInTimeOrder) {
  const StartCase cases[] = {
      {"gap inside the hours",
       Record("2026-12-21 12:00:00"),
       1,
       {EveryDayAt("12:10:00")},
       {"Event 0 12:30:00"},
       {"0 12:10:00"}},
      {"only what is within the hours",
       Record("2026-12-21 09:00:00"),
       1,
       {EveryDayAt("10:00:00"), EveryDayAt("11:45:00"), EveryDayAt("11:29:59")},
       {"Event 1 12:30:00"},
       {"1 11:45:00"}},
      {"due many times in the gap: once, at the first",
       Record("2026-12-21 11:59:59"),
       2,
       {ScheduledRow(kModeByDay, QStringLiteral("7*+05010"), QStringLiteral("12:00:00"))},
       {"Event 0 12:30:00"},
       {"0 12:00:00"}},
      {"in time order, then the current second",
       Record("2026-12-21 12:00:00"),
       1,
       {EveryDayAt("12:20:00"), EveryDayAt("12:30:00"), EveryDayAt("12:10:00")},
       {"Event 2 12:30:00", "Event 0 12:30:01", "Event 1 12:30:02"},
       {"2 12:10:00", "0 12:20:00"}},
      {"a gap over midnight and days",
       Record("2026-12-19 23:00:00"),
       168,
       {EveryDayAt("08:00:00"),
        ScheduledRow(kModeByDate, QStringLiteral("12-20-2026*-01001"), QStringLiteral("23:59:59"))},
       {"Event 0 12:30:00", "Event 1 12:30:01"},
       {"0 08:00:00", "1 23:59:59"}},
      {"disabled items stay off",
       Record("2026-12-21 12:00:00"),
       1,
       {Disabled(EveryDayAt("12:10:00"))},
       {},
       {}},
      {"the clock moved back since",
       Record("2026-12-21 12:40:00"),
       1,
       {EveryDayAt("12:10:00"), EveryDayAt("12:35:00")},
       {},
       {}},
      {"a start in the second the last run ended: nothing missed",
       Record("2026-12-21 12:30:00"),
       1,
       {EveryDayAt("12:30:00")},
       {"Event 0 12:30:00"},
       {}},
      {"RunMissed 0", Record("2026-12-21 12:00:00"), 0, {EveryDayAt("12:10:00")}, {}, {}},
      {"no record", std::nullopt, 1, {EveryDayAt("12:10:00")}, {}, {}},
      {"an empty record", QByteArray(), 1, {EveryDayAt("12:10:00")}, {}, {}},
      {"a damaged record",
       QByteArray("2026-12-2\x01T12:00:00+00:00\n"),
       1,
       {EveryDayAt("12:10:00")},
       {},
       {}},
      {"a record without its offset",
       QByteArray("2026-12-21T12:00:00\n"),
       1,
       {EveryDayAt("12:10:00")},
       {},
       {}},
      {"a record that is a long file", QByteArray(4096, '2'), 1, {EveryDayAt("12:10:00")}, {}, {}},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    clock_.SetNow(At("2026-12-21 12:30:00"));
    QFile::remove(RecordPath());
    if (c.record) WriteRecord(*c.record);
    context_.settings.run_missed = c.run_missed;
    SetRows(c.rows);
    RecordingRunners case_runners(context_);
    DueCheck case_check(context_, case_runners);
    LastCheckRecord case_record(RecordPath());
    case_check.UseRecord(case_record);
    for (int i = 0; i < 20; ++i) {
      if (!context_.scheduler_busy) case_check.CheckDueEvents();
      clock_.Advance(250);
    }
    EXPECT_EQ(case_runners.runs, c.runs);
    EXPECT_EQ(case_runners.missed, c.missed);
  }
}

// While running: only a step of the wall clock of more than a minute that real time did not
// make (a sleep, the clock set forward) catches up; a clock set back runs nothing twice.
TEST_F(MissedRunsTest, AWallClockStepForwardOfMoreThanAMinuteCatchesUp) {
  context_.settings.run_missed = 1;
  SetRows({EveryDayAt("12:30:20"), EveryDayAt("12:35:00"), EveryDayAt("12:50:00")});
  check.UseRecord(record);  // no record: nothing missed at the start
  Tick(2);
  EXPECT_TRUE(runners.runs.isEmpty());

  // Forty seconds: a correction, not a sleep; 12:30:20 is left behind as before.
  clock_.SetNow(At("2026-12-21 12:30:42"));
  Tick(2);
  EXPECT_TRUE(runners.runs.isEmpty());

  // The computer slept ten minutes.
  clock_.SetNow(At("2026-12-21 12:40:00"));
  Tick(2);
  EXPECT_EQ(runners.runs, QStringList{"Event 1 12:40:00"});
  EXPECT_EQ(runners.missed, QStringList{"1 12:35:00"});

  // Set back to before both, then asleep past them again: 12:35 was covered and does not run
  // twice; 12:50 is new.
  clock_.SetNow(At("2026-12-21 12:32:00"));
  Tick(2);
  clock_.SetNow(At("2026-12-21 12:55:00"));
  Tick(2);
  EXPECT_EQ(runners.runs, (QStringList{"Event 1 12:40:00", "Event 2 12:55:00"}));
  EXPECT_EQ(runners.missed, (QStringList{"1 12:35:00", "2 12:50:00"}));
}

// A row still waiting to run when the computer sleeps runs once for its own second and the
// gap alike; another row due in the gap is caught up after it.
TEST_F(MissedRunsTest, ARowAlreadyWaitingRunsOnce) {
  context_.settings.run_missed = 1;
  const QString every_five_minutes = QStringLiteral("7*+10005");
  SetRows({ScheduledRow(kModeByDay, every_five_minutes, QStringLiteral("12:30:00")),
           ScheduledRow(kModeByDay, every_five_minutes, QStringLiteral("12:30:00"))});
  check.UseRecord(record);
  runners.during = [this] {
    // Row 1 waits for its turn while the computer sleeps.
    if (runners.runs.size() == 1) clock_.SetNow(At("2026-12-21 12:45:00"));
  };
  Tick(4);
  EXPECT_EQ(runners.calls, (QStringList{"Event 0", "Event 1", "Event 0"}));
  EXPECT_EQ(runners.missed, QStringList{"0 12:35:00"});
}

// The record: written at the first check, then at most once a minute, and at the end; the
// last second covered never goes back with the clock.
TEST_F(MissedRunsTest, TheRecordIsWrittenOnceAMinuteAndAtTheEnd) {
  check.UseRecord(record);
  Tick(1);
  EXPECT_EQ(ReadRecord(), Record("2026-12-21 12:30:00"));
  Tick(50);
  EXPECT_EQ(ReadRecord(), Record("2026-12-21 12:30:00"));
  Tick(15);
  EXPECT_EQ(ReadRecord(), Record("2026-12-21 12:31:00"));
  clock_.SetNow(At("2026-12-21 12:20:00"));
  Tick(61);
  EXPECT_EQ(ReadRecord(), Record("2026-12-21 12:31:05"));
  clock_.SetNow(At("2026-12-21 12:40:00"));
  Tick(1);
  RunError error;
  ASSERT_TRUE(record.Flush(&error));
  EXPECT_EQ(ReadRecord(), Record("2026-12-21 12:40:00"));
  EXPECT_TRUE(host_.errors.isEmpty());
}

// A record that cannot be written is said once, and the scheduler goes on.
TEST_F(MissedRunsTest, ARecordThatCannotBeWrittenIsReportedOnce) {
  testing::WriteBytes(InFolder(QStringLiteral("state")), "a file where a folder should be");
  context_.settings.run_missed = 1;
  SetRows({EveryDayAt("12:30:03")});
  check.UseRecord(record);
  Tick(130);
  EXPECT_EQ(runners.runs, QStringList{"Event 0 12:30:03"});
  ASSERT_EQ(host_.errors.size(), 1);
  EXPECT_TRUE(host_.errors[0].endsWith(" In Sub RecordLastCheck")) << host_.errors[0].toStdString();
}

// The record names the moment with its offset, so a time zone changed between two runs still
// measures the real gap.
TEST_F(MissedRunsTest, TheRecordKeepsTheMomentAcrossATimeZoneChange) {
  std::optional<WallSecond> read;
  {
    ScopedTimeZone berlin("Europe/Berlin");
    const QByteArray text = LastCheckText(ToWall(At("2026-12-21 13:00:00")));
    EXPECT_EQ(text, "2026-12-21T13:00:00+01:00\n");
    ScopedTimeZone utc("UTC");
    read = ParseLastCheck(text);
  }
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, ToWall(At("2026-12-21 12:00:00")));
}

TEST(MissedSpan, IsTheSecondsAfterTheCoveredAndBeforeNowWithinTheHours) {
  const WallSecond now = ToWall(At("2026-12-21 12:30:00"));
  struct Case {
    std::optional<WallSecond> covered;
    int hours;
    std::optional<SecondSpan> span;
  } cases[] = {
      {now - 600, 1, SecondSpan{now - 599, now - 1}},
      {now - 7200, 1, SecondSpan{now - 3600, now - 1}},
      {now - 1, 1, std::nullopt},
      {now, 1, std::nullopt},
      {now + 60, 1, std::nullopt},
      {now - 600, 0, std::nullopt},
      {std::nullopt, 168, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MissedSpan(c.covered, now, c.hours), c.span);
  }
}

}  // namespace
}  // namespace pendulix
