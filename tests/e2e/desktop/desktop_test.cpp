// The running program as the desktop meets it, seen from outside: its icon in a real tray (tint2)
// and the tooltip naming the next item due, the autostart entry of At Login started the way a
// session starts it, and a second start bringing the first one's window to the front.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <csignal>

#include "support/command_output.h"
#include "support/data_file_row.h"
#include "support/pendulix_process.h"
#include "support/protected_file.h"
#include "support/session_bus.h"
#include "support/window_state.h"

namespace pendulix::testing {
namespace {

const QString kMainTitle = QStringLiteral("Pendulix");
const QString kProbe = QStringLiteral(PENDULIX_SOURCE_DIR "/tests/support/atspi_probe.py");
const QString kEntryName = QStringLiteral("/autostart/io.github.pendulix.Pendulix.desktop");

QString Xdotool(const QStringList& args) {
  if (args.value(0) == QStringLiteral("search")) return SearchWindows(args.mid(1));
  return Output(QStringLiteral("xdotool"), args);
}

// The top-level windows of `pid` that are on the screen: its main window, menus, tooltips and
// the tray icon once a tray holds it.
QStringList VisibleWindows(qint64 pid) {
  return Xdotool({"search", "--onlyvisible", "--pid", QString::number(pid)})
      .split('\n', Qt::SkipEmptyParts);
}

// Where a window is on the screen.
QRect Geometry(const QString& window) {
  int x = 0, y = 0, w = 0, h = 0;
  for (const QString& line : Xdotool({"getwindowgeometry", "--shell", window}).split('\n')) {
    const int value = line.section('=', 1).toInt();
    if (line.startsWith("X=")) x = value;
    if (line.startsWith("Y=")) y = value;
    if (line.startsWith("WIDTH=")) w = value;
    if (line.startsWith("HEIGHT=")) h = value;
  }
  return QRect(x, y, w, h);
}

void MovePointer(const QPoint& to) {
  Xdotool({"mousemove", QString::number(to.x()), QString::number(to.y())});
}

QByteArray Row(const SlotValues& values) { return DataFileRow(kNeverDue, values); }

// A tint2 panel with nothing but a system tray, along the bottom of the screen.
class TrayPanel {
 public:
  TrayPanel() {
    QFile config(dir_.path() + "/tint2rc");
    config.open(QIODevice::WriteOnly);
    config.write(
        "panel_items = S\npanel_size = 100% 32\npanel_position = bottom left horizontal\n"
        "systray_padding = 4 4 4\nsystray_icon_size = 24\n");
    config.close();
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral("tint2"), {QStringLiteral("-c"), config.fileName()});
    process_.waitForStarted(10000);
  }
  ~TrayPanel() {
    process_.terminate();
    if (!process_.waitForFinished(5000)) process_.kill();
    process_.waitForFinished(5000);
  }
  // The panel's window on the screen; empty until it is there.
  QRect Area() const {
    const QString panel = Xdotool({"search", "--onlyvisible", "--class", "^tint2$"})
                              .split('\n', Qt::SkipEmptyParts)
                              .value(0);
    return panel.isEmpty() ? QRect() : Geometry(panel);
  }

 private:
  QTemporaryDir dir_;
  QProcess process_;
};

// The window of `pid` that the tray holds: one of its windows inside the panel.
QRect TrayIconArea(qint64 pid, const QRect& panel) {
  if (!panel.isValid()) return {};
  for (const QString& window : VisibleWindows(pid)) {
    const QRect area = Geometry(window);
    if (area.isValid() && panel.contains(area)) return area;
  }
  return {};
}

// The panel starts after Pendulix, as it often does at login; the icon must still reach it. The
// tooltip is read as a screen reader reads it, from the tooltip window the pointer brings up;
// a click on the icon is the user's way back to the window.
TEST(DesktopTray, TheIconReachesALaterTrayNamesTheNextItemDueAndBringsTheWindowBack) {
  PrivateSessionBus bus;
  ASSERT_FALSE(bus.Address().isEmpty()) << "no dbus-daemon";
  PendulixProcess p;
  p.WriteFile("Event.dat", Row({{kSlotDescription, "Morning backup"},
                                {kSlotEnable, kEnableOn},
                                {kSlotType, "Alarm"},
                                {kSlotMode, "By Date"},
                                {kSlotDateRule, "12-23-2026*-01001"},
                                {kSlotHour, "07"},
                                {kSlotMinute, "30"}}) +
                               Row({{kSlotDescription, "Switched off"}, {kSlotType, "Alarm"}}));
  p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\n");
  p.Environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  p.Environment().insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  p.UseFakeClock("@2026-12-21 08:29:57");  // a Monday
  MovePointer({0, 0});
  p.Start();
  ASSERT_TRUE(p.WaitForWindow(kMainTitle));

  TrayPanel panel;
  QRect icon;
  ASSERT_TRUE(
      WaitUntil([&] { return (icon = TrayIconArea(p.Pid(), panel.Area())).isValid(); }, 30000))
      << "no icon in the tray";

  // The probe keeps the real clock (it times its own waits).
  QProcessEnvironment probe_env = p.Environment();
  for (const char* name :
       {"LD_PRELOAD", "FAKETIME", "FAKETIME_DONT_FAKE_MONOTONIC", "FAKETIME_DONT_RESET"}) {
    probe_env.remove(name);
  }
  // A tooltip hides itself after ten seconds; one that was gone before the probe read it is
  // brought up again.
  QString seen;
  bool shown = false;
  for (int attempt = 0; attempt < 3 && !shown; ++attempt) {
    MovePointer({0, 0});
    MovePointer(icon.center());
    QProcess probe;
    probe.setProcessEnvironment(probe_env);
    probe.start(kProbe, {"--wait-tooltip", "Next: Morning backup, Wed 07:30:00"});
    if (!probe.waitForFinished(60000)) probe.kill();
    probe.waitForFinished();
    seen += QString::fromUtf8(probe.readAllStandardOutput() + probe.readAllStandardError());
    shown = probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0;
  }
  EXPECT_TRUE(shown) << seen.toStdString();

  // A click on the icon brings the minimized window back to the front.
  const QString window = p.Windows(kMainTitle).value(0);
  Xdotool({"windowminimize", "--sync", window});
  ASSERT_TRUE(WaitUntil([&] { return Iconic(window); }));
  MovePointer(icon.center());
  Xdotool({"click", "1"});
  EXPECT_TRUE(WaitUntil([&] { return Normal(window) && ActiveWindow() == window; }, 30000));

  MovePointer({0, 0});
  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

// Protection that keeps the window off the screen leaves no trace of it in the tray either; the
// same program without it puts its icon there.
TEST(DesktopTray, NoIconWhileProtectionKeepsTheWindowOffTheScreen) {
  TrayPanel panel;
  ASSERT_TRUE(WaitUntil([&] { return panel.Area().isValid(); })) << "no tint2 panel";
  for (bool invisible : {true, false}) {
    SCOPED_TRACE(invisible ? "make invisible" : "no protection");
    PendulixProcess p;
    p.WriteFile("Event.dat", Row({{kSlotDescription, "Only"}}));
    p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\n");
    if (invisible) p.WriteFile("Pendulix.pdf", ProtectedFile({kProtectIcon}, "Pendulum5"));
    p.Start();
    ASSERT_TRUE(p.WaitForWindow(kMainTitle));
    const QString window = p.Windows(kMainTitle).value(0);
    const auto icon = [&] { return TrayIconArea(p.Pid(), panel.Area()).isValid(); };
    if (invisible) {
      ASSERT_TRUE(WaitUntil([&] { return !VisibleWindows(p.Pid()).contains(window); }))
          << "the window stayed on the screen";
      // An icon comes within a moment of the window's showing: three seconds pass without one.
      EXPECT_FALSE(WaitUntil(icon, 3000)) << "an icon in the tray";
    } else {
      EXPECT_TRUE(WaitUntil(icon, 30000)) << "no icon in the tray";
    }
    p.Signal(SIGTERM);
    EXPECT_TRUE(p.WaitForExit());
  }
}

// Opens Options > Startup from the keyboard and presses `keys` in it (it opens at Normal), each
// menu waited for on the screen.
bool ChooseInStartupMenu(qint64 pid, const QString& window, const QString& keys) {
  Xdotool({"windowactivate", "--sync", window});
  const int base = VisibleWindows(pid).size();
  Xdotool({"key", "--clearmodifiers", "alt+o"});
  if (!WaitUntil([&] { return VisibleWindows(pid).size() == base + 1; })) return false;
  Xdotool({"key", "Right"});
  if (!WaitUntil([&] { return VisibleWindows(pid).size() == base + 2; })) return false;
  Xdotool(QStringList{"key"} + keys.split(' '));
  return WaitUntil([&] { return VisibleWindows(pid).size() == base; });
}

// The process behind the only main window on the display; 0 while there is none.
qint64 MainWindowProcess(QString* window) {
  *window = Xdotool({"search", "--name", "^" + kMainTitle + "$"})
                .split('\n', Qt::SkipEmptyParts)
                .value(0);
  return window->isEmpty() ? 0 : Xdotool({"getwindowpid", *window}).trimmed().toLongLong();
}

bool Ended(qint64 pid) {
  QFile stat(QString("/proc/%1/stat").arg(pid));
  // One that ended and whose parent has not reaped it yet is a zombie.
  return !stat.open(QIODevice::ReadOnly) ||
         QString::fromLatin1(stat.readAll()).section(") ", 1).startsWith('Z');
}

// At Login writes an entry that starts the program, from a folder whose name needs quoting, in
// the window state chosen under Options > Startup; At Login again removes it.
TEST(DesktopAtLogin, TheEntryStartsTheProgramInTheChosenStateAndGoesAgain) {
  PrivateSessionBus bus;  // the launcher announces its launches there
  ASSERT_FALSE(bus.Address().isEmpty()) << "no dbus-daemon";
  QTemporaryDir config, programs;
  const QString folder = programs.path() + "/my \"own\" $apps";
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString program = folder + "/pendulix";
  ASSERT_TRUE(QFile::copy(PENDULIX_BINARY, program));
  const QString entry = config.path() + kEntryName;

  PendulixProcess p;
  p.UseProgram(program);
  p.Environment().insert("XDG_CONFIG_HOME", config.path());
  p.Environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
  p.WriteFile("Event.dat", Row({{kSlotDescription, "Only"}}));
  p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\n");
  MovePointer({0, 0});
  p.Start();
  ASSERT_TRUE(p.WaitForWindow(kMainTitle));
  const QString window = p.Windows(kMainTitle).value(0);
  ASSERT_TRUE(ChooseInStartupMenu(p.Pid(), window, "Down Return"));  // Minimized
  ASSERT_TRUE(ChooseInStartupMenu(p.Pid(), window, "Up Return"));    // At Login, the last
  ASSERT_TRUE(WaitUntil([&] { return QFile::exists(entry); })) << "no autostart entry";
  EXPECT_EQ(QProcess::execute("desktop-file-validate", {entry}), 0);
  p.Signal(SIGTERM);
  ASSERT_TRUE(p.WaitForExit());
  ASSERT_TRUE(p.ReadFile("pendulix.ini").contains("WindowStyle=Minimized"));

  // Started from the entry by a desktop launcher, as the session does at login.
  QProcess launcher;
  launcher.setProcessEnvironment(p.Environment());
  launcher.setProcessChannelMode(QProcess::ForwardedChannels);
  launcher.start("gio", {"launch", entry});
  ASSERT_TRUE(launcher.waitForFinished(30000));
  EXPECT_EQ(launcher.exitCode(), 0);
  QString started_window;
  qint64 started = 0;
  ASSERT_TRUE(WaitUntil([&] { return (started = MainWindowProcess(&started_window)) > 0; }, 30000))
      << "the entry started no Pendulix";
  struct Ender {
    qint64 pid;
    ~Ender() { ::kill(static_cast<pid_t>(pid), SIGKILL); }
  } ender{started};
  EXPECT_EQ(QFileInfo(QString("/proc/%1/exe").arg(started)).symLinkTarget(), program);
  EXPECT_TRUE(WaitUntil([&] { return Iconic(started_window); }));

  ASSERT_TRUE(ChooseInStartupMenu(started, started_window, "Up Return"));
  EXPECT_TRUE(WaitUntil([&] { return !QFile::exists(entry); })) << "the entry is still there";

  ::kill(static_cast<pid_t>(started), SIGTERM);
  EXPECT_TRUE(WaitUntil([&] { return Ended(started); }));
}

struct RaiseCase {
  const char* name;
  bool minimize;      // the user minimized the window
  bool cover;         // another program's window is in front of it
  QList<int> locked;  // restrictions of protection in force
  bool raised;
};

// A second start brings the first one's window to the front and ends at once, unless protection
// keeps the window minimized or off the screen.
TEST(DesktopSecondStart, BringsTheFirstWindowToTheFrontUnlessProtectionKeepsItAway) {
  const RaiseCase cases[] = {
      {"minimized", true, false, {}, true},
      {"covered", false, true, {}, true},
      {"stay minimized", true, false, {kProtectSize}, false},
      {"make invisible", false, true, {kProtectIcon}, false},
  };
  for (const RaiseCase& c : cases) {
    SCOPED_TRACE(c.name);
    PendulixProcess p;
    p.WriteFile("Event.dat", Row({{kSlotDescription, "Only"}}));
    p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\n");
    if (!c.locked.isEmpty()) p.WriteFile("Pendulix.pdf", ProtectedFile(c.locked, "Pendulum5"));
    p.Start();
    ASSERT_TRUE(p.WaitForWindow(kMainTitle));
    const QString window = p.Windows(kMainTitle).value(0);
    const auto on_screen = [&] { return VisibleWindows(p.Pid()).contains(window); };
    if (c.locked.contains(kProtectIcon)) {
      ASSERT_TRUE(WaitUntil([&] { return !on_screen(); })) << "the window stayed on the screen";
    }
    if (c.minimize) {
      Xdotool({"windowminimize", "--sync", window});
      ASSERT_TRUE(WaitUntil([&] { return Iconic(window); }));
    }
    QProcess cover;
    if (c.cover) {
      cover.start(PENDULIX_HELPERS_DIR "/window_probe_app", {"Cover"});
      ASSERT_TRUE(WaitUntil([&] { return HasWindow("Cover"); }));
      const QString id = Xdotool({"search", "--name", "^Cover$"}).trimmed();
      Xdotool({"windowactivate", "--sync", id});
      ASSERT_TRUE(WaitUntil([&] { return ActiveWindow() == id; }));
    }

    PendulixProcess second;
    second.Environment() = p.Environment();
    second.Start();
    EXPECT_TRUE(second.WaitForExit(30000)) << "the second start did not end";
    EXPECT_EQ(second.ExitCode(), 0);

    if (c.raised) {
      EXPECT_TRUE(WaitUntil([&] { return Normal(window) && ActiveWindow() == window; }, 30000));
      // In front of every other window: last in the window manager's stacking list.
      const QString stacking = Output("xprop", {"-root", "_NET_CLIENT_LIST_STACKING"}).trimmed();
      EXPECT_TRUE(stacking.endsWith("0x" + QString::number(window.toULongLong(), 16)))
          << stacking.toStdString();
    } else {
      // The request has been taken by now (the second start waits for that); give the window a
      // moment in which it must not come back: out of its minimized state, active or on the
      // screen. Minimized, it may still be the one openbox names active (it was focused as it
      // was mapped, an instant before the program minimized it, and nothing else took the focus
      // since): the user sees nothing of it then.
      EXPECT_FALSE(WaitUntil(
          [&] { return !Iconic(window) && (ActiveWindow() == window || on_screen()); }, 2000))
          << "active " << (ActiveWindow() == window) << ", on the screen " << on_screen()
          << ", minimized " << Iconic(window);
    }
    if (c.cover) {
      cover.kill();
      cover.waitForFinished();
    }
    p.Signal(SIGTERM);
    EXPECT_TRUE(p.WaitForExit());
  }
}

}  // namespace
}  // namespace pendulix::testing
