/*
 * Runs the modal dialog that replaces the password hash in the context's protection row. showEvent
 * picks the starting state: with a stored password only the old box is open and typing there opens
 * the new ones, otherwise the new boxes are open at once. The old password is checked when the
 * focus leaves its box and again in OnOk, which then tests length and retype before it stores the
 * hash. Every ending goes through done, which empties the boxes.
 */
#include "ui/protect/set_password_dialog.h"

#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "protect/password_hash.h"
#include "protect/protection_row.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/forms/window_functions.h"
#include "ui/help/form_help.h"
#include "ui/protect/password_box.h"

namespace pendulix {
namespace {

const QString kCaption = QStringLiteral("Set Password");
const QString kOldCaption = QStringLiteral("Old Password :");
const QString kNewCaption = QStringLiteral("New Password :");
const QString kRetypeCaption = QStringLiteral("Retype Password :");
const QString kOk = QStringLiteral("Ok");
const QString kOkHelp = QStringLiteral(
    "Verify new password and return to setup screen.  NOTE : PASSWORDS ARE CASE SENSITIVE!");
const QString kCancelHelp = QStringLiteral("Don't save new password and return to setup screen.");

const QString kWrongOldTitle = QStringLiteral("Change Password");
const QString kWrongOld = QStringLiteral("That is not correct.");
const QString kWrongOldTail = QStringLiteral("Try Again.  You did write it down, didn't you.");
const QString kTooShortTitle = QStringLiteral("Invalid Password");
const QString kTooShort =
    QStringLiteral("Passwords must be 5 or more characters, please enter a longer password.");
const QString kMismatch = QStringLiteral("The retype value does not match the first value.");
const QString kMismatchTail = QStringLiteral("Try again.");

constexpr int kLongestPassword = 25;
// Compared with "<" in OnOk, so 5 is accepted and 4 is refused.
constexpr int kShortestPassword = 5;

// Spaces alone count as blank, so a new password of six spaces leaves OK off although it is long
// enough.
bool Blank(const QString& text) { return text.trimmed().isEmpty(); }

}  // namespace

SetPasswordDialog::SetPasswordDialog(Context& context, QWidget* owner)
    : QDialog(owner), context_(context) {
  setObjectName(QStringLiteral("frmSetPwd"));
  setWindowTitle(kCaption);
  // No window menu: it ends through its buttons.
  SetWindowFunctions(this, WindowFunctions::kMoveOnly);
  CompleteProtectionRow(context_.protection);

  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  const auto add_row = [&](int row, const QString& caption, const char* label_name,
                           const char* box_name, QLabel** label, QLineEdit** box) {
    *label = new QLabel(caption, this);
    (*label)->setObjectName(QLatin1String(label_name));
    (*label)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    *box = MakePasswordBox(this);
    (*box)->setObjectName(QLatin1String(box_name));
    (*box)->setAlignment(Qt::AlignCenter);
    (*box)->setMaxLength(kLongestPassword);
    BindCaption(*label, *box);
    grid->addWidget(*label, row, 0);
    grid->addWidget(*box, row, 1);
  };
  add_row(0, kOldCaption, "Label1", "txtPwdOld", &old_label_, &old_);
  add_row(1, kNewCaption, "Label2", "txtPwdNew", &new_label_, &new_);
  add_row(2, kRetypeCaption, "Label3", "txtPwdRetype", &retype_label_, &retype_);
  layout->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(kOk, this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(kCancelCaption, this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  // A click on Cancel must not take the focus from the old box first, or leaving it would
  // complain about the password the user is giving up on.
  cancel_->setFocusPolicy(Qt::TabFocus);
  cancel_->installEventFilter(this);
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  auto* help = new FormHelp(this, context_.host);
  help->SetText(ok_, kOkHelp);
  help->SetText(cancel_, kCancelHelp);

  // textEdited fires for the user's typing only, not for clear(), so code that clears the old box
  // has to switch the new boxes off itself.
  connect(old_, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (Blank(text)) EmptyNewAndRetype();
    EnableNew(!Blank(text));
  });
  // textChanged, unlike textEdited, also fires when EmptyNewAndRetype clears a filled box, and
  // that turns OK off again.
  connect(new_, &QLineEdit::textChanged, this,
          [this](const QString& text) { ok_->setEnabled(!Blank(text)); });
  old_->installEventFilter(this);
  connect(ok_, &QPushButton::clicked, this, &SetPasswordDialog::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  cancel_pressed_ = false;

  SetUpDialog(this, owner);
}

SetPasswordDialog::~SetPasswordDialog() = default;

void SetPasswordDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (PasswordExists(context_.protection)) {
    EmptyNewAndRetype();
    EnableNew(false);
    old_->setEnabled(true);
    old_label_->setEnabled(true);
    old_->setFocus(Qt::OtherFocusReason);
  } else {
    old_->setEnabled(false);
    old_label_->setEnabled(false);
    EnableNew(true);
    // The new box starts empty without sending textChanged, so OK is switched off directly.
    ok_->setEnabled(false);
    new_->setFocus(Qt::OtherFocusReason);
  }
}

bool SetPasswordDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == cancel_ && event->type() == QEvent::MouseButtonPress) cancel_pressed_ = true;
  if (watched == old_ && event->type() == QEvent::FocusOut) {
    // Only a move to another control of this dialog counts as leaving the box; a message box
    // or another window taking the focus does not.
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    const bool moved = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                       reason == Qt::MouseFocusReason || reason == Qt::ShortcutFocusReason;
    // complaining_ stops a second message while the first one is open, and isVisible() leaves out
    // the focus lost as the dialog closes. OldIsRight stands last, so the password is verified
    // only after a real move.
    if (moved && !cancel_pressed_ && !complaining_ && isVisible() && !OldIsRight()) {
      WrongOldPassword();
    }
  }
  // The event is passed on even after a complaint: the focus does leave the box, and
  // WrongOldPassword puts it back.
  return QDialog::eventFilter(watched, event);
}

void SetPasswordDialog::EnableNew(bool enabled) {
  for (QWidget* w : std::initializer_list<QWidget*>{new_, retype_, new_label_, retype_label_}) {
    w->setEnabled(enabled);
  }
}

void SetPasswordDialog::EmptyNewAndRetype() {
  for (QLineEdit* box : {new_, retype_}) {
    QString text = box->text();
    WipeText(text);
    box->clear();
  }
}

// Reads the box afresh on each call and keeps no result, so an edit made after an earlier check
// cannot count as verified.
bool SetPasswordDialog::OldIsRight() {
  QString typed = old_->text();
  const TypedSecret secret(typed);
  return VerifyPassword(context_.protection.value(kProtectPassword), secret);
}

void SetPasswordDialog::WrongOldPassword() {
  // Set before Ask, whose message takes the focus, and dropped only at the end, so the focus moves
  // made below raise no new complaint.
  complaining_ = true;
  Question question{kWrongOld + kWrongOldTail, kWrongOldTitle, Buttons::kOk, Icon::kExclamation};
  QPointer<SetPasswordDialog> self(this);
  context_.host.Ask(question);
  // The dialog may be destroyed while the message is open; no member may be touched then.
  if (!self) return;
  EmptyNewAndRetype();
  EnableNew(false);
  old_->setFocus(Qt::OtherFocusReason);
  old_->clear();
  complaining_ = false;
}

// The checks run in a fixed order and each failure leaves the dialog open with the stored hash
// unchanged. "abcd" is refused as too short; "abcde" retyped as "abcdE" passes the length test but
// fails the comparison, and both new boxes start again.
void SetPasswordDialog::OnOk() {
  // Needed although leaving the old box checks it too: Enter in that box presses the default
  // button without moving the focus.
  if (PasswordExists(context_.protection) && !OldIsRight()) {
    WrongOldPassword();
    return;
  }
  QString typed = new_->text();
  QString retyped = retype_->text();
  const TypedSecret password(typed);
  const TypedSecret again(retyped);
  QPointer<SetPasswordDialog> self(this);
  if (password.Length() < kShortestPassword) {
    context_.host.Ask(Question{kTooShort, kTooShortTitle, Buttons::kOk, Icon::kNone});
    if (!self) return;
    EmptyNewAndRetype();
    new_->setFocus(Qt::OtherFocusReason);
    return;
  }
  if (again.Bytes() != password.Bytes()) {
    context_.host.Ask(Question{kMismatch + kMismatchTail, context_.application_title, Buttons::kOk,
                               Icon::kCritical});
    if (!self) return;
    EmptyNewAndRetype();
    new_->setFocus(Qt::OtherFocusReason);
    return;
  }
  const QString hash = HashPassword(password);
  if (hash.isEmpty()) return;  // no memory for the hash: the old password stays
  // Reached only when all checks passed and a hash was made; the row gets the hash, not the typed
  // text.
  context_.protection[kProtectPassword] = hash;
  accept();
}

// accept and reject both end here, so the typed passwords leave the boxes whichever way the dialog
// closes. OnOk has taken its hash by then.
void SetPasswordDialog::done(int result) {
  for (QLineEdit* box : {old_, new_, retype_}) {
    QString text = box->text();
    WipeText(text);
    box->clear();
  }
  QDialog::done(result);
}

void OpenSetPassword(Context& context, QWidget* owner) {
  // The owner is the dialog's parent and may delete it while exec runs. The QPointer turns null in
  // that case, which prevents a second delete; otherwise the dialog is deleted here rather than
  // staying until the owner goes.
  QPointer<SetPasswordDialog> dialog = new SetPasswordDialog(context, owner);
  dialog->exec();
  if (dialog) delete dialog.data();
}

}  // namespace pendulix
