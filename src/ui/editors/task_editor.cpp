/*
 * Builds the dialog for a task and keeps its controls in step with the edit buffer in Context. The
 * text boxes and the check box are tied to their slots by BindSlots, while the option buttons and
 * the two lists are wired by hand, because what they show and store depends on the chosen option.
 * ChooseOption runs once at the end of the constructor and again at each switch of option: it
 * stores the function word, refills the lists, and sets captions, visibility and help from the
 * view that ViewFor returns. OK and Cancel only end the dialog with a result; the buffer has
 * already been written by then.
 */
#include "ui/editors/task_editor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "store/context.h"
#include "store/row_words.h"
#include "ui/dialogs/keystroke_editor.h"
#include "ui/dialogs/keystroke_reference.h"
#include "ui/dialogs/window_picker.h"
#include "ui/editors/slot_bindings.h"
#include "ui/editors/task_words.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/forms/option_group.h"
#include "ui/help/form_help.h"
#include "ui/help/help_sentence.h"

namespace pendulix {
namespace {

// The dialog sits a little above the middle of the screen: by this part of its height.
constexpr int kRaiseDivisor = 15;

// The function, argument and delay slots are not in this table: ChooseOption and the list handlers
// write them. The table is built at the first call and then kept.
const SlotBindings& Bindings() {
  static const SlotBindings kBindings = {
      {QStringLiteral("Text1"), kSlotDescription, SlotForm::kText},
      {QStringLiteral("Check3D1"), kSlotConfirm, SlotForm::kFlag},
      {QStringLiteral("Text4"), kSlotKeys, SlotForm::kText},
      {QStringLiteral("Text6"), kSlotTargetTitle, SlotForm::kText},
  };
  return kBindings;
}

void SetHelp(FormHelp* help, QWidget* control, const TaskHelp& text, HelpOn when) {
  if (text.is_code) {
    help->SetCode(control, text.value, when);
  } else {
    help->SetText(control, text.value, when);
  }
}

// Refills a list without its change signal: the option stores what the list shows itself.
// Each entry shows its text and holds its stored word.
void Refill(QComboBox* list, const QStringList& stored_words) {
  // The first item added to an empty list becomes current. Without the block, the list's handler
  // would store that word before ChooseOption has looked up the one still in the slot.
  const QSignalBlocker block(list);
  list->clear();
  for (const QString& word : stored_words) list->addItem(ShownTaskWord(word), word);
}

// An entry without item data counts as its own stored word, so its visible text is returned.
QString StoredAt(const QComboBox* list, int index) {
  const QVariant stored = list->itemData(index);
  return stored.isValid() ? stored.toString() : list->itemText(index);
}

}  // namespace

TaskEditor::TaskEditor(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(kTaskEditorName);
  setWindowTitle(kTaskEditorCaption);

  description_ = Named(new QLineEdit, QStringLiteral("Text1"));
  auto* description_label = Named(new QLabel(kDescriptionCaption), QStringLiteral("Panel3D1"));
  ask_ = Named(new QCheckBox(kAskCaption), QStringLiteral("Check3D1"));
  // A caption's position becomes its button's group id, which is later cast to TaskOption, so this
  // order must follow the enum's values.
  const QString option_captions[] = {kTaskOptionExitCaption, kTaskOptionSendCaption,
                                     kTaskOptionPanelCaption};
  auto* group = new QButtonGroup(this);
  auto* options_box = Named(new QGroupBox, QStringLiteral("Frame1"));
  NameControl(options_box, kTaskOptionsName);
  auto* options_layout = new QVBoxLayout(options_box);
  for (int i = 0; i < 3; ++i) {
    options_[i] =
        Named(new QRadioButton(option_captions[i]), QStringLiteral("Option3D1(%1)").arg(i));
    group->addButton(options_[i], i);
    options_layout->addWidget(options_[i]);
  }
  choice_label_ = Named(new QLabel, QStringLiteral("Panel3D8"));
  choice_ = Named(new QComboBox, QStringLiteral("Combo6"));
  window_label_ = Named(new QLabel(kTaskWindowCaption), QStringLiteral("Panel3D19"));
  window_ = Named(new QLineEdit, QStringLiteral("Text6"));
  delay_label_ = Named(new QLabel, QStringLiteral("Panel3D12"));
  delay_ = Named(new QComboBox, QStringLiteral("Combo5"));
  keys_label_ = Named(new QLabel(kTaskKeysCaption), QStringLiteral("Panel3D2"));
  keys_ = Named(new QLineEdit, QStringLiteral("Text4"));
  auto* ok = Named(new QPushButton(kOkCaption), QStringLiteral("cmdOK"));
  ok->setDefault(true);
  auto* cancel = Button(kCancelCaption, QStringLiteral("cmdCancel"));

  // The exit-mode or applet list and the window box share one place: only one is shown.
  auto* grid = new QGridLayout(this);
  // A form of fixed size, as its controls are laid out: nothing to resize.
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->addWidget(description_label, 0, 0, 1, 2);
  grid->addWidget(description_, 1, 0, 1, 2);
  grid->addWidget(ask_, 1, 2);
  grid->addWidget(options_box, 2, 0, 3, 1);
  // Both pairs go into the same cells. That works because ViewFor does not show the choice list
  // and the window box for the same option.
  grid->addWidget(choice_label_, 2, 1);
  grid->addWidget(choice_, 3, 1, 1, 2);
  grid->addWidget(window_label_, 2, 1);
  grid->addWidget(window_, 3, 1, 1, 2);
  grid->addWidget(delay_label_, 4, 1);
  grid->addWidget(delay_, 4, 2);
  grid->addWidget(keys_label_, 5, 0, 1, 3);
  grid->addWidget(keys_, 6, 0, 1, 3);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  grid->addLayout(buttons, 7, 0, 1, 3);

  BindCaption(description_label, description_);
  BindCaption(choice_label_, choice_);
  BindCaption(window_label_, window_);
  BindCaption(delay_label_, delay_);
  BindCaption(keys_label_, keys_);
  // The check box and the option buttons have no label: they colour themselves.
  ColourOwnCaptionOnFocus(ask_);
  for (QRadioButton* option : options_) ColourOwnCaptionOnFocus(option);
  SetUpDialog(this, parent);

  help_ = new FormHelp(this, context_.host);
  help_->ClearOver(options_box);
  help_->SetCode(description_label, kHelpDescription, HelpOn::kMouse);
  help_->SetCode(description_, kHelpDescription);
  help_->SetCode(ask_, kHelpAskCheck);
  help_->SetCode(ok, kHelpOk);
  help_->SetCode(cancel, kHelpCancel);
  for (int i = 0; i < 3; ++i) {
    SetHelp(help_, options_[i], OptionButtonHelp(static_cast<TaskOption>(i)),
            HelpOn::kMouseAndFocus);
  }
  // The window help is the same for every option, so it is set once here. The help of the choice,
  // delay and keystroke controls is set by ChooseOption.
  SetHelp(help_, window_label_, WindowHelp(), HelpOn::kMouse);
  SetHelp(help_, window_, WindowHelp(), HelpOn::kMouse);

  // BindSlots searches the dialog's children by object name, so it has to come after the layouts
  // have taken the controls in.
  BindSlots(this, context_.edit_buffer, Bindings());
  // This handler serves choices made by the user. ChooseOption blocks the list's signals while it
  // refills or selects, and stores the word itself.
  connect(choice_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) context_.edit_buffer.Set(kSlotTaskArgument, StoredAt(choice_, index));
  });
  connect(delay_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) context_.edit_buffer.Set(kSlotKeyDelay, StoredAt(delay_, index));
  });
  // One Tab stop, on the chosen option; the arrow keys choose (and Space, as a click does).
  new OptionGroup(group);
  // One switch toggles two buttons: going from option 0 to 1 reports 1 as checked and 0 as
  // unchecked. Only the checked one may choose an option.
  connect(group, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && static_cast<TaskOption>(id) != option_)
      ChooseOption(static_cast<TaskOption>(id));
  });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // The keystroke box opens the keystroke editor and the window box the window picker.
  OpensHelper(keys_, [this] { EditKeys(); });
  OpensHelper(window_, [this] { PickTargetWindow(); });
  choice_->installEventFilter(this);
  keys_label_->installEventFilter(this);

  // Called directly, not by checking a button: option_ starts as kRunControlPanel, so the toggle
  // handler would ignore that option and leave the form unfilled. It needs help_ and all the
  // controls to exist.
  ChooseOption(OptionForFunction(context_.edit_buffer[kSlotTaskFunction]));

  QWidget* const order[] = {description_, ask_,   options_[0], options_[1], options_[2], choice_,
                            window_,      delay_, keys_,       ok,          cancel};
  // Each call puts one widget right after the one before it, so the pairs must be set from first
  // to last.
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// The lists are refilled for the option and store what they show; the window title and the
// keystrokes stay in the buffer whichever option is chosen.
void TaskEditor::ChooseOption(TaskOption option) {
  // Set before setChecked below, so that the toggle it causes finds option_ already equal to its
  // id and does not call this method again.
  option_ = option;
  Row& buffer = context_.edit_buffer;
  // A function word that OptionForFunction does not know is replaced here by the control panel's
  // word as soon as the dialog is built.
  buffer.Set(kSlotTaskFunction, FunctionWord(option));
  options_[static_cast<int>(option)]->setChecked(true);
  const TaskOptionView view = ViewFor(option);

  // For the keystroke option there are no choices: the list is emptied and hidden, and the
  // argument slot keeps its word. Going from exit modes to panels, however, replaces the argument
  // with a panel's word.
  Refill(choice_, view.choices);
  if (view.choice_shown) {
    const int index = ChoiceIndex(option, view.choices, buffer[kSlotTaskArgument]);
    if (index >= 0) {
      const QSignalBlocker block(choice_);
      choice_->setCurrentIndex(index);
      // The handler is blocked, so the slot is written here; it then holds the shown entry even
      // when the old word was not in the list.
      buffer.Set(kSlotTaskArgument, view.choices[index]);
    }
  }
  Refill(delay_, view.delays);
  if (view.delay_shown) {
    // One slot serves as the keystroke delay and as the panel's tab. After a switch the word left
    // by the other option is looked up in the new list, and what that list shows is stored.
    const int index = DelayIndex(option, buffer[kSlotKeyDelay]);
    const QSignalBlocker block(delay_);
    delay_->setCurrentIndex(index);
    buffer.Set(kSlotKeyDelay, view.delays.value(index));
  }

  choice_label_->setText(view.choice_caption);
  NameControl(choice_, view.choice_caption);
  delay_label_->setText(view.delay_caption);
  NameControl(delay_, view.delay_caption);
  choice_label_->setVisible(view.choice_shown);
  choice_->setVisible(view.choice_shown);
  delay_label_->setVisible(view.delay_shown);
  delay_->setVisible(view.delay_shown);
  window_label_->setVisible(view.window_shown);
  window_->setVisible(view.window_shown);
  keys_label_->setVisible(view.keys_shown);
  keys_->setVisible(view.keys_shown);

  SetHelp(help_, choice_label_, ChoiceHelp(option), HelpOn::kMouse);
  SetHelp(help_, choice_, ChoiceHelp(option), HelpOn::kFocus);
  SetHelp(help_, delay_label_, DelayLabelHelp(option), HelpOn::kMouse);
  SetHelp(help_, delay_, DelayListHelp(option), HelpOn::kFocus);
  SetHelp(help_, keys_label_, KeysLabelHelp(option), HelpOn::kMouse);
  SetHelp(help_, keys_, KeysBoxHelp(option), HelpOn::kMouseAndFocus);
}

void TaskEditor::EditKeys() {
  Row& buffer = context_.edit_buffer;
  buffer.Set(kSlotKeys, EditKeystrokes(context_, this, buffer[kSlotKeys]));
  // When the text differs, this also fires the handler from BindSlots, which writes the box's text
  // to the same slot.
  keys_->setText(buffer[kSlotKeys]);
}

void TaskEditor::PickTargetWindow() {
  Row& buffer = context_.edit_buffer;
  // Without a picked window the slot keeps its title, and the box is simply set to it again.
  if (const std::optional<PickedWindow> picked =
          PickWindow(context_, this, buffer[kSlotTargetTitle])) {
    buffer.Set(kSlotTargetTitle, picked->title);
  }
  window_->setText(buffer[kSlotTargetTitle]);
}

// A click on the "Keystrokes" label opens the keystroke reference; the exit-mode list explains
// its entry when a key is let go.
bool TaskEditor::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (watched == keys_label_ && type == QEvent::MouseButtonRelease) {
    ShowKeystrokeReference(this);
    // The label itself does not get the release. The key release below is passed on, so the list
    // still handles it.
    return true;
  }
  if (watched == choice_ && type == QEvent::KeyRelease) {
    const int index = choice_->currentIndex();
    // By the time a key is let go the list has acted on its press, so the current index is the new
    // entry. The option is not checked, so panel entries are explained in the same way.
    context_.host.SetStatusLine(index >= 0 ? ChoiceEntryHelp(StoredAt(choice_, index)).value
                                           : QString());
  }
  return QDialog::eventFilter(watched, event);
}

// The dialog has just been centred.
void TaskEditor::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The base class must have placed the dialog first. A dialog 450 pixels high moves up by 450 /
  // 15 = 30.
  move(x(), y() - height() / kRaiseDivisor);
  KeepHelpLinesInSight(this);
}

// The caller owns the dialog although it may also have a Qt parent. It must be released before
// that parent is destroyed, or the parent would delete it as well.
std::unique_ptr<QDialog> MakeTaskEditor(Context& context, QWidget* parent) {
  return std::make_unique<TaskEditor>(context, parent);
}

}  // namespace pendulix
