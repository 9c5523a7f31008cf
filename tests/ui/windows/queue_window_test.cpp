/*
 * Checks the window and the menu for programs that wait to be ended. Queue adds entries to the
 * context's termination queue, Rebuild turns the pending ones into list lines, and the buttons act
 * on the entry behind the selected line once host_ has answered yes. End Now merely moves an
 * entry's end time; ServiceTerminationQueue does the ending, so a test moves the clock, services
 * the queue and rebuilds before it looks again.
 */
#include "ui/windows/queue_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>

#include "run/termination_queue.h"
#include "support/core_fixture.h"

namespace pendulix::testing {
namespace {

class QueueWindowTest : public CoreFixture {
 protected:
  // Ten blank rows, so the row numbers the tests queue, up to 5, exist in the table.
  QueueWindowTest() { context_.table.rows.assign(10, Row{}); }
  void Queue(int row, int seconds, const QString& name, const QString& label) {
    // A window with the program's name is added first, and what AddWindow returns ties the queue
    // entry to it.
    QueueProgram(context_, row, seconds, 0, windows_.AddWindow(name, 1), name, label);
  }
  QStringList Lines(QueueWindow& window) {
    auto* list = window.findChild<QListWidget*>(QStringLiteral("List1"));
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
  }
  QPushButton* Button(QueueWindow& window, const char* name) {
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
  }
  void Select(QueueWindow& window, int line) {
    window.findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(line);
  }
};

TEST_F(QueueWindowTest, EmptyQueueShowsOneLineAndDisablesTheCommands) {
  QueueWindow window(context_);
  EXPECT_EQ(window.objectName(), QStringLiteral("frmQued"));
  EXPECT_EQ(window.windowTitle(), QStringLiteral("Event Termination Que"));
  EXPECT_EQ(Lines(window), QStringList{QStringLiteral("No Events in the Que")});
  EXPECT_FALSE(Button(window, "cmdClear")->isEnabled());
  EXPECT_FALSE(Button(window, "cmdEndNow")->isEnabled());
  EXPECT_TRUE(Button(window, "cmdClose")->isEnabled());
}

TEST_F(QueueWindowTest, LinesTakeTheLongestFormThatFits) {
  Queue(3, 90, QStringLiteral("/usr/bin/editor"), QStringLiteral(" (Edit)"));
  Queue(5, 0, QStringLiteral("/usr/bin/old"), QStringLiteral(" (Old)"));  // expired: not listed
  QueueWindow window(context_);
  window.resize(2000, 400);
  window.show();
  // The line's form is chosen for the list's width, so the lines are rebuilt after each resize.
  window.Rebuild();
  EXPECT_EQ(Lines(window),
            QStringList{QStringLiteral("Event #3 /usr/bin/editor  (Edit) ends in: 90 seconds")});
  // Maps list lines to queue entries: the single line stands for entry 0, and the expired one gets
  // none.
  EXPECT_EQ(window.line_entries(), std::vector<int>{0});

  // Without dropping the minimum size, Qt would not let the window shrink to 60 pixels.
  window.setMinimumSize(0, 0);
  window.resize(60, 400);
  window.Rebuild();
  EXPECT_EQ(Lines(window), QStringList{QStringLiteral("Event #3 ends in: 90 seconds")});
}

TEST_F(QueueWindowTest, SelectionSurvivesTheRefresh) {
  Queue(1, 60, QStringLiteral("a"), QStringLiteral(" (A)"));
  Queue(2, 60, QStringLiteral("b"), QStringLiteral(" (B)"));
  QueueWindow window(context_);
  Select(window, 1);
  clock_.Advance(5'000);
  window.Rebuild();
  EXPECT_EQ(window.findChild<QListWidget*>(QStringLiteral("List1"))->currentRow(), 1);
  // Five of the 60 seconds have passed, so the line was really written anew while the selection
  // stayed.
  EXPECT_TRUE(Lines(window).at(1).endsWith(QStringLiteral("ends in: 55 seconds")));
  EXPECT_TRUE(Button(window, "cmdEndNow")->isEnabled());
}

TEST_F(QueueWindowTest, ClearAndEndNowActOnTheSelectedEntry) {
  Queue(1, 60, QStringLiteral("a"), QStringLiteral(" (A)"));
  Queue(2, 60, QStringLiteral("b"), QStringLiteral(" (B)"));
  QueueWindow window(context_);

  Button(window, "cmdClear")->click();  // nothing selected: nothing asked
  EXPECT_TRUE(host_.questions.empty());

  Select(window, 1);
  host_.answers = {Answer::kYes};
  Button(window, "cmdClear")->click();
  EXPECT_FALSE(context_.termination_queue.entry(1).in_use);
  EXPECT_TRUE(context_.termination_queue.entry(0).in_use);
  EXPECT_EQ(Lines(window).size(), 1);

  Select(window, 0);
  host_.answers = {Answer::kYes};
  Button(window, "cmdEndNow")->click();
  // The label brings its own leading space, hence the two spaces before "(A)".
  EXPECT_EQ(host_.questions.back().text, QStringLiteral("Are you sure you want to end  (A) Now?"));
  // The entry is not removed yet: its end is set to the present, and the next service of the queue
  // finds it due.
  EXPECT_EQ(context_.termination_queue.entry(0).end_ms, clock_.MonotonicMs());
  clock_.Advance(250);
  ServiceTerminationQueue(context_);
  window.Rebuild();
  EXPECT_EQ(Lines(window), QStringList{QStringLiteral("No Events in the Que")});
}

TEST_F(QueueWindowTest, MenuOffersClearOnlyWithEntriesInUse) {
  QMenu* menu = MakeQueueMenu(context_, nullptr);
  auto* clear = menu->findChild<QAction*>(QStringLiteral("mnuClearQue"));
  ASSERT_NE(clear, nullptr);
  EXPECT_EQ(clear->text(), QStringLiteral("Clear Event Que"));
  EXPECT_FALSE(clear->isEnabled());
  Queue(1, 60, QStringLiteral("a"), QStringLiteral(" (A)"));
  // Emitted by hand, as no menu is opened. The entry was queued after the menu was made, and this
  // signal is what updates the item; triggering it while disabled would do nothing.
  Q_EMIT menu->aboutToShow();
  EXPECT_TRUE(clear->isEnabled());
  host_.answers = {Answer::kYes};
  clear->trigger();
  EXPECT_EQ(context_.termination_queue.InUseCount(), 0);
  // The menu was made without a parent, so the test has to delete it.
  delete menu;
}

}  // namespace
}  // namespace pendulix::testing
