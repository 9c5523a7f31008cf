// The alarm and multi-list editors driven by keystrokes alone, as a keyboard user drives the
// built program: what they store is what then runs.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QThread>

#include "support/data_file_row.h"
#include "support/helper_programs.h"
#include "support/pendulix_process.h"

namespace pendulix::testing {
namespace {

const QString kShowProbe = QStringLiteral("show_probe_app");

// Types keys (xdotool's names) into whatever has the focus, one after another, as a user does.
void Keys(const QStringList& keys) {
  Output("xdotool", QStringList{"key", "--delay", "120"} + keys);
}
void Type(const QString& text) { Output("xdotool", {"type", "--delay", "40", text}); }

// Waits for a window of the program and gives it the keyboard.
bool Focus(PendulixProcess& p, const QString& title) {
  if (!p.WaitForWindow(title, 20000)) return false;
  const QString id = p.Windows(title).value(0);
  Output("xdotool", {"windowactivate", "--sync", id});
  return WaitUntil(
      [&] {
        return Output("xdotool", {"getactivewindow"}).trimmed() == QString::number(id.toULong());
      },
      5000);
}

QString Log(PendulixProcess& p) { return QString::fromUtf8(p.ReadFile("pendulix.log")); }

// The slots of row `row` of the saved data file.
QStringList SavedRow(PendulixProcess& p, int row) {
  const QStringList lines = QString::fromLatin1(p.ReadFile("Event.dat")).split("\r\n");
  return lines.mid(row * kSlotCount, kSlotCount);
}

// The time editor's keys after its time is chosen take about two seconds, several times that
// on a machine busy with the other tests. A row timed this far past the program's clock falls
// due well after the editor has closed and the table holds its new time, and no sooner than it
// must, so that the test waits for it no longer than that.
constexpr int kTypedTimeMarginSeconds = 10;

// Through Event > Time, the selected row of `type` runs every day at the second `at`, which is
// set a margin past the program's clock as its time is typed (the tests start that clock at
// 10:00:00).
void RunEverydaySoon(PendulixProcess& p, const QString& type, QTime* at) {
  const QString caption = "When to run this " + type;
  ASSERT_TRUE(Focus(p, "Pendulix"));
  Keys({"alt+v", "t"});  // the Event menu, Time
  ASSERT_TRUE(Focus(p, caption)) << "the time editor did not open";
  Keys({"Tab"});
  Type("Ev");
  // Rounded up to the next whole second, so that the margin is whole.
  *at = p.FakeClockAtMost().time().addMSecs(kTypedTimeMarginSeconds * 1000 + 999);
  for (const QString& part : {at->toString("hh"), at->toString("mm"), at->toString("ss")}) {
    Keys({"Tab", "ctrl+a"});
    Type(part);
  }
  Keys({"Tab", "Return"});
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow(caption); }, 5000));
}

// Typed by the keyboard, one digit to each of the hour, minute and second lists: what is typed is
// what is stored (no entry that begins with the digit), and the first Enter is OK.
TEST(Editors, DigitsTypedIntoTheTimeListsAreStoredAsTyped) {
  PendulixProcess p;
  p.WriteFile("Event.dat", DataFileRow(kNeverDue, {{kSlotDescription, Unique("Typed")},
                                                   {kSlotType, "Alarm"},
                                                   {kSlotMaxLength, "00"}}));
  p.WriteFile("pendulix.ini", "[pendulix]\n");
  p.Start();
  const QString caption = "When to run this Alarm";
  ASSERT_TRUE(Focus(p, "Pendulix")) << "no main window";
  Keys({"alt+v", "t"});
  ASSERT_TRUE(Focus(p, caption)) << "the time editor did not open";
  Keys({"Tab", "Tab"});  // past the mode and the day to the hour
  Keys({"2", "Tab", "5", "Tab", "3", "Return"});
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow(caption); }, 5000)) << "one Enter is OK";

  ASSERT_TRUE(Focus(p, "Pendulix"));
  Keys({"ctrl+s"});
  ASSERT_TRUE(WaitUntil([&] { return SavedRow(p, 0).value(kSlotHour) != "00"; }, 10000));
  const QStringList row = SavedRow(p, 0);
  EXPECT_EQ(row.value(kSlotHour), "2");
  EXPECT_EQ(row.value(kSlotMinute), "5");
  EXPECT_EQ(row.value(kSlotSecond), "3");
  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

// An Alarm made through its editor and set seconds ahead through the time editor opens
// its window with the text and style it was given.
TEST(Editors, AnAlarmMadeByKeyboardOpensWithItsText) {
  PendulixProcess p;
  const QString caption = Unique("Alarm");
  const QString text = "Tea is ready " + Unique("text");
  // A new Alarm, switched on, never due until the time editor says when.
  p.WriteFile("Event.dat", DataFileRow(kNeverDue, {{kSlotDescription, caption},
                                                   {kSlotEnable, kEnableOn},
                                                   {kSlotType, "Alarm"},
                                                   {kSlotMaxLength, "00"}}));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  p.UseFakeClock("@2026-12-21 10:00:00");
  p.Start();
  ASSERT_TRUE(Focus(p, "Pendulix")) << "no main window";

  Keys({"ctrl+p"});
  ASSERT_TRUE(Focus(p, "Alarm Properties")) << "the alarm editor did not open";
  // Description, then the text, then the style list, where typing picks "Flashing"; Enter is OK.
  Keys({"Tab"});
  Type(text);
  Keys({"Tab"});
  Type("Fl");
  Keys({"Return"});
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow("Alarm Properties"); }, 5000));

  QTime at;
  ASSERT_NO_FATAL_FAILURE(RunEverydaySoon(p, "Alarm", &at));

  ASSERT_TRUE(p.WaitForWindow(caption, 60000)) << "the alarm window did not open\n"
                                               << Log(p).toStdString();
  const QString log = Log(p);
  EXPECT_TRUE(log.contains("Running Alarm : " + caption)) << log.toStdString();

  // What the window showed is what the row holds: saved, it has the text and the style.
  ASSERT_TRUE(Focus(p, "Pendulix"));
  Keys({"ctrl+s"});
  ASSERT_TRUE(WaitUntil([&] { return SavedRow(p, 0).value(kSlotMessage) == text; }, 10000))
      << SavedRow(p, 0).join('|').toStdString();
  const QStringList row = SavedRow(p, 0);
  EXPECT_EQ(row.value(kSlotStyle), "2");
  EXPECT_EQ(row.value(kSlotMode), "By Day");
  EXPECT_EQ(row.value(kSlotDayRule).left(1), "7");
  EXPECT_EQ(row.value(kSlotHour) + row.value(kSlotMinute) + row.value(kSlotSecond),
            at.toString("hhmmss"));

  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

// An Event added to the list and set up in its editors alone (the program picked in the path
// chooser, the command line and keystrokes typed, the time set seconds ahead) is saved
// as it was typed and runs at its second, typing its keys into the program it started.
TEST(Editors, AnEventAddedAndMadeByKeyboardRunsAtItsSecond) {
  PendulixProcess p;
  const QString description = Unique("Event");
  const QString title = Unique("Probe");
  const QString keys_file = p.File("keys.txt");
  p.WriteFile("Event.dat", DataFileRow(kNeverDue, {{kSlotDescription, "E2E first"},
                                                   {kSlotType, "Alarm"},
                                                   {kSlotMaxLength, "00"}}));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  // The chooser opens in the folder the program was started from, where the program to pick is
  // the only one.
  ASSERT_TRUE(QFile::link(kHelpers + "key_probe_app", p.File("key_probe_app")));
  p.UseFakeClock("@2026-12-21 10:00:00");
  p.Start();
  ASSERT_TRUE(Focus(p, "Pendulix")) << "no main window";

  // A new row after the last; its line is the last, whose last column switches it on.
  Keys({"shift+Insert", "ctrl+End", "Return", "ctrl+p"});
  ASSERT_TRUE(Focus(p, "Event Properties")) << "the event editor did not open";
  Keys({"ctrl+a"});
  Type(description);
  Keys({"Tab", "space"});  // the program's "Set"
  ASSERT_TRUE(Focus(p, "Set program for " + description)) << "the path chooser did not open";
  // The file list (its one program becomes the current line, Space picks it), then OK.
  Keys({"Tab", "Down", "space", "Return"});
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow("Set program for " + description); }, 5000));
  ASSERT_TRUE(Focus(p, "Event Properties"));
  Keys({"Tab", "Tab", "Tab"});  // "Clear", the window style, the command line
  Type(title + " " + keys_file);
  Keys({"Tab", "Tab", "Return"});  // the working folder, the keystrokes: Enter opens their editor
  ASSERT_TRUE(Focus(p, "KEYSTROKE EDITOR")) << "the keystroke editor did not open";
  Type("hi~");
  Keys({"ctrl+e"});  // Exit, keeping what was typed
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow("KEYSTROKE EDITOR"); }, 5000));
  ASSERT_TRUE(Focus(p, "Event Properties"));
  Keys({"Tab", "Return"});  // the delay list, where Enter is OK
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow("Event Properties"); }, 5000));

  QTime at;
  ASSERT_NO_FATAL_FAILURE(RunEverydaySoon(p, "Event", &at));
  ASSERT_TRUE(Focus(p, "Pendulix"));
  Keys({"ctrl+s"});
  ASSERT_TRUE(
      WaitUntil([&] { return SavedRow(p, 1).value(kSlotDescription) == description; }, 10000))
      << SavedRow(p, 1).join('|').toStdString();
  // The keys of the save went to the main window, not to the program the row starts.
  ASSERT_LT(p.FakeClockAtMost().time(), at) << "the save took longer than the margin";
  // Exactly what was typed and chosen, over the row Add made; the lists store what they showed.
  const QStringList typed =
      QString::fromLatin1(DataFileRow({{kSlotDescription, description},
                                       {kSlotProgramFolder, p.Folder()},
                                       {kSlotProgramFile, "key_probe_app"},
                                       {kSlotParameters, title + " " + keys_file},
                                       {kSlotKeys, "hi~"},
                                       {kSlotDayRule, "7*-01001"},
                                       {kSlotHour, at.toString("hh")},
                                       {kSlotMinute, at.toString("mm")},
                                       {kSlotMaxLength, "00"},
                                       {kSlotEnable, kEnableOn},
                                       {kSlotKeyDelay, "01"},
                                       {kSlotStyle, "1"},
                                       {kSlotType, "Event"},
                                       {kSlotReloadDelay, "01"},
                                       {kSlotSecond, at.toString("ss")},
                                       {kSlotMode, "By Day"},
                                       {kSlotDateRule, "12-21-2026*-01001"}}))
          .split("\r\n")
          .mid(0, kSlotCount);
  EXPECT_EQ(SavedRow(p, 1), typed) << SavedRow(p, 1).join('|').toStdString();
  EXPECT_EQ(SavedRow(p, 0).value(kSlotDescription), "E2E first");

  ASSERT_TRUE(WaitUntil([&] { return HasWindow(title); }, 60000)) << "the program did not start\n"
                                                                  << Log(p).toStdString();
  EXPECT_TRUE(WaitUntil([&] { return KeyProbeGotReturn(keys_file); }, 15000))
      << "the keys never arrived";
  const QString log = Log(p);
  EXPECT_TRUE(log.contains("12/21/26 at " + at.toString("hh:mm:ss") + " (" + description + ")\r\n"))
      << log.toStdString();
  EXPECT_TRUE(log.contains("Send: hi~ to " + title)) << log.toStdString();

  const QString probe = SearchWindows({"--name", "^" + title + "$"}).trimmed();
  const QString pid = Output("xdotool", {"getwindowpid", probe.section('\n', 0, 0)}).trimmed();
  if (!pid.isEmpty()) ::kill(pid.toInt(), SIGKILL);
  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

// A list of two Events built in its editor runs them in the order it was given.
TEST(Editors, AMultiMadeByKeyboardRunsItsMembersInOrder) {
  PendulixProcess p;
  const QString one = Unique("One"), two = Unique("Two");
  auto member = [&](const QString& name, const QString& title) {
    return DataFileRow(kNeverDue, {{kSlotDescription, name},
                                   {kSlotProgramFolder, kHelpers},
                                   {kSlotProgramFile, kShowProbe},
                                   {kSlotParameters, title + " " + p.File(name + ".txt")},
                                   {kSlotMaxLength, "00"},
                                   {kSlotKeyDelay, "01"},
                                   {kSlotStyle, "1"},
                                   {kSlotType, "Event"}});
  };
  p.WriteFile("Event.dat",
              DataFileRow(kNeverDue, {{kSlotDescription, "E2E list"},
                                      {kSlotType, "Multi"},
                                      {kSlotPlayWave, "F"},               // the start condition off
                                      {kSlotTaskFunction, "SendKey"}}) +  // no cancel condition
                  member("second", two) +
                  member("first", one));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  p.Start();
  ASSERT_TRUE(Focus(p, "Pendulix")) << "no main window";

  Keys({"ctrl+p"});
  ASSERT_TRUE(Focus(p, "Multi-List Properties")) << "the multi-list editor did not open";
  // From the description back to "Add Event". The picker's list starts at its first line (the
  // list itself, row 0) without picking it; each Down picks the next row.
  Keys({"shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "space"});
  ASSERT_TRUE(Focus(p, "Add to Event List")) << "the event picker did not open";
  Keys({"Down", "Down", "Return"});  // row 2, "first"
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow("Add to Event List"); }, 5000));
  // The focus is back on the member list: Tab to "Add Event" again.
  Keys({"Tab", "space"});
  ASSERT_TRUE(Focus(p, "Add to Event List"));
  Keys({"Down", "Return"});  // row 1, "second", after "first"
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow("Add to Event List"); }, 5000));
  Keys({"Tab", "Tab", "Tab", "space"});  // "Del Event", then OK
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow("Multi-List Properties"); }, 5000));

  ASSERT_TRUE(Focus(p, "Pendulix"));
  Keys({"ctrl+r"});
  ASSERT_TRUE(Focus(p, "Run Selected Multi")) << "Run Now asked nothing";
  Keys({"alt+y"});
  ASSERT_TRUE(WaitUntil([&] { return HasWindow(one); }, 10000)) << "the first member did not run";
  EXPECT_TRUE(WaitUntil([&] { return HasWindow(two); }, 15000)) << "the second member did not run";
  // The log has them in the list's order, not the table's.
  WaitUntil([&] { return Log(p).contains(" (second)\r\nOpened: "); }, 10000);
  const QString log = Log(p);
  const qsizetype first = log.indexOf(" (first)\r\nOpened: ");
  const qsizetype second = log.indexOf(" (second)\r\nOpened: ");
  EXPECT_GE(first, 0) << log.toStdString();
  EXPECT_GT(second, first) << log.toStdString();

  for (const QString& name : {QString("first"), QString("second")}) {
    QFile report(p.File(name + ".txt"));
    if (!report.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : report.readAll().split('\n')) {
      if (line.startsWith("pid=")) ::kill(line.mid(4).toInt(), SIGKILL);
    }
  }
  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

}  // namespace
}  // namespace pendulix::testing
