// The main window read as a screen reader reads it: over AT-SPI on a private session bus.
#include <gtest/gtest.h>

#include <QProcess>
#include <QSet>
#include <csignal>

#include "support/command_output.h"
#include "support/data_file_row.h"
#include "support/pendulix_process.h"
#include "support/session_bus.h"
#include "support/window_state.h"

namespace pendulix::testing {
namespace {

const QString kProbe = QStringLiteral(PENDULIX_SOURCE_DIR "/tests/support/atspi_probe.py");

struct Probe {
  int exit_code = -1;
  QList<QPair<QString, QString>> nodes;  // role, name
  QString errors;
};

Probe RunProbe(const QProcessEnvironment& env, const QStringList& args) {
  QProcess probe;
  probe.setProcessEnvironment(env);
  probe.start(kProbe, args);
  Probe result;
  if (!probe.waitForFinished(60000)) {
    probe.kill();
    probe.waitForFinished();
    return result;
  }
  result.exit_code = probe.exitCode();
  result.errors = QString::fromUtf8(probe.readAllStandardError());
  for (const QString& line : QString::fromUtf8(probe.readAllStandardOutput()).split('\n')) {
    if (line.isEmpty()) continue;
    result.nodes.append({line.section('\t', 0, 0), line.section('\t', 1)});
  }
  return result;
}

QStringList NamesOf(const Probe& probe, const QString& role) {
  QStringList names;
  for (const auto& [r, name] : probe.nodes) {
    if (r == role) names << name;
  }
  return names;
}

// Pendulix on two items, readable over AT-SPI on a private session bus, its main window shown
// and active.
class MainWindowScreenReader : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(bus.Address().isEmpty()) << "no dbus-daemon";
    p.WriteFile(QStringLiteral("Event.dat"),
                DataFileRow(kNeverDue, {{kSlotDescription, "Backup"}, {kSlotType, "Event"}}) +
                    DataFileRow(kNeverDue, {{kSlotDescription, "Tea"}, {kSlotType, "Alarm"}}));
    p.WriteFile(QStringLiteral("pendulix.ini"), "[pendulix]\nDataFileName=Event.dat\n");
    p.Environment().insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.Address());
    p.Environment().insert(QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1"));
    p.Start();
    ASSERT_TRUE(p.WaitForWindow(QStringLiteral("Pendulix")));
    // The focus given to a control shows in a window that is active, as the one a screen reader
    // user works in is; a loaded machine may not have made it so yet.
    ASSERT_TRUE(Activate(p.Windows(QStringLiteral("Pendulix")).value(0)));
  }

  PrivateSessionBus bus;
  PendulixProcess p;
};

TEST_F(MainWindowScreenReader, EveryCommandAndCellIsNamedAndTheHelpFollowsTheFocus) {
  struct FocusCase {
    const char* button;
    const char* help;
  };
  const FocusCase cases[] = {
      {"Run NOW", "Select to run the highlighted event immediately."},
      {"EXIT", "Exit Application."},
      {"Edit Event", "Select to edit the currently highlighted event."},
  };
  Probe probe;
  for (const FocusCase& c : cases) {
    probe = RunProbe(p.Environment(), {QStringLiteral("--focus"), QString::fromUtf8(c.button),
                                       QStringLiteral("--wait-label"), QString::fromUtf8(c.help)});
    EXPECT_EQ(probe.exit_code, 0) << c.button << ": " << probe.errors.toStdString();
  }

  const QStringList buttons = NamesOf(probe, QStringLiteral("push button"));
  for (const char* name :
       {"Open", "Save As", "Copy", "Paste", "Clear", "Help", "Edit Event", "Run NOW", "EXIT"}) {
    EXPECT_TRUE(buttons.contains(QString::fromUtf8(name))) << name;
  }
  EXPECT_FALSE(buttons.contains(QString()));

  const QStringList items = NamesOf(probe, QStringLiteral("menu item"));
  for (const char* name : {"File",
                           "Open",
                           "Save",
                           "Save As",
                           "Exit",
                           "Event",
                           "Properties",
                           "Time",
                           "Run",
                           "Copy",
                           "Paste",
                           "Add",
                           "Remove",
                           "Clear",
                           "Options",
                           "Startup",
                           "Normal",
                           "Minimized",
                           "Log File",
                           "Timer",
                           "Password",
                           "Enter Password",
                           "Password Options",
                           "Secure",
                           "Help",
                           "Overview"}) {
    EXPECT_TRUE(items.contains(QString::fromUtf8(name))) << name;
  }
  EXPECT_FALSE(items.contains(QString()));

  const QStringList cells = NamesOf(probe, QStringLiteral("table cell"));
  EXPECT_EQ(cells.size(), 10);  // two lines of five columns
  EXPECT_FALSE(cells.contains(QString()));
  EXPECT_TRUE(cells.contains(QStringLiteral("Backup")));
  EXPECT_TRUE(cells.contains(QStringLiteral("Alarm")));
  EXPECT_EQ(NamesOf(probe, QStringLiteral("table")), QStringList({"Events"}));
  EXPECT_EQ(NamesOf(probe, QStringLiteral("table column header")),
            QStringList({"#", "Description", "When", "Type", "Enable"}));

  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

// A drop-down is announced by its caption, not by the entry it shows (Qt's own reading names a
// list by its entry on Linux: "By Day", "Never", "00").
TEST_F(MainWindowScreenReader, DropDownsAreAnnouncedByTheirCaptions) {
  // Event > Time opens the time editor, whose fields are drop-downs.
  const QString caption = QStringLiteral("When to run this Event");
  Output(QStringLiteral("xdotool"),
         {QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("120"),
          QStringLiteral("alt+v"), QStringLiteral("t")});
  ASSERT_TRUE(p.WaitForWindow(caption));

  const Probe probe = RunProbe(p.Environment(), {});
  EXPECT_EQ(probe.exit_code, 0) << probe.errors.toStdString();
  const QStringList lists = NamesOf(probe, QStringLiteral("combo box"));
  for (const char* name : {"Schd Mode", "Event Day", "Run Time", "Max Length"}) {
    EXPECT_TRUE(lists.contains(QString::fromUtf8(name)))
        << name << " in " << lists.join(", ").toStdString();
  }
  for (const char* entry : {"By Day", "Never", "00", ""}) {
    EXPECT_FALSE(lists.contains(QString::fromUtf8(entry))) << entry;
  }

  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

}  // namespace
}  // namespace pendulix::testing
