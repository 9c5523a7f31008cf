// Protection seen by a screen reader: over AT-SPI, on a private session bus, nothing a
// restriction takes away can be run (also not the items of a greyed submenu), a hidden list
// shows no cell, and a window made invisible shows nothing and runs nothing.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QThread>
#include <csignal>

#include "protect/password_file.h"
#include "protect/protection_row.h"
#include "support/data_file_row.h"
#include "support/pendulix_process.h"
#include "support/protected_file.h"
#include "support/session_bus.h"

namespace pendulix::testing {
namespace {

const QString kProbe = QStringLiteral(PENDULIX_SOURCE_DIR "/tests/support/atspi_probe.py");
const QString kSecret = QStringLiteral("SECRET-TOUCH");

QStringList VisibleWindows(const PendulixProcess& p) {
  return SearchWindows({"--onlyvisible", "--pid", QString::number(p.Pid()), "--name", "."})
      .split('\n', Qt::SkipEmptyParts);
}

struct Node {
  QString role;
  QString name;
  bool showing = false;
};

// Runs the probe with --states; the objects it read after its actions.
QList<Node> Probe(const QProcessEnvironment& env, const QStringList& args, int* exit_code) {
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(kProbe, args + QStringList{QStringLiteral("--states")});
  QList<Node> nodes;
  if (!probe.waitForFinished(60000)) {
    probe.kill();
    probe.waitForFinished();
    return nodes;
  }
  *exit_code = probe.exitCode();
  for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
    const QStringList fields = line.split('\t');
    if (fields.size() == 3) nodes.append({fields[0], fields[1], fields[2] == "showing"});
  }
  return nodes;
}

TEST(ProtectionOverScreenReader, NoRouteRunsWhatARestrictionTakesAwayOrShowsWhatIsHidden) {
  struct Case {
    const char* name;
    QList<int> restricted;
    // Objects to activate (role, name), and what must hold after.
    QList<QPair<QString, QString>> activate;
    std::function<void(PendulixProcess&, const QList<Node>&)> expect;
  };
  const auto no_window = [](const char* title) {
    return [title](PendulixProcess& p, const QList<Node>&) {
      EXPECT_TRUE(p.Windows(QString::fromUtf8(title)).isEmpty()) << title << " opened";
    };
  };
  const Case cases[] = {
      {"edit: the Startup submenu's items",
       {kProtectEdit},
       {{"menu item", "At Login"},
        {"menu item", "Minimized"},
        {"menu item", "Add"},
        {"menu item", "Remove"},
        {"push button", "Edit Event"}},
       [](PendulixProcess& p, const QList<Node>&) {
         const QDir autostart(p.Environment().value("XDG_CONFIG_HOME") + "/autostart");
         EXPECT_TRUE(!autostart.exists() || autostart.isEmpty())
             << "At Login wrote the autostart entry";
         p.Signal(SIGTERM);
         ASSERT_TRUE(p.WaitForExit(30000));
         const QByteArray ini = p.ReadFile("pendulix.ini");
         EXPECT_FALSE(ini.contains("WindowStyle=Minimized")) << ini.constData();
         EXPECT_EQ(p.ReadFile("Event.dat").count("\r\n"), 30) << "a row was added or removed";
       }},
      {"run and exit",
       {kProtectRun, kProtectExit},
       {{"push button", "Run NOW"},
        {"menu item", "Run"},
        {"push button", "EXIT"},
        {"menu item", "Exit"}},
       [](PendulixProcess& p, const QList<Node>&) {
         EXPECT_TRUE(p.Running()) << "Exit ran";
         EXPECT_TRUE(p.Windows("Run Selected Event").isEmpty()) << "Run Now asked to run";
         EXPECT_TRUE(p.Windows("Exiting Pendulix").isEmpty()) << "Exit asked to exit";
       }},
      {"hidden list",
       {kProtectList},
       {{"menu item", "Next Runs"}},
       [&no_window](PendulixProcess& p, const QList<Node>& nodes) {
         no_window("Next Runs")(p, nodes);
         for (const Node& n : nodes) {
           EXPECT_FALSE(n.name.contains(kSecret)) << n.role.toStdString() << " shows the item";
           if (n.role == "table cell") EXPECT_TRUE(n.name.isEmpty()) << n.name.toStdString();
           EXPECT_NE(n.name, "Edit Alarm") << "the button names the item's type";
         }
       }},
      {"invisible",
       {kProtectIcon},
       {{"menu item", "Time"}, {"menu item", "Timer"}, {"menu item", "Enter Password"}},
       [](PendulixProcess& p, const QList<Node>& nodes) {
         EXPECT_TRUE(VisibleWindows(p).isEmpty()) << "a window of the hidden program shows";
         for (const Node& n : nodes) {
           if (n.role == "application") continue;  // the program itself, not a window of it
           // Qt's table corner states no visibility of its own and holds nothing.
           if (n.role == "panel" && n.name.isEmpty()) continue;
           EXPECT_FALSE(n.showing) << n.role.toStdString() << " '" << n.name.toStdString()
                                   << "' shows on a hidden window";
         }
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrivateSessionBus bus;
    ASSERT_FALSE(bus.Address().isEmpty()) << "no dbus-daemon";
    PendulixProcess p;
    p.WriteFile("Event.dat",
                DataFileRow(kNeverDue, {{kSlotDescription, kSecret}, {kSlotType, "Alarm"}}));
    p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\n");
    p.WriteFile(kPasswordFileName, ProtectedFile(c.restricted, QStringLiteral("Pendulum5")));
    p.Environment().insert("DBUS_SESSION_BUS_ADDRESS", bus.Address());
    p.Environment().insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    p.Environment().insert("XDG_CONFIG_HOME", p.Folder() + "config");
    p.Start();
    ASSERT_TRUE(p.WaitForWindow("Pendulix")) << "no window";

    QStringList args;
    for (const auto& [role, name] : c.activate) args << "--do" << role << name;
    int exit_code = -1;
    const QList<Node> nodes = Probe(p.Environment(), args, &exit_code);
    ASSERT_FALSE(nodes.isEmpty()) << "the probe read nothing";
    // Objects the probe could not find at all are fine for a hidden window; elsewhere each is
    // there to be tried.
    if (c.restricted != QList<int>{kProtectIcon}) EXPECT_EQ(exit_code, 0);
    QThread::msleep(1000);  // a command that did run has had its time to show
    c.expect(p, nodes);
    if (p.Running()) p.Signal(SIGTERM);
    p.WaitForExit(30000);
  }
}

}  // namespace
}  // namespace pendulix::testing
