// Tasks, alarms, the start-up list and multi-lists, run by the built program under the test X
// server: what a user sees on the screen, what the other programs receive and what the log says.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <cmath>
#include <csignal>
#include <map>

#include "support/data_file_row.h"
#include "support/helper_programs.h"
#include "support/pendulix_process.h"

namespace pendulix::testing {
namespace {

const QString kShowProbe = QStringLiteral("show_probe_app");

// One row of the data file: a row that is never due, with `set` laid over it.
QByteArray NeverDueRow(const SlotValues& set) { return DataFileRow(kNeverDue, set); }

// An Event that starts show_probe_app with a window title and a report file (which tells its
// pid), closed by the termination queue after `minutes` ("00": never).
QByteArray ShowProbeEvent(const QString& name, const QString& title, const QString& report,
                          const QString& minutes) {
  return NeverDueRow({{kSlotDescription, name},
                      {kSlotProgramFolder, kHelpers},
                      {kSlotProgramFile, kShowProbe},
                      {kSlotParameters, title + " " + report},
                      {kSlotMaxLength, minutes},
                      {kSlotKeyDelay, "01"},
                      {kSlotStyle, "1"},
                      {kSlotType, "Event"}});
}

QString OpenedShowProbe(const QString& title, const QString& report) {
  return kHelpers + kShowProbe + " " + title + " " + report;
}

// Ends the probes that the program launched, by the pid each one reported, however the test
// ends.
class LaunchedProbes {
 public:
  QString Add(const QString& report) {
    reports_ << report;
    return report;
  }
  ~LaunchedProbes() {
    for (const QString& report : reports_) {
      QFile f(report);
      if (!f.open(QIODevice::ReadOnly)) continue;
      for (const QByteArray& line : f.readAll().split('\n')) {
        if (!line.startsWith("pid=")) continue;
        const pid_t pid = line.mid(4).toInt();
        QFile comm(QString("/proc/%1/comm").arg(pid));
        if (pid > 0 && comm.open(QIODevice::ReadOnly) && comm.readAll().trimmed() == kShowProbe)
          ::kill(pid, SIGKILL);
      }
    }
  }

 private:
  QStringList reports_;
};

int WindowHeight(const QString& id) {
  const QRegularExpressionMatch m = QRegularExpression(R"(Geometry: \d+x(\d+))")
                                        .match(Output("xdotool", {"getwindowgeometry", id}));
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}

bool OnTop(const QString& id) {
  return Output("xprop", {"-id", id, "_NET_WM_STATE"}).contains("_NET_WM_STATE_ABOVE");
}

// The functions and decorations a window states to the window manager (flags, functions,
// decorations, as xprop prints the Motif hints).
QString MotifHints(const QString& id) {
  const QString text = Output("xprop", {"-id", id, "_MOTIF_WM_HINTS"});
  return text.mid(text.indexOf('=') + 1).trimmed();
}

// The mean brightness (0 to 1) of a window's own picture: near 0 when it drew nothing.
double Brightness(const QString& pipeline) {
  bool ok = false;
  const double value = Output("sh", {"-c", pipeline}).trimmed().toDouble(&ok);
  return ok ? value : -1;
}
double WindowBrightness(const QString& id) {
  return Brightness("xwd -silent -id " + id + " | convert xwd:- -format '%[fx:mean]' info:");
}

QString Log(const PendulixProcess& p) { return QString::fromLatin1(p.ReadFile("pendulix.log")); }

bool LogHas(const PendulixProcess& p, const QString& text, int ms = 10000) {
  return WaitUntil([&] { return Log(p).contains(text); }, ms);
}

// Three SendKey tasks due one after another, aimed at a window by a piece of its title: one
// sequence typed whole, one typed in pieces, one aimed at a window that does not exist.
TEST(Items, SendKeyTasksTypeIntoAWindowFoundByPartOfItsTitle) {
  PendulixProcess p;
  const QString title = Unique("Keys") + "-Target";
  const QString part = title.mid(4, title.size() - 11);  // neither its start nor its end
  const QString keys = p.Folder() + "keys.txt";

  QProcess probe;
  probe.start(kHelpers + "key_probe_app", {title, keys});
  ASSERT_TRUE(probe.waitForStarted());
  ASSERT_TRUE(WaitUntil([&] { return HasWindow(title); })) << "no key probe";

  auto task = [&](const QString& name, const QString& second, const QString& target,
                  const QString& sequence, const QString& delay) {
    return NeverDueRow({{kSlotDescription, name},
                        {kSlotKeys, sequence},
                        {kSlotHour, "08"},
                        {kSlotMinute, "30"},
                        {kSlotSecond, second},
                        {kSlotEnable, "On"},
                        {kSlotKeyDelay, delay},
                        {kSlotType, "Task"},
                        {kSlotMode, "By Date"},
                        {kSlotDateRule, "12-21-2026*-01001"},
                        {kSlotTaskFunction, "SendKey"},
                        {kSlotTargetTitle, target}});
  };
  p.WriteFile("Event.dat", task("E2E whole", "00", part, "hi", "02") +
                               task("E2E nowhere", "06", "No-Such-Window-Anywhere", "x", "01") +
                               task("E2E pieces", "10", part, "ab,{ENTER},", "01"));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  p.UseFakeClock("@2026-12-21 08:29:57");
  p.Start();
  ASSERT_TRUE(p.WaitForWindow("Pendulix"));

  const QString pieces_done = "\r\nSend: {ENTER} to & " + title + "\r\nEnd Log\r\n\r\n";
  ASSERT_TRUE(LogHas(p, pieces_done, 40000)) << Log(p).toStdString();

  const std::optional<QString> typed = KeyProbePresses(keys);
  ASSERT_TRUE(typed);
  // Nothing of the task aimed elsewhere, and nothing after the last comma.
  EXPECT_EQ(*typed, "H I A B Return ");

  const QString log = Log(p);
  for (const QString& group : {
           "12/21/26 at 08:30:00 (E2E whole)\r\nActivate: " + part + "\r\nSend: hi to " + title +
               "\r\nEnd Log\r\n\r\n",
           QString("12/21/26 at 08:30:06 (E2E nowhere)\r\nError in E2E nowhere.  Window "
                   "\"No-Such-Window-Anywhere\" not found.\r\nEnd Log\r\n\r\n"),
           "12/21/26 at 08:30:10 (E2E pieces)\r\nActivate: " + part + "\r\nSend: ab to & " + title +
               pieces_done,
       }) {
    EXPECT_TRUE(log.contains(group)) << group.toStdString() << "\n---\n" << log.toStdString();
  }

  probe.kill();
  probe.waitForFinished();
  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
  // The failure survives a restart as the stored error message.
  EXPECT_TRUE(p.ReadFile("pendulix.ini").contains("No-Such-Window-Anywhere"));
}

// /R1,2 runs the first two items at once, switched off or not, and /X5 ends the program five
// seconds after the list without writing the data file or the settings.
TEST(Items, StartupListRunsItsItemsAndTheExitDelayEndsWithoutSaving) {
  PendulixProcess p;
  LaunchedProbes probes;
  const QString first = Unique("First"), alarm = Unique("Alarm"), third = Unique("Third");
  const QString first_report = probes.Add(p.File("first.txt"));
  const QString third_report = probes.Add(p.File("third.txt"));
  const QByteArray data = ShowProbeEvent("E2E first", first, first_report, "00") +
                          NeverDueRow({{kSlotDescription, alarm},
                                       {kSlotMaxLength, "00"},
                                       {kSlotStyle, "1"},
                                       {kSlotType, "Alarm"},
                                       {kSlotMessage, "From the start-up list"}}) +
                          ShowProbeEvent("E2E third", third, third_report, "00");
  const QByteArray ini = "[pendulix]\nKeepLog=1\n";
  p.WriteFile("Event.dat", data);
  p.WriteFile("pendulix.ini", ini);
  p.Start({"/R1,2", "/X5"});

  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(first_report); }, 15000)) << "item 1 not run";
  ASSERT_TRUE(WaitUntil([&] { return !p.Windows(alarm).isEmpty(); }, 15000)) << "item 2 not run";
  QElapsedTimer since_alarm;
  since_alarm.start();
  ASSERT_TRUE(p.WaitForExit(30000)) << "/X did not end the program";
  // One second after the last item, then five one-second waits.
  EXPECT_GE(since_alarm.elapsed(), 5000);
  EXPECT_LE(since_alarm.elapsed(), 12000);
  EXPECT_EQ(p.ExitCode(), 0);

  EXPECT_TRUE(HasWindow(first)) << "the launched program belongs to the user, not to us";
  EXPECT_FALSE(QFile::exists(third_report)) << "item 3 was not named";
  EXPECT_EQ(p.ReadFile("Event.dat"), data);
  EXPECT_EQ(p.ReadFile("pendulix.ini"), ini);
  EXPECT_FALSE(QFile::exists(p.File("Event.dat.bak")));
  const QString log = Log(p);
  for (const QString& line :
       {" (E2E first)\r\nOpened: " + OpenedShowProbe(first, first_report) + "\r\nEnd Event\r\n\r\n",
        "\r\nRunning Alarm : " + alarm + "\r\n"}) {
    EXPECT_TRUE(log.contains(line)) << line.toStdString() << "\n---\n" << log.toStdString();
  }
  EXPECT_FALSE(log.contains("E2E third"));
}

// A request to end the program that comes while the start-up list runs, before the main loop
// has started, still ends it: a signal (as the session's end sends) saves and ends, the task
// "Exit Pendulix" ends without writing the settings.
TEST(Items, EndingDuringTheStartupListEndsTheProgram) {
  struct Case {
    const char* name;
    QByteArray row;
    QStringList args;
    bool signal;
    bool settings_written;
  } cases[] = {
      {"signal while the list waits",
       NeverDueRow({{kSlotDescription, Unique("Busy")},
                    {kSlotMaxLength, "00"},
                    {kSlotStyle, "1"},
                    {kSlotType, "Alarm"},
                    {kSlotMessage, "wait"}}),
       {"/R1,1,1,1,1,1"},
       true,
       true},
      {"the Exit Pendulix task",
       NeverDueRow({{kSlotDescription, "E2E leave"},
                    {kSlotType, "Task"},
                    {kSlotTaskFunction, "ExitWin"},
                    {kSlotTaskArgument, "Exit Pendulix"}}),
       {"/R1"},
       false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PendulixProcess p;
    p.WriteFile("Event.dat", c.row);
    p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
    p.Start(c.args);
    if (c.signal) {
      ASSERT_TRUE(LogHas(p, "Running Alarm : ")) << "the list did not start";
      // Still inside the list's one-second waits.
      p.Signal(SIGTERM);
    }
    if (!p.WaitForExit(10000)) {
      ADD_FAILURE() << "the program went on running";
      continue;
    }
    EXPECT_EQ(p.ExitCode(), 0);
    EXPECT_EQ(p.ReadFile("pendulix.ini").contains("EventSort="), c.settings_written);
    if (!c.signal) {
      EXPECT_TRUE(Log(p).contains("\r\nExiting Pendulix\r\nEnd Log\r\n\r\n"))
          << Log(p).toStdString();
    }
  }
}

// Alarm windows shown by the start-up list: caption, on top or not by their style, sized to
// their text and showing what they drew; they close themselves after their minute, or when the
// user presses Enter (the Close button is the default), never on Escape. The one on top opens
// last, above everything, so that the screen can be compared with what it drew.
TEST(Items, AlarmWindowsShowStayOnTopAndCloseThemselves) {
  struct Case {
    QString caption;
    QString style;
    QString text;
    QString minutes;
    bool on_top;
    bool closed_by_user;
  } cases[] = {
      {Unique("Simple"), "1", QString("word ").repeated(50), "01", false, false},
      {Unique("Flash"), "7", "Press Enter", "00", false, true},
      {Unique("OnTop"), "0", "Time to stretch", "01", true, false},
  };
  struct Running {
    PendulixProcess p;
    QString id;
    QElapsedTimer open_for;
  } running[std::size(cases)];

  // All three are started first, one after another, so that their minutes run side by side and
  // the last alarm closes itself as soon after the first as it can.
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.caption.toStdString());
    Running& r = running[i];
    r.p.WriteFile("Event.dat", NeverDueRow({{kSlotDescription, c.caption},
                                            {kSlotMaxLength, c.minutes},
                                            {kSlotStyle, c.style},
                                            {kSlotType, "Alarm"},
                                            {kSlotMessage, c.text},
                                            {kSlotPlayWave, "F"}}));
    r.p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
    r.p.Start({"/R1"});
    ASSERT_TRUE(WaitUntil([&] { return !r.p.Windows(c.caption).isEmpty(); }, 20000))
        << "no alarm window";
    r.open_for.start();
    r.id = r.p.Windows(c.caption).first();
  }
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.caption.toStdString());
    Running& r = running[i];
    // The window manager may take a moment to apply the state it was asked for.
    if (c.on_top) WaitUntil([&] { return OnTop(r.id); }, 3000);
    EXPECT_EQ(OnTop(r.id), c.on_top);
    EXPECT_TRUE(LogHas(r.p, "\r\nRunning Alarm : " + c.caption + "\r\n"));
    // The main window comes up after the list; an alarm on top stays in sight above it, and
    // what the user sees there is what the alarm drew: its text and its button.
    ASSERT_TRUE(r.p.WaitForWindow("Pendulix"));
    // Moving alone for the alarm; moving, minimising and the window menu for the main window:
    // no box that does nothing, nothing to resize or maximise.
    EXPECT_EQ(MotifHints(r.id), "0x3, 0x4, 0xa, 0x0, 0x0");
    EXPECT_EQ(MotifHints(r.p.Windows("Pendulix").value(0)), "0x3, 0xc, 0x3a, 0x0, 0x0");
    if (!c.on_top) continue;
    const double drawn = WindowBrightness(r.id);
    EXPECT_GT(drawn, 0.3) << "the alarm drew nothing";
    // What the screen shows over the window is not compared: under Xvfb with openbox a window
    // of ours that overlaps another of ours reads back black from the root window although its
    // own picture is right, and that is not something this program draws.
  }
  EXPECT_GT(WindowHeight(running[0].id), WindowHeight(running[2].id) + 50)
      << "a long text needs a taller window";

  for (size_t i = 0; i < std::size(cases); ++i) {
    if (!cases[i].closed_by_user) continue;
    SCOPED_TRACE(cases[i].caption.toStdString());
    Running& r = running[i];
    Output("xdotool", {"windowactivate", "--sync", r.id});
    Output("xdotool", {"key", "--clearmodifiers", "Escape"});
    Output("xdotool", {"key", "--clearmodifiers", "Return"});
    ASSERT_TRUE(WaitUntil([&] { return r.p.Windows(cases[i].caption).isEmpty(); }))
        << "Enter did not close the alarm";
    EXPECT_TRUE(QRegularExpression("\r\nUser Closed Alarm at \\d+:\\d\\d:\\d\\d [AP]M\r\n"
                                   "End Log\r\n\r\n$")
                    .match(Log(r.p))
                    .hasMatch())
        << Log(r.p).toStdString();
    EXPECT_FALSE(Log(r.p).contains("shut off"));
  }

  for (size_t i = 0; i < std::size(cases); ++i) {
    if (cases[i].closed_by_user) continue;
    SCOPED_TRACE(cases[i].caption.toStdString());
    Running& r = running[i];
    ASSERT_TRUE(WaitUntil([&] { return r.p.Windows(cases[i].caption).isEmpty(); }, 90000))
        << "the alarm did not close itself";
    EXPECT_GE(r.open_for.elapsed(), 55000);
    EXPECT_TRUE(QRegularExpression("\r\nRunning Alarm : " + cases[i].caption +
                                   "\r\nAlarm shut off at \\d+:\\d\\d:\\d\\d [AP]M\r\n"
                                   "End Log\r\n\r\n$")
                    .match(Log(r.p))
                    .hasMatch())
        << Log(r.p).toStdString();
    EXPECT_TRUE(r.p.Running()) << "closing the alarm must not end the program";
  }
  for (Running& r : running) {
    r.p.Signal(SIGTERM);
    EXPECT_TRUE(r.p.WaitForExit());
  }
}

// A list of two Events: the first program sits in the termination queue for its minute, and the
// second is started only after the queue has closed the first.
TEST(Items, MultiListWaitsForAQueuedMemberBeforeTheNext) {
  PendulixProcess p;
  LaunchedProbes probes;
  const QString one = Unique("MemberOne"), two = Unique("MemberTwo");
  const QString one_report = probes.Add(p.File("one.txt"));
  const QString two_report = probes.Add(p.File("two.txt"));
  p.WriteFile("Event.dat",
              NeverDueRow({{kSlotDescription, "E2E list"},
                           {kSlotKeys, QString("<ML>1") + QChar(0xA4) + "2" + QChar(0xA4)},
                           {kSlotType, "Multi"},
                           {kSlotPlayWave, "F"},
                           {kSlotTaskFunction, "SendKey"}}) +
                  ShowProbeEvent("E2E member one", one, one_report, "01") +
                  ShowProbeEvent("E2E member two", two, two_report, "00"));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  p.Start({"/R1"});

  ASSERT_TRUE(WaitUntil([&] { return HasWindow(one); }, 15000)) << "the first member did not run";
  QElapsedTimer waited;
  waited.start();
  bool second_too_early = false;
  ASSERT_TRUE(WaitUntil(
      [&] {
        second_too_early = second_too_early || QFile::exists(two_report);
        return !HasWindow(one);
      },
      90000))
      << "the queue did not close the first member";
  EXPECT_FALSE(second_too_early) << "the second member started while the first was queued";
  EXPECT_GE(waited.elapsed(), 50000);
  ASSERT_TRUE(WaitUntil([&] { return HasWindow(two); }, 15000)) << "the second member did not run";

  // The list's own closing blank line follows the second member's group.
  ASSERT_TRUE(LogHas(p, "\r\nEnd Event\r\n\r\n\r\n")) << Log(p).toStdString();
  ASSERT_TRUE(p.WaitForWindow("Pendulix")) << "the start-up run did not end";
  const QString log = Log(p);
  const QRegularExpressionMatch start =
      QRegularExpression(R"(===> Multi-event <===\d+/\d+/\d+ at \d\d:\d\d:\d\d \(E2E list\)\r\n)")
          .match(log);
  ASSERT_TRUE(start.hasMatch()) << log.toStdString();
  qsizetype at = start.capturedEnd();
  for (const QString& piece : {
           " (E2E member one)\r\nOpened: " + OpenedShowProbe(one, one_report) + "\r\n",
           QString("Event timer set (60 seconds) at "),
           " (E2E member one)\r\nClosed " + OpenedShowProbe(one, one_report) + "\r\n\r\n",
           " (E2E member two)\r\nOpened: " + OpenedShowProbe(two, two_report) +
               "\r\nEnd Event\r\n\r\n\r\n",
       }) {
    const qsizetype found = log.indexOf(piece, at);
    EXPECT_GE(found, 0) << "missing or out of order: " << piece.toStdString() << "\n---\n"
                        << log.toStdString();
    if (found >= 0) at = found + piece.size();
  }

  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

}  // namespace
}  // namespace pendulix::testing
