/*
 * Compares whole log strings with their expected text, so a changed space, sign or spelling fails
 * a test. The stamp and label tests bring their own moments and rows and need no fixture. The line
 * and group tests read the fixture's held clock and feed labels from RunLabel into header,
 * condition and group lines, so they also fix how the pieces join. The stamp test switches Qt's
 * process-wide default locale and must put it back, because the line and group tests expect US
 * dates and 12-hour system times.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QLocale>

#include "run/log_lines.h"
#include "unit/run/log/log_fixture.h"

namespace pendulix {
namespace {

using ::testing::ElementsAreArray;
using testing::LogFixture;

// One moment with its three expected texts. The locale is made the default while the case runs; it
// shapes the two system texts and leaves clock_time alone.
struct StampCase {
  QLocale locale;
  QDateTime moment;
  QString clock_time, system_time, system_date;
};

TEST(LogTimeStamps, ClockTimeIs24HourAndSystemFormsFollowTheLocaleWithoutZone) {
  const QLocale us(QLocale::English, QLocale::UnitedStates);
  const QLocale de(QLocale::German, QLocale::Germany);
  // Midnight shows the difference between the forms: 00:00:00 by the clock, 12:00:00 AM by the US
  // system form. The 1998 case covers a two-digit year from before 2000.
  const StampCase cases[] = {
      {us, QDateTime(QDate(2026, 12, 21), QTime(14, 3, 7)), "14:03:07", "2:03:07 PM", "12/21/26"},
      {us, QDateTime(QDate(2026, 3, 4), QTime(9, 5, 1)), "09:05:01", "9:05:01 AM", "3/4/26"},
      {us, QDateTime(QDate(1998, 1, 1), QTime(0, 0, 0)), "00:00:00", "12:00:00 AM", "1/1/98"},
      // A 24-hour locale whose long time format carries a zone field.
      {de, QDateTime(QDate(2026, 12, 21), QTime(14, 3, 7)), "14:03:07", "14:03:07", "21.12.26"},
  };
  // A default-constructed QLocale copies the default in force at this point, so it must be taken
  // before the loop changes it.
  const QLocale pinned;
  for (const StampCase& c : cases) {
    // The text functions take no locale argument; the process-wide default is the way to choose
    // one for them.
    QLocale::setDefault(c.locale);
    // The clock time names the failing case. The first US case and the German one share 14:03:07,
    // so tell them apart by the expected text.
    EXPECT_EQ(ClockTimeText(c.moment), c.clock_time) << c.clock_time.toStdString();
    EXPECT_EQ(SystemTimeText(c.moment), c.system_time) << c.clock_time.toStdString();
    EXPECT_EQ(SystemDateText(c.moment), c.system_date) << c.clock_time.toStdString();
  }
  // EXPECT does not leave the test on failure, so this line is reached even then. Without it,
  // later tests in the process would inherit the German locale of the last case.
  QLocale::setDefault(pinned);
}

// The label carries its own leading space, so a header can append it directly. Any non-empty name
// wins over row and kind; an empty one gives the kind word and the row number as passed, 0
// included.
TEST(LogRunLabel, NameElseNumberedByKind) {
  struct Case {
    QString name;
    int row;
    RunKind kind;
    QString label;
  };
  const Case cases[] = {
      {"Backup", 4, RunKind::kEvent, " (Backup)"}, {"Backup", 4, RunKind::kTask, " (Backup)"},
      {"", 4, RunKind::kEvent, " (Event #4)"},     {"", 0, RunKind::kTask, " (Task #0)"},
      {" ", 7, RunKind::kEvent, " ( )"},  // a blank name is still a name
  };
  for (const Case& c : cases) EXPECT_EQ(RunLabel(c.name, c.row, c.kind), c.label);
}

// Only the exact word "Task" gives a Task label. Every other type word tried here, "task" among
// them, is numbered as an Event.
TEST(LogRunLabel, TableRowIsNumberedByItsTypeWord) {
  struct Case {
    QString type;
    QString label;
  };
  const Case cases[] = {
      {"Task", " (Task #12)"},   {"Event", " (Event #12)"}, {"Multi", " (Event #12)"},
      {"Alarm", " (Event #12)"}, {"task", " (Event #12)"},  // runners compare type words exactly
  };
  for (const Case& c : cases) {
    // A new row for each case leaves the description unset, so the label has to fall back on the
    // number passed in.
    Row row{};
    row.Set(kSlotType, c.type);
    EXPECT_EQ(RunLabelOf(row, 12), c.label) << c.type.toStdString();
  }
  // With a description set, the type word and the number 12 no longer show.
  Row named{};
  named.Set(kSlotType, kTypeTask);
  named.Set(kSlotDescription, QStringLiteral("Backup"));
  EXPECT_EQ(RunLabelOf(named, 12), " (Backup)");
}

using LogLines = LogFixture;

// Run headers use the 24-hour clock while alarm and password lines use the system time, so the one
// held moment reads 14:03:07 in some lines and 2:03:07 PM in others.
TEST_F(LogLines, EveryLineKindReadsExactly) {
  // The label is " (Backup)" with its space, which is why a condition text ending in "running " is
  // followed by two spaces.
  const QString label = RunLabel("Backup", 4, RunKind::kEvent);
  const std::pair<QString, const char*> cases[] = {
      {RunHeaderLine(clock_, label), "12/21/26 at 14:03:07 (Backup)"},
      {RunHeaderLine(clock_, RunLabel("", 3, RunKind::kTask)), "12/21/26 at 14:03:07 (Task #3)"},
      // Event run
      {WindowNotFoundLine("Backup", 4, "Untitled - Notepad"),
       "Error in Backup.  Window \"Untitled - Notepad\" not found."},
      {WindowNotFoundLine("", 4, "Calc"), "Error in Event #4.  Window \"Calc\" not found."},
      {WindowClosedLine("Calc"), "closed: Calc"},
      {WindowNotClosedLine("Calc"), "Can't close: Calc"},
      {OpenedLine("/usr/bin/xterm -e top"), "Opened: /usr/bin/xterm -e top"},
      {OpenedInLine("/home/u/a.txt", "/usr/bin/gedit"), "Opened: /home/u/a.txt in /usr/bin/gedit"},
      {CouldNotOpenLine("/home/u/a.xyz", "File/Path not found."),
       "Could not open /home/u/a.xyz (File/Path not found.)"},
      {CouldNotOpenLine("/bin/nothing", ""), "Could not open /bin/nothing ()"},
      {kLogNothingToRun, "Nothing specified to run"},
      {ActivateLine("xterm"), "Activate: xterm"},
      {ProgramEndedLine(clock_, ""), "Program:  ended at 14:03:07"},
      {kLogSendingKeystrokes, "Sending keystrokes"},
      {kLogWindowCheckingOff, "!!WINDOW CHECKING OFF!!"},
      {kLogProgramCheckingOff, "!!PROGRAM CHECKING OFF!!"},
      {SendLine("abc{ENTER}", "xterm"), "Send: abc{ENTER} to xterm"},
      {CantSendEndedLine(clock_, "/usr/bin/xterm"),
       "Can't send keys.  /usr/bin/xterm ended at 14:03:07"},
      {EndedLine(clock_, "/usr/bin/xterm"), "/usr/bin/xterm ended at 14:03:07"},
      {kLogWindowGone, "Can't send keys.  Window no longer exists."},
      {EventTimerSetLine(clock_, 900), "Event timer set (900 seconds) at 14:03:07"},
      {kLogEndEvent, "End Event"},
      // Termination queue
      {ClosedProgramLine("/usr/bin/xterm"), "Closed /usr/bin/xterm"},
      {UnableToCloseLine("/usr/bin/xterm"), "Unable to close /usr/bin/xterm"},
      {ClosedBeforeTimerLine("/usr/bin/xterm"), "/usr/bin/xterm closed before timer expired."},
      {ReloadOpenedLine("top"), "Opened : top"},
      {ReloadFailedLine("top"), "Unable to open : top"},
      // Task run
      {kLogExitingWindows, "Exiting Windows"},
      {kLogUnableToExitWindows, "Unable to Exit Windows"},
      {RunningAppletLine("Display"), "Running Display"},
      {UnableToRunAppletLine("Display"), "Unable to run Display"},
      {SendPieceLine("abc", "xterm"), "Send: abc to & xterm"},
      // Multi-list run
      {MultiStartLine(clock_, label), "===> Multi-event <===12/21/26 at 14:03:07 (Backup)"},
      {ConditionLine("window (Notepad) found, running ", label),
       "Condition window (Notepad) found, running  (Backup)"},
      // Alarm window
      {PlayWaveLine("/home/u/ding.wav"), "Play wave: /home/u/ding.wav"},
      {UserClosedAlarmLine(clock_), "User Closed Alarm at 2:03:07 PM"},
      {AlarmShutOffLine(clock_), "Alarm shut off at 2:03:07 PM"},
      // Password dialog
      {PasswordAttemptLine(clock_), "Password attempt on : 12/21/26 at 2:03:07 PM"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(line, QString::fromUtf8(expected));
}

// Filling blanks one after another would break these. With "Send: %1 to %2", putting in
// "%2{ENTER}" first and "%1" second would give "Send: %1{ENTER} to %1".
TEST_F(LogLines, ValuesThatLookLikePlaceholdersAreWrittenAsTheyAre) {
  // Titles, names and files are the user's: a "%1" or "%2" in one is text, not a blank to fill.
  const std::pair<QString, const char*> cases[] = {
      {WindowNotFoundLine("100%1", 4, "%2 done"), "Error in 100%1.  Window \"%2 done\" not found."},
      {SendLine("%2{ENTER}", "%1"), "Send: %2{ENTER} to %1"},
      {RunHeaderLine(clock_, RunLabel("%1%2", 1, RunKind::kEvent)), "12/21/26 at 14:03:07 (%1%2)"},
      {ConditionLine(TextConditionText("%2", "%1.txt", true), " (x)"),
       "Condition text (%2) found in file (%1.txt), running (x)"},
      {RunErrorLine("%1", 9, "%2"), " Error #9 Subscript out of range In Sub %2"},
  };
  for (const auto& [line, expected] : cases) EXPECT_EQ(line, QString::fromUtf8(expected));
}

// A group is a list of lines, and an empty last entry is the blank line that closes it.
// AlarmOpenedGroup is the one group here without that entry.
TEST_F(LogLines, GroupsComeWholeAndInOrder) {
  const QString label = RunLabel("", 2, RunKind::kEvent);
  const std::pair<QStringList, QStringList> cases[] = {
      {QueueGroup(clock_, label, ClosedProgramLine("top")),
       {"12/21/26 at 14:03:07 (Event #2)", "Closed top", ""}},
      {EndLogGroup(), {"End Log", ""}},
      {ExitingPendulixGroup(), {"Exiting Pendulix", "End Log", ""}},
      {CancellationGroup("file (/tmp/x) exists"),
       {"Cancellation condition file (/tmp/x) exists detected, Multi-event execution cancelled.",
        ""}},
      {NestedMultiGroup(3),
       {"Cannot run a \"mult-event\" from another \"multi-event\", list item 3 will be skipped",
        ""}},
      {NoEventsGroup(), {"No events in list!", ""}},
      {AlarmOpenedGroup(clock_, "Tea"), {"12/21/26 at 2:03:07 PM", "Running Alarm : Tea"}},
      {PasswordResultGroup(clock_, true), {"Access granted at 2:03:07 PM", "End Log", ""}},
      {PasswordResultGroup(clock_, false), {"Access denied at 2:03:07 PM", "End Log", ""}},
  };
  // ElementsAreArray checks length as well as order, so a lost or extra blank line fails too.
  for (const auto& [group, expected] : cases) EXPECT_THAT(group, ElementsAreArray(expected));
}

}  // namespace
}  // namespace pendulix
