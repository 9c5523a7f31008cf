#include "ui/protect/password_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "protect/password_hash.h"
#include "protect/protection_row.h"
#include "run/log.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/forms/window_functions.h"
#include "ui/protect/password_box.h"

namespace pendulix {
namespace {

const QString kCaption = QStringLiteral("Password");
const QString kPasswordCaption = QStringLiteral("PASSWORD");
const QString kOk = QStringLiteral("Ok");
const QString kThreeStrikes = QStringLiteral(" Three strikes   .   .   .   YOUR OUT!");
const QString kTimeExpired = QStringLiteral("The time allowed to enter the password has expired!");

// Shorter passwords are never right, whatever is stored.
constexpr int kShortestPassword = 5;
constexpr int kStrikes = 3;
// How often the time limit is looked at; the limit itself is counted on the program's clock.
constexpr int kTimeLimitPollMs = 50;
const QColor kMessageBackground(0xFF, 0xC0, 0xC0);

}  // namespace

PasswordDialog::PasswordDialog(Context& context, QWidget* owner)
    : QDialog(owner), context_(context) {
  setObjectName(QStringLiteral("frmGetPwd"));
  setWindowTitle(kCaption);
  // No window menu and no close box: the prompt ends through its buttons or its time limit.
  SetWindowFunctions(this, WindowFunctions::kMoveOnly);

  auto* layout = new QVBoxLayout(this);
  message_ = new QLabel(this);
  message_->setObjectName(QStringLiteral("lblMessage"));
  message_->setFrameStyle(QFrame::Box | QFrame::Plain);
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setMinimumHeight(message_->fontMetrics().height() * 3);
  message_->setAutoFillBackground(true);
  QPalette palette = message_->palette();
  palette.setColor(QPalette::Window, kMessageBackground);
  message_->setPalette(palette);
  QFont bold = message_->font();
  bold.setBold(true);
  message_->setFont(bold);
  layout->addWidget(message_);

  auto* caption = new QLabel(kPasswordCaption, this);
  caption->setObjectName(QStringLiteral("lblPassword"));
  QFont underlined = bold;
  underlined.setUnderline(true);
  caption->setFont(underlined);
  caption->setAlignment(Qt::AlignCenter);
  layout->addWidget(caption);
  password_ = MakePasswordBox(this);
  password_->setObjectName(QStringLiteral("txtPassword"));
  password_->setAlignment(Qt::AlignCenter);
  BindCaption(caption, password_);
  layout->addWidget(password_);

  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton(kOk, this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_ = new QPushButton(kCancelCaption, this);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  connect(ok_, &QPushButton::clicked, this, &PasswordDialog::OnOk);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('x')) * 40);

  SetUpDialog(this, owner);

  // The load: the warning, the log line, and the time limit, which typing does not restart.
  message_->setText(context_.settings.pwd_message1);
  if (LoggingOn(context_)) AppendLog(context_, {PasswordAttemptLine(context_.clock)});
  access_granted_ = false;
  deadline_ms_ = context_.clock.MonotonicMs() + PasswordTimeLimitMs(context_.protection);
  time_limit_ = new QTimer(this);
  time_limit_->setObjectName(QStringLiteral("tmrTimeLimit"));
  time_limit_->setInterval(kTimeLimitPollMs);
  connect(time_limit_, &QTimer::timeout, this, &PasswordDialog::CheckTimeLimit);
  time_limit_->start();
  attempts_ = 0;
}

PasswordDialog::~PasswordDialog() = default;

void PasswordDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  password_->setFocus(Qt::OtherFocusReason);
}

void PasswordDialog::OnOk() {
  if (closing_) return;
  ++attempts_;
  QString typed = password_->text();
  const TypedSecret secret(typed);
  const bool right = secret.Length() >= kShortestPassword &&
                     VerifyPassword(context_.protection.value(kProtectPassword), secret);
  if (right) {
    // A hash planted or kept from a weaker time is made again at today's cost; the file gets
    // it with the next write.
    QString& stored = context_.protection[kProtectPassword];
    if (HashNeedsRenewal(stored)) {
      const QString renewed = HashPassword(secret);
      if (!renewed.isEmpty()) stored = renewed;
    }
    access_granted_ = true;
    accept();
    return;
  }
  if (attempts_ < kStrikes) {
    message_->setText(context_.settings.pwd_message2);
    password_->setFocus(Qt::OtherFocusReason);
    return;
  }
  Refuse(kThreeStrikes);
}

void PasswordDialog::CheckTimeLimit() {
  if (closing_ || context_.clock.MonotonicMs() < deadline_ms_) return;
  Refuse(kTimeExpired);
}

void PasswordDialog::Refuse(const QString& text) {
  closing_ = true;
  time_limit_->stop();
  ok_->setEnabled(false);
  cancel_->setEnabled(false);
  message_->setText(text);
  QPointer<PasswordDialog> self(this);
  context_.host.WaitSeconds(1.0);
  if (self) reject();
}

void PasswordDialog::done(int result) {
  if (!closed_) {
    closed_ = true;
    closing_ = true;
    time_limit_->stop();
    if (LoggingOn(context_)) {
      AppendLog(context_, PasswordResultGroup(context_.clock, access_granted_));
    }
    // The box's own copy of what was typed goes now; ours went when it was checked.
    password_->clear();
  }
  QDialog::done(result);
}

bool AskForPassword(Context& context, QWidget* owner) {
  QPointer<PasswordDialog> dialog = new PasswordDialog(context, owner);
  dialog->exec();
  // The program can end while the prompt is open (a task that exits it).
  if (!dialog) return false;
  const bool granted = dialog->AccessGranted();
  delete dialog.data();
  return granted;
}

}  // namespace pendulix
