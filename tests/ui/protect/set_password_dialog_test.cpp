// Set Password: a first password, a change of password, and every complaint on the way.
#include "ui/protect/set_password_dialog.h"

#include "protect/password_file.h"
#include "ui/protect/protect_fixture.h"

namespace pendulix::testing {
namespace {

// The complaint texts are compared whole with what the dialog asks, so a changed word or space in
// the dialog fails these tests.
const QString kTooShort =
    QStringLiteral("Passwords must be 5 or more characters, please enter a longer password.");
const QString kMismatch =
    QStringLiteral("The retype value does not match the first value.Try again.");
const QString kWrongOld =
    QStringLiteral("That is not correct.Try Again.  You did write it down, didn't you.");

// The dialog stands on the test's stack and is shown without a modal loop, so each test types and
// clicks in it directly. Results are read from shared state: the password slot of
// context.protection, and host.questions, where the complaints are recorded.
class SetPasswordTest : public ProtectFixture {
 protected:
  // Selecting everything first makes the typed text replace the old content. The text goes in as
  // key events, so the box reacts as it does to a user.
  static void Fill(QLineEdit* box, const QString& text) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    QTest::keyClicks(box, text);
  }
  // Expects exactly one question and then empties the record, so the next call counts from zero
  // and a later empty() check proves that nothing more was said. A failed ASSERT leaves only this
  // helper, and the test goes on.
  void ExpectAsked(const QString& text, const QString& title, Icon icon) {
    ASSERT_EQ(host.questions.size(), 1u);
    EXPECT_EQ(host.questions[0].text, text);
    EXPECT_EQ(host.questions[0].title, title);
    EXPECT_EQ(host.questions[0].buttons, Buttons::kOk);
    EXPECT_EQ(host.questions[0].icon, icon);
    host.questions.clear();
  }
};

TEST_F(SetPasswordTest, AFirstPasswordIsTypedTwiceAndKeptAsItsHash) {
  SetPasswordDialog dialog(context, nullptr);
  Open(dialog);
  EXPECT_EQ(dialog.objectName(), "frmSetPwd");
  EXPECT_EQ(dialog.windowTitle(), "Set Password");
  // With no password stored there is no old one to ask for, so the focus starts in the new box.
  EXPECT_FALSE(dialog.OldBox()->isEnabled());
  EXPECT_FALSE(Child<QLabel>(dialog, "Label1")->isEnabled());
  EXPECT_TRUE(dialog.NewBox()->isEnabled());
  EXPECT_TRUE(dialog.RetypeBox()->isEnabled());
  EXPECT_FALSE(dialog.OkButton()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), dialog.NewBox());
  EXPECT_EQ(dialog.NewBox()->maxLength(), 25);
  EXPECT_EQ(dialog.NewBox()->accessibleName(), "New Password");

  QTest::keyClicks(dialog.NewBox(), "   ");
  EXPECT_FALSE(dialog.OkButton()->isEnabled()) << "blanks are not a password";
  // The box now holds three blanks and "abc". Ok comes on although the retype box is still empty;
  // length and match are judged only when Ok is pressed.
  QTest::keyClicks(dialog.NewBox(), "abc");
  EXPECT_TRUE(dialog.OkButton()->isEnabled());

  // Too short: said, both boxes emptied, the new box gets the focus again.
  dialog.NewBox()->clear();
  // Four characters, one below the minimum of 5, and the same in both boxes, so only the length
  // can be at fault.
  Fill(dialog.NewBox(), "abcd");
  Fill(dialog.RetypeBox(), "abcd");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ExpectAsked(kTooShort, "Invalid Password", Icon::kNone);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.NewBox()->text().isEmpty());
  EXPECT_TRUE(dialog.RetypeBox()->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), dialog.NewBox());

  // A retype that differs, if only in case.
  Fill(dialog.NewBox(), "Secret1");
  // Both entries have seven characters and pass the length rule, which leaves the case of the "S"
  // as the only difference.
  Fill(dialog.RetypeBox(), "secret1");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  ExpectAsked(kMismatch, context.application_title, Icon::kCritical);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.NewBox()->text().isEmpty());
  EXPECT_TRUE(dialog.RetypeBox()->text().isEmpty());
  EXPECT_EQ(QApplication::focusWidget(), dialog.NewBox());
  // Neither refused attempt has stored anything.
  EXPECT_FALSE(PasswordExists(context.protection));

  Fill(dialog.NewBox(), "Secret1");
  Fill(dialog.RetypeBox(), "Secret1");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(Verifies(context.protection[kProtectPassword], "Secret1"));
  // Ok changes only the protection row in memory.
  EXPECT_FALSE(QFile::exists(PasswordFilePath(context))) << "written later, not here";
  // The dialog object outlives its closing, so its boxes can still be read and must no longer hold
  // a typed password.
  for (QLineEdit* box : {dialog.OldBox(), dialog.NewBox(), dialog.RetypeBox()}) {
    EXPECT_TRUE(box->text().isEmpty());
  }
}

TEST_F(SetPasswordTest, ChangingThePasswordAsksForTheOldOneFirst) {
  // The hash is kept so that a refused change can be shown to leave the slot exactly as it was.
  const QString old_hash = HashOf(QStringLiteral("OldPass1"));
  context.protection[kProtectPassword] = old_hash;
  SetPasswordDialog dialog(context, nullptr);
  Open(dialog);
  EXPECT_TRUE(dialog.OldBox()->isEnabled());
  EXPECT_FALSE(dialog.NewBox()->isEnabled());
  EXPECT_FALSE(dialog.RetypeBox()->isEnabled());
  EXPECT_FALSE(Child<QLabel>(dialog, "Label2")->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), dialog.OldBox());

  // Typing in the old box opens the new ones; blanks close and empty them again.
  QTest::keyClicks(dialog.OldBox(), "x");
  // One character that is not blank is enough here; "x" is not checked until the old box is left
  // or Ok is pressed.
  EXPECT_TRUE(dialog.NewBox()->isEnabled());
  // The keys are sent straight to the new box without moving the focus, so the old box is not left
  // and no complaint about "x" arises.
  QTest::keyClicks(dialog.NewBox(), "typed early");
  dialog.OldBox()->setFocus(Qt::OtherFocusReason);
  dialog.OldBox()->selectAll();
  QTest::keyClicks(dialog.OldBox(), " ");
  EXPECT_FALSE(dialog.NewBox()->isEnabled());
  EXPECT_TRUE(dialog.NewBox()->text().isEmpty());

  // Leaving the old box with a wrong password complains and starts the old box again.
  dialog.OldBox()->selectAll();
  // Differs from "OldPass1" only in case, so the old password is case sensitive too.
  QTest::keyClicks(dialog.OldBox(), "oldpass1");
  QTest::keyClick(dialog.OldBox(), Qt::Key_Tab);
  ExpectAsked(kWrongOld, "Change Password", Icon::kExclamation);
  EXPECT_EQ(QApplication::focusWidget(), dialog.OldBox());
  EXPECT_TRUE(dialog.OldBox()->text().isEmpty());
  // Emptying the old box after the complaint closes the new boxes again.
  EXPECT_FALSE(dialog.NewBox()->isEnabled());

  // The right old password passes quietly.
  QTest::keyClicks(dialog.OldBox(), "OldPass1");
  QTest::keyClick(dialog.OldBox(), Qt::Key_Tab);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_EQ(QApplication::focusWidget(), dialog.NewBox());
  QTest::keyClicks(dialog.NewBox(), "NewPass2");
  Fill(dialog.RetypeBox(), "NewPass2");
  EXPECT_TRUE(dialog.OkButton()->isEnabled());

  // Ok after the old password was changed back to a wrong one complains as leaving it does.
  QTest::mouseClick(dialog.OldBox(), Qt::LeftButton);
  // End puts the cursor behind the text, so the stored password becomes "OldPass1!". Return then
  // presses Ok while the focus is still in the old box, and the single question expected below
  // shows that the check complains once.
  QTest::keyClick(dialog.OldBox(), Qt::Key_End);
  QTest::keyClicks(dialog.OldBox(), "!");
  QTest::keyClick(dialog.OldBox(), Qt::Key_Return);
  ExpectAsked(kWrongOld, "Change Password", Icon::kExclamation);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(dialog.OldBox()->text().isEmpty());
  EXPECT_TRUE(dialog.NewBox()->text().isEmpty());
  EXPECT_EQ(context.protection[kProtectPassword], old_hash);

  // The complaint emptied the old and new boxes, so the whole entry is repeated in the same
  // dialog.
  QTest::keyClicks(dialog.OldBox(), "OldPass1");
  QTest::keyClick(dialog.OldBox(), Qt::Key_Tab);
  QTest::keyClicks(dialog.NewBox(), "NewPass2");
  Fill(dialog.RetypeBox(), "NewPass2");
  QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
  EXPECT_TRUE(host.questions.empty());
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(Verifies(context.protection[kProtectPassword], "NewPass2"));
  EXPECT_FALSE(Verifies(context.protection[kProtectPassword], "OldPass1"));
}

TEST_F(SetPasswordTest, CancelLeavesThePasswordWithoutComplaint) {
  const QString old_hash = HashOf(QStringLiteral("OldPass1"));
  context.protection[kProtectPassword] = old_hash;
  SetPasswordDialog dialog(context, nullptr);
  Open(dialog);
  QTest::keyClicks(dialog.OldBox(), "wrong one");
  // The old box holds a wrong password, and leaving it with Tab would bring the complaint. Going
  // to Cancel must not.
  QTest::mouseClick(dialog.CancelButton(), Qt::LeftButton);
  EXPECT_TRUE(host.questions.empty()) << "pressing Cancel is no wrong password";
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(context.protection[kProtectPassword], old_hash);
}

TEST_F(SetPasswordTest, OkAndCancelExplainThemselves) {
  SetPasswordDialog dialog(context, nullptr);
  Open(dialog);
  QTest::mouseMove(dialog.OkButton(), dialog.OkButton()->rect().center());
  EXPECT_EQ(Status(),
            "Verify new password and return to setup screen.  NOTE : PASSWORDS ARE CASE "
            "SENSITIVE!");
  // Status() returns the latest text only, so this second move has to report its own.
  QTest::mouseMove(dialog.CancelButton(), dialog.CancelButton()->rect().center());
  EXPECT_EQ(Status(), "Don't save new password and return to setup screen.");
}

}  // namespace
}  // namespace pendulix::testing
