// The window picker's list over the real window services: helper programs and xterm under a
// live X server with a window manager, beside windows of the test's own that stand for ours.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

#include "desktop/x11/x11_window_services.h"
#include "support/print_qstring.h"
#include "support/wait_until.h"
#include "ui/dialogs/window_list.h"

namespace pendulix {
namespace {

constexpr int kDeadlineMs = 10000;

using testing::WaitUntil;

QString UniqueTitle(const QString& tag) {
  return QStringLiteral("picker %1 %2").arg(tag).arg(QCoreApplication::applicationPid());
}

// Another program with a window of a given title, ended with the test.
class Program {
 public:
  Program(const QString& program, const QStringList& arguments) {
    process_.start(program, arguments);
    process_.waitForStarted(kDeadlineMs);
  }
  ~Program() {
    process_.kill();
    process_.waitForFinished(kDeadlineMs);
  }

 private:
  QProcess process_;
};

std::vector<WindowLine> LinesWithTag(X11WindowServices& services, const QString& tag) {
  std::vector<WindowLine> lines;
  for (const WindowLine& line : BuildWindowList(services)) {
    if (line.title.contains(tag)) lines.push_back(line);
  }
  return lines;
}

TEST(X11WindowPicker, ListsOtherProgramsWindowsInStackingOrderWithTheirProgramFiles) {
  X11WindowServices services;
  ASSERT_TRUE(services.IsConnected()) << "needs an X display";
  const QString probe = QStringLiteral(PENDULIX_HELPERS_DIR "/window_probe_app");
  const QString xterm = QStandardPaths::findExecutable(QStringLiteral("xterm"));
  ASSERT_FALSE(xterm.isEmpty());
  const QString tag = QString::number(QCoreApplication::applicationPid());
  const QString first = UniqueTitle(QStringLiteral("first"));
  const QString second = UniqueTitle(QStringLiteral("second"));
  const QString terminal = UniqueTitle(QStringLiteral("xterm"));

  Program second_program(probe, {second});
  ASSERT_TRUE(WaitUntil([&] { return services.FindWindow(second) != 0; }));
  Program terminal_program(xterm, {QStringLiteral("-T"), terminal});
  ASSERT_TRUE(WaitUntil([&] { return services.FindWindow(terminal) != 0; }));
  // The first program shows a dialog of its own on top: it stands for its window, once.
  Program first_program(probe, {first, QStringLiteral("--dialog")});
  ASSERT_TRUE(WaitUntil([&] {
    return services.FindWindow(first + QStringLiteral(" - Dialog")) != 0 &&
           services.FindWindow(first) != 0;
  }));

  // Our own windows, which never appear: the main window, an editor and the picker, and a tool
  // window that is no program window at all.
  QWidget main_window;
  main_window.setWindowTitle(QStringLiteral("Pendulix " PENDULIX_VERSION " - ") + tag);
  main_window.show();
  QDialog editor(&main_window);
  editor.setWindowTitle(QStringLiteral("Event Properties"));
  editor.show();
  QWidget tool(nullptr, Qt::Tool);
  tool.setWindowTitle(UniqueTitle(QStringLiteral("tool")));
  tool.show();
  ASSERT_TRUE(WaitUntil([&] {
    return services.FindWindow(editor.windowTitle()) != 0 &&
           services.FindWindow(tool.windowTitle()) != 0;
  }));

  const QString probe_file = QFileInfo(probe).canonicalFilePath();
  const QString xterm_file = QFileInfo(xterm).canonicalFilePath();
  const std::vector<WindowLine> expected = {
      {first, probe_file}, {terminal, xterm_file}, {second, probe_file}};
  // The window manager stacks the new windows as they come; wait until it has.
  std::vector<WindowLine> lines;
  EXPECT_TRUE(WaitUntil([&] { return (lines = LinesWithTag(services, tag)) == expected; }));
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].title, expected[i].title) << i;
    EXPECT_EQ(lines[i].program_file, expected[i].program_file) << i;
  }
  for (const WindowLine& line : BuildWindowList(services)) {
    EXPECT_FALSE(line.title.startsWith(QStringLiteral("Pendulix"))) << line.title.toStdString();
    EXPECT_NE(line.title, QStringLiteral("Event Properties"));
    EXPECT_NE(line.title, tool.windowTitle());
  }
}

}  // namespace
}  // namespace pendulix
