/*
 * Checks that NextRun gives the first moment strictly after a given one at which a schedule row
 * comes due, or nothing when no such moment exists. Hand-written cases go through one
 * parameterised test, in suites for day rules, date rules and rows without a usable schedule. A
 * separate test sets the Berlin time zone and compares UTC offsets as well as clock times. The
 * last test draws random rows and takes IsDue and PlanForDay as the reference for NextDueSecond,
 * then holds NextRun to NextDueSecond. A change to the due rule therefore has to reach both the
 * search and the check.
 */
#include "schedule/next_run.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "schedule_rows.h"

namespace pendulix {
namespace {

using testing::At;
using testing::ByDate;
using testing::ByDay;
using testing::ScopedTimeZone;

// Takes the row by value and returns the changed copy, so shared rows such as kEveryDay stay as
// they are for the other cases.
Row With(Row row, int slot, const QString& value) {
  row.Set(slot, value);
  return row;
}

struct NextCase {
  const char* name;
  Row row;
  const char* after;  // 1998-12-21 is a Monday
  const char* next;   // empty: never again
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case with it; without
// it a failure would show the parameter as raw bytes.
void PrintTo(const NextCase& c, std::ostream* os) { *os << c.name << " after " << c.after; }

class NextRunTest : public ::testing::TestWithParam<NextCase> {};

TEST_P(NextRunTest, FindsTheNextDueMoment) {
  const NextCase& c = GetParam();
  const QDateTime after = At(c.after);
  // A mistyped date in a case parses to an invalid QDateTime. Stopping here reports the typing
  // error instead of a puzzling result from NextRun.
  ASSERT_TRUE(after.isValid()) << c.after;
  std::optional<QDateTime> next = NextRun(c.row, after);
  if (*c.next == '\0') {
    // The streamed text is evaluated only when the expectation fails, which is when next holds a
    // value, so the dereference never meets an empty optional.
    EXPECT_FALSE(next) << next->toString(Qt::ISODate).toStdString();
  } else {
    // Has to be an ASSERT: the next line dereferences the optional.
    ASSERT_TRUE(next);
    EXPECT_EQ(next->toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")).toStdString(), c.next);
  }
}

// In a day rule the digit before the star is the weekday, 0 for Sunday to 6 for Saturday, or 7 for
// every day, 8 for weekdays, 9 for never. After the star come the sign (+ repeats, - does not),
// two digits for the number of repeats, one for the unit (0 minutes, 1 hours, 2 days, 3 weeks, 4
// months) and two for the interval.
const Row kEveryDay = ByDay("7*-01001", "08:30:00");
const Row kWeekdays = ByDay("8*-01001", "08:30:00");
// Three repeats come on top of the first run: 10:00, then 10:15, 10:30 and 10:45.
const Row kTuesdayQuarterHours = ByDay("2*+03015", "10:00:00");
// Five hourly repeats are asked for, but only 23:00 still falls on the same day; the rest are
// dropped, not carried into the next morning.
const Row kHourlyToMidnight = ByDay("7*+05101", "22:00:00");
// Months are counted from the first date, not from the previous run: February 31 becomes March 3,
// then March 31 is exact again, and April 31 becomes May 1.
const Row kMonthlyFromJan31 = ByDate("01-31-1999*+03401", "09:00:00");
// A yearly rule is written as 12 months. The fourth repeat is 48 months on and lands on February
// 29, 2004 again, while the years between give March 1.
const Row kYearlyFromLeapDay = ByDate("02-29-2000*+04412", "09:00:00");

// Each boundary is tried from both sides: one second before a run gives that run, the run's own
// second gives the following one. With 10:00 to 10:45 on Tuesdays, 10:31 leads to 10:45, and 10:45
// itself leads to 10:00 a week later.
INSTANTIATE_TEST_SUITE_P(
    ByDay, NextRunTest,
    ::testing::Values(
        NextCase{"every day, later today", kEveryDay, "1998-12-21 08:29:59", "1998-12-21 08:30:00"},
        NextCase{"every day, just run", kEveryDay, "1998-12-21 08:30:00", "1998-12-22 08:30:00"},
        NextCase{"every day, last second of the day", kEveryDay, "1998-12-21 23:59:59",
                 "1998-12-22 08:30:00"},
        NextCase{"every day, into a leap day", kEveryDay, "2024-02-28 09:00:00",
                 "2024-02-29 08:30:00"},
        NextCase{"weekdays, Friday to Monday", kWeekdays, "1998-12-25 09:00:00",
                 "1998-12-28 08:30:00"},
        NextCase{"weekdays, Saturday to Monday", kWeekdays, "1998-12-26 07:00:00",
                 "1998-12-28 08:30:00"},
        NextCase{"Sundays, from Monday", ByDay("0*-01001", "08:30:00"), "1998-12-21 00:00:00",
                 "1998-12-27 08:30:00"},
        NextCase{"Mondays, just run: a week on", ByDay("1*-01001", "08:30:00"),
                 "1998-12-21 08:30:00", "1998-12-28 08:30:00"},
        NextCase{"Saturdays", ByDay("6*-01001", "08:30:00"), "1998-12-21 12:00:00",
                 "1998-12-26 08:30:00"},
        NextCase{"repeat, the next quarter", kTuesdayQuarterHours, "1998-12-22 10:00:00",
                 "1998-12-22 10:15:00"},
        NextCase{"repeat, between two", kTuesdayQuarterHours, "1998-12-22 10:31:00",
                 "1998-12-22 10:45:00"},
        NextCase{"repeat, after the last: next week", kTuesdayQuarterHours, "1998-12-22 10:45:00",
                 "1998-12-29 10:00:00"},
        NextCase{"hourly stops at midnight", kHourlyToMidnight, "1998-12-21 23:00:00",
                 "1998-12-22 22:00:00"},
        NextCase{"minutes carry into hours", ByDay("7*+01045", "08:30:00"), "1998-12-21 08:30:00",
                 "1998-12-21 09:15:00"},
        NextCase{"day unit ignored", ByDay("7*+02201", "08:30:00"), "1998-12-21 08:30:00",
                 "1998-12-22 08:30:00"},
        NextCase{"no repeat sign", ByDay("2*-03015", "10:00:00"), "1998-12-22 10:00:00",
                 "1998-12-29 10:00:00"},
        NextCase{"never", ByDay("9*+05001", "08:30:00"), "1998-12-21 00:00:00", ""}));

// Date rules end: after the last repeat the answer is empty. Long intervals must be reached
// without drift: 59 months six times over is 354 months, or 29 years and 6 months, which takes
// January 31, 1999 to July 31, 2028.
INSTANTIATE_TEST_SUITE_P(
    ByDate, NextRunTest,
    ::testing::Values(
        NextCase{"once, before", ByDate("12-24-1998*-01001", "18:00:00"), "1990-01-01 00:00:00",
                 "1998-12-24 18:00:00"},
        NextCase{"once, after: never", ByDate("12-24-1998*-01001", "18:00:00"),
                 "1998-12-24 18:00:00", ""},
        NextCase{"monthly, Feb carries to Mar 3", kMonthlyFromJan31, "1999-01-31 09:00:00",
                 "1999-03-03 09:00:00"},
        NextCase{"monthly, Mar 31", kMonthlyFromJan31, "1999-03-03 09:00:00",
                 "1999-03-31 09:00:00"},
        NextCase{"monthly, Apr carries to May 1", kMonthlyFromJan31, "1999-04-15 00:00:00",
                 "1999-05-01 09:00:00"},
        NextCase{"monthly, after the last: never", kMonthlyFromJan31, "1999-05-01 09:00:00", ""},
        NextCase{"monthly, leap year carries to Mar 2", ByDate("01-31-2000*+01401", "09:00:00"),
                 "2000-02-01 00:00:00", "2000-03-02 09:00:00"},
        NextCase{"yearly from a leap day carries to Mar 1", kYearlyFromLeapDay,
                 "2000-02-29 09:00:00", "2001-03-01 09:00:00"},
        NextCase{"yearly from a leap day, leap year again", kYearlyFromLeapDay,
                 "2003-03-01 09:00:00", "2004-02-29 09:00:00"},
        NextCase{"monthly into next year", ByDate("11-15-1998*+03401", "09:00:00"),
                 "1998-12-31 00:00:00", "1999-01-15 09:00:00"},
        NextCase{"every 59 months, decades on", ByDate("01-31-1999*+99459", "09:00:00"),
                 "2026-06-01 00:00:00", "2028-07-31 09:00:00"},
        NextCase{"every 3 days", ByDate("01-30-1999*+02203", "09:00:00"), "1999-02-02 09:00:00",
                 "1999-02-05 09:00:00"},
        NextCase{"every 3 days, same day earlier", ByDate("01-30-1999*+02203", "09:00:00"),
                 "1999-02-02 08:59:59", "1999-02-02 09:00:00"},
        NextCase{"every 2 weeks", ByDate("02-26-1999*+02302", "09:00:00"), "1999-02-26 09:00:00",
                 "1999-03-12 09:00:00"},
        NextCase{"minutes on the date", ByDate("12-24-1998*+02015", "23:30:00"),
                 "1998-12-24 23:30:00", "1998-12-24 23:45:00"},
        NextCase{"minutes stop at midnight", ByDate("12-24-1998*+02015", "23:30:00"),
                 "1998-12-24 23:45:00", ""},
        NextCase{"unknown unit", ByDate("03-01-1999*+02501", "09:00:00"), "1999-03-01 09:00:00",
                 ""}));

// Hand-edited rows whose slots hold no schedule have no next run.
INSTANTIATE_TEST_SUITE_P(
    Invalid, NextRunTest,
    ::testing::Values(
        NextCase{"disabled", With(kEveryDay, kSlotEnable, "Off"), "1998-12-21 00:00:00", ""},
        NextCase{"no mode", With(kEveryDay, kSlotMode, ""), "1998-12-21 00:00:00", ""},
        NextCase{"day code not a digit", ByDay("x*-01001", "00:00:00"), "1998-12-21 00:00:00", ""},
        NextCase{"hour 24", ByDay("7*-01001", "24:00:00"), "1998-12-21 00:00:00", ""},
        NextCase{"date not a date", ByDate("xx", "09:00:00"), "1990-01-01 00:00:00", ""},
        NextCase{"Feb 30", ByDate("02-30-1999*+05201", "09:00:00"), "1990-01-01 00:00:00", ""},
        NextCase{"zero interval", ByDate("03-01-1999*+05200", "09:00:00"), "1999-03-01 09:00:00",
                 ""}));

// Summer time in Berlin, 2026: the clock skips 02:00-03:00 on March 29 and lives 02:00-03:00
// twice on October 25.
std::string WithOffset(const QDateTime& moment) {
  // The plus sign is literal text, which suits Berlin because both its offsets are positive. The
  // offset tells apart the two moments that read 02:30 on October 25.
  return (moment.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss +")) +
          QString::number(moment.offsetFromUtc()))
      .toStdString();
}

TEST(NextRunSummerTimeTest, SkippedHourNeverComesAndRepeatedHourComesOnce) {
  // Must come before the first At call, since At reads its text in the local time zone of that
  // moment.
  ScopedTimeZone berlin("Europe/Berlin");
  const QDateTime first_two = At("2026-10-25 02:00:00");
  // 02:00 occurs twice on this day. The cases below count seconds from the first, summer-time one,
  // so the test stops if the parser picked the second.
  ASSERT_EQ(first_two.offsetFromUtc(), 7200);
  const Row half_past_two = ByDay("7*-01001", "02:30:00");
  struct {
    Row row;
    QDateTime after;
    const char* next;
  } cases[] = {
      {ByDay("7*-01001", "02:30:00"), At("2026-03-29 01:00:00"), "2026-03-30 02:30:00 +7200"},
      {ByDay("7*-01001", "03:00:00"), At("2026-03-29 01:00:00"), "2026-03-29 03:00:00 +7200"},
      // 01:30 and 01:45 come; 02:00 to 02:45 are skipped.
      {ByDay("7*+05015", "01:30:00"), At("2026-03-29 01:00:00"), "2026-03-29 01:30:00 +3600"},
      {ByDay("7*+05015", "01:30:00"), At("2026-03-29 01:45:00"), "2026-03-30 01:30:00 +7200"},
      // The repeated hour: the first time round; then, just run and the second time round,
      // tomorrow.
      {half_past_two, At("2026-10-25 01:00:00"), "2026-10-25 02:30:00 +7200"},
      {half_past_two, first_two.addSecs(30 * 60), "2026-10-26 02:30:00 +3600"},
      {half_past_two, first_two.addSecs(3600 + 15 * 60), "2026-10-26 02:30:00 +3600"},
  };
  for (const auto& c : cases) {
    std::optional<QDateTime> next = NextRun(c.row, c.after);
    ASSERT_TRUE(next) << WithOffset(c.after);
    EXPECT_EQ(WithOffset(*next), c.next) << WithOffset(c.after);
  }
}

// Against the due rule itself: for many random rows and moments the rule holds at the second
// returned and at no second before it. Seconds are checked one by one over a few hours, whole
// days (each must have no plan) up to the day returned.
QString Digits2(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

TEST(NextRunPropertyTest, AgreesWithTheDueRule) {
  // The fixed seed makes the generator repeat its sequence, so a failing sample can be run again.
  std::mt19937 random(20261222);
  auto pick = [&random](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(random);
  };
  // Three draws in four stay within 0 to 4, the rest span the whole range. Small counts and
  // intervals give repeats that end soon, close to the moments being tested.
  auto small_or_any = [&](int any) { return pick(0, 3) ? pick(0, 4) : pick(0, any); };
  constexpr int kSamples = 400;
  constexpr int kSecondsChecked = 3 * 60 * 60;
  constexpr int kDaysChecked = 4000;
  for (int n = 0; n < kSamples; ++n) {
    const bool by_day = pick(0, 1);
    const QString repetition = QStringLiteral("*") + (pick(0, 3) ? "+" : "-") +
                               Digits2(small_or_any(99)) + QString::number(pick(0, 5)) +
                               Digits2(small_or_any(59));
    const QDate rule_date = QDate(1999, 1, 1).addDays(pick(0, 800));
    // One date in five is taken from the end of January, February or March 2000, where month
    // lengths and the leap day matter. February 30 and 31 come out invalid here.
    const QDate date_like = pick(0, 4) ? rule_date : QDate(2000, pick(1, 3), pick(28, 31));
    // An invalid QDate has no text of its own, so a fixed impossible date is written to the row
    // instead.
    const QString date_text = date_like.isValid() ? date_like.toString(QStringLiteral("MM-dd-yyyy"))
                                                  : QStringLiteral("02-30-2000");
    // About one time in 31 ends in seconds that are not a number, to compare both sides on an
    // unreadable time as well.
    const QString time = Digits2(pick(0, 23)) + ":" + Digits2(pick(0, 59)) + ":" +
                         (pick(0, 30) ? Digits2(pick(0, 59)) : QStringLiteral("7x"));
    Row row = by_day ? ByDay(QString::number(pick(0, 9)) + repetition, time)
                     : ByDate(date_text + repetition, time);
    if (!pick(0, 20)) row.Set(kSlotEnable, kEnableOff);
    if (!pick(0, 20)) row.Set(kSlotMode, by_day ? QStringLiteral("by DAY") : QString());
    const QDate day = (by_day ? QDate(2026, 12, 21) : rule_date).addDays(pick(-2, 400));
    // Noon stands in when the row's time cannot be read, so that there is still a moment to search
    // from.
    const QTime scheduled = ScheduledTime(row).value_or(QTime(12, 0));
    // Moments near the schedule: at its time (just run) or shortly before it, on some day after
    // the rule's date.
    const WallSecond after = ToWall(day, scheduled.msecsSinceStartOfDay() / 1000) -
                             (pick(0, 3) ? pick(0, kSecondsChecked) : 0);

    std::ostringstream what;
    what << "slots 5 " << row[kSlotDayRule].toStdString() << " 25 "
         << row[kSlotDateRule].toStdString() << " at " << time.toStdString() << " mode "
         << row[kSlotMode].toStdString() << " enable " << row[kSlotEnable].toStdString()
         << ", after " << DateOf(after).toString(Qt::ISODate).toStdString() << " +"
         << SecondOfDay(after);
    // Adds the generated row and moment to each failure below, including those raised in the
    // loops.
    SCOPED_TRACE(what.str());

    const std::optional<WallSecond> next = NextDueSecond(row, after);
    // Turns a wall second back into a date and a time of day, the form in which IsDue takes them.
    auto due = [&row](WallSecond s) {
      return IsDue(row, DateOf(s), QTime::fromMSecsSinceStartOfDay(SecondOfDay(s) * 1000));
    };
    // With no next run the end is put past the checked window, so the loop below covers the whole
    // window and expects nothing due in it.
    const WallSecond end = next.value_or(after + kSecondsChecked + 1);
    for (WallSecond s = after + 1; s < std::min(end, after + kSecondsChecked); ++s) {
      ASSERT_FALSE(due(s)) << "due at +" << s - after << " before " << (next ? *next - after : -1);
    }
    if (next) {
      ASSERT_GT(*next, after);
      ASSERT_TRUE(due(*next)) << "+" << *next - after;
    }
    // The day returned is left out of the loop because it must have a plan. With no next run, all
    // of the days up to the limit have to be empty.
    const QDate last = next ? DateOf(*next) : DateOf(after).addDays(kDaysChecked);
    for (QDate d = DateOf(after).addDays(1); d < last && d < DateOf(after).addDays(kDaysChecked);
         d = d.addDays(1)) {
      ASSERT_FALSE(PlanForDay(row, d)) << d.toString(Qt::ISODate).toStdString();
    }
    // On a later day the answer must be that day's first planned second. On the starting day
    // earlier planned seconds may already have passed, so this does not hold there.
    if (next && DateOf(*next) > DateOf(after)) {
      ASSERT_EQ(PlanForDay(row, DateOf(*next))->first, SecondOfDay(*next));
    }
    // Without summer time the moment is the wall second itself.
    std::optional<QDateTime> moment = NextRun(
        row, QDateTime(DateOf(after), QTime::fromMSecsSinceStartOfDay(SecondOfDay(after) * 1000)));
    ASSERT_EQ(moment.has_value(), next.has_value());
    if (next) {
      EXPECT_EQ(ToWall(*moment), *next);
    }
  }
}

}  // namespace
}  // namespace pendulix
