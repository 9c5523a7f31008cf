/*
 * Edits the timer settings in a modal dialog. The constructor copies the current settings into
 * working values, fills the controls from them and then connects each control so that a change
 * updates only its working value. The frequency is checked when its box loses the focus and again
 * on OK, and both go through CheckFrequency. Only Ok writes the working values back to the
 * settings, calls the restart callback and closes the dialog, so leaving it any other way drops
 * them. RunTimerOptions creates the dialog, runs it and deletes it.
 */
#include "ui/dialogs/timer_options.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include "store/context.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/help/form_help.h"

namespace pendulix {
namespace {

const QString kCaption = QStringLiteral("Timer Options");
const QString kCheckLabel = QStringLiteral("Check for events every ");
const QString kMillisecondsLabel = QStringLiteral("milliseconds");
const QString kYieldLabel = QStringLiteral("Yield time to: ");
const QString kYieldNobody = QStringLiteral("Nobody...  Me First!");
const QString kYieldAll = QStringLiteral("All running programs");
const QString kYieldLaunched = QStringLiteral("Programs we launch");
const QString kRunMissedLabel = QStringLiteral("Run missed items (hours)");
const QString kNotifyCaption = QStringLiteral("Also show alarms as desktop notifications");
const QString kRefusedTitle = QStringLiteral("Sorry, I can't do that");
const QString kRefusedText =
    QStringLiteral("Checking frequency must be between 100 and 1000 milliseconds.");
const QString kFrequencyHelp = QStringLiteral(
    "How often to check for scheduled events.  Low settings will reliably lauch events (and use "
    "more processor time), while high settings will use less processor time (and possibly miss "
    "events).  The default is every 1/4 second.");
const QString kYieldHelp = QStringLiteral(
    "Pendulix normally yields time to other programs except (for accuracy) when checking for "
    "events.  This control lets you force Pendulix to yield to other processes.  This can cause "
    "events to be missed and should only be used if absolutely necessary.");
const QString kRunMissedHelp = QStringLiteral(
    "Items that fell due while the computer was asleep or Pendulix was not running are run once "
    "each when Pendulix notices, if they fell due within this many hours (up to 168, a week).  "
    "0 runs none of them.");
const QString kNotifyHelp = QStringLiteral(
    "Every alarm also appears as a desktop notification, wherever the desktop shows them; its "
    "Dismiss button closes the alarm window too.  Without a notification service the alarm "
    "window still opens.");

// Both limits are themselves allowed. kRefusedText spells out the same two numbers, so a change
// here needs a change there.
constexpr int kLowestFrequency = 100;
constexpr int kHighestFrequency = 1000;

}  // namespace

TimerOptionsDialog::TimerOptionsDialog(Context& context, QWidget* main_window,
                                       std::function<void()> restart_timer)
    : QDialog(main_window), context_(context), restart_timer_(std::move(restart_timer)) {
  setObjectName(QStringLiteral("frmTimer"));
  setWindowTitle(kCaption);
  // The controls below are filled from these copies, and CheckFrequency goes back to the setting
  // itself when it refuses a value.
  working_frequency_ = context_.settings.check_freq;
  working_yield_ = context_.settings.yield_mode();
  working_run_missed_ = context_.settings.run_missed_hours();
  working_notify_ = context_.settings.notifies();

  auto* check_label = new QLabel(kCheckLabel, this);
  check_label->setObjectName(QStringLiteral("Label1"));
  frequency_box_ = new QLineEdit(QString::number(working_frequency_), this);
  frequency_box_->setObjectName(QStringLiteral("Text1"));
  // Lets eventFilter see the box lose the focus, which is what starts the delayed range check.
  frequency_box_->installEventFilter(this);
  auto* ms_label = new QLabel(kMillisecondsLabel, this);
  ms_label->setObjectName(QStringLiteral("Label2"));
  auto* yield_label = new QLabel(kYieldLabel, this);
  yield_label->setObjectName(QStringLiteral("Label3"));
  yield_list_ = new QComboBox(this);
  yield_list_->setObjectName(QStringLiteral("Combo2"));
  yield_list_->addItems({kYieldNobody, kYieldAll, kYieldLaunched});
  // The list positions are the modes' numbers.
  yield_list_->setCurrentIndex(static_cast<int>(working_yield_));
  auto* run_missed_label = new QLabel(kRunMissedLabel, this);
  run_missed_label->setObjectName(QStringLiteral("lblRunMissed"));
  run_missed_box_ = new QSpinBox(this);
  run_missed_box_->setObjectName(QStringLiteral("spnRunMissed"));
  // The range has to be set before the value, because a spin box clamps the value to its current
  // range. Under Qt's default of 0 to 99, a stored 120 would become 99.
  run_missed_box_->setRange(0, kMaxRunMissedHours);
  run_missed_box_->setValue(working_run_missed_);
  notify_box_ = new QCheckBox(kNotifyCaption, this);
  notify_box_->setObjectName(QStringLiteral("chkNotify"));
  notify_box_->setChecked(working_notify_);
  BindCaption(check_label, frequency_box_);
  BindCaption(yield_label, yield_list_);
  BindCaption(run_missed_label, run_missed_box_);

  auto* buttons = new QDialogButtonBox(this);
  QPushButton* ok = buttons->addButton(kOkCaption, QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  // Enter in the frequency box can press this button while the box still has the focus, so no
  // focus change has started a check by then.
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(kCancelCaption, QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));

  auto* grid = new QGridLayout(this);
  grid->addWidget(check_label, 0, 0);
  grid->addWidget(frequency_box_, 0, 1);
  grid->addWidget(ms_label, 0, 2);
  grid->addWidget(yield_label, 1, 0);
  grid->addWidget(yield_list_, 1, 1, 1, 2);
  grid->addWidget(run_missed_label, 2, 0);
  grid->addWidget(run_missed_box_, 2, 1);
  grid->addWidget(notify_box_, 3, 0, 1, 3);
  grid->addWidget(buttons, 4, 0, 1, 3);

  auto* help = new FormHelp(this, context_.host);
  help->SetText(frequency_box_, kFrequencyHelp);
  help->SetText(check_label, kFrequencyHelp, HelpOn::kMouse);
  help->SetText(ms_label, kFrequencyHelp, HelpOn::kMouse);
  help->SetText(yield_list_, kYieldHelp, HelpOn::kFocus);
  help->SetText(yield_label, kYieldHelp, HelpOn::kMouse);
  help->SetText(run_missed_box_, kRunMissedHelp);
  help->SetText(run_missed_label, kRunMissedHelp, HelpOn::kMouse);
  help->SetText(notify_box_, kNotifyHelp);

  // Runs on each change of the text, so typing 250 passes through 2 and 25. Both lie below the
  // lower limit, which is why the range is not tested here. It also runs when CheckFrequency puts
  // the old text back.
  connect(frequency_box_, &QLineEdit::textChanged, this,
          [this](const QString& text) { working_frequency_ = SlotNumber(text); });
  // The index is cast straight to YieldMode, so the order of the entries added above must stay
  // that of the enum. The signal comes only from a choice by the user, not from setCurrentIndex.
  connect(yield_list_, &QComboBox::activated, this,
          [this](int index) { working_yield_ = static_cast<YieldMode>(index); });
  connect(run_missed_box_, &QSpinBox::valueChanged, this,
          [this](int hours) { working_run_missed_ = hours; });
  connect(notify_box_, &QCheckBox::toggled, this, [this](bool on) { working_notify_ = on; });
  // Goes to Ok instead of accept, so that a refused frequency can keep the dialog open.
  connect(ok, &QPushButton::clicked, this, &TimerOptionsDialog::Ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  SetUpDialog(this, main_window);
}

// Only watches: the event goes on to the base class, and the box handles its loss of focus as
// usual.
bool TimerOptionsDialog::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frequency_box_ && event->type() == QEvent::FocusOut) {
    // Checked once the focus has moved on, so that the message box does not open in the
    // middle of the focus change.
    QTimer::singleShot(0, this, [this] {
      // A dialog closed before the delayed call runs shows no message. If it has been destroyed,
      // the call is dropped, because the dialog is the timer's context object.
      if (isVisible()) CheckFrequency();
    });
  }
  return QDialog::eventFilter(watched, event);
}

bool TimerOptionsDialog::CheckFrequency() {
  // With these limits 100 and 1000 pass, while 99 and 1001 are refused.
  if (working_frequency_ >= kLowestFrequency && working_frequency_ <= kHighestFrequency) {
    return true;
  }
  // Reset before the message opens: the message can take the focus from the box and so start
  // another check, which then finds the stored setting and not the refused number.
  working_frequency_ = context_.settings.check_freq;
  QPointer<TimerOptionsDialog> self(this);
  context_.host.Ask(Question{kRefusedText, kRefusedTitle, Buttons::kOk, Icon::kExclamation});
  // The dialog may be destroyed while the message is open. No member may be touched after that,
  // and false makes Ok return at once as well.
  if (!self) return false;
  // Until here the box still shows the refused text. With a setting of 250 and 50 typed, it
  // changes from 50 back to 250, and textChanged sets the working value once more.
  frequency_box_->setText(QString::number(context_.settings.check_freq));
  frequency_box_->setFocus(Qt::OtherFocusReason);
  return false;
}

void TimerOptionsDialog::Ok() {
  // OK may be pressed before the box's own check has run: a refused value never reaches the
  // scheduler.
  if (!CheckFrequency()) return;
  // All settings are stored before the callback runs, since it takes no arguments and has to find
  // the new values in place.
  context_.settings.check_freq = working_frequency_;
  context_.settings.yield_to_others = static_cast<int>(working_yield_);
  context_.settings.run_missed = working_run_missed_;
  context_.settings.notify = working_notify_ ? 1 : 0;
  // The callback is optional, and calling an empty std::function would throw.
  if (restart_timer_) restart_timer_();
  accept();
}

bool RunTimerOptions(Context& context, QWidget* main_window,
                     const std::function<void()>& restart_timer) {
  // exec runs its own event loop, in which the main window may be destroyed and take its child
  // dialog with it. The QPointer turns null in that case, which prevents a second delete.
  QPointer<TimerOptionsDialog> dialog = new TimerOptionsDialog(context, main_window, restart_timer);
  const int result = dialog->exec();
  if (!dialog) return false;  // the program ended meanwhile
  // Without this the closed dialog would live on as a child of the main window, one more for each
  // opening.
  delete dialog.data();
  return result == QDialog::Accepted;
}

}  // namespace pendulix
