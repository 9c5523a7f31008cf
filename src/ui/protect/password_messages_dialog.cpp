/*
 * Lets the user edit the two texts of the password prompt in a modal dialog. The constructor
 * copies both settings into plain-text boxes, and only the OK handler copies them back, so Cancel
 * leaves the settings as they were. OpenPasswordMessages makes the dialog, runs it until it closes
 * and then deletes it.
 */
#include "ui/protect/password_messages_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/forms/window_functions.h"
#include "ui/help/form_help.h"

namespace pendulix {
namespace {

const QString kCaption = QStringLiteral("Set Password Message");
const QString kWarningFrame = QStringLiteral("Message to display as a password warning");
const QString kWrongFrame = QStringLiteral("Message to show if bad password is entered");
const QString kBoxHelp = QStringLiteral(
    "If password protection is enabled, this text will be displayed when the \"Get Password\" "
    "box first appears.");
const QString kOkHelp = QStringLiteral("Save messages and return to password options screen.");
const QString kCancelHelp =
    QStringLiteral("Don't save messages and return to password options screen.");

constexpr int kBoxLines = 3;

}  // namespace

PasswordMessagesDialog::PasswordMessagesDialog(Context& context, QWidget* owner)
    : QDialog(owner), context_(context) {
  setObjectName(QStringLiteral("frmPwdMsg"));
  setWindowTitle(kCaption);
  // No window menu: it ends through its buttons.
  SetWindowFunctions(this, WindowFunctions::kMoveOnly);
  auto* help = new FormHelp(this, context_.host);

  auto* layout = new QVBoxLayout(this);
  // Each box stands in a frame whose caption names it and turns navy while it has the focus.
  const auto add_box = [&](const QString& caption, const char* frame_name, const char* box_name,
                           const QString& text) {
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QLatin1String(frame_name));
    auto* frame_layout = new QVBoxLayout(frame);
    auto* label = new QLabel(caption, frame);
    label->setObjectName(QLatin1String(frame_name) + QStringLiteral("Caption"));
    auto* box = new QTextEdit(frame);
    box->setObjectName(QLatin1String(box_name));
    // Only toPlainText() is kept on OK, so formatting is dropped when text is pasted instead of
    // being shown and then lost.
    box->setAcceptRichText(false);
    // Without this, Tab would type a tab character and not move on to the next control.
    box->setTabChangesFocus(true);
    box->document()->setDefaultTextOption(QTextOption(Qt::AlignHCenter));
    box->setPlainText(text);
    // Room for three lines, after which the text scrolls: with a line spacing of 16 and a frame of
    // 1 that is 48 + 2 + 8 = 58 pixels.
    box->setFixedHeight(box->fontMetrics().lineSpacing() * kBoxLines + 2 * box->frameWidth() + 8);
    BindCaption(label, box);
    help->SetText(box, kBoxHelp);
    frame_layout->addWidget(label);
    frame_layout->addWidget(box);
    layout->addWidget(frame);
    return box;
  };
  warning_ = add_box(kWarningFrame, "Frame1", "Text1", context_.settings.pwd_message1);
  wrong_ = add_box(kWrongFrame, "Frame2", "Text2", context_.settings.pwd_message2);

  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(kOkCaption, this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  // Inside a text box Return starts a new line, so it does not reach this default button from
  // there.
  ok->setDefault(true);
  auto* cancel = new QPushButton(kCancelCaption, this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  layout->addLayout(buttons);
  help->SetText(ok, kOkHelp);
  help->SetText(cancel, kCancelHelp);
  // The texts go back as they stand, line breaks and empty text included.
  connect(ok, &QPushButton::clicked, this, [this] {
    context_.settings.pwd_message1 = warning_->toPlainText();
    context_.settings.pwd_message2 = wrong_->toPlainText();
    accept();
  });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  setMinimumWidth(fontMetrics().horizontalAdvance(kWarningFrame) * 3 / 2);

  SetUpDialog(this, owner);
}

PasswordMessagesDialog::~PasswordMessagesDialog() = default;

void OpenPasswordMessages(Context& context, QWidget* owner) {
  QPointer<PasswordMessagesDialog> dialog = new PasswordMessagesDialog(context, owner);
  dialog->exec();
  // The dialog is a child of `owner` and goes with it if that is destroyed during exec(); the
  // QPointer is then null, which prevents a second delete.
  if (dialog) delete dialog.data();
}

}  // namespace pendulix
