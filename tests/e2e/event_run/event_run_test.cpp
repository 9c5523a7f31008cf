// A whole day's job in a minute and a half: the program is started (with faketime) a few
// seconds before an Event falls due; the Event launches a probe that records the keys it gets,
// the termination queue closes it after its maximum run length, and the reload program starts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <csignal>

#include "support/data_file_row.h"
#include "support/helper_programs.h"
#include "support/pendulix_process.h"

namespace pendulix::testing {
namespace {

QByteArray EventRow(const QString& probe_title, const QString& keys_file) {
  return DataFileRow({
      {kSlotDescription, "E2E launch"},
      {kSlotProgramFolder, kHelpers},
      {kSlotProgramFile, "key_probe_app"},
      {kSlotParameters, probe_title + " " + keys_file},
      {kSlotKeys, "hello{ENTER}"},
      {kSlotDayRule, kNeutralDayRule},
      {kSlotHour, "08"},
      {kSlotMinute, "30"},
      {kSlotMaxLength, "01"},  // closed after one minute
      {kSlotEnable, kEnableOn},
      {kSlotReloadFile, "show_probe_app"},  // started after the probe has been closed
      {kSlotReloadFolder, kHelpers},
      {kSlotKeyDelay, "01"},
      {kSlotStyle, "1"},
      {kSlotType, "Event"},
      {kSlotReloadDelay, "01"},
      {kSlotSecond, "00"},
      {kSlotMode, "By Date"},
      {kSlotDateRule, "12-21-2026*-01001"},
      {kSlotConfirm, "F"},
  });
}

TEST(EventRun, ADueEventLaunchesTypesIsClosedAndReloads) {
  PendulixProcess p;
  const QString title = Unique("Probe");
  const QString keys = p.Folder() + "keys.txt";
  p.WriteFile("Event.dat", EventRow(title, keys));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  // The wall clock starts at 08:29:57 on the item's date.
  p.UseFakeClock("@2026-12-21 08:29:57");
  p.Start();
  ASSERT_TRUE(p.WaitForWindow("Pendulix"));

  ASSERT_TRUE(WaitUntil([&] { return HasWindow(title); }, 20000)) << "the probe never appeared";
  ASSERT_TRUE(WaitUntil([&] { return KeyProbeGotReturn(keys); }, 15000))
      << "the keys never arrived";
  const std::optional<QString> typed = KeyProbePresses(keys);
  ASSERT_TRUE(typed);
  EXPECT_EQ(*typed, "H E L L O Return ");

  // Closed by the queue one minute after the start, then the reload program comes up.
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow(title); }, 90000)) << "the probe was not closed";
  ASSERT_TRUE(WaitUntil([&] { return HasWindow("show probe"); }, 20000)) << "no reload";

  const QString log = QString::fromUtf8(p.ReadFile("pendulix.log"));
  EXPECT_TRUE(log.contains("12/21/26 at 08:30:00 (E2E launch)\r\n")) << log.toStdString();
  EXPECT_TRUE(log.contains("Send: hello{ENTER} to " + title)) << log.toStdString();
  EXPECT_TRUE(log.contains("Event timer set (60 seconds) at 08:30:00")) << log.toStdString();
  EXPECT_TRUE(log.contains("Opened : show_probe_app")) << log.toStdString();
  EXPECT_TRUE(log.contains("Opened: " PENDULIX_HELPERS_DIR "/key_probe_app " + title))
      << log.toStdString();
  EXPECT_TRUE(log.contains("Closed " PENDULIX_HELPERS_DIR "/key_probe_app " + title))
      << log.toStdString();

  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
  // Only the reload program this test started, found by its window.
  for (const QString& id :
       SearchWindows({"--name", "^show probe$"}).split('\n', Qt::SkipEmptyParts)) {
    const QString pid = Output("xdotool", {"getwindowpid", id}).trimmed();
    if (!pid.isEmpty()) ::kill(pid.toInt(), SIGTERM);
  }
}

// Many desktop programs are started by a script that starts the real program in the background
// and ends. The program it leaves behind is still the launched one: its window is shown as the
// item says, queued, and closed after the maximum run length.
TEST(EventRun, TheProgramALauncherLeftBehindIsShownAndClosedOnTime) {
  PendulixProcess p;
  const QString title = QString("E2E-Left-behind-%1").arg(QCoreApplication::applicationPid());
  // The window shows after the launcher has ended.
  p.WriteFile("launcher", "#!/bin/sh\nSHOW_PROBE_DELAY_MS=500 '" PENDULIX_HELPERS_DIR
                          "/show_probe_app' '" +
                              title.toUtf8() + "' &\n");
  QFile::setPermissions(p.File("launcher"),
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  p.WriteFile("Event.dat", DataFileRow({
                               {kSlotDescription, "E2E launcher"},
                               {kSlotProgramFolder, p.Folder()},
                               {kSlotProgramFile, "launcher"},
                               {kSlotDayRule, kNeutralDayRule},
                               {kSlotHour, "08"},
                               {kSlotMinute, "30"},
                               {kSlotMaxLength, "01"},
                               {kSlotEnable, kEnableOn},
                               {kSlotStyle, "3"},  // maximized
                               {kSlotType, "Event"},
                               {kSlotSecond, "00"},
                               {kSlotMode, "By Date"},
                               {kSlotDateRule, "12-21-2026*-01001"},
                               {kSlotConfirm, "F"},
                           }));
  p.WriteFile("pendulix.ini", "[pendulix]\nKeepLog=1\n");
  p.UseFakeClock("@2026-12-21 08:29:57");
  p.Start();
  ASSERT_TRUE(p.WaitForWindow("Pendulix"));

  ASSERT_TRUE(WaitUntil([&] { return HasWindow(title); }, 20000)) << "the program never appeared";
  EXPECT_TRUE(WaitUntil(
      [&] {
        return Output("xprop", {"-name", title, "_NET_WM_STATE"})
            .contains("_NET_WM_STATE_MAXIMIZED_VERT");
      },
      10000))
      << "no show command";
  ASSERT_TRUE(WaitUntil([&] { return !HasWindow(title); }, 90000)) << "it was not closed";
  // The queue writes its line once it has judged what is left, a moment after the window went.
  const QString closed = "Closed " + p.File("launcher");
  QString log;
  EXPECT_TRUE(WaitUntil(
      [&] { return (log = QString::fromUtf8(p.ReadFile("pendulix.log"))).contains(closed); },
      10000))
      << log.toStdString();
  EXPECT_TRUE(log.contains("Event timer set (60 seconds) at 08:30:0")) << log.toStdString();
  EXPECT_FALSE(log.contains("Unable to close")) << log.toStdString();

  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

}  // namespace
}  // namespace pendulix::testing
