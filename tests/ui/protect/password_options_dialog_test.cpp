// Password Options: the check boxes and the timeout write the protection row at once; OK
// writes the file; and every box explains itself.
#include "ui/protect/password_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>

#include "protect/password_file.h"
#include "ui/forms/field_caption.h"
#include "ui/protect/protect_fixture.h"

namespace pendulix::testing {
namespace {

// Ties each check box to one slot of context.protection: its caption, the word stored when
// checked, the word stored when unchecked, and its help line. The tests walk this table, find the
// box by slot, and compare what it shows and writes with the row in memory. A change goes into
// that row straight away and stays there even if the dialog is rejected; only OK carries it on to
// the password file. The timeout list follows the same path with a number in place of the two
// words.
struct BoxCase {
  int slot;
  const char* caption;
  const char* checked;
  const char* unchecked;
  const char* help;
};
// The order counts: the rows are matched in turn with the boxes named Check1_0 to Check1_7. The
// blank at the start of each caption is part of the expected text.
const BoxCase kBoxes[] = {
    {kProtectFile, " Disable all file commands", "DisFile", "AlwFile",
     "Keeps user from opening or saving event data files"},
    {kProtectEdit, " Disable all edit commands", "DisEdit", "AlwEdit",
     "Keeps user from editing event data."},
    {kProtectRun, " Disable run (now) event", "DisRun", "AlwRun",
     "Disables manual event execution (events still run on timer)"},
    {kProtectList, " Hide event list", "HidData", "ShoData",
     "Makes event list invisible.  Should be used in combination with other restrictions."},
    {kProtectSize, " Stay minimized", "DisSize", "AlwSize",
     "Keeps Pendulix in iconized form until the password is entered."},
    {kProtectExit, " Disable Exit", "DisExit", "AlwExit",
     "Keeps user from exiting Pendulix (ctl+alt+del not disabled)"},
    {kProtectIcon, " Make Invisible", "HidIcon", "ShoIcon",
     "Makes Pendulix completely invisible!  There is NO way to access Pendulix once this is "
     "done.  This is never recommended, and only provided for extreme security needs."},
    {kProtectOnStartup, " Enable protection on Startup", "True", "False",
     "If checked, restrictions above are implemented immediately when Pendulix is launched"},
};

using PasswordOptionsTest = ProtectFixture;

TEST_F(PasswordOptionsTest, EachBoxShowsAndWritesItsSlot) {
  // Checked only by the exact word; "disfile" is not "DisFile".
  context.protection = {"True",    "",  "disfile", "DisEdit", "AlwRun",
                        "HidData", "x", "HidIcon", "AlwExit", "12"};
  // A copy, because the clicks below overwrite the row while the opening state of the boxes must
  // be judged by what was loaded.
  const QStringList loaded = context.protection;
  PasswordOptionsDialog dialog(context, nullptr);
  Open(dialog);
  EXPECT_EQ(dialog.objectName(), "frmPwdOpt");
  EXPECT_EQ(dialog.windowTitle(), "Password Options");
  int index = 0;
  for (const BoxCase& c : kBoxes) {
    SCOPED_TRACE(c.caption);
    QCheckBox* box = dialog.Box(c.slot);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, Child<QCheckBox>(dialog, qPrintable(QStringLiteral("Check1_%1").arg(index++))))
        << "top to bottom";
    EXPECT_EQ(box->text(), c.caption);
    EXPECT_EQ(box->isChecked(), loaded[c.slot] == c.checked);
    // Only the indicator and the caption of a check box react to a click, and the widget may be
    // wider than both, so the click is placed near the left edge. Two clicks write both words
    // whatever the box started with: one that loads unchecked from "x" stores its checked word
    // first, then its unchecked one.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(context.protection[c.slot], box->isChecked() ? c.checked : c.unchecked);
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    EXPECT_EQ(context.protection[c.slot], box->isChecked() ? c.checked : c.unchecked);
  }
  EXPECT_EQ(Child<QGroupBox>(dialog, "Frame1")->title(), "RESTRICTIONS");
  EXPECT_EQ(Child<QGroupBox>(dialog, "Frame2")->title(), "OPTIONS");
  EXPECT_TRUE(Child<QGroupBox>(dialog, "Frame2")->isAncestorOf(dialog.Box(kProtectOnStartup)));
  // All eight boxes were changed twice, yet nothing may reach the disk before OK.
  EXPECT_FALSE(QFile::exists(PasswordFilePath(context)));
}

TEST_F(PasswordOptionsTest, TheTimeoutListSelectsTheStoredTimeAndWritesTheChosenOne) {
  struct Case {
    const char* slot9;
    const char* shown;
  };
  // Stored times are matched as text, so "08" is not taken for 8. Whatever is not in the list
  // shows as 4, but that 4 is not written back to the slot.
  for (const Case& c : {Case{"8", "8"}, Case{"12", "12"}, Case{"16", "16"}, Case{"4", "4"},
                        Case{"", "4"}, Case{"08", "4"}, Case{"x", "4"}}) {
    SCOPED_TRACE(c.slot9);
    context.protection[kProtectTimeout] = QString::fromLatin1(c.slot9);
    PasswordOptionsDialog dialog(context, nullptr);
    Open(dialog);
    QComboBox* list = dialog.TimeoutList();
    EXPECT_EQ(list->currentText(), c.shown);
    EXPECT_EQ(context.protection[kProtectTimeout], c.slot9) << "loading changes nothing";
  }
  // The slot still holds "x" from the last case, so this list opens at 4 and one press of Down
  // must choose and store 8.
  PasswordOptionsDialog dialog(context, nullptr);
  Open(dialog);
  QComboBox* list = dialog.TimeoutList();
  EXPECT_EQ(list->count(), 4);
  EXPECT_EQ(list->accessibleName(), "Pwd timeout in : seconds");
  list->setFocus(Qt::TabFocusReason);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(context.protection[kProtectTimeout], "8");
  EXPECT_EQ(Child<QLabel>(dialog, "Label1")->palette().color(QPalette::WindowText), kFocusColour);
}

TEST_F(PasswordOptionsTest, OkWritesThePasswordFileAndTheCloseBoxDoesNot) {
  {
    PasswordOptionsDialog dialog(context, nullptr);
    Open(dialog);
    QTest::mouseClick(dialog.Box(kProtectRun), Qt::LeftButton, {}, QPoint(8, 8));
    // Rejecting the dialog stands for the close box: the change survives in the row, but no file
    // is made.
    dialog.reject();
    EXPECT_EQ(context.protection[kProtectRun], "DisRun") << "kept in memory";
    EXPECT_FALSE(QFile::exists(PasswordFilePath(context)));
  }
  PasswordOptionsDialog dialog(context, nullptr);
  Open(dialog);
  QTest::mouseClick(dialog.Box(kProtectList), Qt::LeftButton, {}, QPoint(8, 8));
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdOK"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  const QStringList written = context.protection;
  // Clears the row in memory before reading the file, so that the equality below can only come
  // from what OK wrote.
  context.protection.clear();
  ReadPasswordFile(context);
  EXPECT_EQ(context.protection, written);
  EXPECT_EQ(context.protection[kProtectList], "HidData");
}

TEST_F(PasswordOptionsTest, BoxesExplainThemselvesAndTurnNavyWithTheFocus) {
  PasswordOptionsDialog dialog(context, nullptr);
  Open(dialog);
  for (const BoxCase& c : kBoxes) {
    QCheckBox* box = dialog.Box(c.slot);
    QTest::mouseMove(box, box->rect().center());
    EXPECT_EQ(Status(), c.help);
    // The accessible name may be left empty, since Qt then offers the caption to screen readers;
    // if one is set, it must equal the caption.
    EXPECT_EQ(box->accessibleName().isEmpty() ? box->text() : box->accessibleName(), box->text());
  }
  QGroupBox* frame = Child<QGroupBox>(dialog, "Frame1");
  // Three pixels in from the lower right corner the mouse is over the frame itself and not over a
  // box, so the help of the last box must go.
  QTest::mouseMove(frame, QPoint(frame->width() - 3, frame->height() - 3));
  EXPECT_EQ(Status(), QString()) << "the frame's background empties the line";

  QCheckBox* exit = dialog.Box(kProtectExit);
  QCheckBox* run = dialog.Box(kProtectRun);
  // Taken before Exit gets the focus, as the colour both boxes must show whenever the focus is
  // elsewhere.
  const QColor own = exit->palette().color(QPalette::WindowText);
  exit->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(exit->palette().color(QPalette::WindowText), kFocusColour);
  EXPECT_EQ(run->palette().color(QPalette::WindowText), own);
  run->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(exit->palette().color(QPalette::WindowText), own);
  EXPECT_EQ(run->palette().color(QPalette::WindowText), kFocusColour);
}

}  // namespace
}  // namespace pendulix::testing
