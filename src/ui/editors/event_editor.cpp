#include "ui/editors/event_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/context.h"
#include "store/event_table.h"
#include "store/folder_text.h"
#include "store/row_words.h"
#include "ui/dialogs/keystroke_editor.h"
#include "ui/dialogs/keystroke_reference.h"
#include "ui/dialogs/window_picker.h"
#include "ui/editors/event_editor_rules.h"
#include "ui/forms/delay_list.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_help.h"
#include "ui/forms/window_functions.h"
#include "ui/help/help_sentence.h"

namespace pendulix {

namespace {

const QString kFormName = QStringLiteral("frmEdit");
const QString kCaption = QStringLiteral("Event Properties");
const QString kDescriptionCaption = QStringLiteral(" Description");
const QString kProgramCaption = QStringLiteral("Prog");
const QString kSetCaption = QStringLiteral("Set");
const QString kClearCaption = QStringLiteral("Clear");
const QString kStyleCaption = QStringLiteral("Window Style");
const QString kCommandLineCaption = QStringLiteral("Cmd Line");
const QString kWorkDirCaption = QStringLiteral("Work Dir ");
const QString kKeysCaption = QStringLiteral("Keystrokes");
const QString kDelayCaption = QStringLiteral("Delay Time                     Seconds");
const QString kAskCaption = QStringLiteral(" Ask before running");
const QString kKillCaption = QStringLiteral("Kill Program");
const QString kTitleCaption = QStringLiteral("Title");
const QString kReloadCaption = QStringLiteral("Reload");
const QString kReloadDelayCaption = QStringLiteral("Delay Time :                seconds");
const QString kOkCaption = QStringLiteral("OK");
const QString kCancelCaption = QStringLiteral("Cancel");

// The path chooser's modes.
const QString kChooseProgram = QStringLiteral("SP");
const QString kChooseReload = QStringLiteral("RP");
const QString kChooseCommandLine = QStringLiteral("CL");
const QString kChooseWorkDir = QStringLiteral("WD");

const QString kWorkDirTag = QStringLiteral(
    "Specify working directory (where the program looks for files) if other than application's "
    "startup directory.  Double click on text field to bring up a path dialog.");
const QString kStyleTag =
    QStringLiteral("Initial window style that the selected program will run in.");
const QString kKillTag =
    QStringLiteral("This area specifies a program to be terminated before this event begins.");
const QString kReloadTag = QStringLiteral(
    "Program specified here will be launched after the event has finished executing.  Usually "
    "the same program selected to be terminated above.");
const QString kReloadSetTag =
    QStringLiteral("Selects a program to be loaded after this event is finished.");
const QString kReloadDelayTag = QStringLiteral(
    "Delay time before loading the program selected to the left.  Pendulix will wait this long "
    "AFTER the event program has ended before loading the selected program.");
const QString kExitKeysTag = QStringLiteral(
    "When Pendulix asks the program to shut down, it may respond with an exit confirmation "
    "dialog.  If so, enter any keystrokes (such as ~ or {Enter}) needed to close the dialog.  "
    "See the keysroke reference for more info.");

// The window's own font: the desktop's sans serif, bold, at 8.25 points.
constexpr double kFormPointSize = 8.25;

// The words of a caption that holds blanks for the list between them.
QStringList CaptionWords(const QString& caption) {
  const qsizetype gap = caption.indexOf(QStringLiteral("  "));
  if (gap < 0) return {caption};
  return {caption.left(gap).trimmed(), caption.mid(gap).trimmed()};
}

QLabel* FramedLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

QPushButton* Button(QWidget* parent, const QString& caption, const QString& name) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setAutoDefault(false);
  // As wide as its caption needs: the window is wide enough with two columns.
  button->setMaximumWidth(button->fontMetrics().horizontalAdvance(caption) + 24);
  return button;
}

QPlainTextEdit* KeysBox(QWidget* parent, const QString& name) {
  auto* box = new QPlainTextEdit(parent);
  box->setObjectName(name);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  box->setTabChangesFocus(true);
  box->setFixedHeight(box->fontMetrics().lineSpacing() * 2 + 12);
  return box;
}

bool IsEnter(const QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace

EventEditor::EventEditor(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(kFormName);
  setWindowTitle(kCaption);
  // A fixed-size window: a title and a close button, nothing to minimize or maximize.
  SetWindowFunctions(this, WindowFunctions::kMoveAndClose);
  QFont form_font = font();
  form_font.setBold(true);
  form_font.setPointSizeF(kFormPointSize);
  setFont(form_font);
  BuildControls();
  BuildHelp();
  Load();
  SetUpDialog(this, parent);
}

void EventEditor::BuildControls() {
  description_label_ = new QLabel(kDescriptionCaption, this);
  description_ = new QLineEdit(this);
  description_->setObjectName(QStringLiteral("Text1"));
  program_label_ = new QLabel(kProgramCaption, this);
  program_ = FramedLabel(this, QStringLiteral("Label7"));
  program_set_ = Button(this, kSetCaption, QStringLiteral("Command1"));
  program_clear_ = Button(this, kClearCaption, QStringLiteral("Command2"));
  style_label_ = new QLabel(kStyleCaption, this);
  style_ = new QComboBox(this);
  style_->setObjectName(QStringLiteral("Combo6"));
  for (const WindowStyle& style : WindowStyles()) style_->addItem(style.line);
  command_line_label_ = new QLabel(kCommandLineCaption, this);
  command_line_ = new QLineEdit(this);
  command_line_->setObjectName(QStringLiteral("Text2"));
  work_dir_label_ = new QLabel(kWorkDirCaption, this);
  work_dir_ = new QLineEdit(this);
  work_dir_->setObjectName(QStringLiteral("Text6"));
  keys_label_ = new QLabel(kKeysCaption, this);
  keys_ = KeysBox(this, QStringLiteral("Text4"));
  const QStringList delay_words = CaptionWords(kDelayCaption);
  delay_label_ = new QLabel(delay_words.value(0), this);
  auto* delay_unit = new QLabel(delay_words.value(1), this);
  delay_ = new QComboBox(this);
  delay_->setObjectName(QStringLiteral("Combo5"));
  ask_ = new QCheckBox(kAskCaption, this);
  ask_->setObjectName(QStringLiteral("Check3D1"));

  auto* kill = new QFrame(this);
  kill->setObjectName(QStringLiteral("Frame1"));
  kill->setFrameShape(QFrame::StyledPanel);
  kill_frame_ = kill;
  auto* kill_caption = new QLabel(kKillCaption, kill);
  title_label_ = new QLabel(kTitleCaption, kill);
  title_ = new QLineEdit(kill);
  title_->setObjectName(QStringLiteral("Text3"));
  title_set_ = Button(kill, kSetCaption, QStringLiteral("Command6"));
  title_clear_ = Button(kill, kClearCaption, QStringLiteral("Command5"));
  exit_keys_label_ = new QLabel(kKeysCaption, kill);
  exit_keys_ = KeysBox(kill, QStringLiteral("Text5"));

  auto* reload = new QFrame(this);
  reload->setObjectName(QStringLiteral("Frame2"));
  reload->setFrameShape(QFrame::StyledPanel);
  reload_frame_ = reload;
  reload_caption_ = new QLabel(kReloadCaption, reload);
  reload_ = FramedLabel(reload, QStringLiteral("Label12"));
  reload_set_ = Button(reload, kSetCaption, QStringLiteral("Command4"));
  reload_clear_ = Button(reload, kClearCaption, QStringLiteral("Command3"));
  const QStringList reload_words = CaptionWords(kReloadDelayCaption);
  reload_delay_label_ = new QLabel(reload_words.value(0), reload);
  auto* reload_unit = new QLabel(reload_words.value(1), reload);
  reload_delay_ = new QComboBox(reload);
  reload_delay_->setObjectName(QStringLiteral("Combo7"));

  ok_ = new QPushButton(kOkCaption, this);
  ok_->setObjectName(QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_ = Button(this, kCancelCaption, QStringLiteral("cmdCancel"));

  // Several fields that share one caption sit in one widget, which the caption follows.
  auto row_of = [](QWidget* parent, std::initializer_list<QWidget*> widgets) {
    auto* holder = new QWidget(parent);
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : widgets) row->addWidget(w, qobject_cast<QLabel*>(w) ? 1 : 0);
    return holder;
  };
  QWidget* program_fields = row_of(this, {program_, program_set_, program_clear_});
  QWidget* delay_fields = row_of(this, {delay_, delay_unit});
  delay_unit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  QWidget* title_fields = row_of(kill, {title_, title_set_, title_clear_});
  QWidget* reload_fields = row_of(reload, {reload_, reload_set_, reload_clear_});
  QWidget* reload_delay_fields = row_of(reload, {reload_delay_, reload_unit});
  reload_unit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);

  auto* left = new QGridLayout;
  int row = 0;
  left->addWidget(program_label_, row, 0);
  left->addWidget(program_fields, row++, 1);
  left->addWidget(style_label_, row, 0);
  left->addWidget(style_, row++, 1, Qt::AlignLeft);
  left->addWidget(command_line_label_, row, 0);
  left->addWidget(command_line_, row++, 1);
  left->addWidget(work_dir_label_, row, 0);
  left->addWidget(work_dir_, row++, 1);
  left->addWidget(keys_label_, row, 0, Qt::AlignTop);
  left->addWidget(keys_, row++, 1);
  left->addWidget(delay_label_, row, 0);
  left->addWidget(delay_fields, row++, 1);
  left->addWidget(ask_, row++, 0, 1, 2);
  left->setRowStretch(row, 1);

  auto* kill_grid = new QGridLayout(kill);
  kill_grid->addWidget(kill_caption, 0, 0, 1, 2);
  kill_grid->addWidget(title_label_, 1, 0);
  kill_grid->addWidget(title_fields, 1, 1);
  kill_grid->addWidget(exit_keys_label_, 2, 0, Qt::AlignTop);
  kill_grid->addWidget(exit_keys_, 2, 1);
  auto* reload_grid = new QGridLayout(reload);
  reload_grid->addWidget(reload_caption_, 0, 0, 1, 2);
  reload_grid->addWidget(reload_fields, 1, 0, 1, 2);
  reload_grid->addWidget(reload_delay_label_, 2, 0);
  reload_grid->addWidget(reload_delay_fields, 2, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(kill);
  right->addWidget(reload);
  right->addStretch();

  auto* columns = new QHBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(description_label_);
  layout->addWidget(description_);
  layout->addLayout(columns);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  // Captions name their fields and turn navy with their focus.
  BindCaption(description_label_, description_);
  BindCaption(command_line_label_, command_line_);
  BindCaption(work_dir_label_, work_dir_);
  BindCaption(keys_label_, keys_);
  BindCaption(exit_keys_label_, exit_keys_);
  BindCaption(delay_label_, delay_);
  BindCaption(style_label_, style_);
  BindCaption(reload_delay_label_, reload_delay_);
  ColourOwnCaptionOnFocus(ask_);
  ColourCaptionOnFocus(program_label_, program_fields);
  program_label_->setBuddy(program_set_);
  ColourCaptionOnFocus(title_label_, title_fields);
  title_label_->setBuddy(title_);
  NameControl(title_, kTitleCaption);
  ColourCaptionOnFocus(reload_caption_, reload_fields);
  // The buttons of a row are named by what they set or clear.
  for (QPushButton* b : {program_set_, program_clear_}) {
    b->setAccessibleName(b->text() + u' ' + kProgramCaption);
  }
  for (QPushButton* b : {title_set_, title_clear_}) {
    b->setAccessibleName(b->text() + u' ' + kTitleCaption);
  }
  for (QPushButton* b : {reload_set_, reload_clear_}) {
    b->setAccessibleName(b->text() + u' ' + kReloadCaption);
  }
  program_->setAccessibleName(kProgramCaption);
  reload_->setAccessibleName(kReloadCaption);
  NameControl(kill_frame_, kKillCaption);
  NameControl(reload_frame_, kReloadCaption);

  // Every change goes into the edit buffer at once.
  Row& buffer = context_.edit_buffer;
  const std::pair<QLineEdit*, int> texts[] = {{description_, kSlotDescription},
                                              {command_line_, kSlotParameters},
                                              {title_, kSlotCloseTitle},
                                              {work_dir_, kSlotWorkingFolder}};
  for (const auto& [box, slot] : texts) {
    connect(box, &QLineEdit::textEdited, this,
            [&buffer, slot = slot](const QString& t) { buffer[slot] = t; });
  }
  const std::pair<QPlainTextEdit*, int> key_boxes[] = {{keys_, kSlotKeys},
                                                       {exit_keys_, kSlotExitKeys}};
  for (const auto& [box, slot] : key_boxes) {
    QPlainTextEdit* edit = box;
    connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, slot = slot] {
      // Filled by the program, not typed: only a change by the user is stored.
      if (!edit->property("filling").toBool()) context_.edit_buffer[slot] = edit->toPlainText();
    });
  }
  connect(ask_, &QCheckBox::toggled, this,
          [&buffer](bool on) { buffer[kSlotConfirm] = on ? kFlagOn : kFlagOff; });
  connect(delay_, &QComboBox::activated, this,
          [this](int i) { context_.edit_buffer[kSlotKeyDelay] = delay_->itemText(i); });
  connect(reload_delay_, &QComboBox::activated, this,
          [this](int i) { context_.edit_buffer[kSlotReloadDelay] = reload_delay_->itemText(i); });
  connect(style_, &QComboBox::activated, this, [this](int i) {
    context_.edit_buffer[kSlotStyle] = WindowStyles()[static_cast<size_t>(i)].code;
  });
  connect(program_set_, &QPushButton::clicked, this, &EventEditor::SetProgram);
  connect(program_clear_, &QPushButton::clicked, this, &EventEditor::ClearProgram);
  connect(title_set_, &QPushButton::clicked, this, &EventEditor::PickWindowToClose);
  connect(title_clear_, &QPushButton::clicked, this, &EventEditor::ClearWindowToClose);
  connect(reload_set_, &QPushButton::clicked, this, &EventEditor::SetReloadProgram);
  connect(reload_clear_, &QPushButton::clicked, this, &EventEditor::ClearReloadProgram);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  for (QWidget* w :
       std::initializer_list<QWidget*>{command_line_, work_dir_, title_, keys_, keys_->viewport(),
                                       exit_keys_, keys_label_, exit_keys_label_}) {
    w->installEventFilter(this);
  }
}

void EventEditor::BuildHelp() {
  auto* help = new FormHelp(this, context_.host);
  help->SetCode(description_label_, kHelpDescription, HelpOn::kMouse);
  help->SetCode(description_, kHelpDescription);
  help->SetCode(command_line_label_, kHelpSecondText, HelpOn::kMouse);
  help->SetCode(command_line_, kHelpSecondText);
  help->SetCode(title_label_, kHelpCloseTitle, HelpOn::kMouse);
  help->SetCode(title_, kHelpCloseTitle);
  help->SetCode(title_set_, kHelpCloseTitle);
  help->SetCode(keys_, kHelpKeysBox);
  help->SetCode(keys_label_, kHelpKeysLabel, HelpOn::kMouse);
  help->SetCode(ask_, kHelpAskCheck);
  help->SetCode(program_label_, kHelpPick, HelpOn::kMouse);
  help->SetCode(program_, kHelpPick, HelpOn::kMouse);
  help->SetCode(program_set_, kHelpPick);
  for (QWidget* clear : {program_clear_, title_clear_, reload_clear_}) {
    help->SetCode(clear, kHelpClear);
  }
  help->SetCode(delay_label_, kHelpDelay, HelpOn::kMouse);
  help->SetCode(delay_, kHelpDelay, HelpOn::kFocus);
  help->SetCode(ok_, kHelpOk);
  help->SetCode(cancel_, kHelpCancel);
  help->SetText(work_dir_label_, kWorkDirTag, HelpOn::kMouse);
  help->SetText(work_dir_, kWorkDirTag, HelpOn::kMouse);
  help->SetText(style_label_, kStyleTag, HelpOn::kMouse);
  help->SetText(kill_frame_, kKillTag, HelpOn::kMouse);
  help->SetText(reload_frame_, kReloadTag, HelpOn::kMouse);
  help->SetText(reload_caption_, kReloadTag, HelpOn::kMouse);
  help->SetText(reload_, kReloadTag, HelpOn::kMouse);
  help->SetText(reload_set_, kReloadSetTag, HelpOn::kMouse);
  help->SetText(reload_delay_label_, kReloadDelayTag, HelpOn::kMouse);
  help->SetText(exit_keys_label_, kExitKeysTag, HelpOn::kMouse);
  help->SetText(exit_keys_, kExitKeysTag, HelpOn::kMouse);
}

void EventEditor::Load() {
  Row& buffer = context_.edit_buffer;
  description_->setText(buffer[kSlotDescription]);
  command_line_->setText(buffer[kSlotParameters]);
  title_->setText(buffer[kSlotCloseTitle]);
  work_dir_->setText(buffer[kSlotWorkingFolder]);
  for (const auto& [box, text] : {std::pair{keys_, KeystrokeBoxText(buffer[kSlotKeys])},
                                  std::pair{exit_keys_, buffer[kSlotExitKeys]}}) {
    box->setProperty("filling", true);
    box->setPlainText(text);
    box->setProperty("filling", false);
  }
  {
    // Showing the flag is no change of it: a slot that is neither "T" nor "F" stays as it is.
    const QSignalBlocker quiet(ask_);
    ask_->setChecked(buffer[kSlotConfirm] == kFlagOn);
  }
  reload_->setText(buffer[kSlotReloadFile]);
  ShowProgram();
  // A list opened on a value it does not hold shows and stores its first line.
  buffer[kSlotKeyDelay] = FillChoiceList(delay_, KeystrokeDelays(), buffer[kSlotKeyDelay]);
  buffer[kSlotReloadDelay] =
      FillChoiceList(reload_delay_, ReloadDelays(), buffer[kSlotReloadDelay]);
  const int style = WindowStylePosition(buffer[kSlotStyle]);
  style_->setCurrentIndex(style);
  buffer[kSlotStyle] = WindowStyles()[static_cast<size_t>(style)].code;
}

// The program label names a program only while its file is there.
void EventEditor::ShowProgram() {
  const Row& buffer = context_.edit_buffer;
  const QString full = buffer[kSlotProgramFolder] + buffer[kSlotProgramFile];
  const bool exists =
      !buffer[kSlotProgramFile].isEmpty() && !context_.desktop.processes.FileLookup(full).isEmpty();
  program_->setText(exists ? buffer[kSlotProgramFile] : QString());
}

void EventEditor::SetProgram() {
  Row& buffer = context_.edit_buffer;
  if (std::optional<PathChoice> choice = context_.host.ChoosePath(
          kChooseProgram, buffer[kSlotProgramFolder], buffer[kSlotProgramFile])) {
    QString folder = choice->folder;
    buffer[kSlotProgramFolder] = EnsureTrailingSlash(folder);
    buffer[kSlotProgramFile] = choice->file;
  }
  program_->setText(buffer[kSlotProgramFile]);
}

void EventEditor::ClearProgram() {
  context_.edit_buffer[kSlotProgramFolder].clear();
  context_.edit_buffer[kSlotProgramFile].clear();
  program_->clear();
}

void EventEditor::ChooseCommandLineFile() {
  Row& buffer = context_.edit_buffer;
  const PathChoice start = CommandLineChooserStart(buffer[kSlotParameters]);
  std::optional<PathChoice> choice =
      context_.host.ChoosePath(kChooseCommandLine, start.folder, start.file);
  if (!choice) return;
  QString folder = choice->folder;
  EnsureTrailingSlash(folder);
  const QString file = folder + choice->file;
  const bool names_file =
      !choice->file.isEmpty() && !context_.desktop.processes.FileLookup(file).isEmpty();
  buffer[kSlotParameters] = names_file ? file : folder;
  command_line_->setText(buffer[kSlotParameters]);
}

void EventEditor::ChooseWorkingFolder() {
  Row& buffer = context_.edit_buffer;
  if (std::optional<PathChoice> choice =
          context_.host.ChoosePath(kChooseWorkDir, buffer[kSlotWorkingFolder], QString())) {
    QString folder = choice->folder;
    buffer[kSlotWorkingFolder] = EnsureTrailingSlash(folder);
  }
  work_dir_->setText(buffer[kSlotWorkingFolder]);
}

// The program of the window picked to close is offered as the program to reload, but only
// when the pick was confirmed: Cancel in the picker changes nothing here.
void EventEditor::PickWindowToClose() {
  Row& buffer = context_.edit_buffer;
  QPointer<EventEditor> alive(this);
  std::optional<PickedWindow> picked = PickWindow(context_, this, buffer[kSlotCloseTitle]);
  if (!alive) return;
  if (picked) {
    buffer[kSlotCloseTitle] = picked->title;
    if (OfferReloadProgram(buffer, picked->program_file)) reload_->setText(buffer[kSlotReloadFile]);
  }
  title_->setText(buffer[kSlotCloseTitle]);
}

void EventEditor::ClearWindowToClose() {
  context_.edit_buffer[kSlotCloseTitle].clear();
  title_->clear();
}

void EventEditor::EditKeys() {
  QPointer<EventEditor> alive(this);
  const QString keys = EditKeystrokes(context_, this, context_.edit_buffer[kSlotKeys]);
  if (!alive) return;
  context_.edit_buffer[kSlotKeys] = keys;
  keys_->setProperty("filling", true);
  keys_->setPlainText(keys);
  keys_->setProperty("filling", false);
}

void EventEditor::SetReloadProgram() {
  Row& buffer = context_.edit_buffer;
  if (std::optional<PathChoice> choice = context_.host.ChoosePath(
          kChooseReload, buffer[kSlotReloadFolder], buffer[kSlotReloadFile])) {
    QString folder = choice->folder;
    buffer[kSlotReloadFolder] = EnsureTrailingSlash(folder);
    buffer[kSlotReloadFile] = choice->file;
  }
  reload_->setText(buffer[kSlotReloadFile]);
}

void EventEditor::ClearReloadProgram() {
  context_.edit_buffer[kSlotReloadFile].clear();
  context_.edit_buffer[kSlotReloadFolder].clear();
  reload_->clear();
}

// Double clicks and Enter open the helpers of the fields; a click on a "Keystrokes" caption
// opens the keystroke reference, and so does F1 in a keystroke box, for the keyboard.
bool EventEditor::eventFilter(QObject* watched, QEvent* event) {
  const bool double_click = event->type() == QEvent::MouseButtonDblClick;
  const bool enter = IsEnter(event);
  if (watched == command_line_ && double_click) {
    ChooseCommandLineFile();
    return true;
  }
  if (watched == work_dir_ && (double_click || enter)) {
    ChooseWorkingFolder();
    return true;
  }
  if (watched == title_ && (double_click || enter)) {
    PickWindowToClose();
    return true;
  }
  if ((watched == keys_ && enter) || (watched == keys_->viewport() && double_click)) {
    EditKeys();
    return true;
  }
  if (watched == exit_keys_ && enter) return true;  // a typed line break would be an Enter key
  if ((watched == keys_label_ || watched == exit_keys_label_) &&
      event->type() == QEvent::MouseButtonRelease) {
    ShowKeystrokeReference(this);
    return true;
  }
  if ((watched == keys_ || watched == exit_keys_) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    event->accept();
    if (event->type() == QEvent::KeyPress) ShowKeystrokeReference(this);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

std::unique_ptr<QDialog> MakeEventEditor(Context& context, QWidget* parent) {
  return std::make_unique<EventEditor>(context, parent);
}

}  // namespace pendulix
