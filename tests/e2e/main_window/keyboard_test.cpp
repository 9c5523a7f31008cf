// The main window driven from outside with keystrokes only, as a keyboard user does, and its
// window state at start-up as the window manager sees it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>

#include "support/command_output.h"
#include "support/data_file_row.h"
#include "support/helper_programs.h"
#include "support/pendulix_process.h"
#include "support/window_state.h"

namespace pendulix::testing {
namespace {

const QString kMainTitle = QStringLiteral("Pendulix");

QByteArray Row(const SlotValues& set) { return DataFileRow(kNeverDue, set); }

void Key(const QString& keys) { Output(QStringLiteral("xdotool"), {QStringLiteral("key"), keys}); }

// Answers the question titled `title` with Yes, by its access key.
bool AnswerYes(const QString& title) {
  if (!WaitUntil([&] { return HasWindow(title); })) return false;
  const QString id = SearchWindows({QStringLiteral("--name"), "^" + title + "$"})
                         .split('\n', Qt::SkipEmptyParts)
                         .value(0);
  if (!Activate(id)) return false;
  Key(QStringLiteral("alt+y"));
  return WaitUntil([&] { return !HasWindow(title); });
}

int Rows(const QByteArray& file) { return file.count("\r\n") / 30; }

TEST(MainWindowKeys, AddSaveRemoveRunAndTheManualFromTheKeyboard) {
  PendulixProcess p;
  const QString stamp = p.File(QStringLiteral("ran.stamp"));
  p.WriteFile(QStringLiteral("Event.dat"),
              Row({{kSlotDescription, "First"}, {kSlotType, "Alarm"}}) +
                  Row({{kSlotDescription, "Stamp"},
                       {kSlotType, "Event"},
                       {kSlotProgramFolder, kHelpers},
                       {kSlotProgramFile, "start_stamp_app"},
                       {kSlotParameters, stamp},
                       {kSlotMaxLength, "00"},
                       {kSlotStyle, "1"}}));
  p.WriteFile(QStringLiteral("pendulix.ini"), "[pendulix]\nDataFileName=Event.dat\nDataFilePath=" +
                                                  p.Folder().toUtf8() + "\nCheckFreq=250\n");
  p.Start();
  ASSERT_TRUE(p.WaitForWindow(kMainTitle));
  const QString window = p.Windows(kMainTitle).value(0);
  ASSERT_TRUE(Activate(window));

  // Shift+Insert adds a new event after the selected first line; Ctrl+S saves it.
  Key(QStringLiteral("shift+Insert"));
  Key(QStringLiteral("ctrl+s"));
  ASSERT_TRUE(WaitUntil([&] { return Rows(p.ReadFile("Event.dat")) == 3; }));
  QByteArray saved = p.ReadFile(QStringLiteral("Event.dat"));
  EXPECT_EQ(saved.indexOf("First\r\n"), 0);
  EXPECT_LT(saved.indexOf("New Event\r\n"), saved.indexOf("Stamp\r\n"));

  // Delete, with Yes, removes the new event, which is selected; the one after it takes its line.
  Key(QStringLiteral("Delete"));
  ASSERT_TRUE(AnswerYes(QStringLiteral("Delete List Item")));
  Key(QStringLiteral("ctrl+s"));
  ASSERT_TRUE(WaitUntil([&] { return Rows(p.ReadFile("Event.dat")) == 2; }));
  EXPECT_FALSE(p.ReadFile(QStringLiteral("Event.dat")).contains("New Event"));

  // Ctrl+R, with Yes, runs the selected Event: its program starts.
  Key(QStringLiteral("ctrl+r"));
  ASSERT_TRUE(AnswerYes(QStringLiteral("Run Selected Event")));
  EXPECT_TRUE(WaitUntil([&] { return QFile::exists(stamp); }));

  // F1 opens the manual.
  ASSERT_TRUE(Activate(window));
  Key(QStringLiteral("F1"));
  EXPECT_TRUE(p.WaitForWindow(QStringLiteral("Pendulix Manual")));
  p.Signal(SIGTERM);
  EXPECT_TRUE(p.WaitForExit());
}

struct StartupCase {
  const char* style;
  bool iconic;
};

// The fixed size was applied to a minimized window too, which brought it back a moment later.
TEST(MainWindowStartup, MinimizedStaysMinimizedAndOtherStylesStartNormal) {
  const StartupCase cases[] = {{"Minimized", true}, {"minimized", false}, {"", false}};
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.style);
    PendulixProcess p;
    p.WriteFile(QStringLiteral("Event.dat"), Row({{kSlotDescription, "Only"}}));
    p.WriteFile(QStringLiteral("pendulix.ini"),
                "[pendulix]\nDataFileName=Event.dat\nWindowStyle=" + QByteArray(c.style) + "\n");
    p.Start();
    ASSERT_TRUE(p.WaitForWindow(kMainTitle));
    const QString window = p.Windows(kMainTitle).value(0);
    if (c.iconic) {
      // A loaded machine takes its time to start the program and have the window managed.
      ASSERT_TRUE(WaitUntil([&] { return Iconic(window); }, 30000));
      // It stays so: the size rule must not map it again.
      EXPECT_FALSE(WaitUntil([&] { return !Iconic(window); }, 2000));
    } else {
      EXPECT_TRUE(WaitUntil([&] { return Normal(window); }));
      EXPECT_FALSE(WaitUntil([&] { return Iconic(window); }, 1000));
    }
    p.Signal(SIGTERM);
    EXPECT_TRUE(p.WaitForExit());
  }
}

}  // namespace
}  // namespace pendulix::testing
