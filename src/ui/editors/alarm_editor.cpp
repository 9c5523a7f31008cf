#include "ui/editors/alarm_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/context.h"
#include "store/folder_text.h"
#include "ui/editors/alarm_editor_rules.h"
#include "ui/editors/slot_bindings.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/help/form_help.h"
#include "ui/help/help_sentence.h"
#include "ui/twips.h"

namespace pendulix {
namespace {

const QString kWaveMode = QStringLiteral("WF");
// Where the dialog sits after centring: a little left and well above the middle, so that the
// main window's help line under it stays in sight.
constexpr int kLeftTwips = 100;
constexpr int kUpTwips = 500;

const SlotBindings& Bindings() {
  static const SlotBindings kBindings = {
      {QStringLiteral("Text1"), kSlotDescription, SlotForm::kText},
      {QStringLiteral("Text2"), kSlotMessage, SlotForm::kText},
      {QStringLiteral("Combo5"), kSlotStyle, SlotForm::kEntryCode},
      {QStringLiteral("Check3D1"), kSlotPlayWave, SlotForm::kFlag},
  };
  return kBindings;
}

}  // namespace

AlarmEditor::AlarmEditor(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(kAlarmEditorName);
  setWindowTitle(kAlarmEditorCaption);
  BuildControls();
  SetUpDialog(this, parent);
  for (const AlarmStyleEntry& entry : AlarmStyleList()) style_->addItem(entry.name, entry.code);
  // An empty or unknown code shows "Simple", and the list stores what it shows.
  style_->setCurrentIndex(AlarmStyleIndex(context_.edit_buffer[kSlotStyle]));
  BindSlots(this, context_.edit_buffer, Bindings());
  text_before_ = text_->toPlainText();
  ShowWaveName();
  connect(text_, &QPlainTextEdit::textChanged, this, &AlarmEditor::KeepTextWithinLimit);
  connect(set_, &QPushButton::clicked, this, &AlarmEditor::SetWave);
  connect(clear_, &QPushButton::clicked, this, &AlarmEditor::ClearWave);
  connect(listen_, &QPushButton::clicked, this, &AlarmEditor::ListenToWave);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void AlarmEditor::BuildControls() {
  description_ = new QLineEdit;
  description_->setObjectName(QStringLiteral("Text1"));
  text_ = new QPlainTextEdit;
  text_->setObjectName(QStringLiteral("Text2"));
  text_->setTabChangesFocus(true);
  style_ = new QComboBox;
  style_->setObjectName(QStringLiteral("Combo5"));
  play_wave_ = new QCheckBox(kAlarmPlayWaveCaption);
  play_wave_->setObjectName(QStringLiteral("Check3D1"));
  wave_name_ = new QLabel;
  wave_name_->setObjectName(QStringLiteral("Label7"));
  wave_name_->setFrameStyle(QFrame::Box | QFrame::Plain);
  wave_name_->setAutoFillBackground(true);
  QPalette white = wave_name_->palette();
  white.setColor(QPalette::Window, Qt::white);
  white.setColor(QPalette::WindowText, Qt::black);
  wave_name_->setPalette(white);
  wave_name_->setMinimumWidth(ScaledPixels(160, this));
  set_ = Button(kAlarmSetCaption, QStringLiteral("Command2"));
  clear_ = Button(kAlarmClearCaption, QStringLiteral("Command5"));
  listen_ = Button(kAlarmListenCaption, QStringLiteral("cmdListen"));
  ok_ = Button(kOkCaption, QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_ = Button(kCancelCaption, QStringLiteral("cmdCancel"));

  auto* frame = new QGroupBox(kAlarmTextFrameCaption);
  frame->setObjectName(QStringLiteral("Panel3D9"));
  auto* frame_layout = new QVBoxLayout(frame);
  frame_layout->addWidget(text_);

  auto* grid = new QGridLayout(this);
  // A form of fixed size, as its controls are laid out: nothing to resize.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  QLabel* description_caption = Caption(kDescriptionCaption, QStringLiteral("Panel3D4"));
  QLabel* style_caption = Caption(kAlarmStyleCaption, QStringLiteral("Panel3D8"));
  grid->addWidget(description_caption, 0, 0, 1, 4);
  grid->addWidget(description_, 1, 0, 1, 4);
  grid->addWidget(frame, 2, 0, 1, 4);
  grid->addWidget(style_caption, 3, 0);
  grid->addWidget(style_, 3, 1, 1, 3);
  grid->addWidget(play_wave_, 4, 0);
  grid->addWidget(wave_name_, 4, 1, 1, 3);
  auto* wave_buttons = new QHBoxLayout;
  wave_buttons->addWidget(set_);
  wave_buttons->addWidget(clear_);
  wave_buttons->addWidget(listen_);
  wave_buttons->addStretch();
  grid->addLayout(wave_buttons, 5, 1, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  grid->addLayout(buttons, 6, 0, 1, 4);

  BindCaption(description_caption, description_);
  BindCaption(style_caption, style_);
  NameControl(text_, kAlarmTextFrameCaption);
  ColourCaptionOnFocus(frame, text_);  // the frame's title is the text box's label
  // The wave name is a label the focus never reaches; its buttons say what it shows, and it
  // turns navy while "Set" or "Clear" has the focus.
  NameControl(wave_name_, kAlarmPlayWaveCaption);
  ColourCaptionOnFocus(wave_name_, {set_, clear_});
  ColourOwnCaptionOnFocus(play_wave_);

  auto* help = new FormHelp(this, context_.host);
  help->ClearOver(frame);
  help->SetCode(description_caption, kHelpDescription, HelpOn::kMouse);
  help->SetCode(description_, kHelpDescription);
  help->SetCode(text_, kHelpSecondText);
  help->SetCode(style_caption, kHelpDelay, HelpOn::kMouse);
  help->SetCode(style_, kHelpDelay, HelpOn::kFocus);
  help->SetCode(play_wave_, kHelpAskCheck);
  help->SetCode(wave_name_, kHelpPick, HelpOn::kMouse);
  help->SetCode(set_, kHelpPick);
  help->SetCode(clear_, kHelpClear);
  help->SetText(listen_, kAlarmListenHelp);
  help->SetCode(ok_, kHelpOk);
  help->SetCode(cancel_, kHelpCancel);

  QWidget* const order[] = {description_, text_,   style_, play_wave_, set_,
                            clear_,       listen_, ok_,    cancel_};
  for (size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

// The dialog has just been centred.
void AlarmEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  move(x() - TwipsToPixels(kLeftTwips, this), y() - TwipsToPixels(kUpTwips, this));
  KeepHelpLinesInSight(this);
}

// Texts loaded longer than the limit are kept; only typing beyond it is refused.
void AlarmEditor::KeepTextWithinLimit() {
  const QString text = text_->toPlainText();
  if (text.size() > kAlarmTextLimit && text.size() > text_before_.size()) {
    const QSignalBlocker block(text_);
    text_->setPlainText(text_before_);
    text_->moveCursor(QTextCursor::End);
    context_.edit_buffer.Set(kSlotMessage, text_before_);
    return;
  }
  text_before_ = text;
}

// The chooser hands back what it was given when it is cancelled, so the slots stay as they were.
void AlarmEditor::SetWave() {
  Row& buffer = context_.edit_buffer;
  const std::optional<PathChoice> choice =
      context_.host.ChoosePath(kWaveMode, buffer[kSlotWaveFolder], buffer[kSlotWaveFile]);
  if (choice) {
    buffer.Set(kSlotWaveFolder, choice->folder);
    buffer.Set(kSlotWaveFile, choice->file);
  }
  ShowWaveName();
}

void AlarmEditor::ClearWave() {
  context_.edit_buffer.Set(kSlotWaveFile, QString());
  context_.edit_buffer.Set(kSlotWaveFolder, QString());
  ShowWaveName();
}

// As the alarm will sound: the wave of the chosen folder and file, or the beep without a folder.
void AlarmEditor::ListenToWave() {
  const Row& buffer = context_.edit_buffer;
  if (buffer[kSlotWaveFolder].isEmpty()) {
    context_.desktop.processes.Beep();
    return;
  }
  QString folder = buffer[kSlotWaveFolder];
  context_.desktop.processes.StopSound();
  context_.desktop.processes.PlaySound(EnsureTrailingSlash(folder) + buffer[kSlotWaveFile]);
  listened_ = true;
}

// A wave heard in the editor does not play on over the main window.
void AlarmEditor::done(int result) {
  if (listened_) context_.desktop.processes.StopSound();
  listened_ = false;
  QDialog::done(result);
}

std::unique_ptr<QDialog> MakeAlarmEditor(Context& context, QWidget* parent) {
  return std::make_unique<AlarmEditor>(context, parent);
}

void AlarmEditor::ShowWaveName() { wave_name_->setText(context_.edit_buffer[kSlotWaveFile]); }

}  // namespace pendulix
