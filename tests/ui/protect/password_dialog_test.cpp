// The password prompt: its time limit on the program's clock, three strikes, Cancel, and the
// lines it logs.
#include "ui/protect/password_dialog.h"

#include <sodium.h>

#include "protect/password_hash.h"
#include "run/log.h"
#include "store/clock_text.h"
#include "ui/protect/protect_fixture.h"

namespace pendulix::testing {
namespace {

// Puts a password hash and two messages into the context, opens the prompt, works it through its
// named controls, and reads back its visibility, message, AccessGranted() and log lines. Time is
// moved with clock.Advance(), after which either CheckTimeLimit() or the dialog's own timer has to
// notice it. Pauses that the prompt asks of its host are recorded in host.waits, where one entry
// of 1.0 stands for a closing message shown for a second. Tests that change a protection slot do
// so before they build the dialog that is to use it.
const QString kPassword = QStringLiteral("Open Sesame");

// Each test gets a new fixture, so a slot changed by one test does not reach the next. The two
// messages differ so that a test can tell the opening warning from the refusal.
class PasswordDialogTest : public ProtectFixture {
 protected:
  PasswordDialogTest() {
    context.protection[kProtectPassword] = HashOf(kPassword);
    context.settings.pwd_message1 = QStringLiteral("Who goes there?");
    context.settings.pwd_message2 = QStringLiteral("Wrong. Try again.");
  }

  static QLineEdit* Box(PasswordDialog& d) { return Child<QLineEdit>(d, "txtPassword"); }
  static QLabel* Message(PasswordDialog& d) { return Child<QLabel>(d, "lblMessage"); }
  // Replaces what the box holds and presses OK. The selection matters because a refused password
  // stays in the box: without it a second try would be added to the first. Empty text types no
  // key, so it submits whatever is already there.
  static void Type(PasswordDialog& d, const QString& text) {
    Box(d)->selectAll();
    QTest::keyClicks(Box(d), text);
    QTest::mouseClick(Child<QPushButton>(d, "cmdOK"), Qt::LeftButton);
  }
  // Uses the clock at the moment of the call, so it must be called before a test moves the time
  // on.
  QString AttemptLine() const {
    return "Password attempt on : " + SystemDateText(clock.Now()) + " at " +
           SystemTimeText(clock.Now());
  }
};

TEST_F(PasswordDialogTest, OpensWithTheWarningAndThePasswordBoxFocused) {
  PasswordDialog dialog(context, nullptr);
  Open(dialog);
  EXPECT_EQ(dialog.objectName(), "frmGetPwd");
  EXPECT_EQ(dialog.windowTitle(), "Password");
  EXPECT_FALSE(dialog.windowFlags() & Qt::WindowSystemMenuHint);
  EXPECT_EQ(Message(dialog)->text(), "Who goes there?");
  EXPECT_EQ(QApplication::focusWidget(), Box(dialog));
  EXPECT_EQ(Box(dialog)->echoMode(), QLineEdit::Password);
  EXPECT_EQ(Box(dialog)->accessibleName(), "PASSWORD");
  EXPECT_FALSE(dialog.AccessGranted());
}

// The limit is slot 9's seconds; none, 0 or no number gives eight. It runs from the load and
// ends the prompt with the expiry message, shown for a second.
TEST_F(PasswordDialogTest, TimeLimitComesFromTheTimeoutSlot) {
  struct Case {
    const char* slot9;
    qint64 limit_ms;
  };
  for (const Case& c :
       {Case{"0", 8000}, Case{"", 8000}, Case{"x", 8000}, Case{"4", 4000}, Case{"16", 16000}}) {
    SCOPED_TRACE(c.slot9);
    context.protection[kProtectTimeout] = QString::fromLatin1(c.slot9);
    // The list grows from case to case, and the last check of each case expects exactly one wait.
    host.waits.clear();
    PasswordDialog dialog(context, nullptr);
    Open(dialog);
    QTest::keyClicks(Box(dialog), "typing does not restart it");
    // The limit itself already counts as expired: with "4" the prompt is still open at 3999 ms and
    // closed at 4000 ms.
    clock.Advance(c.limit_ms - 1);
    dialog.CheckTimeLimit();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(host.waits.empty());

    clock.Advance(1);
    dialog.CheckTimeLimit();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(dialog.AccessGranted());
    EXPECT_EQ(Message(dialog)->text(), "The time allowed to enter the password has expired!");
    EXPECT_EQ(host.waits, std::vector<double>{1.0});
  }
}

TEST_F(PasswordDialogTest, ItsOwnTimerEndsThePrompt) {
  context.protection[kProtectTimeout] = QStringLiteral("4");
  PasswordDialog dialog(context, nullptr);
  Open(dialog);
  clock.Advance(4000);
  // CheckTimeLimit() is not called here. The program's clock has jumped to the limit, and waiting
  // runs the event loop, so the dialog's timer has up to two real seconds to see it.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 2000));
  EXPECT_FALSE(dialog.AccessGranted());
}

TEST_F(PasswordDialogTest, TheRightPasswordGrantsAccess) {
  PasswordDialog dialog(context, nullptr);
  Open(dialog);
  Type(dialog, kPassword);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(dialog.AccessGranted());
  EXPECT_TRUE(Box(dialog)->text().isEmpty()) << "what was typed does not stay in the box";
  EXPECT_TRUE(host.waits.empty());
}

// A weak hash (planted, or from an older version) is made again at today's cost once the right
// password was typed, and only then; a hash of today's cost stays as it is.
TEST_F(PasswordDialogTest, TheRightPasswordRenewsAWeakHash) {
  // sodium_init() gives 0 the first time and 1 when the library is already set up; only a negative
  // result is a failure.
  ASSERT_GE(sodium_init(), 0);
  const QByteArray typed = kPassword.toUtf8();
  char weak[crypto_pwhash_STRBYTES];
  // One pass and 8192 bytes are the lowest costs libsodium accepts for Argon2id, so the hash is
  // valid for the password yet far below a normal cost.
  ASSERT_EQ(crypto_pwhash_str_alg(weak, typed.constData(), typed.size(), 1, 8192,
                                  crypto_pwhash_ALG_ARGON2ID13),
            0);
  context.protection[kProtectPassword] = QString::fromLatin1(weak);
  {
    PasswordDialog wrong(context, nullptr);
    Open(wrong);
    Type(wrong, "not it at all");
    // A new hash can only be made from the right plain text, so a refused entry must leave the
    // stored one untouched.
    EXPECT_EQ(context.protection[kProtectPassword], QString::fromLatin1(weak));
  }
  PasswordDialog dialog(context, nullptr);
  Open(dialog);
  Type(dialog, kPassword);
  ASSERT_TRUE(dialog.AccessGranted());
  const QString renewed = context.protection[kProtectPassword];
  EXPECT_NE(renewed, QString::fromLatin1(weak));
  EXPECT_FALSE(HashNeedsRenewal(renewed));
  QString again = kPassword;
  EXPECT_TRUE(VerifyPassword(renewed, TypedSecret(again)));

  PasswordDialog second(context, nullptr);
  Open(second);
  Type(second, kPassword);
  // Hashing again would draw a new salt and give another string even for the same password, so
  // equality shows that nothing was hashed anew.
  EXPECT_EQ(context.protection[kProtectPassword], renewed) << "today's hash is kept";
}

TEST_F(PasswordDialogTest, ThreeWrongPasswordsCloseThePrompt) {
  PasswordDialog dialog(context, nullptr);
  Open(dialog);
  // One differs in case and the other lacks its last letter, so the comparison has to be exact.
  for (const char* wrong : {"open sesame", "Open Sesam"}) {
    Type(dialog, QString::fromLatin1(wrong));
    EXPECT_TRUE(dialog.isVisible()) << wrong;
    EXPECT_EQ(Message(dialog)->text(), "Wrong. Try again.");
    EXPECT_EQ(Box(dialog)->text(), QString::fromLatin1(wrong)) << "left as typed";
    EXPECT_EQ(QApplication::focusWidget(), Box(dialog));
  }
  // The first two refusals ask for no pause; only the third, which closes the prompt, shows its
  // message for a second.
  EXPECT_TRUE(host.waits.empty());
  Type(dialog, "OPEN SESAME");
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.AccessGranted());
  EXPECT_EQ(Message(dialog)->text(), " Three strikes   .   .   .   YOUR OUT!");
  EXPECT_EQ(host.waits, std::vector<double>{1.0});
}

TEST_F(PasswordDialogTest, ShortPasswordsNeverMatch) {
  // A stored password of four characters, typed exactly, is still refused; so is everything
  // when no password was ever set.
  context.protection[kProtectPassword] = HashOf(QStringLiteral("abcd"));
  PasswordDialog short_stored(context, nullptr);
  Open(short_stored);
  Type(short_stored, "abcd");
  EXPECT_TRUE(short_stored.isVisible());
  EXPECT_FALSE(short_stored.AccessGranted());

  // Empties the slot but keeps its place in the list, so the other slots keep their indexes.
  context.protection[kProtectPassword].clear();
  PasswordDialog none(context, nullptr);
  Open(none);
  Type(none, "");
  // This is only the second refusal. A third would close the prompt, and the visibility check
  // would no longer tell a refusal from an entry let in.
  Type(none, "anything at all");
  EXPECT_TRUE(none.isVisible());
}

TEST_F(PasswordDialogTest, CancelRefusesAccess) {
  PasswordDialog dialog(context, nullptr);
  Open(dialog);
  // The right password stands in the box but is never submitted, so typing alone must not grant
  // access.
  QTest::keyClicks(Box(dialog), kPassword);
  QTest::mouseClick(Child<QPushButton>(dialog, "cmdCancel"), Qt::LeftButton);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_FALSE(dialog.AccessGranted());
  EXPECT_TRUE(host.waits.empty());
}

// One line when the prompt opens; the outcome, "End Log" and an empty line when it closes,
// however it closes; nothing at all while logging is off.
TEST_F(PasswordDialogTest, LogsTheAttemptAndItsOutcomeOnlyWhileLoggingIsOn) {
  // act takes an open prompt to its end in one way; outcome is the start of the log line that must
  // follow, to which the time is added.
  struct Case {
    const char* name;
    std::function<void(PasswordDialog&)> act;
    const char* outcome;
  };
  const Case cases[] = {
      {"right", [](PasswordDialog& d) { Type(d, kPassword); }, "Access granted at "},
      {"cancel",
       [](PasswordDialog& d) {
         QTest::mouseClick(Child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
       },
       "Access denied at "},
      {"three strikes",
       [](PasswordDialog& d) {
         for (int i = 0; i < 3; ++i) Type(d, "nope, not it");
       },
       "Access denied at "},
      {"time limit",
       [this](PasswordDialog& d) {
         clock.Advance(8000);
         d.CheckTimeLimit();
       },
       "Access denied at "},
  };
  for (bool logging : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << c.name << (logging ? " logging" : " not logging"));
      // Removes the lines of the case before, so that Logged() holds this prompt's lines alone.
      QFile::remove(LogFilePath(context));
      SetLogging(context, logging);
      // Taken before act runs, because the time limit case moves the clock on by eight seconds.
      const QString attempt = AttemptLine();
      PasswordDialog dialog(context, nullptr);
      Open(dialog);
      if (logging) {
        EXPECT_EQ(Logged(), QStringList{attempt});
      }
      c.act(dialog);
      ASSERT_FALSE(dialog.isVisible());
      // The outcome's time is read after act, so in the time limit case it is later than the time
      // in the attempt line. The last, empty string is the blank line that ends the entry.
      const QStringList expected =
          logging ? QStringList{attempt, c.outcome + SystemTimeText(clock.Now()), "End Log", ""}
                  : QStringList{};
      EXPECT_EQ(Logged(), expected);
    }
  }
}

}  // namespace
}  // namespace pendulix::testing
