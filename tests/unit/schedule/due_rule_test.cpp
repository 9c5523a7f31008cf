/*
 * Tables of schedule rows and moments fix what counts as due, down to the second. Each entry joins
 * a row, built from a rule text and a start time, with one moment and the answer expected from
 * IsDue, and a single parameterized test checks them all. Three groups feed that test: rules by
 * weekday, rules by calendar date, and rows that must not run at all. Entries share no changing
 * state, so they can run in any order or alone. A separate table covers how SlotNumber turns slot
 * text into a number.
 */
#include "schedule/due_rule.h"

#include <gtest/gtest.h>

#include "schedule_rows.h"

namespace pendulix {
namespace {

using testing::At;
using testing::ByDate;
using testing::ByDay;

struct DueCase {
  // Free text that is only printed. GoogleTest does not accept spaces or commas in test names, so
  // the instantiated tests keep their default index as name, and the same text may appear in two
  // groups, as "no repeat sign" does.
  const char* name;
  Row row;
  const char* moment;  // 1998-12-21 is a Monday
  bool due;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of DueCase. Without it a failing case would be shown as the raw bytes of the struct.
void PrintTo(const DueCase& c, std::ostream* os) { *os << c.name << " at " << c.moment; }

// Holds nothing of its own; it exists so that several groups can be instantiated on the same test
// body.
class DueRuleTest : public ::testing::TestWithParam<DueCase> {};

TEST_P(DueRuleTest, Decides) {
  const DueCase& c = GetParam();
  QDateTime moment = At(c.moment);
  // A mistyped moment must fail here and end the case. Otherwise an entry that expects false could
  // pass for the wrong reason.
  ASSERT_TRUE(moment.isValid()) << c.moment;
  EXPECT_EQ(IsDue(c.row, moment), c.due);
}

// Takes the row by value and returns the changed copy, so shared constants such as kEveryDay stay
// as they are and calls can be nested to change two slots.
Row With(Row row, int slot, const QString& value) {
  row.Set(slot, value);
  return row;
}

// The first character picks the day: 0 is Sunday, 2 Tuesday, 6 Saturday, 7 every day, 8 Monday to
// Friday and 9 no day. The minus sign after the star switches repeats off, so the digits that
// follow it have no effect and only 08:30:00 itself is due.
const Row kEveryDay = ByDay("7*-01001", "08:30:00");
// After the plus sign come two digits of count, one of unit and two of interval: 03, 0 for
// minutes, 15. The count leaves out the first run, so 10:00 is followed by 10:15, 10:30 and 10:45,
// and 11:00 is one too many.
const Row kTuesdayQuarterHours = ByDay("2*+03015", "10:00:00");
// Unit 1 means hours. Five repeats are asked for, but only 23:00 still falls on the starting day;
// the one at 22:00 plus two hours would be midnight and is dropped, with those after it.
const Row kHourlyToMidnight = ByDay("7*+05101", "22:00:00");

// Repeats here work only within the day, in minutes or hours. Units 2 and 3 (days and weeks) add
// no runs, and the entries for them look one minute or one hour after the start to show that they
// are not taken for a smaller unit. The start time itself stays due even then.
INSTANTIATE_TEST_SUITE_P(
    ByDay, DueRuleTest,
    ::testing::Values(
        DueCase{"every day", kEveryDay, "1998-12-21 08:30:00", true},
        DueCase{"every day, Sunday", kEveryDay, "1998-12-27 08:30:00", true},
        DueCase{"every day, a second late", kEveryDay, "1998-12-21 08:30:01", false},
        DueCase{"every day, a second early", kEveryDay, "1998-12-21 08:29:59", false},
        DueCase{"weekdays, Monday", ByDay("8*-01001", "08:30:00"), "1998-12-21 08:30:00", true},
        DueCase{"weekdays, Friday", ByDay("8*-01001", "08:30:00"), "1998-12-25 08:30:00", true},
        DueCase{"weekdays, Saturday", ByDay("8*-01001", "08:30:00"), "1998-12-26 08:30:00", false},
        DueCase{"weekdays, Sunday", ByDay("8*-01001", "08:30:00"), "1998-12-27 08:30:00", false},
        DueCase{"Sundays, Sunday", ByDay("0*-01001", "08:30:00"), "1998-12-27 08:30:00", true},
        DueCase{"Sundays, Monday", ByDay("0*-01001", "08:30:00"), "1998-12-21 08:30:00", false},
        DueCase{"Saturdays, Saturday", ByDay("6*-01001", "08:30:00"), "1998-12-26 08:30:00", true},
        DueCase{"Saturdays, Sunday", ByDay("6*-01001", "08:30:00"), "1998-12-27 08:30:00", false},
        DueCase{"never", ByDay("9*-01001", "08:30:00"), "1998-12-21 08:30:00", false},
        DueCase{"Tuesday repeat, first", kTuesdayQuarterHours, "1998-12-22 10:00:00", true},
        DueCase{"Tuesday repeat, 1st", kTuesdayQuarterHours, "1998-12-22 10:15:00", true},
        DueCase{"Tuesday repeat, 2nd", kTuesdayQuarterHours, "1998-12-22 10:30:00", true},
        DueCase{"Tuesday repeat, 3rd", kTuesdayQuarterHours, "1998-12-22 10:45:00", true},
        DueCase{"Tuesday repeat, beyond count", kTuesdayQuarterHours, "1998-12-22 11:00:00", false},
        DueCase{"Tuesday repeat, between", kTuesdayQuarterHours, "1998-12-22 10:07:00", false},
        DueCase{"Tuesday repeat, before first", kTuesdayQuarterHours, "1998-12-22 09:45:00", false},
        DueCase{"Tuesday repeat, Wednesday", kTuesdayQuarterHours, "1998-12-23 10:15:00", false},
        DueCase{"no repeat sign", ByDay("2*-03015", "10:00:00"), "1998-12-22 10:15:00", false},
        DueCase{"hourly, first", kHourlyToMidnight, "1998-12-21 22:00:00", true},
        DueCase{"hourly, 1st", kHourlyToMidnight, "1998-12-21 23:00:00", true},
        DueCase{"hourly, stops at midnight", kHourlyToMidnight, "1998-12-22 00:00:00", false},
        DueCase{"hourly, no carry into the morning", kHourlyToMidnight, "1998-12-22 01:00:00",
                false},
        DueCase{"repeat crossing midnight", ByDay("7*+02102", "23:00:00"), "1998-12-22 01:00:00",
                false},
        DueCase{"minutes carry into hours", ByDay("7*+01045", "08:30:00"), "1998-12-21 09:15:00",
                true},
        DueCase{"day unit ignored, scheduled", ByDay("7*+02201", "08:30:00"), "1998-12-21 08:30:00",
                true},
        DueCase{"day unit ignored, not minutes", ByDay("7*+02201", "08:30:00"),
                "1998-12-21 08:31:00", false},
        DueCase{"day unit ignored, not hours", ByDay("7*+02201", "08:30:00"), "1998-12-21 09:30:00",
                false},
        DueCase{"week unit ignored", ByDay("7*+02301", "08:30:00"), "1998-12-21 08:31:00", false},
        DueCase{"words in any case", With(With(kEveryDay, kSlotMode, "BY DAY"), kSlotEnable, "on"),
                "1998-12-21 08:30:00", true},
        DueCase{"time digits unpadded", ByDay("7*-01001", "8:30:0"), "1998-12-21 08:30:00", true}));

// Dates are month-day-year, and unit 4 steps by months. Each monthly repeat is counted from the
// first date, not from the repeat before it: January 31 plus one month is February 31, which
// carries to March 3 (March 2 in a leap year), yet plus two months is March 31 again. Days and
// weeks also move the date, so January 30 every 3 days gives February 2 and 5. Minutes and hours
// stay on the written date and end at midnight.
INSTANTIATE_TEST_SUITE_P(
    ByDate, DueRuleTest,
    ::testing::Values(
        DueCase{"once", ByDate("12-24-1998*-01001", "18:00:00"), "1998-12-24 18:00:00", true},
        DueCase{"once, not next year", ByDate("12-24-1998*-01001", "18:00:00"),
                "1999-12-24 18:00:00", false},
        DueCase{"once, other time", ByDate("12-24-1998*-01001", "18:00:00"), "1998-12-24 18:00:01",
                false},
        DueCase{"monthly from Jan 31, first", ByDate("01-31-1999*+03401", "09:00:00"),
                "1999-01-31 09:00:00", true},
        DueCase{"monthly from Jan 31, Feb carries to Mar 3",
                ByDate("01-31-1999*+03401", "09:00:00"), "1999-03-03 09:00:00", true},
        DueCase{"monthly from Jan 31, not Feb 28", ByDate("01-31-1999*+03401", "09:00:00"),
                "1999-02-28 09:00:00", false},
        DueCase{"monthly from Jan 31, Mar 31", ByDate("01-31-1999*+03401", "09:00:00"),
                "1999-03-31 09:00:00", true},
        DueCase{"monthly from Jan 31, Apr carries to May 1",
                ByDate("01-31-1999*+03401", "09:00:00"), "1999-05-01 09:00:00", true},
        DueCase{"monthly from Jan 31, not Apr 30", ByDate("01-31-1999*+03401", "09:00:00"),
                "1999-04-30 09:00:00", false},
        DueCase{"monthly from Jan 31, beyond count", ByDate("01-31-1999*+03401", "09:00:00"),
                "1999-05-31 09:00:00", false},
        DueCase{"monthly from Jan 31, other time", ByDate("01-31-1999*+03401", "09:00:00"),
                "1999-03-03 09:00:01", false},
        DueCase{"monthly, leap year carries to Mar 2", ByDate("01-31-2000*+01401", "09:00:00"),
                "2000-03-02 09:00:00", true},
        DueCase{"monthly into next year", ByDate("11-15-1998*+03401", "09:00:00"),
                "1999-01-15 09:00:00", true},
        DueCase{"monthly into next year, last", ByDate("11-15-1998*+03401", "09:00:00"),
                "1999-02-15 09:00:00", true},
        DueCase{"monthly into next year, beyond", ByDate("11-15-1998*+03401", "09:00:00"),
                "1999-03-15 09:00:00", false},
        DueCase{"every 2 months, skipped month", ByDate("11-15-1998*+03402", "09:00:00"),
                "1998-12-15 09:00:00", false},
        DueCase{"every 2 months", ByDate("11-15-1998*+03402", "09:00:00"), "1999-01-15 09:00:00",
                true},
        DueCase{"every 3 days", ByDate("01-30-1999*+02203", "09:00:00"), "1999-02-02 09:00:00",
                true},
        DueCase{"every 3 days, last", ByDate("01-30-1999*+02203", "09:00:00"),
                "1999-02-05 09:00:00", true},
        DueCase{"every 3 days, between", ByDate("01-30-1999*+02203", "09:00:00"),
                "1999-02-01 09:00:00", false},
        DueCase{"every 3 days, beyond", ByDate("01-30-1999*+02203", "09:00:00"),
                "1999-02-08 09:00:00", false},
        DueCase{"every 2 weeks", ByDate("02-26-1999*+02302", "09:00:00"), "1999-03-12 09:00:00",
                true},
        DueCase{"every 2 weeks, odd week", ByDate("02-26-1999*+02302", "09:00:00"),
                "1999-03-05 09:00:00", false},
        DueCase{"day repeats never before the date", ByDate("01-30-1999*+02203", "09:00:00"),
                "1999-01-27 09:00:00", false},
        DueCase{"minutes on the date", ByDate("12-24-1998*+02015", "23:30:00"),
                "1998-12-24 23:45:00", true},
        DueCase{"minutes stop at midnight", ByDate("12-24-1998*+02015", "23:30:00"),
                "1998-12-25 00:00:00", false},
        DueCase{"minutes not on the next day", ByDate("12-24-1998*+02015", "23:30:00"),
                "1998-12-25 23:30:00", false},
        DueCase{"hours on the date only", ByDate("12-24-1998*+02101", "10:00:00"),
                "1998-12-25 11:00:00", false},
        DueCase{"unknown unit", ByDate("03-01-1999*+02501", "09:00:00"), "1999-03-02 09:00:00",
                false},
        DueCase{"no repeat sign", ByDate("03-01-1999*-02201", "09:00:00"), "1999-03-02 09:00:00",
                false}));

// Hand-edited rows whose slots do not hold a schedule never run, whatever the moment.
INSTANTIATE_TEST_SUITE_P(
    Invalid, DueRuleTest,
    ::testing::Values(
        DueCase{"disabled", With(kEveryDay, kSlotEnable, "Off"), "1998-12-21 08:30:00", false},
        DueCase{"no mode", With(kEveryDay, kSlotMode, ""), "1998-12-21 08:30:00", false},
        DueCase{"unknown mode", With(kEveryDay, kSlotMode, "By Week"), "1998-12-21 08:30:00",
                false},
        DueCase{"day code not a digit", ByDay("x*-01001", "00:00:00"), "1998-12-27 00:00:00",
                false},
        DueCase{"empty day rule", ByDay("", "00:00:00"), "1998-12-27 00:00:00", false},
        DueCase{"hour 24", ByDay("7*-01001", "24:00:00"), "1998-12-22 00:00:00", false},
        DueCase{"minute 60", ByDay("7*-01001", "08:60:00"), "1998-12-21 09:00:00", false},
        DueCase{"letters for the hour", ByDay("7*-01001", "ab:00:00"), "1998-12-21 00:00:00",
                false},
        DueCase{"empty second", ByDay("7*-01001", "08:30:"), "1998-12-21 08:30:00", false},
        DueCase{"zero interval", ByDay("7*+05000", "08:30:00"), "1998-12-21 08:31:00", false},
        DueCase{"negative interval", ByDay("7*+050-1", "08:30:00"), "1998-12-21 08:29:00", false},
        DueCase{"Feb 30 does not carry", ByDate("02-30-1999*-01001", "09:00:00"),
                "1999-03-02 09:00:00", false},
        DueCase{"date not a date", ByDate("xx", "09:00:00"), "1999-03-02 09:00:00", false},
        DueCase{"date with slashes", ByDate("12/24/1998*-01001", "18:00:00"), "1998-12-24 18:00:00",
                false}));

// Text that does not start with a number gives 0, the same as a real zero, so the result alone
// cannot show that a slot is bad. Zero is also the code for Sunday and a valid hour, which is why
// the rows with a bad day code or hour letters are tried on a Sunday or at midnight, where a plain
// 0 would match.
TEST(SlotNumberTest, ReadsTheLeadingNumber) {
  struct {
    const char* text;
    // Leading blanks are skipped and a sign is accepted, so a two-character interval such as "-1"
    // reads as a negative number rather than as 0.
    int value;
  } cases[] = {{"05", 5}, {"7x", 7}, {"x7", 0}, {"", 0}, {" 12", 12}, {"-3", -3}, {"+4", 4}};
  // EXPECT lets the loop go on after a mismatch, and the streamed text tells which entry failed.
  for (const auto& c : cases) EXPECT_EQ(SlotNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}

}  // namespace
}  // namespace pendulix
