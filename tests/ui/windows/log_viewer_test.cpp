/*
 * Checks the log viewer and the menu that switches logging, using real log files that the tests
 * write first. Constructing a LogViewer loads the file, or purges it when it is too large; the
 * Clear and Print actions then do their work only if host_ answers yes. The answer must therefore
 * be in place before an action is triggered. ShowLogViewer does not return until its window
 * closes, so a test that opens one schedules the closing beforehand.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>

#include "run/log.h"
#include "ui/main_window/log_file_menu.h"
#include "ui/windows/log_viewer.h"
#include "unit/run/log/log_fixture.h"

namespace pendulix {
namespace {

using testing::ReadBytes;
using testing::WriteBytes;

class LogViewerTest : public testing::LogFixture {
 protected:
  static QPlainTextEdit* TextBox(LogViewer& viewer) {
    return viewer.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
  }
  static void Trigger(QWidget& window, const char* action) {
    QAction* found = window.findChild<QAction*>(QString::fromLatin1(action));
    ASSERT_NE(found, nullptr) << action;
    found->trigger();
  }
};

TEST_F(LogViewerTest, ShowsTheFileReadOnly) {
  WriteBytes(LogPath(), "12/21/26 at 14:03:07 (Backup)\r\nOpened: a, \"b\"\r\n\r\n");
  LogViewer viewer(context_);
  EXPECT_EQ(viewer.objectName(), "frmElog");
  EXPECT_EQ(viewer.windowTitle(), "Event Log");
  viewer.show();
  QPlainTextEdit* text = TextBox(viewer);
  ASSERT_NE(text, nullptr);
  EXPECT_TRUE(text->isVisible());
  // The view puts a line feed before each line of the file and drops the CR LF ends. The file's
  // three lines, the last one empty, therefore give a text that starts with an empty line and ends
  // in a line feed.
  const QString shown = "\n12/21/26 at 14:03:07 (Backup)\nOpened: a, \"b\"\n";
  EXPECT_EQ(text->toPlainText(), shown);

  text->setFocus();
  QTest::keyClicks(text, "xyz");
  QTest::keyClick(text, Qt::Key_Delete);
  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_EQ(text->toPlainText(), shown);
}

TEST_F(LogViewerTest, PurgesAnOversizedLogOnOpening) {
  WriteBytes(LogPath(), QByteArray(40001, 'x'));
  LogViewer viewer(context_);
  EXPECT_EQ(TextBox(viewer)->toPlainText(), "");
  // Purging keeps the content: all 40001 bytes are found in the old log while the view comes up
  // empty.
  EXPECT_EQ(QFileInfo(OldLogPath()).size(), 40001);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].title, kPurgeTitle);
}

TEST_F(LogViewerTest, ClearLogEmptiesFileAndViewOnlyOnYes) {
  for (Answer answer : {Answer::kNo, Answer::kYes}) {
    // Written anew in each round, so both answers start from a log with one line.
    WriteBytes(LogPath(), "line\r\n");
    LogViewer viewer(context_);
    host_.answers = {answer};
    Trigger(viewer, "mnuClear");
    const bool yes = answer == Answer::kYes;
    EXPECT_EQ(TextBox(viewer)->toPlainText(), yes ? "" : "\nline");
    EXPECT_EQ(ReadBytes(LogPath()), yes ? "" : "line\r\n");
  }
}

TEST_F(LogViewerTest, PrintLogGoesToTheChosenPdfOnlyOnYes) {
  WriteBytes(LogPath(), "12/21/26 at 14:03:07 (Backup)\r\nEnd Event\r\n\r\n");
  const QString pdf = InFolder("log.pdf");
  // The order matters: kNo comes first, since after a kYes round the PDF would exist and its
  // absence could not be checked.
  for (Answer answer : {Answer::kNo, Answer::kYes}) {
    LogViewer viewer(context_);
    // Sends the output to a PDF, so the test needs no printer.
    viewer.SetPrintToFile(pdf);
    // The count below is per round, so the question of the round before has to go.
    host_.questions.clear();
    host_.answers = {answer};
    Trigger(viewer, "mnuPrint");
    ASSERT_EQ(host_.questions.size(), 1u);
    EXPECT_EQ(host_.questions[0].text, "Print \"Pendulix.log\" to system default printer?");
    EXPECT_EQ(host_.questions[0].title, "Print Log File");
    EXPECT_EQ(host_.questions[0].icon, Icon::kQuestion);
    if (answer == Answer::kNo) {
      EXPECT_FALSE(QFileInfo::exists(pdf));
    } else {
      QByteArray bytes = ReadBytes(pdf);
      EXPECT_TRUE(bytes.startsWith("%PDF")) << bytes.left(16).toStdString();
      // A size above 500 bytes shows that more than the opening signature was written.
      EXPECT_GT(bytes.size(), 500);
    }
  }
}

TEST_F(LogViewerTest, PrintedPageHasHeadingDateLineAndTheView) {
  WriteBytes(LogPath(), "End Event\r\n");
  context_.application_title = "Pendulix";
  LogViewer viewer(context_);
  QTextDocument document;
  viewer.FillPrintDocument(document);
  EXPECT_EQ(document.toPlainText(),
            "Pendulix Log File\nPrinted 12/21/26 at 2:03:07 PM\n\nEnd Event");
  struct Expect {
    int block;
    qreal points;
    bool bold, underline;
  };
  // Block 2 is skipped: it is the empty line the view starts with and holds no fragment to read a
  // format from. Block 3 is the first line of the log.
  const Expect expects[] = {{0, 12, true, true}, {1, 10, true, false}, {3, 10, false, false}};
  for (const Expect& e : expects) {
    QTextCharFormat format = document.findBlockByNumber(e.block).begin().fragment().charFormat();
    EXPECT_EQ(format.fontPointSize(), e.points) << e.block;
    EXPECT_EQ(format.fontWeight() == QFont::Bold, e.bold) << e.block;
    EXPECT_EQ(format.fontUnderline(), e.underline) << e.block;
  }
}

TEST_F(LogViewerTest, ViewLogWithoutAFileOpensNothing) {
  // Had a viewer opened, this call would wait for it to close; it returns after a single message
  // with just an OK button.
  ShowLogViewer(context_, nullptr);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].text, "LogFile does not Exist.");
  EXPECT_EQ(host_.questions[0].title, context_.application_title);
  EXPECT_EQ(host_.questions[0].buttons, Buttons::kOk);
}

// Each opening reads the file anew into a fresh window, which is gone once it closes.
TEST_F(LogViewerTest, ViewLogOpensAFreshViewerEachTime) {
  WriteBytes(LogPath(), "one\r\n");
  QStringList seen;
  auto close_when_open = [this, &seen] {
    // Queued before ShowLogViewer is called, this runs inside the viewer's own event loop, the one
    // moment when the test can read and close it.
    QTimer::singleShot(0, [this, &seen] {
      auto* viewer = qobject_cast<LogViewer*>(QApplication::activeModalWidget());
      // If some other window or none is modal, nothing is added and the comparison of the seen
      // texts fails.
      if (!viewer) return;
      seen << viewer->findChild<QPlainTextEdit*>("Text1")->toPlainText();
      EXPECT_TRUE(host_.busy_pointer) << "the hourglass went before the viewer closed";
      viewer->reject();
    });
  };
  close_when_open();
  ShowLogViewer(context_, nullptr);
  close_when_open();
  ShowLogViewer(context_, nullptr);
  EXPECT_EQ(seen, QStringList({"\none", "\none"}));
  EXPECT_FALSE(host_.busy_pointer) << "the hourglass stayed after the viewer closed";
  for (QWidget* top : QApplication::topLevelWidgets()) EXPECT_NE(top->objectName(), "frmElog");
}

TEST_F(LogViewerTest, LogFileMenuSwitchesKeepLogAndItsChecks) {
  context_.settings.keep_log = 0;
  QWidget main_window;
  LogFileMenu menu(context_, &main_window);
  EXPECT_EQ(menu.title(), "Log File");
  EXPECT_FALSE(menu.on_action()->isChecked());
  EXPECT_TRUE(menu.off_action()->isChecked());

  // The two items work as one switch: a trigger must change the setting and both check marks
  // together.
  menu.on_action()->trigger();
  // Any value but 0 counts as on.
  EXPECT_NE(context_.settings.keep_log, 0);
  EXPECT_TRUE(menu.on_action()->isChecked());
  EXPECT_FALSE(menu.off_action()->isChecked());

  menu.on_action()->trigger();  // choosing the checked item again keeps it checked
  EXPECT_TRUE(menu.on_action()->isChecked());

  menu.off_action()->trigger();
  EXPECT_EQ(context_.settings.keep_log, 0);
  EXPECT_FALSE(menu.on_action()->isChecked());
  EXPECT_TRUE(menu.off_action()->isChecked());
}

}  // namespace
}  // namespace pendulix
