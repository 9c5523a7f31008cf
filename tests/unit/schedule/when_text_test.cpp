/*
 * Checks the wording built from schedule rows: WhenText in its display and sort-key forms, and the
 * confirmation text and question for a row. Rows come from the ByDay and ByDate helpers, are
 * altered slot by slot, and go to the function under test in tables of named cases, so a failure
 * prints the name of its case. The sort keys are checked both as exact strings and by sorting
 * them.
 */
#include "schedule/when_text.h"

#include <gtest/gtest.h>

#include "schedule/confirmation.h"
#include "schedule_rows.h"

namespace pendulix {
namespace {

using testing::ByDate;
using testing::ByDay;

// The short date form comes from the locale, which the test main pins.
class WhenTextTest : public ::testing::Test {};

// Takes the row by value, so a case can change one slot of a freshly built row inside the
// initialiser list.
Row With(Row row, int slot, const QString& value) {
  row.Set(slot, value);
  return row;
}

// A day rule's key is a letter and the time; a date rule's key is the date turned to
// year-month-day and the time. So 12-24-1998 at 18:00:00 gives "1998-12-2418:00:00". The letters
// don't follow the digits: 7 and 8 take a and b, 0 to 6 take c to i, and 9 takes j.
TEST_F(WhenTextTest, DisplayAndSortForms) {
  // Empty time slots still leave the two colons in the key, hence "j::", while the display form
  // drops the time for a row that never runs.
  Row added = MakeAddedRow();  // slot 5 "9", no mode, no time
  struct {
    const char* name;
    Row row;
    QString display;
    QString key;
  } cases[] = {
      {"every day", ByDay("7*-01001", "08:30:00"), "Everyday at 08:30:00", "a08:30:00"},
      {"weekdays", ByDay("8*+03015", "17:00:00"), "Weekdays at 17:00:00", "b17:00:00"},
      {"Sundays", ByDay("0*-01001", "01:02:03"), "Sundays at 01:02:03", "c01:02:03"},
      {"Mondays", ByDay("1*-01001", "01:02:03"), "Mondays at 01:02:03", "d01:02:03"},
      {"Tuesdays", ByDay("2*-01001", "01:02:03"), "Tuesdays at 01:02:03", "e01:02:03"},
      {"Wednesdays", ByDay("3*-01001", "01:02:03"), "Wednesdays at 01:02:03", "f01:02:03"},
      {"Thursdays", ByDay("4*-01001", "01:02:03"), "Thursdays at 01:02:03", "g01:02:03"},
      {"Fridays", ByDay("5*-01001", "01:02:03"), "Fridays at 01:02:03", "h01:02:03"},
      {"Saturdays", ByDay("6*-01001", "01:02:03"), "Saturdays at 01:02:03", "i01:02:03"},
      {"never", ByDay("9*-01001", "08:30:00"), "Never", "j08:30:00"},
      {"added row", added, "Never", "j::"},
      // Any mode but a date rule reads the day code, even one that is never due.
      {"no mode, every day", With(ByDay("7*-01001", "08:30:00"), kSlotMode, ""),
       "Everyday at 08:30:00", "a08:30:00"},
      {"non-digit day code counts as Sunday", ByDay("x*-01001", "08:30:00"), "Sundays at 08:30:00",
       "c08:30:00"},
      {"time slots as they stand", ByDay("7*-01001", "8:5:"), "Everyday at 8:5:", "a8:5:"},
      {"date", ByDate("12-24-1998*-01001", "18:00:00"), "12/24/98 at 18:00:00",
       "1998-12-2418:00:00"},
      {"date, mode in any case",
       With(ByDate("01-05-2027*+02401", "07:00:00"), kSlotMode, "by date"), "1/5/27 at 07:00:00",
       "2027-01-0507:00:00"},
      {"date not a date", ByDate("xx", "00:00:00"), "Unspecified at 00:00:00",
       "Unspecified00:00:00"},
      {"date pattern, impossible date", ByDate("02-30-1999*-01001", "09:00:00"),
       "Unspecified at 09:00:00", "Unspecified09:00:00"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WhenText(c.row, WhenForm::kDisplay), c.display) << c.name;
    EXPECT_EQ(WhenText(c.row, WhenForm::kSortKey), c.key) << c.name;
  }
}

// Digits sort below lower-case letters, which puts date rows ahead of day rows. The times work
// against the order on purpose: every day at 23:00:00 must still precede weekdays at 00:00:00, so
// the letter has to outweigh the time.
TEST_F(WhenTextTest, SortKeysOrderDatesThenDays) {
  // Date rows first, in date order (across years and two-digit months), then every day,
  // weekdays, Sunday..Saturday, never.
  QStringList keys{
      WhenText(ByDate("12-24-1998*-01001", "18:00:00"), WhenForm::kSortKey),
      WhenText(ByDate("01-05-1999*-01001", "07:00:00"), WhenForm::kSortKey),
      WhenText(ByDate("10-01-1999*-01001", "07:00:00"), WhenForm::kSortKey),
      WhenText(ByDay("7*-01001", "23:00:00"), WhenForm::kSortKey),
      WhenText(ByDay("8*-01001", "00:00:00"), WhenForm::kSortKey),
      WhenText(ByDay("0*-01001", "00:00:00"), WhenForm::kSortKey),
      WhenText(ByDay("6*-01001", "00:00:00"), WhenForm::kSortKey),
      WhenText(ByDay("9*-01001", "00:00:00"), WhenForm::kSortKey),
  };
  // The list is written in the expected order, so sorting a copy must change nothing.
  QStringList sorted = keys;
  sorted.sort();
  EXPECT_EQ(sorted, keys);
}

TEST(ConfirmationTest, TextsByType) {
  const QString title = QStringLiteral("Pendulix");
  Row event = ByDay("7*-01001", "08:30:00");
  event.Set(kSlotDescription, "Backup");
  event.Set(kSlotProgramFile, "rsync");
  // Each row starts as a copy of an earlier one, so slots that aren't set again carry over. Moving
  // a Set above or below a copy changes the later cases.
  Row exit_task = event;
  exit_task.Set(kSlotType, "task");
  exit_task.Set(kSlotDescription, "Night");
  exit_task.Set(kSlotTaskFunction, "exitwin");
  exit_task.Set(kSlotTaskArgument, "Shut Down Windows");
  // The exit task has a target title as well, but its text must show the argument; keys_task
  // differs only in its function and shows the title instead.
  exit_task.Set(kSlotTargetTitle, "Editor");
  Row keys_task = exit_task;
  keys_task.Set(kSlotTaskFunction, "SendKey");
  Row list = event;
  list.Set(kSlotType, kTypeMulti);
  list.Set(kSlotDescription, "Morning");
  Row alarm = event;
  alarm.Set(kSlotType, kTypeAlarm);
  Row unknown = event;
  // A type without wording of its own gives an empty string, even though the description is still
  // filled in.
  unknown.Set(kSlotType, "Chore");

  struct {
    const char* name;
    Row row;
    QString text;
  } cases[] = {
      {"event", event,
       "Pendulix is scheduled to run \nEvent : Backup\nProgr : rsync\n\nIs this OK?"},
      {"exit task", exit_task,
       "Pendulix is scheduled to run \nTask : Night\nFunction : Shut Down Windows\n\nIs this OK?"},
      {"keys task", keys_task,
       "Pendulix is scheduled to run \nTask : Night\nSend Keys to Editor\n\nIs this OK?"},
      {"list", list, "Pendulix is scheduled to run \nList : Morning\n\nIs this OK?"},
      {"alarm", alarm, ""},
      {"unknown", unknown, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ConfirmationText(c.row, title), c.text) << c.name;

  Question question = ConfirmationQuestion(event, title);
  EXPECT_EQ(question.title, title);
  EXPECT_EQ(question.buttons, Buttons::kYesNo);
  EXPECT_EQ(question.icon, Icon::kQuestion);
  EXPECT_FALSE(question.default_first);
}

}  // namespace
}  // namespace pendulix
