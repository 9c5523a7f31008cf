/*
 * Shows the protection row as check boxes and a timeout list and lets the user change it. The
 * constructor completes the row, loads each of these controls from its slot and connects it, so
 * that a later change goes straight back into the same slot in memory. OK adds the write to the
 * password file. Options() fixes the order of the check boxes, and Box() depends on that order to
 * find one by its slot.
 */
#include "ui/protect/password_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "protect/password_file.h"
#include "protect/protection_row.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/help/form_help.h"
#include "ui/protect/password_messages_dialog.h"
#include "ui/protect/restriction_table.h"
#include "ui/protect/set_password_dialog.h"

namespace pendulix {
namespace {

const QString kCaption = QStringLiteral("Password Options");
const QString kRestrictionsFrame = QStringLiteral("RESTRICTIONS");
const QString kOptionsFrame = QStringLiteral("OPTIONS");
const QString kTimeoutLabel = QStringLiteral("Pwd timeout in :              seconds");
// Where the list stands on its line: over the blanks after the colon.
const QString kTimeoutLabelHead = QStringLiteral("Pwd timeout in : ");
const QString kSetPassword = QStringLiteral("Set Password");
const QString kSetMessages = QStringLiteral("Set Messages");

// The check boxes, top to bottom: the seven restrictions under RESTRICTIONS, then protection
// at start-up under OPTIONS. A box is checked when its slot holds the restricting word.
QList<const Restriction*> Options() {
  // Holds the addresses of the entries, not copies, so the table and the start-up option must
  // outlive the list.
  QList<const Restriction*> options;
  for (const Restriction& r : RestrictionTable()) options.append(&r);
  options.append(&StartupProtectionOption());
  return options;
}

}  // namespace

PasswordOptionsDialog::PasswordOptionsDialog(Context& context, QWidget* owner)
    : QDialog(owner), context_(context) {
  setObjectName(QStringLiteral("frmPwdOpt"));
  setWindowTitle(kCaption);
  // Has to come before the controls below read the row by slot.
  CompleteProtectionRow(context_.protection);
  auto* help = new FormHelp(this, context_.host);

  auto* layout = new QVBoxLayout(this);
  auto* restrictions = new QGroupBox(kRestrictionsFrame, this);
  restrictions->setObjectName(QStringLiteral("Frame1"));
  auto* restrictions_layout = new QVBoxLayout(restrictions);
  auto* options = new QGroupBox(kOptionsFrame, this);
  options->setObjectName(QStringLiteral("Frame2"));
  auto* options_layout = new QVBoxLayout(options);
  help->ClearOver(restrictions);
  help->ClearOver(options);

  const QList<const Restriction*> all = Options();
  for (int i = 0; i < all.size(); ++i) {
    const Restriction& option = *all[i];
    // The start-up slot alone goes under OPTIONS. The object name below uses the position in the
    // whole list, so the numbering runs on from one frame to the other.
    const bool restriction = option.slot != kProtectOnStartup;
    QGroupBox* frame = restriction ? restrictions : options;
    auto* box = new QCheckBox(option.caption, frame);
    box->setObjectName(QStringLiteral("Check1_%1").arg(i));
    // A word other than the restricting one shows as unchecked. The state is set before toggled is
    // connected, so loading a box does not write to the row, and such a word stays there until the
    // box is toggled.
    box->setChecked(context_.protection[option.slot] == option.restricted);
    // The handler runs long after this loop has ended, so it captures copies of the slot and of
    // both words.
    const int slot = option.slot;
    const QString checked_word = option.restricted;
    const QString unchecked_word = option.allowed;
    connect(box, &QCheckBox::toggled, this, [this, slot, checked_word, unchecked_word](bool on) {
      context_.protection[slot] = on ? checked_word : unchecked_word;
    });
    ColourOwnCaptionOnFocus(box);
    help->SetText(box, option.help, HelpOn::kMouse);
    (restriction ? restrictions_layout : options_layout)->addWidget(box);
    boxes_.append(box);
  }

  // "Pwd timeout in :  [ 8 ]  seconds": the list stands in the gap of its own caption.
  auto* timeout_line = new QWidget(options);
  auto* timeout_label = new QLabel(kTimeoutLabel, timeout_line);
  timeout_label->setObjectName(QStringLiteral("Label1"));
  timeout_ = new QComboBox(timeout_line);
  timeout_->setObjectName(QStringLiteral("Combo1"));
  timeout_->addItems(TimeoutChoices());
  const QString stored = context_.protection[kProtectTimeout];
  const qsizetype chosen = TimeoutChoices().indexOf(stored);
  // A stored value that is not among the choices gives -1 and shows the first choice. The row
  // still keeps its own value, because activated, connected below, fires when the user picks an
  // entry and not on setCurrentIndex().
  timeout_->setCurrentIndex(chosen > 0 ? static_cast<int>(chosen) : 0);
  BindCaption(timeout_label, timeout_);
  // simplified() folds the run of blanks into one, so the name reads "Pwd timeout in : seconds".
  NameControl(timeout_, kTimeoutLabel.simplified());
  connect(timeout_, &QComboBox::activated, this,
          [this](int index) { context_.protection[kProtectTimeout] = timeout_->itemText(index); });
  const QSize label_size = timeout_label->sizeHint();
  const int gap_left = timeout_label->fontMetrics().horizontalAdvance(kTimeoutLabelHead);
  // The whole caption less its two worded ends leaves the width of the blanks: if the caption
  // takes 200 pixels and the ends 150, the gap is 50. A list with a size hint of 60 is still made
  // 60 wide.
  const int gap_width =
      timeout_label->fontMetrics().horizontalAdvance(kTimeoutLabel) -
      timeout_label->fontMetrics().horizontalAdvance(kTimeoutLabelHead + QStringLiteral("seconds"));
  timeout_->setFixedWidth(qMax(gap_width, timeout_->sizeHint().width()));
  const int line_height = qMax(label_size.height(), timeout_->sizeHint().height());
  const int label_width =
      gap_left + timeout_->width() +
      timeout_label->fontMetrics().horizontalAdvance(QStringLiteral(" seconds")) + 4;
  // This line has no layout, so sizes and positions are set by hand. The label is centred in
  // height: 16 pixels high on a line of 24, it starts at 4.
  timeout_line->setFixedSize(qMax(label_size.width(), label_width), line_height);
  timeout_label->setGeometry(0, (line_height - label_size.height()) / 2, label_size.width(),
                             label_size.height());
  timeout_->move(gap_left, 0);
  // The list lies over the label, so it must be on top to be seen and clicked.
  timeout_->raise();
  options_layout->addWidget(timeout_line);

  layout->addWidget(restrictions);
  layout->addWidget(options);

  auto* buttons = new QHBoxLayout;
  auto* set_password = new QPushButton(kSetPassword, this);
  set_password->setObjectName(QStringLiteral("Command1"));
  auto* set_messages = new QPushButton(kSetMessages, this);
  set_messages->setObjectName(QStringLiteral("Command2"));
  auto* ok = new QPushButton(kOkCaption, this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  for (QPushButton* b : {set_password, set_messages, ok}) buttons->addWidget(b);
  layout->addLayout(buttons);
  // The two Set buttons only emit signals; the connections below answer them by opening the
  // dialogs over this one.
  connect(set_password, &QPushButton::clicked, this, &PasswordOptionsDialog::SetPasswordRequested);
  connect(set_messages, &QPushButton::clicked, this, &PasswordOptionsDialog::SetMessagesRequested);
  connect(ok, &QPushButton::clicked, this, &PasswordOptionsDialog::OnOk);
  connect(this, &PasswordOptionsDialog::SetPasswordRequested, this,
          [this] { OpenSetPassword(context_, this); });
  connect(this, &PasswordOptionsDialog::SetMessagesRequested, this,
          [this] { OpenPasswordMessages(context_, this); });

  SetUpDialog(this, owner);
}

PasswordOptionsDialog::~PasswordOptionsDialog() = default;

QCheckBox* PasswordOptionsDialog::Box(int slot) const {
  const QList<const Restriction*> all = Options();
  for (int i = 0; i < all.size(); ++i) {
    // The constructor appended one box for each entry of Options(), so the same index fits both
    // lists. A slot without a check box gives null.
    if (all[i]->slot == slot) return boxes_[i];
  }
  return nullptr;
}

void PasswordOptionsDialog::OnOk() {
  // The row already holds the changes made in the controls, so only the file is left to write.
  WritePasswordFile(context_);
  accept();
}

void OpenPasswordOptions(Context& context, QWidget* owner) {
  context.host.SetBusyPointer(true);
  QPointer<PasswordOptionsDialog> dialog = new PasswordOptionsDialog(context, owner);
  // The busy pointer covers the construction only; exec() does not return until the dialog closes,
  // so the pointer has to be restored first.
  context.host.SetBusyPointer(false);
  dialog->exec();
  // Null if the dialog was destroyed during exec(), for instance along with its owner.
  if (dialog) delete dialog.data();
}

}  // namespace pendulix
