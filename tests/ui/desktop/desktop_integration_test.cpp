// The tray icon's texts, the rule that keeps a protected window where it is, and Options >
// Startup > At Login with its autostart entry.
#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include "protect/protection_row.h"
#include "support/command_output.h"
#include "support/core_fixture.h"
#include "support/wait_until.h"
#include "ui/main_window/main_window_names.h"
#include "ui/startup/at_login_item.h"
#include "ui/startup/autostart_entry.h"
#include "ui/tray/bring_to_front.h"
#include "ui/tray/tray_icon.h"

namespace pendulix::testing {
namespace {

TEST(TrayToolTipTest, NamesTheNextItemAndItsMoment) {
  struct {
    std::optional<NextItem> next;
    QString tip;
  } cases[] = {
      {NextItem{"Morning backup", QDateTime(QDate(2026, 12, 23), QTime(7, 30))},
       "Next: Morning backup, Wed 07:30:00"},
      {NextItem{"", QDateTime(QDate(2026, 12, 27), QTime(23, 59, 59))}, "Next: , Sun 23:59:59"},
      {std::nullopt, "Pendulix: nothing due"},
  };
  for (const auto& c : cases) EXPECT_EQ(TrayToolTip(c.next), c.tip);

  // While the list is hidden the tip says when, never what.
  const NextItem secret{"SECRET-TOUCH", QDateTime(QDate(2026, 12, 25), QTime(15, 47, 5))};
  EXPECT_EQ(TrayToolTip(secret, false, true), "Next: Fri 15:47:05");
  EXPECT_EQ(TrayToolTip(std::nullopt, false, true), "Pendulix: nothing due");
  // While scheduling is paused the tooltip says so, whatever comes next.
  EXPECT_EQ(TrayToolTip(cases[0].next, true), "Next: Morning backup, Wed 07:30:00 (paused)");
  EXPECT_EQ(TrayToolTip(std::nullopt, true), "Pendulix: nothing due (paused)");
}

class BringToFrontTest : public CoreFixture {};

// The tray icon and a second start follow one rule: a window that protection keeps iconized
// stays so, and one it keeps off the screen leaves no icon in the tray either.
TEST_F(BringToFrontTest, ProtectionKeepsAHiddenOrIconizedWindowWhereItIs) {
  struct {
    const char* name;
    bool active;
    QString size, icon;  // the "Stay minimized" and "Make Invisible" slots
    bool hidden;         // the window is off the screen for protection
    bool may, tray;
  } cases[] = {
      {"no protection", false, "DisSize", "HidIcon", false, true, true},
      {"nothing restricted", true, "AlwSize", "ShoIcon", false, true, true},
      {"stay minimized", true, "DisSize", "ShoIcon", false, false, true},
      {"make invisible", true, "AlwSize", "HidIcon", false, false, false},
      {"words in any case", true, "alwsize", "SHOICON", false, true, true},
      // Until lifting the protection has put the window back, it stays off the screen.
      {"still off the screen", true, "AlwSize", "ShoIcon", true, false, false},
      {"off the screen, protection off", false, "AlwSize", "ShoIcon", true, false, false},
  };
  for (const auto& c : cases) {
    context_.protection = DefaultProtectionRow();
    context_.protection[kProtectSize] = c.size;
    context_.protection[kProtectIcon] = c.icon;
    context_.protection_active = c.active;
    context_.window_hidden = c.hidden;
    EXPECT_EQ(MayBringToFront(context_), c.may) << c.name;
    EXPECT_EQ(TrayIconWanted(true, context_), c.tray) << c.name;

    QWidget window;
    window.showMinimized();
    EXPECT_EQ(BringToFront(window, context_), c.may) << c.name;
    EXPECT_EQ(window.isMinimized(), !c.may) << c.name;
  }
  context_.window_hidden = false;
  context_.protection_active = false;
  EXPECT_FALSE(TrayIconWanted(false, context_)) << "no window shown or minimized";
}

// A main window with the Startup menu as the real one has it.
class AtLoginTest : public CoreFixture {
 protected:
  AtLoginTest() {
    qputenv("XDG_CONFIG_HOME", config_.path().toUtf8());
    QMenu* options = window_.menuBar()->addMenu("Options");
    startup_ = options->addMenu("Startup");
    startup_->setObjectName(names::kStartupMenu);
    startup_->addAction("Normal");
    startup_->addAction("Minimized");
  }
  ~AtLoginTest() override { qunsetenv("XDG_CONFIG_HOME"); }

  QAction* AtLogin() const { return window_.findChild<QAction*>("mnuAtLogin"); }
  QString EntryPath() const {
    return config_.path() + "/autostart/io.github.pendulix.Pendulix.desktop";
  }

  QTemporaryDir config_;
  QMainWindow window_;
  QMenu* startup_ = nullptr;
};

TEST_F(AtLoginTest, WritesAndRemovesTheEntryAndShowsWhetherItExists) {
  AddAtLoginItem(window_, context_);
  ASSERT_TRUE(AtLogin());
  EXPECT_EQ(startup_->actions().last(), AtLogin()) << "under Normal and Minimized";
  EXPECT_EQ(AtLogin()->text(), "At Login");
  EXPECT_TRUE(AtLogin()->isCheckable());
  EXPECT_FALSE(AtLogin()->isChecked());
  EXPECT_EQ(AutostartEntryPath(), EntryPath());

  AtLogin()->trigger();
  EXPECT_TRUE(AtLogin()->isChecked());
  QFile entry(EntryPath());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(entry.readAll());
  EXPECT_TRUE(text.startsWith("[Desktop Entry]\nType=Application\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\nIcon=io.github.pendulix.Pendulix\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("\nExec=\"")) << text.toStdString();

  AtLogin()->trigger();
  EXPECT_FALSE(AtLogin()->isChecked());
  EXPECT_FALSE(QFile::exists(EntryPath()));

  // Made or removed outside Pendulix: the mark follows when the menu opens.
  ASSERT_EQ(WriteAutostartEntry("/usr/bin/pendulix"), std::nullopt);
  Q_EMIT startup_->aboutToShow();
  EXPECT_TRUE(AtLogin()->isChecked());
  QFile::remove(EntryPath());
  Q_EMIT startup_->aboutToShow();
  EXPECT_FALSE(AtLogin()->isChecked());
}

TEST_F(AtLoginTest, ProgramPathsWithBlanksAndQuotesStayOneArgument) {
  ASSERT_EQ(WriteAutostartEntry(R"(/opt/my apps/pen"dulix$)"), std::nullopt);
  QFile entry(EntryPath());
  ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
  EXPECT_TRUE(QString::fromUtf8(entry.readAll())
                  .contains(QStringLiteral(R"(Exec="/opt/my apps/pen\\"dulix\\$")")));
}

// The entry starts the program at that very path, whatever its characters mean to a shell, to
// the field codes or to the file format; a path no entry can hold is refused, and an entry there
// before is left as it was.
TEST_F(AtLoginTest, EveryProgramPathStartsExactlyThatProgramOrIsRefused) {
  const struct {
    const char* name;
    QString folder;
    QString file;
  } cases[] = {
      {"space", "my apps", "pen dulix"},
      {"quotes", "it's \"here\"", "p'q\"r"},
      {"dollar", "$HOME", "a$1${x}"},
      {"backslash", "back\\slash\\", "x\\ny"},
      {"backtick", "`id`", "run`"},
      {"shell separators", "a;b&c|d", "e>f<g"},
      {"field code", "%u", "%f%%"},
      {"percent", "100%", "50%off"},
      {"tab", "tab\there", "x\ty"},
      {"newline", "x\nExec=/bin/false\nX=", "pendulix"},
      {"carriage return", "cr\r", "pendulix"},
  };
  QTemporaryDir programs;
  const QString marker = programs.path() + "/started";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString folder = programs.path() + "/" + c.folder;
    const QString program = folder + "/" + c.file;
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The path it was started by and the number of its arguments.
    script.write("#!/bin/sh\nprintf '%s|%s' \"$0\" \"$#\" > '" + marker.toUtf8() + "'\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::remove(marker);

    const bool writable = !c.folder.contains('\n') && !c.folder.contains('\r');
    if (!writable) {
      ASSERT_EQ(WriteAutostartEntry("/usr/bin/pendulix"), std::nullopt);
      const QByteArray before = ReadBytes(EntryPath());
      const std::optional<RunError> error = WriteAutostartEntry(program);
      ASSERT_TRUE(error.has_value());
      EXPECT_EQ(error->number, 52);
      EXPECT_FALSE(error->description.contains('\n'));
      EXPECT_EQ(ReadBytes(EntryPath()), before);
      continue;
    }
    ASSERT_EQ(WriteAutostartEntry(program), std::nullopt);
    const CommandResult valid = RunCommand("desktop-file-validate", {EntryPath()});
    EXPECT_EQ(valid.out + valid.errors, "") << ReadBytes(EntryPath()).toStdString();
    const CommandResult launch = RunCommand("gio", {"launch", EntryPath()});
    EXPECT_EQ(launch.errors, "");
    ASSERT_TRUE(WaitUntil([&] { return QFile::exists(marker) && !ReadBytes(marker).isEmpty(); }))
        << ReadBytes(EntryPath()).toStdString();
    EXPECT_EQ(QString::fromUtf8(ReadBytes(marker)), program + "|0");
  }
}

TEST_F(AtLoginTest, AFolderThatCannotBeWrittenIsReported) {
  // A file where the autostart folder should be.
  QFile blocker(config_.path() + "/autostart");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  AddAtLoginItem(window_, context_);
  AtLogin()->trigger();
  EXPECT_FALSE(AtLogin()->isChecked());
  ASSERT_EQ(host_.errors.size(), 1u);
  EXPECT_TRUE(host_.errors[0].contains("At Login")) << host_.errors[0].toStdString();
}

TEST_F(AtLoginTest, NoStartupMenuNoItem) {
  QMainWindow bare;
  AddAtLoginItem(bare, context_);
  EXPECT_EQ(bare.findChild<QAction*>("mnuAtLogin"), nullptr);
}

}  // namespace
}  // namespace pendulix::testing
