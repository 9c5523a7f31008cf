/*
 * Builds and runs the dialog that edits one event row, working on the shared edit buffer and never
 * on the event table. The constructor makes the controls, attaches help texts and then loads the
 * buffer, an order that matters because the later steps use the controls the first one creates.
 * Plain fields are tied to their slots by one binding table, while program, window and reload
 * choices go through helper dialogs whose handlers write the slots and then refresh the control
 * from the buffer. OK and Cancel only end the dialog, so keeping or dropping the buffer is up to
 * the caller.
 */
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
#include "ui/editors/slot_bindings.h"
#include "ui/forms/delay_list.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/forms/window_functions.h"
#include "ui/help/form_help.h"
#include "ui/help/help_sentence.h"

namespace pendulix {

namespace {

const QString kFormName = QStringLiteral("frmEdit");
const QString kCaption = QStringLiteral("Event Properties");
const QString kProgramCaption = QStringLiteral("Prog");
const QString kSetCaption = QStringLiteral("Set");
const QString kClearCaption = QStringLiteral("Clear");
const QString kStyleCaption = QStringLiteral("Window Style");
const QString kCommandLineCaption = QStringLiteral("Cmd Line");
const QString kWorkDirCaption = QStringLiteral("Work Dir ");
const QString kKeysCaption = QStringLiteral("Keystrokes");
// The wide gap stands for the place of the delay list. BuildProgramFields splits the caption
// there, so "Delay Time" goes before the list and "Seconds" after it.
const QString kDelayCaption = QStringLiteral("Delay Time                     Seconds");
const QString kKillCaption = QStringLiteral("Kill Program");
const QString kTitleCaption = QStringLiteral("Title");
const QString kReloadCaption = QStringLiteral("Reload");
const QString kReloadDelayCaption = QStringLiteral("Delay Time :                seconds");

// The path chooser's modes.
const QString kChooseProgram = QStringLiteral("SP");
// The reload chooser has a mode of its own, although SetReloadProgram handles the answer just as
// SetProgram does, with a folder and a file.
const QString kChooseReload = QStringLiteral("RP");
const QString kChooseCommandLine = QStringLiteral("CL");
const QString kChooseWorkDir = QStringLiteral("WD");

// The texts from here on are handed to SetText in BuildHelp, for controls that show a sentence of
// their own; the other controls there get a help code through SetCode.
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

// Where each control keeps its slot of the edit buffer. The program and reload labels are not
// here: the choosers behind their buttons write two slots each.
const SlotBindings& Bindings() {
  // The control strings are the object names given in the Build methods, so a rename has to be
  // made in both places. Combo6 is bound by entry code, so its slot holds the code and not the
  // visible line, while the two delay lists are bound by their text. Only Text4 passes its slot
  // through a function for display. The table is built on the first call and shared by later ones.
  static const SlotBindings kBindings = {
      {QStringLiteral("Text1"), kSlotDescription, SlotForm::kText},
      {QStringLiteral("Text2"), kSlotParameters, SlotForm::kText},
      {QStringLiteral("Text3"), kSlotCloseTitle, SlotForm::kText},
      {QStringLiteral("Text6"), kSlotWorkingFolder, SlotForm::kText},
      {.control = QStringLiteral("Text4"),
       .slot = kSlotKeys,
       .form = SlotForm::kText,
       .shown = &KeystrokeBoxText},
      {QStringLiteral("Text5"), kSlotExitKeys, SlotForm::kText},
      {QStringLiteral("Check3D1"), kSlotConfirm, SlotForm::kFlag},
      {QStringLiteral("Combo5"), kSlotKeyDelay, SlotForm::kEntryText},
      {QStringLiteral("Combo7"), kSlotReloadDelay, SlotForm::kEntryText},
      {QStringLiteral("Combo6"), kSlotStyle, SlotForm::kEntryCode},
  };
  return kBindings;
}

// Makes the sunken label that shows a chosen file name. The user can select and copy the text but
// not edit it, so the slots behind it change through the buttons alone.
QLabel* FramedLabel(QWidget* parent, const QString& name) {
  auto* label = new QLabel(parent);
  label->setObjectName(name);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  // Room for sixteen letters x in the current font: at 7 pixels each the label is at least 112
  // pixels wide. Without a minimum, an empty label could shrink to almost nothing.
  label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('x')) * 16);
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return label;
}

// As wide as its caption needs: the window is wide enough with two columns.
QPushButton* RowButton(QWidget* parent, const QString& caption, const QString& name) {
  QPushButton* button = Button(caption, name, parent);
  // The 24 pixels are for the button's borders and padding, so a caption 20 pixels wide allows a
  // button of at most 44.
  button->setMaximumWidth(button->fontMetrics().horizontalAdvance(caption) + 24);
  return button;
}

// Makes a keystroke box that shows two lines and scrolls beyond that.
QPlainTextEdit* KeysBox(QWidget* parent, const QString& name) {
  auto* box = Named(new QPlainTextEdit(parent), name);
  box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // Tab moves on to the next control instead of putting a tab character among the keystrokes.
  box->setTabChangesFocus(true);
  // Two text lines plus 12 pixels for frame and margins: a line spacing of 15 gives a height of
  // 42.
  box->setFixedHeight(box->fontMetrics().lineSpacing() * 2 + 12);
  return box;
}

QFrame* Frame(QWidget* parent, const QString& name) {
  auto* frame = Named(new QFrame(parent), name);
  frame->setFrameShape(QFrame::StyledPanel);
  return frame;
}

// Several fields that share one caption sit in one widget, which the caption follows; a label
// among them takes the room that is left.
QWidget* RowOf(QWidget* parent, std::initializer_list<QWidget*> widgets) {
  // Adding a widget to this layout makes the holder its parent, so the parent each field was
  // created with is only temporary. Code that walks up from a field meets the holder first.
  auto* holder = new QWidget(parent);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  // A label gets stretch 1 and the others 0, so in the program row the file name grows while Set
  // and Clear keep their size. The title row has no label, so there the widgets' own size policies
  // share out the width.
  for (QWidget* w : widgets) row->addWidget(w, qobject_cast<QLabel*>(w) ? 1 : 0);
  return holder;
}

// The unit word after a delay list ("Seconds") takes the room that is left.
QLabel* UnitLabel(QWidget* parent, const QString& word) {
  QLabel* unit = Caption(word, QString(), parent);
  unit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  return unit;
}

}  // namespace

// The steps depend on each other: BuildHelp and Load use controls that BuildControls has to create
// first, and Load needs the lists filled before it can show a stored choice in them.
EventEditor::EventEditor(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(kFormName);
  setWindowTitle(kCaption);
  // A fixed-size window: a title and a close button, nothing to minimize or maximize.
  SetWindowFunctions(this, WindowFunctions::kMoveAndClose);
  // The font is set before any control exists because the helpers above measure text while they
  // build. Set later, the label, button and box sizes would be worked out from a different font.
  QFont form_font = font();
  form_font.setBold(true);
  form_font.setPointSizeF(kFormPointSize);
  setFont(form_font);
  BuildControls();
  BuildHelp();
  Load();
  SetUpDialog(this, parent);
}

// The three builders come first because LayOut, NameFields and ConnectCommands use the pointers
// they fill in, and those still need the OK and Cancel buttons made here.
void EventEditor::BuildControls() {
  BuildProgramFields();
  BuildKillFrame();
  BuildReloadFrame();
  ok_ = Named(new QPushButton(kOkCaption, this), QStringLiteral("cmdOK"));
  // Enter presses OK unless the focused control or a filter takes the key first, as the keystroke
  // boxes and the fields with a helper do.
  ok_->setDefault(true);
  cancel_ = RowButton(this, kCancelCaption, QStringLiteral("cmdCancel"));
  LayOut();
  NameFields();
  ConnectCommands();
}

// The left column: the program, how it starts and the keys typed into it.
void EventEditor::BuildProgramFields() {
  description_label_ = Caption(kDescriptionCaption, QString(), this);
  description_ = Named(new QLineEdit(this), QStringLiteral("Text1"));
  program_label_ = Caption(kProgramCaption, QString(), this);
  program_ = FramedLabel(this, QStringLiteral("Label7"));
  program_set_ = RowButton(this, kSetCaption, QStringLiteral("Command1"));
  program_clear_ = RowButton(this, kClearCaption, QStringLiteral("Command2"));
  program_fields_ = RowOf(this, {program_, program_set_, program_clear_});
  style_label_ = Caption(kStyleCaption, QString(), this);
  style_ = Named(new QComboBox(this), QStringLiteral("Combo6"));
  // The visible line is the item's text and the code is its data. The binding for Combo6 stores
  // the code, so the wording of a line can change without touching saved rows.
  for (const WindowStyle& style : WindowStyles()) style_->addItem(style.line, style.code);
  command_line_label_ = Caption(kCommandLineCaption, QString(), this);
  command_line_ = Named(new QLineEdit(this), QStringLiteral("Text2"));
  work_dir_label_ = Caption(kWorkDirCaption, QString(), this);
  work_dir_ = Named(new QLineEdit(this), QStringLiteral("Text6"));
  keys_label_ = Caption(kKeysCaption, QString(), this);
  keys_ = KeysBox(this, QStringLiteral("Text4"));
  // value() gives an empty string for an index that is not there, so a caption without a second
  // word leads to an empty unit label and not to an access past the end.
  const QStringList delay_words = CaptionWords(kDelayCaption);
  delay_label_ = Caption(delay_words.value(0), QString(), this);
  delay_ = Named(new QComboBox(this), QStringLiteral("Combo5"));
  delay_->addItems(KeystrokeDelays());
  QLabel* delay_unit = UnitLabel(this, delay_words.value(1));
  delay_fields_ = RowOf(this, {delay_, delay_unit});
  JoinCaption(delay_label_, delay_unit);
  ask_ = Named(new QCheckBox(kAskCaption, this), QStringLiteral("Check3D1"));
}

// The window closed before the run, and the keys that answer its closing question.
void EventEditor::BuildKillFrame() {
  // The fields of this group are created under the frame, so that they move, hide and are deleted
  // with it.
  kill_frame_ = Frame(this, QStringLiteral("Frame1"));
  kill_caption_ = Caption(kKillCaption, QString(), kill_frame_);
  title_label_ = Caption(kTitleCaption, QString(), kill_frame_);
  title_ = Named(new QLineEdit(kill_frame_), QStringLiteral("Text3"));
  title_set_ = RowButton(kill_frame_, kSetCaption, QStringLiteral("Command6"));
  title_clear_ = RowButton(kill_frame_, kClearCaption, QStringLiteral("Command5"));
  title_fields_ = RowOf(kill_frame_, {title_, title_set_, title_clear_});
  exit_keys_label_ = Caption(kKeysCaption, QString(), kill_frame_);
  exit_keys_ = KeysBox(kill_frame_, QStringLiteral("Text5"));
}

// The program started again after the run.
void EventEditor::BuildReloadFrame() {
  reload_frame_ = Frame(this, QStringLiteral("Frame2"));
  reload_caption_ = Caption(kReloadCaption, QString(), reload_frame_);
  reload_ = FramedLabel(reload_frame_, QStringLiteral("Label12"));
  reload_set_ = RowButton(reload_frame_, kSetCaption, QStringLiteral("Command4"));
  reload_clear_ = RowButton(reload_frame_, kClearCaption, QStringLiteral("Command3"));
  reload_fields_ = RowOf(reload_frame_, {reload_, reload_set_, reload_clear_});
  // Same split as for the keystroke delay: the first part becomes the caption and the second the
  // unit after the list.
  const QStringList reload_words = CaptionWords(kReloadDelayCaption);
  reload_delay_label_ = Caption(reload_words.value(0), QString(), reload_frame_);
  reload_delay_ = Named(new QComboBox(reload_frame_), QStringLiteral("Combo7"));
  reload_delay_->addItems(ReloadDelays());
  QLabel* reload_unit = UnitLabel(reload_frame_, reload_words.value(1));
  reload_delay_fields_ = RowOf(reload_frame_, {reload_delay_, reload_unit});
  JoinCaption(reload_delay_label_, reload_unit);
}

void EventEditor::LayOut() {
  auto* left = new QGridLayout;
  int row = 0;
  // The order of the pairs is the order of the rows on screen. A new captioned field needs only a
  // new pair, since the row numbers are counted below.
  const std::pair<QWidget*, QWidget*> captioned[] = {{program_label_, program_fields_},
                                                     {style_label_, style_},
                                                     {command_line_label_, command_line_},
                                                     {work_dir_label_, work_dir_},
                                                     {keys_label_, keys_},
                                                     {delay_label_, delay_fields_}};
  for (const auto& [caption, fields] : captioned) {
    // The keystroke box is two lines tall, so its caption is aligned with the first line and not
    // centred beside the box.
    left->addWidget(caption, row, 0, caption == keys_label_ ? Qt::AlignTop : Qt::Alignment());
    // The row number goes up only after the field is placed, so a caption and its field share a
    // row. The style list is aligned left to keep its own width instead of filling the column.
    left->addWidget(fields, row++, 1, fields == style_ ? Qt::AlignLeft : Qt::Alignment());
  }
  // Six pairs fill rows 0 to 5, so the check box lands in row 6 across both columns. The counter
  // is then 7, an empty row whose stretch below takes the spare height and keeps the fields
  // together at the top.
  left->addWidget(ask_, row++, 0, 1, 2);
  left->setRowStretch(row, 1);

  // Giving the grid its frame as parent installs it there, so it needs no place in the outer
  // layouts; only the frame itself is added to the right column.
  auto* kill_grid = new QGridLayout(kill_frame_);
  kill_grid->addWidget(kill_caption_, 0, 0, 1, 2);
  kill_grid->addWidget(title_label_, 1, 0);
  kill_grid->addWidget(title_fields_, 1, 1);
  kill_grid->addWidget(exit_keys_label_, 2, 0, Qt::AlignTop);
  kill_grid->addWidget(exit_keys_, 2, 1);
  auto* reload_grid = new QGridLayout(reload_frame_);
  reload_grid->addWidget(reload_caption_, 0, 0, 1, 2);
  // The reload label and its buttons span both columns because the frame's heading above serves as
  // their caption.
  reload_grid->addWidget(reload_fields_, 1, 0, 1, 2);
  reload_grid->addWidget(reload_delay_label_, 2, 0);
  reload_grid->addWidget(reload_delay_fields_, 2, 1);
  auto* right = new QVBoxLayout;
  right->addWidget(kill_frame_);
  right->addWidget(reload_frame_);
  right->addStretch();

  auto* columns = new QHBoxLayout;
  // Equal stretch factors share spare width evenly between the two columns.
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
  // The dialog takes exactly the size its contents ask for and follows them when that changes; the
  // user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Captions name their fields and turn navy with their focus.
void EventEditor::NameFields() {
  // Each caption here belongs to a single field. For the delays that field is the list itself and
  // not the holder around list and unit.
  const std::pair<QLabel*, QWidget*> captions[] = {{description_label_, description_},
                                                   {command_line_label_, command_line_},
                                                   {work_dir_label_, work_dir_},
                                                   {keys_label_, keys_},
                                                   {exit_keys_label_, exit_keys_},
                                                   {delay_label_, delay_},
                                                   {style_label_, style_},
                                                   {reload_delay_label_, reload_delay_}};
  for (const auto& [caption, field] : captions) BindCaption(caption, field);
  ColourOwnCaptionOnFocus(ask_);
  // The program and title captions stand for a whole row, so they watch the holder and not one
  // widget in it.
  ColourCaptionOnFocus(program_label_, program_fields_);
  // The program name is only a label, so the caption's buddy is the Set button, the control that
  // changes it.
  program_label_->setBuddy(program_set_);
  ColourCaptionOnFocus(title_label_, title_fields_);
  title_label_->setBuddy(title_);
  NameControl(title_, kTitleCaption);
  ColourCaptionOnFocus(reload_caption_, reload_fields_);
  // The buttons of a row are named by what they set or clear.
  const std::pair<QPushButton*, QString> row_buttons[] = {
      {program_set_, kProgramCaption}, {program_clear_, kProgramCaption},
      {title_set_, kTitleCaption},     {title_clear_, kTitleCaption},
      {reload_set_, kReloadCaption},   {reload_clear_, kReloadCaption}};
  // Gives names such as "Set Prog" and "Clear Title". By their text alone, the three Set and three
  // Clear buttons would sound the same to a screen reader.
  for (const auto& [button, what] : row_buttons) {
    button->setAccessibleName(button->text() + u' ' + what);
  }
  program_->setAccessibleName(kProgramCaption);
  reload_->setAccessibleName(kReloadCaption);
  NameControl(kill_frame_, kKillCaption);
  NameControl(reload_frame_, kReloadCaption);
}

// Ties the buttons and field gestures to their handlers. OK goes straight to accept() with no step
// to collect values, because the edit buffer already holds them.
void EventEditor::ConnectCommands() {
  connect(program_set_, &QPushButton::clicked, this, &EventEditor::SetProgram);
  connect(program_clear_, &QPushButton::clicked, this, &EventEditor::ClearProgram);
  connect(title_set_, &QPushButton::clicked, this, &EventEditor::PickWindowToClose);
  connect(title_clear_, &QPushButton::clicked, this, &EventEditor::ClearWindowToClose);
  connect(reload_set_, &QPushButton::clicked, this, &EventEditor::SetReloadProgram);
  connect(reload_clear_, &QPushButton::clicked, this, &EventEditor::ClearReloadProgram);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

  // Double clicks and Enter open the helpers of the fields.
  OpensHelper(
      command_line_, [this] { ChooseCommandLineFile(); }, OpensOn::kDoubleClick);
  // Unlike the command line above, which opens its chooser on a double click alone, these fields
  // use the default and so answer to Enter as well.
  OpensHelper(work_dir_, [this] { ChooseWorkingFolder(); });
  OpensHelper(title_, [this] { PickWindowToClose(); });
  OpensHelper(keys_, [this] { EditKeys(); });
  // The casts give the list one element type, which the loop needs to deduce it from a mix of text
  // boxes and labels. These four widgets are the ones eventFilter compares against; another one
  // tested there has to be added here too.
  for (QWidget* w : {static_cast<QWidget*>(keys_), static_cast<QWidget*>(exit_keys_),
                     static_cast<QWidget*>(keys_label_), static_cast<QWidget*>(exit_keys_label_)}) {
    w->installEventFilter(this);
  }
}

// Captions are registered for the mouse only, since they do not take the focus, and usually share
// the code or text of their field. The keystroke box and its caption are an exception, with a code
// each.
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
  // The heading and the controls inside the frame are registered one by one, which lets the Set
  // button and the delay caption show a text of their own instead of the frame's.
  help->SetText(reload_caption_, kReloadTag, HelpOn::kMouse);
  help->SetText(reload_, kReloadTag, HelpOn::kMouse);
  help->SetText(reload_set_, kReloadSetTag, HelpOn::kMouse);
  help->SetText(reload_delay_label_, kReloadDelayTag, HelpOn::kMouse);
  help->SetText(exit_keys_label_, kExitKeysTag, HelpOn::kMouse);
  help->SetText(exit_keys_, kExitKeysTag, HelpOn::kMouse);
}

// Every change goes into the edit buffer at once, by whatever route it comes.
void EventEditor::Load() {
  // From here on, edits in the bound controls go to their slots. The reload label and the program
  // label are not bound, so the next two lines fill them by hand.
  BindSlots(this, context_.edit_buffer, Bindings());
  // The reload name is shown as stored, without the check for the file that ShowProgram makes.
  reload_->setText(context_.edit_buffer[kSlotReloadFile]);
  ShowProgram();
}

// The program label names a program only while its file is there.
void EventEditor::ShowProgram() {
  const Row& buffer = context_.edit_buffer;
  // Folder and file are joined with nothing between them, which relies on the stored folder ending
  // in a slash; SetProgram sees to that when it stores one.
  const QString full = buffer[kSlotProgramFolder] + buffer[kSlotProgramFile];
  // The name is tested first, because with an empty name the path would be the bare folder. When
  // the lookup finds nothing only the label stays blank: the slots keep their values, and OK still
  // saves them.
  const bool exists =
      !buffer[kSlotProgramFile].isEmpty() && !context_.desktop.processes.FileLookup(full).isEmpty();
  program_->setText(exists ? buffer[kSlotProgramFile] : QString());
}

void EventEditor::SetProgram() {
  // The chooser starts from the stored folder and file. An empty result skips the block and leaves
  // both slots as they were.
  Row& buffer = context_.edit_buffer;
  if (std::optional<PathChoice> choice = context_.host.ChoosePath(
          kChooseProgram, buffer[kSlotProgramFolder], buffer[kSlotProgramFile])) {
    QString folder = choice->folder;
    buffer.Set(kSlotProgramFolder, EnsureTrailingSlash(folder));
    buffer.Set(kSlotProgramFile, choice->file);
  }
  program_->setText(buffer[kSlotProgramFile]);
}

// Folder and file are two halves of one path, so both are emptied; a folder left behind would
// still be passed to the chooser as its starting place.
void EventEditor::ClearProgram() {
  context_.edit_buffer.Set(kSlotProgramFolder, QString());
  context_.edit_buffer.Set(kSlotProgramFile, QString());
  program_->clear();
}

void EventEditor::ChooseCommandLineFile() {
  Row& buffer = context_.edit_buffer;
  const PathChoice start = CommandLineChooserStart(buffer[kSlotParameters]);
  std::optional<PathChoice> choice =
      context_.host.ChoosePath(kChooseCommandLine, start.folder, start.file);
  // Without a choice the handler leaves before it touches the slot, so typed parameters survive.
  if (!choice) return;
  QString folder = choice->folder;
  // The call changes the folder in place, and both the lookup path and the fallback below build on
  // the result.
  EnsureTrailingSlash(folder);
  const QString file = folder + choice->file;
  const bool names_file =
      !choice->file.isEmpty() && !context_.desktop.processes.FileLookup(file).isEmpty();
  // The choice replaces the whole parameter text. With folder "work" and file "a.txt", the slot
  // gets the full path if the lookup finds that file; with no file name, or one that is not found,
  // it gets just the folder with its slash.
  buffer.Set(kSlotParameters, names_file ? file : folder);
  command_line_->setText(buffer[kSlotParameters]);
}

void EventEditor::ChooseWorkingFolder() {
  Row& buffer = context_.edit_buffer;
  // The file argument is empty and the file of the answer is ignored, because only a folder is
  // wanted here.
  if (std::optional<PathChoice> choice =
          context_.host.ChoosePath(kChooseWorkDir, buffer[kSlotWorkingFolder], QString())) {
    QString folder = choice->folder;
    buffer.Set(kSlotWorkingFolder, EnsureTrailingSlash(folder));
  }
  // Runs with or without a choice, so the box ends up showing what the slot holds.
  work_dir_->setText(buffer[kSlotWorkingFolder]);
}

// The program of the window picked to close is offered as the program to reload, but only
// when the pick was confirmed: Cancel in the picker changes nothing here.
void EventEditor::PickWindowToClose() {
  Row& buffer = context_.edit_buffer;
  // The picker runs while this editor is open, and the editor can be destroyed in that time. The
  // weak pointer turns null then, and the handler has to return before it uses any member.
  QPointer<EventEditor> alive(this);
  std::optional<PickedWindow> picked = PickWindow(context_, this, buffer[kSlotCloseTitle]);
  if (!alive) return;
  if (picked) {
    buffer.Set(kSlotCloseTitle, picked->title);
    // The reload label is refreshed only if the offer reports true; otherwise it goes on showing
    // the present reload program.
    if (OfferReloadProgram(buffer, picked->program_file)) reload_->setText(buffer[kSlotReloadFile]);
  }
  title_->setText(buffer[kSlotCloseTitle]);
}

// Only the title is cleared. The exit keys and the reload program keep their values, even if the
// reload program came from the same pick.
void EventEditor::ClearWindowToClose() {
  context_.edit_buffer.Set(kSlotCloseTitle, QString());
  title_->clear();
}

void EventEditor::EditKeys() {
  QPointer<EventEditor> alive(this);
  // The result is a plain string with no sign of a cancel, so whatever comes back is stored, an
  // empty text included. The check that follows is needed for the same reason as in
  // PickWindowToClose.
  const QString keys = EditKeystrokes(context_, this, context_.edit_buffer[kSlotKeys]);
  if (!alive) return;
  context_.edit_buffer.Set(kSlotKeys, keys);
  keys_->setPlainText(keys);
}

// Works like SetProgram on the reload slots: the folder gets its trailing slash before it is
// stored, and without a choice the slots stay as they are.
void EventEditor::SetReloadProgram() {
  Row& buffer = context_.edit_buffer;
  if (std::optional<PathChoice> choice = context_.host.ChoosePath(
          kChooseReload, buffer[kSlotReloadFolder], buffer[kSlotReloadFile])) {
    QString folder = choice->folder;
    buffer.Set(kSlotReloadFolder, EnsureTrailingSlash(folder));
    buffer.Set(kSlotReloadFile, choice->file);
  }
  reload_->setText(buffer[kSlotReloadFile]);
}

// The reload delay has its own slot and is left alone, so it still applies if another program is
// set.
void EventEditor::ClearReloadProgram() {
  context_.edit_buffer.Set(kSlotReloadFile, QString());
  context_.edit_buffer.Set(kSlotReloadFolder, QString());
  reload_->clear();
}

// A click on a "Keystrokes" caption opens the keystroke reference, and so does F1 in a
// keystroke box, for the keyboard.
bool EventEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == exit_keys_ && event->type() == QEvent::KeyPress) {
    // A typed line break would be sent as an Enter key.
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Returning true drops the key, from the main block or the keypad, so it neither adds a line
    // nor travels on to press the default OK button. An Enter meant for the other program is
    // written as ~ or {Enter}.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) return true;
  }
  if ((watched == keys_label_ || watched == exit_keys_label_) &&
      event->type() == QEvent::MouseButtonRelease) {
    // Reacts to the release and not the press, so the reference does not open while the button is
    // still down.
    ShowKeystrokeReference(this);
    return true;
  }
  // Qt sends ShortcutOverride before the key press to ask whether the focused widget wants the
  // key. Accepting it makes F1 arrive here as an ordinary key press instead of setting off a
  // shortcut. The event type is tested before the cast, since only key events may be cast this
  // way.
  if ((watched == keys_ || watched == exit_keys_) &&
      (event->type() == QEvent::KeyPress || event->type() == QEvent::ShortcutOverride) &&
      static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
    event->accept();
    // One F1 stroke can bring both events, so the reference opens on the key press alone and not
    // twice.
    if (event->type() == QEvent::KeyPress) ShowKeystrokeReference(this);
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

// The dialog has two possible owners, the returned pointer and its Qt parent. If the parent is
// destroyed first it deletes the dialog, and the holder must then release the pointer without
// deleting it again.
std::unique_ptr<QDialog> MakeEventEditor(Context& context, QWidget* parent) {
  return std::make_unique<EventEditor>(context, parent);
}

}  // namespace pendulix
