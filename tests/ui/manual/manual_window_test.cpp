// The manual: its pages and links, back and forward, find, and F1 from any window.
#include <gtest/gtest.h>

#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include "support/print_qstring.h"
#include "ui/manual/manual_window.h"

namespace pendulix::testing {
namespace {

// Drives a ManualWindow over the pages in the resource folder :/pendulix/manual/ and checks where
// it ends up. The tests with a window navigate by ShowPage(), the buttons or FindNext(), then read
// the outcome from Browser() and Contents(). Page names are relative to that folder and may carry
// a "#section" part, which must be cut off before a file is looked up. Tests of scrolling or
// geometry first show the window and wait until it is exposed, because positions mean nothing
// before the layout is done. The F1 test reaches the manual from the other side, as a child of the
// dialog that asked for it.
TEST(ManualTest, EveryPageLoadsAndEveryLinkLeadsToAPage) {
  ManualWindow manual;
  QListWidget* contents = manual.Contents();
  ASSERT_GE(contents->count(), 9);
  for (int i = 0; i < contents->count(); ++i) {
    const QString file = contents->item(i)->data(Qt::UserRole).toString();
    SCOPED_TRACE(file.toStdString());
    QFile page(QStringLiteral(":/pendulix/manual/") + file);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    // The pattern needs no closing quote, so href="editors.html#task" yields "editors.html" and
    // the section is left out of the check. Links that begin with "#" or with a scheme do not
    // match and are passed over.
    static const QRegularExpression kLink(QStringLiteral("href=\"([a-z_]+\\.html)"));
    for (auto m = kLink.globalMatch(html); m.hasNext();) {
      const QString target = m.next().captured(1);
      EXPECT_TRUE(QFile::exists(QStringLiteral(":/pendulix/manual/") + target))
          << target.toStdString();
    }
    manual.ShowPage(file);
    EXPECT_FALSE(manual.Browser()->toPlainText().trimmed().isEmpty());
    EXPECT_EQ(contents->currentRow(), i);  // the contents follow the page shown
  }
}

TEST(ManualTest, WindowsOpenTheirOwnPage) {
  // A window name without a page of its own, here frmSomethingNew, has to fall back to the index
  // rather than give nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"frmEvent", "main_window.html"},   {"frmTime", "schedule.html"},
      {"frmEdit", "editors.html#event"},  {"frmTimer", "main_window.html#timer"},
      {"frmGetPwd", "protection.html"},   {"frmSomethingNew", "index.html"},
      {"frmAlarm", "editors.html#alarm"}, {"frmOther", "editors.html#task"},
      {"frmMacro", "editors.html#list"},  {"frmNextRuns", "next_runs.html"},
  };
  for (const auto& [window, page] : cases) {
    EXPECT_EQ(ManualPageFor(QString::fromUtf8(window)), QString::fromUtf8(page)) << window;
    // section('#', 0, 0) keeps what stands before the first "#": "editors.html#event" becomes
    // "editors.html", and a name without one stays whole.
    QFile file(QStringLiteral(":/pendulix/manual/") + QString::fromUtf8(page).section('#', 0, 0));
    EXPECT_TRUE(file.exists()) << page;
  }
}

TEST(ManualTest, BackForwardAndFindThatStartsAgainAtTheTop) {
  ManualWindow manual;
  auto* back = manual.findChild<QToolButton*>("cmdBack");
  auto* forward = manual.findChild<QToolButton*>("cmdForward");
  // A new window already stands on index.html with no history, so the first ShowPage() gives Back
  // exactly that page to return to.
  EXPECT_FALSE(back->isEnabled());
  manual.ShowPage(QStringLiteral("keys.html"));
  EXPECT_TRUE(back->isEnabled());
  back->click();
  EXPECT_EQ(manual.Browser()->source().fileName(), "index.html");
  EXPECT_TRUE(forward->isEnabled());
  forward->click();
  EXPECT_EQ(manual.Browser()->source().fileName(), "keys.html");

  auto* find = manual.findChild<QLineEdit*>("txtFind");
  find->setText(QStringLiteral("enter"));
  ASSERT_TRUE(manual.FindNext());
  const int first = manual.Browser()->textCursor().position();
  // Each FindNext() moves the cursor to the next match, and the loop ends when the first position
  // comes round again. Matches ending at 10, 50 and 90 would give 10, 50, 90, 10; a single match
  // would give 10, 10 and fail the size check. Twenty steps are the limit, so a page with more
  // than twenty matches would never get back to the first here.
  QList<int> found{first};
  for (int i = 0; i < 20; ++i) {
    ASSERT_TRUE(manual.FindNext());
    found << manual.Browser()->textCursor().position();
    if (found.last() == first) break;
  }
  EXPECT_GT(found.size(), 2);      // several places, in order
  EXPECT_EQ(found.last(), first);  // past the last: the first again
  EXPECT_LT(found[0], found[1]);
  // Starting again at the top must still come to an end when the words are nowhere on the page.
  find->setText(QStringLiteral("no such words anywhere"));
  EXPECT_FALSE(manual.FindNext());
  EXPECT_EQ(find->accessibleName(), "Find");
}

// The section of an editor's page is at the top of the view, even the last one of a short page.
TEST(ManualTest, AnAnchoredPageOpensWithItsSectionAtTheTop) {
  // A null heading means that the exact top line is not compared, only that the view has scrolled
  // down at all.
  const std::pair<const char*, const char*> cases[] = {
      {"editors.html#alarm", "Alarm Properties"},
      {"editors.html#task", "Task Properties"},
      {"editors.html#picker", "Picking a window"},
      {"main_window.html#queue", nullptr},
  };
  ManualWindow manual;
  manual.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&manual));
  for (const auto& [page, heading] : cases) {
    SCOPED_TRACE(page);
    manual.ShowPage(QString::fromUtf8(page));
    // Runs the pending events, so that scrolling or layout queued by the page change is done
    // before the view is measured.
    QTest::qWait(0);
    const QTextBrowser* browser = manual.Browser();
    // cursorForPosition() takes viewport coordinates, so a point just inside the top left corner
    // finds the block shown at the top.
    const QString top = browser->cursorForPosition(QPoint(4, 4)).block().text();
    if (heading) {
      EXPECT_EQ(top, QString::fromUtf8(heading));
    } else {
      EXPECT_GT(browser->verticalScrollBar()->value(), 0);
    }
  }
  // Scrolled away and asked again for the same place: back at the section.
  manual.ShowPage(QStringLiteral("editors.html#task"));
  QTest::qWait(0);
  // Moves only the scroll bar. The browser's source stays the same, so the next ShowPage() asks
  // for an address that is already open and must scroll all the same.
  manual.Browser()->verticalScrollBar()->setValue(0);
  manual.ShowPage(QStringLiteral("editors.html#task"));
  EXPECT_EQ(manual.Browser()->cursorForPosition(QPoint(4, 4)).block().text(), "Task Properties");
}

TEST(ManualTest, TheWindowFitsTheScreensFreeArea) {
  ManualWindow manual;
  const QRect area = manual.screen()->availableGeometry();
  // Asks for 300 pixels too many each way, so the window must shrink itself. The frame is
  // compared, not just the contents, because the title bar and borders need room too.
  manual.resize(area.size() + QSize(300, 300));
  manual.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&manual));
  EXPECT_TRUE(area.contains(manual.frameGeometry())) << manual.frameGeometry().height();
}

// What the manual and the README say of the data file and of a second start is true here.
TEST(ManualTest, TheManualAndReadmeSpeakOfLinux) {
  QStringList files;
  for (const QString& page : QDir(QStringLiteral(":/pendulix/manual")).entryList({"*.html"})) {
    files << QStringLiteral(":/pendulix/manual/") + page;
  }
  files << QStringLiteral(PENDULIX_SOURCE_DIR "/README.md");
  // Nine pages and the README at least. With an empty list the loop below would pass without
  // having read anything.
  ASSERT_GE(files.size(), 10);
  static const QRegularExpression kOtherPlatform(QStringLiteral(
      "Windows(?!-1252)|\\bDOS\\b|\\bBIOS\\b|Control Panel|second start ends at once"));
  for (const QString& name : files) {
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    // simplified() turns line breaks and runs of blanks into single spaces, so a phrase wrapped
    // over two lines, such as "Control" and "Panel", is still found.
    const QString text = QString::fromUtf8(file.readAll()).simplified();
    const QRegularExpressionMatch found = kOtherPlatform.match(text);
    EXPECT_FALSE(found.hasMatch())
        << name.toStdString() << ": " << text.mid(found.capturedStart() - 40, 100).toStdString();
  }
}

TEST(ManualTest, F1OpensThePageOfTheWindowItCameFromEvenInAModalDialog) {
  InstallManualKey();
  QDialog dialog;
  dialog.setObjectName(QStringLiteral("frmTime"));
  auto* box = new QLineEdit(&dialog);
  dialog.setModal(true);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  box->setFocus();
  // The key goes to the line edit, not to the dialog, so the handler has to find the window around
  // the control and use its object name, frmTime.
  QTest::keyClick(box, Qt::Key_F1);
  auto* manual = dialog.findChild<ManualWindow*>();
  ASSERT_TRUE(manual);  // its own window, so the modal dialog does not block it
  EXPECT_TRUE(manual->isVisible());
  EXPECT_TRUE(manual->isWindow());
  EXPECT_EQ(manual->Browser()->source().fileName(), "schedule.html");
  manual->close();
}

}  // namespace
}  // namespace pendulix::testing
