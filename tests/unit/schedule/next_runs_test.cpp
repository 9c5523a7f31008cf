#include "schedule/next_runs.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "schedule/due_check.h"
#include "schedule_rows.h"
#include "support/core_fixture.h"
#include "support/recording_runners.h"

namespace pendulix {
namespace {

using testing::At;
using testing::ByDate;
using testing::ByDay;
using testing::CoreFixture;
using testing::RecordingRunners;
using testing::ScheduledRow;
using testing::ScopedTimeZone;

EventTable TableOf(std::vector<Row> rows) {
  EventTable table;
  table.rows = std::move(rows);
  table.last_row_index = table.Count() - 1;
  return table;
}

std::vector<int> RowsOf(const std::vector<NextRunLine>& lines) {
  std::vector<int> rows;
  for (const NextRunLine& line : lines) rows.push_back(line.row);
  return rows;
}

// Soonest first; rows of the same second in row order; rows that never run only when asked for,
// after the others in row order. A row of a type the due check does not know runs nothing.
TEST(NextRunLinesTest, SoonestFirstAndTheNeverRunningLast) {
  ScopedTimeZone zone("UTC0");
  Row off = ByDay("7*-01001", "12:30:00");
  off.Set(kSlotEnable, kEnableOff);
  Row unknown = ByDay("7*-01001", "12:10:00");
  unknown.Set(kSlotType, QStringLiteral("Bogus"));
  Row multi = ScheduledRow(kModeByDay, "7*-01001", "12:00:05", kTypeMulti);
  multi.Set(kSlotDescription, QStringLiteral("Morning list"));
  const EventTable table = TableOf({
      ByDay("1*-01001", "09:00:00"),            // 0: Monday, gone by today
      multi,                                    // 1: today 12:00:05
      off,                                      // 2: switched off
      ByDate("12-01-2026*-01001", "08:00:00"),  // 3: a date gone by
      ByDay("7*-01001", "12:00:05"),            // 4: the same second as row 1
      unknown,                                  // 5
      ByDay("0*-01001", "06:00:00"),            // 6: Sunday
  });
  const QDateTime now = At("2026-12-21 12:00:00");  // a Monday
  const std::vector<NextRunLine> lines = NextRunLines(table, now);
  EXPECT_EQ(RowsOf(lines), (std::vector<int>{1, 4, 6, 0}));
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].next, At("2026-12-21 12:00:05"));
  EXPECT_EQ(lines[0].type, kTypeMulti);
  EXPECT_EQ(lines[0].description, QStringLiteral("Morning list"));
  EXPECT_TRUE(lines[0].enabled);
  EXPECT_EQ(lines[2].next, At("2026-12-27 06:00:00"));
  EXPECT_EQ(lines[3].next, At("2026-12-28 09:00:00"));

  const std::vector<NextRunLine> all = NextRunLines(table, now, NeverRunLines::kListed);
  EXPECT_EQ(RowsOf(all), (std::vector<int>{1, 4, 6, 0, 2, 3, 5}));
  EXPECT_FALSE(all[4].enabled);
  EXPECT_FALSE(all[4].next);
  EXPECT_TRUE(all[5].enabled);
  EXPECT_FALSE(all[5].next);

  // The second just reached is not next any more: tomorrow's is; rows past the last-row index
  // are not items.
  const std::vector<NextRunLine> later = NextRunLines(table, At("2026-12-21 12:00:05"));
  EXPECT_EQ(RowsOf(later), (std::vector<int>{1, 4, 6, 0}));
  EXPECT_EQ(later[0].next, At("2026-12-22 12:00:05"));
  EventTable shorter = table;
  shorter.last_row_index = 1;
  EXPECT_EQ(RowsOf(NextRunLines(shorter, now, NeverRunLines::kListed)), (std::vector<int>{1, 0}));
}

TEST(NextRunLinesTest, LeftTexts) {
  const struct {
    qint64 seconds;
    const char* text;
  } cases[] = {
      {-5, "0 s"},
      {0, "0 s"},
      {45, "45 s"},
      {59, "59 s"},
      {60, "1 min 00 s"},
      {12 * 60 + 5, "12 min 05 s"},
      {3599, "59 min 59 s"},
      {3600, "1 h 00 min"},
      {3 * 3600 + 5 * 60 + 59, "3 h 05 min"},
      {86399, "23 h 59 min"},
      {86400, "1 d 00 h"},
      {2 * 86400 + 3 * 3600 + 1, "2 d 03 h"},
      {400LL * 86400, "400 d 00 h"},
  };
  for (const auto& c : cases) EXPECT_EQ(LeftText(c.seconds), QLatin1String(c.text)) << c.seconds;
  EXPECT_EQ(NextText(At("2026-12-27 06:00:00")), QStringLiteral("Sun 2026-12-27 06:00:00"));
}

// The table against the due check itself: for random tables and moments, after the check has
// seen the moment, no item runs before the table's first line, that line's row runs at exactly
// its moment, and the other rows of that second follow it in the table's order. A table with no
// line runs nothing in the week after.
QString Two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

class NextRunsAgainstDueCheckTest : public CoreFixture {};

TEST_F(NextRunsAgainstDueCheckTest, TheFirstLineIsWhatRunsNext) {
  std::mt19937 random(20261225);
  auto pick = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  const char* const zones[] = {"UTC0", "CET-1CEST,M3.5.0,M10.5.0/3"};
  // A row of no known type takes its turn in the due check without running anything; the
  // table leaves it out (see above), so it is no part of these tables.
  const char* const types[] = {"Event", "Alarm", "Task", "Multi", "event", "MULTI"};
  constexpr int kSamples = 2000;
  for (int n = 0; n < kSamples; ++n) {
    ScopedTimeZone zone(zones[n % 2]);
    // From midnight on, so that no start falls in the hour summer time skips.
    const QDateTime start =
        QDateTime(QDate(2026, 1, 1).addDays(pick(0, 730)), QTime(0, 0)).addSecs(pick(0, 86399));
    std::vector<Row> rows;
    for (int r = pick(1, 6); r > 0; --r) {
      const bool by_day = pick(0, 2) > 0;
      // Repetitions every few minutes, hours, days, weeks or months, or none.
      const QString repetition = QStringLiteral("*") + (pick(0, 2) ? "+" : "-") + Two(pick(1, 12)) +
                                 QString::number(pick(0, 5)) + Two(pick(0, 12));
      const QDate date = start.date().addDays(pick(-40, 40));
      const QString time =
          QStringLiteral("%1:%2:%3").arg(Two(pick(0, 23)), Two(pick(0, 59)), Two(pick(0, 59)));
      Row row = ScheduledRow(by_day ? kModeByDay : kModeByDate,
                             by_day ? QString::number(pick(0, 9)) + repetition
                                    : date.toString(QStringLiteral("MM-dd-yyyy")) + repetition,
                             time, QString::fromLatin1(types[pick(0, 5)]));
      if (!pick(0, 8)) row.Set(kSlotEnable, kEnableOff);
      rows.push_back(row);
    }
    clock_.SetNow(start);
    context_.table.rows = rows;
    context_.table.last_row_index = context_.table.Count() - 1;
    context_.table.Changed();
    RecordingRunners runners(context_);
    DueCheck check(context_, runners);

    std::ostringstream what;
    what << "sample " << n << " from " << start.toString(Qt::ISODate).toStdString() << " "
         << zones[n % 2];
    for (const Row& row : rows) {
      what << "\n  " << row[kSlotType].toStdString() << " " << row[kSlotMode].toStdString() << " "
           << row[kSlotDayRule].toStdString() << " " << row[kSlotDateRule].toStdString() << " "
           << row[kSlotHour].toStdString() << ":" << row[kSlotMinute].toStdString() << ":"
           << row[kSlotSecond].toStdString() << " " << row[kSlotEnable].toStdString();
    }
    SCOPED_TRACE(what.str());

    // The check sees the start and runs what is due then, until a check finds nothing.
    for (qsizetype before = -1; before != runners.calls.size();) {
      before = runners.calls.size();
      check.CheckDueEvents();
    }
    const QDateTime now = clock_.Now();
    const std::vector<NextRunLine> lines = NextRunLines(context_.table, now);
    qsizetype ran = runners.calls.size();
    if (lines.empty()) {
      clock_.Advance(8LL * 24 * 3600 * 1000);
      check.CheckDueEvents();
      EXPECT_EQ(runners.calls.size(), ran) << runners.calls.join(", ").toStdString();
      continue;
    }
    const QDateTime first = *lines.front().next;
    ASSERT_GT(first, now);
    clock_.Advance(now.msecsTo(first) - 1000);
    check.CheckDueEvents();
    ASSERT_EQ(runners.calls.size(), ran)
        << "ran before " << first.toString(Qt::ISODate).toStdString() << ": "
        << runners.calls.join(", ").toStdString();
    clock_.Advance(1000);
    for (const NextRunLine& line : lines) {
      if (*line.next != first) break;
      check.CheckDueEvents();
      ASSERT_GT(runners.calls.size(), ran) << "nothing ran at " << first.toString().toStdString();
      EXPECT_TRUE(runners.calls.back().endsWith(QStringLiteral(" %1").arg(line.row)))
          << runners.calls.back().toStdString() << " instead of row " << line.row;
      ASSERT_EQ(runners.calls.size(), ran + 1);
      ran = runners.calls.size();
    }
  }
}

}  // namespace
}  // namespace pendulix
