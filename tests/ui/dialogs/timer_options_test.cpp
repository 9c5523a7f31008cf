// The timer options: the frequency check and its message, the yield list, OK and Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "support/core_fixture.h"
#include "support/modal.h"
#include "ui/dialogs/timer_options.h"

namespace pendulix::testing {
namespace {

class TimerOptionsTest : public CoreFixture {
 protected:
  // Runs anew for each test, so a dialog starts from 250 ms and yield mode 1 unless the test
  // changes them.
  TimerOptionsTest() {
    context_.settings.check_freq = 250;
    context_.settings.yield_to_others = 1;
  }
  // Types `text` into the frequency box, leaves it and lets the check run.
  static void TypeAndLeave(TimerOptionsDialog& dialog, const QString& text) {
    QLineEdit* box = dialog.FrequencyBox();
    box->setFocus(Qt::TabFocusReason);
    // Selecting the old text first lets the typed keys replace it instead of adding to "250".
    box->selectAll();
    QTest::keyClicks(box, text);
    dialog.YieldList()->setFocus(Qt::TabFocusReason);
    // The check runs from the event loop after the focus has left, so the loop needs a short turn
    // before a test looks at the outcome.
    QTest::qWait(5);
  }
  static void Press(TimerOptionsDialog& dialog, const char* name) {
    QTest::mouseClick(dialog.findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
  }
  std::unique_ptr<TimerOptionsDialog> Open() {
    auto dialog = std::make_unique<TimerOptionsDialog>(
        context_, nullptr, [this] { restarts << context_.settings.check_freq; });
    dialog->show();
    dialog->activateWindow();
    // The focus changes the tests rely on happen only in an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    return dialog;
  }
  QList<int> restarts;  // CheckFreq as the restarted timer saw it
};

TEST_F(TimerOptionsTest, OpensWithTheSettings) {
  auto dialog = Open();
  EXPECT_EQ(dialog->objectName(), "frmTimer");
  EXPECT_EQ(dialog->FrequencyBox()->text(), "250");
  QComboBox* list = dialog->YieldList();
  EXPECT_EQ(list->currentIndex(), 1);
  ASSERT_EQ(list->count(), 3);
  EXPECT_EQ(list->itemText(0), "Nobody...  Me First!");
  EXPECT_EQ(list->itemText(1), "All running programs");
  EXPECT_EQ(list->itemText(2), "Programs we launch");
  EXPECT_EQ(dialog->FrequencyBox()->accessibleName(), "Check for events every");
  EXPECT_EQ(list->accessibleName(), "Yield time to");
}

// One text typed into the box, whether leaving the box refuses it, and the setting expected once
// OK has closed the dialog.
struct FrequencyCase {
  const char* typed;
  bool refused;
  int stored_after_ok;
};

TEST_F(TimerOptionsTest, FrequenciesOutside100To1000AreRefusedWhenTheBoxIsLeft) {
  // Both limits are allowed, so 100 and 1000 pass while 1001 does not. "300ms" is read as 300, and
  // "abc", which has no number to read, is refused like a value out of range.
  const FrequencyCase cases[] = {
      {"50", true, 250},     {"1001", true, 250}, {"abc", true, 250},
      {"300ms", false, 300}, {"100", false, 100}, {"1000", false, 1000},
  };
  for (const FrequencyCase& c : cases) {
    SCOPED_TRACE(c.typed);
    host_.questions.clear();
    restarts.clear();
    auto dialog = Open();
    TypeAndLeave(*dialog, QString::fromUtf8(c.typed));
    if (c.refused) {
      ASSERT_EQ(host_.questions.size(), 1u);
      const Question& q = host_.questions[0];
      EXPECT_EQ(q.text, "Checking frequency must be between 100 and 1000 milliseconds.");
      EXPECT_EQ(q.title, "Sorry, I can't do that");
      EXPECT_EQ(q.icon, Icon::kExclamation);
      EXPECT_EQ(q.buttons, Buttons::kOk);
      // After a refusal the box shows the last good value and has the focus again. That is why OK
      // below can still close the dialog, storing 250.
      EXPECT_EQ(dialog->FrequencyBox()->text(), "250");
      EXPECT_TRUE(dialog->FrequencyBox()->hasFocus());
    } else {
      EXPECT_TRUE(host_.questions.empty());
    }
    Press(*dialog, "cmdOK");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(context_.settings.check_freq, c.stored_after_ok);
    // The timer is restarted on the stored value, so the next tick falls on the new grid.
    EXPECT_EQ(restarts, QList<int>({c.stored_after_ok}));
    // OK may have stored 300, 100 or 1000, and the next dialog would open with that instead of the
    // 250 the refused cases expect.
    context_.settings.check_freq = 250;
  }
}

TEST_F(TimerOptionsTest, OkRightAfterTypingStillRefusesABadFrequency) {
  auto dialog = Open();
  // Sets the text without key presses or a wait, so OK has to do the checking itself. The dialog
  // stays open, nothing is stored and the message comes once, not twice.
  dialog->FrequencyBox()->setText(QStringLiteral("20"));
  Press(*dialog, "cmdOK");  // before the box's own check has had its turn
  EXPECT_TRUE(dialog->isVisible());
  EXPECT_EQ(context_.settings.check_freq, 250);
  EXPECT_TRUE(restarts.isEmpty());
  EXPECT_EQ(host_.questions.size(), 1u);
}

TEST_F(TimerOptionsTest, ChosenYieldModeIsStoredByOkOnly) {
  {
    auto dialog = Open();
    QComboBox* list = dialog->YieldList();
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);  // "Programs we launch"
    Press(*dialog, "cmdOK");
    EXPECT_EQ(context_.settings.yield_to_others, 2);
  }
  // The first OK has already restarted the timer, and that entry would spoil the final check that
  // Escape causes no restart.
  restarts.clear();
  auto dialog = Open();
  EXPECT_EQ(dialog->YieldList()->currentIndex(), 2);
  QTest::keyClick(dialog->YieldList(), Qt::Key_Up);
  // 500 is a valid frequency, so it is Escape and not the range check that keeps it out of the
  // settings.
  TypeAndLeave(*dialog, QStringLiteral("500"));
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_FALSE(dialog->isVisible());
  EXPECT_EQ(context_.settings.yield_to_others, 2);
  EXPECT_EQ(context_.settings.check_freq, 250);
  EXPECT_TRUE(restarts.isEmpty());
}

// The hours of the catch-up and the notification switch: shown from the settings, stored by OK,
// left alone by Escape; the box takes no more than a week.
TEST_F(TimerOptionsTest, RunMissedAndNotifyAreStoredByOkOnly) {
  context_.settings.run_missed = 3;
  {
    auto dialog = Open();
    QSpinBox* hours = dialog->RunMissedBox();
    QCheckBox* notify = dialog->NotifyBox();
    EXPECT_EQ(hours->value(), 3);
    EXPECT_FALSE(notify->isChecked());
    EXPECT_EQ(hours->accessibleName(), "Run missed items (hours)");
    EXPECT_EQ(notify->text(), "Also show alarms as desktop notifications");
    hours->setFocus(Qt::TabFocusReason);
    EXPECT_TRUE(host_.status.last().startsWith("Items that fell due while the computer"));
    hours->selectAll();
    QTest::keyClicks(hours, "500");
    // A week is 7 * 24 = 168 hours. "5" and "50" fit, but 500 does not, so the last key is ignored
    // and 50 stays.
    EXPECT_EQ(hours->value(), 50);  // the third digit would pass 168
    QTest::mouseClick(notify, Qt::LeftButton);
    Press(*dialog, "cmdOK");
    EXPECT_EQ(context_.settings.run_missed, 50);
    EXPECT_EQ(context_.settings.notify, 1);
  }
  // A second dialog shows that the stored values are read back. Both are then changed, so that
  // Escape has something to discard.
  auto dialog = Open();
  EXPECT_EQ(dialog->RunMissedBox()->value(), 50);
  EXPECT_TRUE(dialog->NotifyBox()->isChecked());
  dialog->RunMissedBox()->setValue(0);
  dialog->NotifyBox()->setChecked(false);
  QTest::keyClick(dialog.get(), Qt::Key_Escape);
  EXPECT_EQ(context_.settings.run_missed, 50);
  EXPECT_EQ(context_.settings.notify, 1);
}

// Taking the focus puts a control's help on the status line, and moving the mouse over bare
// background clears it with an empty text.
TEST_F(TimerOptionsTest, ControlsExplainThemselves) {
  auto dialog = Open();
  dialog->YieldList()->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(host_.status.last().startsWith("Pendulix normally yields time"));
  dialog->FrequencyBox()->setFocus(Qt::TabFocusReason);
  EXPECT_TRUE(host_.status.last().startsWith("How often to check for scheduled events."));
  QTest::mouseMove(dialog.get(), QPoint(2, 2));  // the background
  EXPECT_EQ(host_.status.last(), QString());
}

}  // namespace
}  // namespace pendulix::testing
