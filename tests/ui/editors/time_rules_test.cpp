// The time editor's decisions without its widgets: slots taken apart, typed values judged.
#include <gtest/gtest.h>

#include "support/print_qstring.h"
#include "ui/editors/time_rules.h"

namespace pendulix {
namespace {

// Calls the functions behind the time editor directly with plain strings, so no window, fixture or
// host is needed. One group reads and shows dates, one takes a stored rule apart and changes its
// repetition, one judges typed numbers, and one supplies the lists. Whatever depends on the
// current date is handed this fixed day, which keeps the expected years and the fallback dates
// stable.
const QDate kToday(2026, 12, 21);

TEST(TimeRules, TwoDigitYearsAreTheNearestYearAndLongerYearsAsTyped) {
  struct Case {
    const char* typed;
    QDate expected;  // invalid: refused
  };
  // One and two digits are moved to the nearest century, so "0" is 2000, while "0967" has four
  // digits and stays the year 967. Blanks around the date and dashes between its fields are
  // accepted. A month of three digits, a year of five, a missing year or a day the calendar lacks
  // is refused.
  const Case cases[] = {
      {"12/23/26", QDate(2026, 12, 23)},
      {"1/2/77", QDate(1977, 1, 2)},  // 49 years back is nearer than 51 ahead
      {"1/2/75", QDate(2075, 1, 2)},  // 49 ahead
      {"1/2/76", QDate(2076, 1, 2)},  // 50 either way: ahead
      {"1/2/0", QDate(2000, 1, 2)},
      {"12/23/2026", QDate(2026, 12, 23)},
      {"03/30/1967", QDate(1967, 3, 30)},
      {"3/30/0967", QDate(967, 3, 30)},
      {" 7/4/2027 ", QDate(2027, 7, 4)},
      {"7-4-2027", QDate(2027, 7, 4)},
      {"2/29/2028", QDate(2028, 2, 29)},
      {"2/29/2027", QDate()},
      {"2/30/26", QDate()},
      {"13/1/2026", QDate()},
      {"0/1/2026", QDate()},
      {"1/1/20266", QDate()},
      {"123/1/2026", QDate()},
      {"12/23", QDate()},
      {"x", QDate()},
      {"", QDate()},
      {"99999999999999999999/1/1", QDate()},
  };
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<QDate> read = ReadTypedDate(QString::fromLatin1(c.typed), us, kToday);
    // A refusal becomes an invalid QDate, so one comparison serves accepted and refused input
    // alike.
    EXPECT_EQ(read.value_or(QDate()), c.expected);
  }
  // The order of the fields is the locale's.
  const QLocale german(QLocale::German, QLocale::Germany);
  // German dates put the day first. Read in the American order, 23 would be the month and the date
  // would be refused.
  EXPECT_EQ(ReadTypedDate(QStringLiteral("23.12.26"), german, kToday), QDate(2026, 12, 23));
}

TEST(TimeRules, TheDateBoxShowsWholeYearsSoThatReadingItBackKeepsTheDate) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  // Two of these would not survive a two-digit year: seen from 2026, "67" is read as 2067 and "99"
  // as 1999.
  for (const QDate& date : {QDate(1967, 3, 30), QDate(2026, 12, 23), QDate(2099, 1, 1)}) {
    const QString shown = DateBoxText(date, us);
    EXPECT_EQ(ReadTypedDate(shown, us, kToday), date) << shown.toStdString();
  }
  EXPECT_EQ(DateBoxText(QDate(1967, 3, 30), us), QStringLiteral("3/30/1967"));
  EXPECT_EQ(StoredDateText(QDate(1967, 3, 30)), QStringLiteral("03-30-1967"));
}

TEST(TimeRules, RulesAreTakenApartIntoDateDayAndTheirRepetitions) {
  struct Case {
    const char* rule;
    const char* date_text;
    const char* repetition;
    const char* day_code;
  };
  // The parts are judged separately. A date not in the form 12-24-1998 falls back to today, yet
  // its repetition is kept. A repetition that is a digit short or lacks the "*" becomes *-01001,
  // yet its date is kept. The day code is the first character, whatever it is, and 9 when there is
  // none.
  const Case cases[] = {
      {"12-24-1998*+05015", "12-24-1998", "*+05015", "1"},
      {"12-24-1998", "12-24-1998", "*-01001", "1"},
      {"3*+05015", "12-21-2026", "*+05015", "3"},
      {"9", "12-21-2026", "*-01001", "9"},
      {"", "12-21-2026", "*-01001", "9"},
      {"1-2-2026*+05015", "12-21-2026", "*+05015", "1"},
      {"12-24-1998*+0501", "12-24-1998", "*-01001", "1"},
      {"12-24-1998x+05015", "12-24-1998", "*-01001", "1"},
      {"ab-cd-efgh*-01001", "12-21-2026", "*-01001", "a"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rule);
    const QString rule = QString::fromLatin1(c.rule);
    EXPECT_EQ(DateTextOf(rule, kToday), QString::fromLatin1(c.date_text));
    EXPECT_EQ(RepetitionOf(rule), QString::fromLatin1(c.repetition));
    EXPECT_EQ(DayCodeOf(rule), QString::fromLatin1(c.day_code));
  }
  const QString part = QStringLiteral("*+05315");
  EXPECT_TRUE(Repeats(part));
  EXPECT_EQ(RepetitionCount(part), QStringLiteral("05"));
  EXPECT_EQ(RepetitionUnit(part), 3);
  EXPECT_EQ(RepetitionInterval(part), QStringLiteral("15"));
  // Worked from the inside out: *+05315 becomes *-05315, then *-99315, then *-99115 and at last
  // *-99107. Each step replaces its own characters and keeps the length.
  EXPECT_EQ(WithInterval(WithUnit(WithCount(WithRepeat(part, false), "99"), 1), "07"),
            QStringLiteral("*-99107"));
}

TEST(TimeRules, TypedNumbersAreJudgedByTheirBounds) {
  struct Case {
    const char* typed;
    bool hour;             // accepted as an hour
    bool minute;           // as a minute or second
    const char* count;     // stored count, "" refused
    const char* interval;  // stored interval, "" refused
  };
  // As a time, text that is no number counts as 0 and is accepted. As a count or interval the same
  // text is refused, since those start at 1. A number too large for an int is refused in both uses
  // and not taken for text.
  const Case cases[] = {
      {"5", true, true, "05", "05"},
      {"0", true, true, "", ""},
      {"23", true, true, "23", "23"},
      {"24", false, true, "24", "24"},
      {"59", false, true, "59", "59"},
      {"60", false, false, "60", ""},
      {"99", false, false, "99", ""},
      {"100", false, false, "", ""},
      {"x", true, true, "", ""},
      {"ab", true, true, "", ""},
      {"7x", true, true, "", ""},
      {"-1", false, false, "", ""},
      {" 7 ", true, true, "07", "07"},
      {"", true, true, "", ""},
      {"99999999999", false, false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const QString typed = QString::fromLatin1(c.typed);
    // The second argument is the first value no longer allowed: 24 admits hours up to 23, and 100
    // below admits counts up to 99.
    EXPECT_EQ(TimeFieldAccepted(typed, 24), c.hour);
    EXPECT_EQ(TimeFieldAccepted(typed, 60), c.minute);
    EXPECT_EQ(TwoDigitCount(typed, 100).value_or(QString()), QString::fromLatin1(c.count));
    EXPECT_EQ(TwoDigitCount(typed, 60).value_or(QString()), QString::fromLatin1(c.interval));
  }
}

// The position of a unit or day in its list is the digit stored in the rule, so reordering or
// inserting entries would change the meaning of saved rows.
TEST(TimeRules, ListsHoldTheirEntriesAtTheirCodes) {
  EXPECT_EQ(UnitEntries(kModeByDay), (QStringList{"Minutes", "Hours"}));
  EXPECT_EQ(UnitEntries(kModeByDate), (QStringList{"Minutes", "Hours", "Days", "Weeks", "Months"}));
  EXPECT_EQ(DayNames().indexOf("Never"), 9);
  EXPECT_EQ(HourEntries().size(), 24);
  EXPECT_EQ(HourEntries().indexOf("07"), 7);
  EXPECT_EQ(MinuteEntries().back(), "59");
  EXPECT_EQ(NearestYear(26, 2026), 2026);
  // 1999 is 2 years back and 2099 is 98 ahead. The next line crosses the century the other way,
  // with 2101 only 2 years ahead of 2099.
  EXPECT_EQ(NearestYear(99, 2001), 1999);
  EXPECT_EQ(NearestYear(1, 2099), 2101);
}

}  // namespace
}  // namespace pendulix
