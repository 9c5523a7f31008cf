// A dialog's controls explain themselves on the status line; its background empties the line.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "store/clock.h"
#include "support/print_qstring.h"
#include "support/test_host.h"
#include "ui/help/form_help.h"
#include "ui/help/help_sentence.h"

namespace pendulix::testing {
namespace {

// Checks that pointer and focus movements over a dialog's controls put the right message on the
// host's status line. The fixture shows a dialog of five controls with a FormHelp attached to it
// and to a recording host. Each test registers help, moves the pointer or the focus, and reads the
// last message the host received.
class FormHelpTest : public ::testing::Test {
 protected:
  FormHelpTest() {
    dialog.setWindowTitle(QStringLiteral("Alarm Properties"));
    auto* layout = new QVBoxLayout(&dialog);
    // Margins and gaps of 20 pixels leave bare dialog to point at: Background() lands 10 pixels
    // below box, halfway to wave.
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);
    box = new QLineEdit(&dialog);
    wave = new QCheckBox(QStringLiteral("Play wave"), &dialog);
    style = new QComboBox(&dialog);
    style->setEditable(true);
    frame = new QGroupBox(QStringLiteral("Kill Program"), &dialog);
    // The group box has no contents, so the height gives it an empty body below its title for the
    // pointer to rest on.
    frame->setMinimumHeight(60);
    quiet = new QPushButton(QStringLiteral("no help"), &dialog);
    for (QWidget* w : std::initializer_list<QWidget*>{box, wave, style, frame, quiet}) {
      layout->addWidget(w);
    }
    help = new FormHelp(&dialog, host);
    dialog.show();
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and cannot be
    // used in a constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  }

  QString Status() const {
    return host.status.isEmpty() ? QStringLiteral("<none>") : host.status.last();
  }
  // A point of the dialog's bare background, between two controls.
  QPoint Background() const { return QPoint(box->x() + 5, box->geometry().bottom() + 10); }

  // The order matters: host is built from clock, and dialog is destroyed before either of them.
  TestClock clock;
  TestHost host{clock};
  QDialog dialog;
  // The five controls are children of dialog, which deletes them.
  QLineEdit* box;
  QCheckBox* wave;
  QComboBox* style;
  QGroupBox* frame;
  QPushButton* quiet;
  FormHelp* help;
};

TEST_F(FormHelpTest, MouseAndFocusShowTheHelpTheyWereGiven) {
  help->SetText(box, QStringLiteral("box help"), HelpOn::kMouse);
  // With no HelpOn given, wave answers to both pointer and focus, as the last check of this test
  // shows.
  help->SetCode(wave, kHelpAskCheck);
  help->SetCode(style, kHelpDelay, HelpOn::kFocus);

  QTest::mouseMove(box, box->rect().center());
  EXPECT_EQ(Status(), "box help");
  QTest::mouseMove(wave, wave->rect().center());
  EXPECT_EQ(Status(), "Selects whether or not this alarm will play a wave file.");
  QTest::mouseMove(style, style->rect().center());  // focus only
  EXPECT_EQ(Status(), "Selects whether or not this alarm will play a wave file.");

  // Focus moves take effect only in the active window, so the dialog must be active first.
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  box->setFocus(Qt::TabFocusReason);  // mouse only
  EXPECT_EQ(Status(), "Selects whether or not this alarm will play a wave file.");
  style->lineEdit()->setFocus(Qt::TabFocusReason);  // a part of the control takes the focus
  EXPECT_EQ(Status(), "Sets the message and wave playback options.");
  wave->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Status(), "Selects whether or not this alarm will play a wave file.");
}

TEST_F(FormHelpTest, CodesFollowTheCaptionAndNewHelpReplacesOld) {
  help->SetCode(wave, kHelpAskCheck, HelpOn::kMouse);
  // Changed after SetCode but before the pointer arrives, so the Task sentence shows that the
  // caption is read when help is displayed.
  dialog.setWindowTitle(QStringLiteral("Task Properties"));
  QTest::mouseMove(wave, wave->rect().center());
  EXPECT_TRUE(
      Status().endsWith("running this Task.  Note: no events will be run while the "
                        "confirmation dialog is active!"));
  help->SetText(wave, QStringLiteral("other text"), HelpOn::kMouse);
  // Leaving for box, which has no help in this test, lets the pointer enter wave afresh.
  QTest::mouseMove(box, box->rect().center());
  QTest::mouseMove(wave, wave->rect().center());
  EXPECT_EQ(Status(), "other text");
}

TEST_F(FormHelpTest, OnlyTheBareBackgroundClears) {
  help->SetText(box, QStringLiteral("box help"));
  QTest::mouseMove(box, box->rect().center());
  ASSERT_EQ(Status(), "box help");
  // A control without help of its own, and a frame that was not named, keep the line.
  QTest::mouseMove(quiet, quiet->rect().center());
  QTest::mouseMove(frame, QPoint(frame->width() / 2, frame->height() - 5));
  EXPECT_EQ(Status(), "box help");
  QTest::mouseMove(&dialog, Background());
  EXPECT_EQ(Status(), QString());

  // Fills the line again, so that the next clearing can be seen.
  QTest::mouseMove(box, box->rect().center());
  help->ClearOver(frame);
  QTest::mouseMove(frame, QPoint(frame->width() / 2, frame->height() - 5));
  EXPECT_EQ(Status(), QString());

  QTest::mouseMove(box, box->rect().center());
  // Passing false switches clearing off for the dialog, so the same background point now leaves
  // "box help" standing.
  help->ClearOver(&dialog, false);
  QTest::mouseMove(&dialog, Background());
  EXPECT_EQ(Status(), "box help");
}

}  // namespace
}  // namespace pendulix::testing
