// Protection seen from outside: a password file that protects the program from its start, with
// Run Now disabled and the list hidden. The scheduler still runs a due Event on time; Ctrl+R
// does nothing; the password typed into the prompt brings the list back; and the file on disk
// never holds the password but as its hash.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <csignal>

#include "protect/key_phrases.h"
#include "protect/password_file.h"
#include "protect/password_hash.h"
#include "protect/protection_row.h"
#include "support/pendulix_process.h"
#include "support/protected_file.h"
#include "support/window_state.h"

namespace pendulix::testing {
namespace {

const QString kPassword = QStringLiteral("Pendulum5");
const QString kRunQuestionTitle = QStringLiteral("Run Selected Event");

// An Event that launches the stamp helper with `stamp_file`, at 08:30:01 on the test's date
// (or never, for a row that is only run by hand).
QStringList StampRow(const QString& name, const QString& stamp_file, bool due) {
  QStringList slots(30);
  slots[0] = name;
  slots[1] = QStringLiteral(PENDULIX_HELPERS_DIR) + "/";
  slots[2] = "start_stamp_app";
  slots[3] = stamp_file;
  slots[5] = "9*-01001";
  slots[6] = "08";
  slots[7] = "30";
  slots[8] = "00";
  slots[9] = due ? "On" : "Off";
  slots[13] = "1";
  slots[14] = "1";
  slots[15] = "Event";
  slots[22] = "01";
  slots[24] = "By Date";
  slots[25] = due ? "12-21-2026*-01001" : "01-01-2020*-01001";
  slots[29] = "F";
  return slots;
}

QByteArray ProtectedFile(const QList<int>& restricted) {
  return testing::ProtectedFile(restricted, kPassword);
}

// Every form the password could take in the file: as it is, and scrambled with line 1's phrase.
void ExpectOnlyTheHash(const QByteArray& file) {
  ASSERT_FALSE(file.isEmpty());
  EXPECT_FALSE(file.contains(kPassword.toLatin1()));
  KeyPhrases phrases;
  SetKeyPhrases(phrases);
  QByteArray scrambled = kPassword.toLatin1();
  EncodeProtectionValue(scrambled, phrases[kProtectPassword]);
  EXPECT_FALSE(file.contains(scrambled));
  const QList<QByteArray> lines = file.split('\n');
  ASSERT_GE(lines.size(), 2);
  EXPECT_TRUE(lines[1].startsWith("$argon2id$")) << lines[1].constData();
}

// A picture of the window, and how many of its pixels differ from another picture.
QString Picture(const QString& window, const QString& path) {
  Output("import", {"-window", window, path});
  return path;
}
long DifferingPixels(const QString& a, const QString& b) {
  QProcess compare;
  compare.start("compare", {"-metric", "AE", a, b, "null:"});
  compare.waitForFinished(10000);
  return QString::fromUtf8(compare.readAllStandardError()).trimmed().split(' ').value(0).toLong();
}

// The wall clock starts at 08:29:53 on the timed row's date, eight seconds before the row: the
// window is up and Ctrl+R sent within two seconds beside the rest of the suite, and four
// seconds once proved too few for a start slowed by a busy machine.
void StartSecondsBeforeTheTimedRow(PendulixProcess& p) {
  p.UseFakeClock("@2026-12-21 08:29:53");
  p.Start();
}

QStringList VisibleWindows(const PendulixProcess& p, const QString& title) {
  return SearchWindows(
             {"--onlyvisible", "--pid", QString::number(p.Pid()), "--name", "^" + title + "$"})
      .split('\n', Qt::SkipEmptyParts);
}

TEST(Protection, ProtectedFromTheStartTheSchedulerRunsAndThePasswordLiftsIt) {
  PendulixProcess p;
  const QString manual = p.Folder() + "manual.stamp";
  const QString timed = p.Folder() + "timed.stamp";
  const QStringList rows = StampRow("run by hand", manual, false) + StampRow("timed", timed, true);
  p.WriteFile("Event.dat", (rows.join("\r\n") + "\r\n").toUtf8());
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  p.WriteFile(kPasswordFileName, ProtectedFile({kProtectRun, kProtectList}));
  StartSecondsBeforeTheTimedRow(p);
  ASSERT_TRUE(p.WaitForWindow("Pendulix"));
  const QString window = p.Windows("Pendulix").value(0);

  // Run Now is refused: Ctrl+R on the selected line starts nothing. The timed row falls due
  // seconds later and runs on time, which also bounds the wait for a run that must not come.
  ASSERT_TRUE(Activate(window));
  Output("xdotool", {"key", "--clearmodifiers", "ctrl+r"});
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(timed); }, 40000)) << "the due Event never ran";
  // On time: the run's header line carries the second it fell due (the launched helper does not
  // share the program's faked clock).
  EXPECT_TRUE(p.ReadFile("pendulix.log").contains("12/21/26 at 08:30:01 (timed)"))
      << p.ReadFile("pendulix.log").constData();
  EXPECT_FALSE(QFile::exists(manual)) << "Ctrl+R ran the selected event";
  EXPECT_TRUE(p.Windows(kRunQuestionTitle).isEmpty()) << "Ctrl+R asked to run the event";

  // The list is hidden: the window changes a great deal once the password brings it back.
  const QString locked = Picture(window, p.Folder() + "locked.png");
  ASSERT_TRUE(Activate(window));
  Output("xdotool", {"key", "--clearmodifiers", "ctrl+shift+F4"});
  ASSERT_TRUE(p.WaitForWindow("Password")) << "no password prompt";
  const QString prompt = p.Windows("Password").value(0);
  ASSERT_TRUE(Activate(prompt));
  Output("xdotool", {"type", "--delay", "20", kPassword});
  Output("xdotool", {"key", "--clearmodifiers", "Return"});
  ASSERT_TRUE(WaitUntil([&] { return p.Windows("Password").isEmpty(); }, 10000));
  ASSERT_TRUE(WaitUntil(
      [&] { return DifferingPixels(locked, Picture(window, p.Folder() + "open.png")) > 20000; },
      10000))
      << "the list did not come back";

  // Ctrl+R reaches Run Now again: it asks before it runs (and No runs nothing).
  ASSERT_TRUE(Activate(window));
  Output("xdotool", {"key", "--clearmodifiers", "ctrl+r"});
  ASSERT_TRUE(p.WaitForWindow(kRunQuestionTitle, 10000)) << "Run Now still refused";
  ASSERT_TRUE(Activate(p.Windows(kRunQuestionTitle).value(0)));
  Output("xdotool", {"key", "--clearmodifiers", "Escape"});
  ASSERT_TRUE(WaitUntil([&] { return p.Windows(kRunQuestionTitle).isEmpty(); }, 10000));

  ExpectOnlyTheHash(p.ReadFile(kPasswordFileName));
  p.Signal(SIGTERM);
  ASSERT_TRUE(p.WaitForExit());
  ExpectOnlyTheHash(p.ReadFile(kPasswordFileName));
  const QString log = QString::fromUtf8(p.ReadFile("pendulix.log"));
  EXPECT_TRUE(log.contains("Password attempt on : ")) << log.toStdString();
  EXPECT_TRUE(log.contains("Access granted at ")) << log.toStdString();
  EXPECT_FALSE(log.contains(kPassword)) << log.toStdString();
}

// Stay minimized: the start minimizes the window, and the window manager's answers to that are
// no restoring by the user, so no password is asked (it was, 0.3 s after every start).
TEST(Protection, StayMinimizedStartsMinimizedWithoutAskingThePassword) {
  PendulixProcess p;
  p.WriteFile("Event.dat",
              (StampRow("never", p.Folder() + "x.stamp", false).join("\r\n") + "\r\n").toUtf8());
  p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\n");
  p.WriteFile(kPasswordFileName, ProtectedFile({kProtectSize}));
  p.Start();
  ASSERT_TRUE(p.WaitForWindow("Pendulix"));
  const QString window = p.Windows("Pendulix").value(0);
  ASSERT_TRUE(WaitUntil([&] { return Iconic(window); }, 10000)) << "not minimized";
  // Longer than the start-up lasts: a prompt asked for by the start would be up by then.
  EXPECT_FALSE(WaitUntil([&] { return !p.Windows("Password").isEmpty(); }, 5000))
      << "the start asked for the password";
  EXPECT_TRUE(Iconic(window));

  // The user restoring it afterwards is asked.
  Output("xdotool", {"windowactivate", window});
  EXPECT_TRUE(p.WaitForWindow("Password", 15000)) << "restoring did not ask";
  p.Signal(SIGTERM);
  ASSERT_TRUE(p.WaitForExit());
}

// Make Invisible: the window leaves the screen at start-up and no key brings up the prompt; the
// scheduler goes on, and SIGTERM still ends the program with its final save.
TEST(Protection, AnInvisibleProgramKeepsSchedulingAndSavesWhenEnded) {
  PendulixProcess p;
  const QString timed = p.Folder() + "timed.stamp";
  p.WriteFile("Event.dat", (StampRow("timed", timed, true).join("\r\n") + "\r\n").toUtf8());
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  p.WriteFile(kPasswordFileName, ProtectedFile({kProtectIcon}));
  StartSecondsBeforeTheTimedRow(p);
  ASSERT_TRUE(WaitUntil(
      [&] { return !p.Windows("Pendulix").isEmpty() && VisibleWindows(p, "Pendulix").isEmpty(); },
      30000))
      << "the window stayed on the screen";

  Output("xdotool", {"key", "--clearmodifiers", "ctrl+shift+F4"});
  Output("xdotool", {"key", "--clearmodifiers", "ctrl+F4"});
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(timed); }, 40000)) << "the due Event never ran";
  EXPECT_TRUE(p.Windows("Password").isEmpty()) << "a key reached the hidden window";
  EXPECT_TRUE(VisibleWindows(p, "Pendulix").isEmpty());

  p.Signal(SIGTERM);
  ASSERT_TRUE(p.WaitForExit());
  EXPECT_TRUE(p.ReadFile("pendulix.ini").contains("CheckFreq=")) << "no final save";
  ExpectOnlyTheHash(p.ReadFile(kPasswordFileName));
}

}  // namespace
}  // namespace pendulix::testing
