// The password messages: loaded from the settings, kept there on OK only.
#include "ui/protect/password_messages_dialog.h"

#include <QTextEdit>

#include "ui/forms/field_caption.h"
#include "ui/protect/protect_fixture.h"

namespace pendulix::testing {
namespace {

using PasswordMessagesTest = ProtectFixture;

// Cancel goes first because both rounds share the settings. It must leave them as they were, so
// the OK round starts from the same texts; the other way round, " - keep out" would be added to a
// message that already ends with it.
TEST_F(PasswordMessagesTest, OkKeepsBothMessagesAndCancelNeither) {
  context.settings.pwd_message1 = QStringLiteral("Private computer");
  context.settings.pwd_message2 = QStringLiteral("No.");
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    PasswordMessagesDialog dialog(context, nullptr);
    Open(dialog);
    EXPECT_EQ(dialog.objectName(), "frmPwdMsg");
    EXPECT_EQ(dialog.windowTitle(), "Set Password Message");
    EXPECT_EQ(dialog.WarningBox()->toPlainText(), context.settings.pwd_message1);
    EXPECT_EQ(dialog.WrongBox()->toPlainText(), context.settings.pwd_message2);
    dialog.WarningBox()->setFocus(Qt::TabFocusReason);
    // The cursor goes to the end so that the typed words follow the loaded text: "Private
    // computer" becomes "Private computer - keep out". The other box has its text replaced as a
    // whole.
    dialog.WarningBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(dialog.WarningBox(), " - keep out");
    dialog.WrongBox()->setPlainText(QStringLiteral("Wrong password."));
    QTest::mouseClick(Child<QPushButton>(dialog, ok ? "cmdOK" : "cmdCancel"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(context.settings.pwd_message1,
              ok ? "Private computer - keep out" : "Private computer");
    EXPECT_EQ(context.settings.pwd_message2, ok ? "Wrong password." : "No.");
  }
}

TEST_F(PasswordMessagesTest, BoxesNameThemselvesByTheirFramesAndExplainThemselves) {
  PasswordMessagesDialog dialog(context, nullptr);
  Open(dialog);
  const QString box_help = QStringLiteral(
      "If password protection is enabled, this text will be displayed when the \"Get Password\" "
      "box first appears.");
  QPushButton* ok = Child<QPushButton>(dialog, "cmdOK");
  QPushButton* cancel = Child<QPushButton>(dialog, "cmdCancel");
  struct Case {
    QTextEdit* box;
    const char* caption_name;
    const char* name;
  };
  for (const Case& c :
       {Case{dialog.WarningBox(), "Frame1Caption", "Message to display as a password warning"},
        Case{dialog.WrongBox(), "Frame2Caption", "Message to show if bad password is entered"}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.box->accessibleName(), c.name);
    QLabel* caption = Child<QLabel>(dialog, c.caption_name);
    // The Tab that ends the first round may already have landed in the second box, and a widget
    // that has the focus gets no new focus event. Moving to Cancel first, then clearing the
    // status, makes sure that the help read below comes from entering this box.
    cancel->setFocus(Qt::TabFocusReason);
    host.status.clear();
    c.box->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(Status(), box_help);
    EXPECT_EQ(caption->palette().color(QPalette::WindowText), kFocusColour);
    // A text edit by default takes Tab as a character to insert, so the boxes have to be set up to
    // pass the focus on instead.
    QTest::keyClick(c.box, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), c.box) << "Tab leaves the box";
    EXPECT_NE(caption->palette().color(QPalette::WindowText), kFocusColour);
  }
  // The buttons are tried with the mouse, the boxes above with the focus: both ways must reach the
  // status line.
  QTest::mouseMove(ok, ok->rect().center());
  EXPECT_EQ(Status(), "Save messages and return to password options screen.");
  QTest::mouseMove(cancel, cancel->rect().center());
  EXPECT_EQ(Status(), "Don't save messages and return to password options screen.");
}

}  // namespace
}  // namespace pendulix::testing
