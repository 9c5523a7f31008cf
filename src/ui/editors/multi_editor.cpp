/*
 * Edits one Multi directly in the shared edit buffer. The constructor builds the controls, loads
 * them from the buffer and only then connects the member list; both conditions run through the
 * same code, each with its own Side. Choosing a kind refills that side's value controls, and edits
 * to those flow back through ValueEdited into the slot the current kind uses. Members live in the
 * list widget, each entry carrying its row index, until accept() writes them out. A change made by
 * code can emit the same signals as the user's, so the order of steps and the signal blockers
 * matter.
 */
#include "ui/editors/multi_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <vector>

#include "store/context.h"
#include "store/multi_row.h"
#include "ui/dialogs/window_picker.h"
#include "ui/editors/event_picker.h"
#include "ui/editors/slot_bindings.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/help/form_help.h"
#include "ui/help/help_sentence.h"
#include "ui/twips.h"

namespace pendulix {
namespace {

const QString kFileMode = QStringLiteral("EF");
// The event picker opens this far below the editor's top, beside the member list.
constexpr int kPickerDropTwips = 500;
// Titles and file names need room; amounts do not.
constexpr int kWideValuePixels = 260;
constexpr int kShortValuePixels = 70;

// The control names here must equal the object names given in the constructor and in BuildSide.
// The value, kind, compare and amount controls are absent because the slot they write or the value
// they may hold depends on the chosen kind or needs a check.
const SlotBindings& Bindings() {
  static const SlotBindings kBindings = {
      {QStringLiteral("Text1"), kSlotDescription, SlotForm::kText},
      {QStringLiteral("Check3D1"), kSlotConfirm, SlotForm::kFlag},
      {QStringLiteral("ckCond"), kSlotStartOn, SlotForm::kFlag, kFlagOn},
      {QStringLiteral("ckCncl"), kSlotCancelOn, SlotForm::kFlag, kCancelConditionOn,
       kCancelConditionOff},
      {QStringLiteral("Text4(0)"), kSlotStartText, SlotForm::kText},
      {QStringLiteral("Text4(1)"), kSlotCancelText, SlotForm::kText},
  };
  return kBindings;
}

// Names a field after its label, without the navy focus colour this dialog does not use.
void Label(QLabel* label, QWidget* field) {
  label->setBuddy(field);
  NameControl(field, label->text());
}

}  // namespace

MultiEditor::MultiEditor(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(kMultiEditorName);
  setWindowTitle(kMultiEditorCaption);

  description_ = Named(new QLineEdit, QStringLiteral("Text1"));
  auto* description_label = Named(new QLabel(kDescriptionCaption), QStringLiteral("Label1"));
  Label(description_label, description_);
  ask_ = Named(new QCheckBox(kAskCaption), QStringLiteral("Check3D1"));

  auto* conditions = Named(new QGroupBox(kMultiConditionsFrameCaption), QStringLiteral("Frame1"));
  auto* conditions_layout = new QGridLayout(conditions);
  start_.on = Named(new QCheckBox(kMultiStartOnCaption), QStringLiteral("ckCond"));
  cancel_.on = Named(new QCheckBox(kMultiCancelOnCaption), QStringLiteral("ckCncl"));
  BuildSide(start_, kMultiStartOnCaption, QStringLiteral("Combo1"), QStringLiteral("Text2"), 0);
  BuildSide(cancel_, kMultiCancelOnCaption, QStringLiteral("Combo2"), QStringLiteral("Text3"), 1);
  int grid_row = 0;
  // Each side takes three grid rows, start 0 to 2 and cancel 3 to 5: the kind, the value, and the
  // search text. Value box, bar and compare list share one cell row, and ChangeKind shows those
  // the kind needs.
  for (Side* side : {&start_, &cancel_}) {
    conditions_layout->addWidget(side->on, grid_row, 0);
    conditions_layout->addWidget(side->kinds, grid_row, 1, 1, 2);
    conditions_layout->addWidget(side->value_label, grid_row + 1, 0);
    auto* value_row = new QHBoxLayout;
    value_row->addWidget(side->value);
    value_row->addWidget(side->amount);
    value_row->addWidget(side->compare);
    value_row->addStretch();
    conditions_layout->addLayout(value_row, grid_row + 1, 1, 1, 2);
    conditions_layout->addWidget(side->text_label, grid_row + 2, 0);
    conditions_layout->addWidget(side->text, grid_row + 2, 1, 1, 2);
    grid_row += 3;
  }

  auto* run_frame = Named(new QGroupBox(kMultiMembersFrameCaption), QStringLiteral("Frame2"));
  members_ = Named(new QListWidget, QStringLiteral("List1"));
  NameControl(members_, kMultiMembersFrameCaption);
  summary_ = Named(new QLabel, QStringLiteral("Label3"));
  summary_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  add_ = Button(kMultiAddCaption, QStringLiteral("cmdList(0)"));
  delete_ = Button(kMultiDeleteCaption, QStringLiteral("cmdList(1)"));
  auto* run_layout = new QVBoxLayout(run_frame);
  run_layout->addWidget(members_);
  run_layout->addWidget(summary_);
  auto* member_buttons = new QHBoxLayout;
  member_buttons->addWidget(add_);
  member_buttons->addWidget(delete_);
  run_layout->addLayout(member_buttons);

  ok_ = Button(kOkCaption, QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_button_ = Button(kCancelCaption, QStringLiteral("cmdCancel"));

  auto* layout = new QGridLayout(this);
  // A form of fixed size, as its controls are laid out: nothing to resize.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addWidget(description_label, 0, 0);
  layout->addWidget(description_, 1, 0);
  layout->addWidget(ask_, 1, 1);
  layout->addWidget(conditions, 2, 0);
  layout->addWidget(run_frame, 2, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_button_);
  layout->addLayout(buttons, 3, 0, 1, 2);

  SetUpDialog(this, parent);

  // The help object has to exist before the sides are loaded below, because ChangeKind sets help
  // texts through it.
  help_ = new FormHelp(this, context_.host);
  help_->SetCode(description_label, kHelpDescription, HelpOn::kMouse);
  help_->SetCode(description_, kHelpDescription);
  help_->SetCode(ask_, kHelpAskCheck);
  help_->SetCode(ok_, kHelpOk);
  help_->SetCode(cancel_button_, kHelpCancel);
  help_->SetText(start_.on, kMultiStartOnHelp);
  help_->SetText(cancel_.on, kMultiCancelOnHelp);
  help_->SetText(members_, kMultiMembersHelp);
  help_->SetText(run_frame, kMultiMembersHelp, HelpOn::kMouse);
  help_->SetText(conditions, kMultiConditionsHelp, HelpOn::kMouse);
  help_->SetText(add_, kMultiAddHelp);
  help_->SetText(delete_, kMultiDeleteHelp);

  // The buffer into the controls, in the order the dialog has always opened: the switches and
  // texts, then each side's kind (which fills its value fields from the buffer), then members.
  Row& buffer = context_.edit_buffer;
  BindSlots(this, buffer, Bindings());
  for (Side* side : {&start_, &cancel_}) {
    side->kinds->addItems(KindNames(side->side));
    side->compare->addItems(CompareNames());
    // Connected after the lists are filled: adding entries to an empty combo box makes entry 0
    // current and signals it, which would overwrite the stored kind and compare codes with 0.
    ConnectSide(*side);
    const int position = KindPosition(side->side, buffer[SlotsOf(side->side).kind]);
    {
      // The signal is held back and ChangeKind called by hand. If the stored position is 0 the
      // index does not change and no signal would come; for other positions the handler would also
      // put kind help on the status line while the dialog is still opening.
      const QSignalBlocker block(side->kinds);
      side->kinds->setCurrentIndex(position);
    }
    ChangeKind(*side, position);
  }
  for (const int row : ReadMemberList(buffer[kSlotMembers])) {
    auto* item = new QListWidgetItem(MemberEntryText(context_.table, row));
    // The row index travels with the entry, since two rows can share a description and a missing
    // row has none. That keeps a missing member's number through to accept().
    item->setData(Qt::UserRole, row);
    members_->addItem(item);
  }
  members_->setCurrentRow(-1);

  // Connected after loading, so that filling the list does not already show a member's summary.
  connect(members_, &QListWidget::currentItemChanged, this, &MultiEditor::ShowMemberSummary);
  connect(add_, &QPushButton::clicked, this, &MultiEditor::AddMember);
  connect(delete_, &QPushButton::clicked, this, &MultiEditor::DeleteMember);
  connect(ok_, &QPushButton::clicked, this, &MultiEditor::accept);
  connect(cancel_button_, &QPushButton::clicked, this, &QDialog::reject);

  QWidget* const order[] = {description_,    ask_,          start_.on,      start_.kinds,
                            start_.value,    start_.amount, start_.compare, start_.text,
                            cancel_.on,      cancel_.kinds, cancel_.value,  cancel_.amount,
                            cancel_.compare, cancel_.text,  members_,       add_,
                            delete_,         ok_,           cancel_button_};
  for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

// Creates one condition's controls, without placing or loading them. The index, 0 for start and 1
// for cancel, becomes the suffix of names such as "Text4(0)", by which the slot bindings know the
// search text box.
void MultiEditor::BuildSide(Side& side, const QString& on_caption, const QString& kinds_name,
                            const QString& value_name, int index) {
  const QString suffix = QStringLiteral("(%1)").arg(index);
  side.switch_caption = on_caption;
  side.kinds = Named(new QComboBox, kinds_name);
  NameControl(side.kinds, on_caption);
  side.value_label = Named(new QLabel, QStringLiteral("Label2") + suffix);
  side.value = Named(new QLineEdit, value_name);
  side.value_label->setBuddy(side.value);
  side.text_label = Named(new QLabel(kMultiTextCaption), QStringLiteral("Label4") + suffix);
  side.text = Named(new QLineEdit, QStringLiteral("Text4") + suffix);
  side.text_label->setBuddy(side.text);
  NameControl(side.text, ConditionControlName(on_caption, kMultiTextCaption));
  side.compare = Named(new QComboBox, QStringLiteral("cmbmaxmin") + suffix);
  NameControl(side.compare, ConditionControlName(on_caption, kMultiLimitName));
  side.amount = Named(new QScrollBar(Qt::Vertical), QStringLiteral("VScroll1") + suffix);
  NameControl(side.amount, ConditionControlName(on_caption, kMultiAmountName));
  // The bar runs upside down: the largest amount at the top, and both the up arrow and the Up
  // key raise the amount. Its value is the amount negated, so its top is the largest amount;
  // inverted controls make the Up key go the arrow's way.
  side.amount->setInvertedControls(true);
  side.amount->setFixedHeight(ScaledPixels(24, this));
  side.amount->setFocusPolicy(Qt::StrongFocus);
  side.kinds->installEventFilter(this);
  // A title or file value opens its picker.
  Side* s = &side;
  // The side is captured by pointer, which holds because both sides are members of this dialog.
  // The kind is looked up at the time of the click or key, so the helper follows a later change of
  // kind.
  OpensHelper(
      side.value, [this, s] { PickValue(*s); }, OpensOn::kDoubleClickOrEnter,
      [s] {
        const ValueKind value = LayoutOf(s->kind).value;
        return value == ValueKind::kTitle || value == ValueKind::kFile;
      });
}

void MultiEditor::ConnectSide(Side& side) {
  Side* s = &side;
  connect(side.kinds, &QComboBox::currentIndexChanged, this, [this, s](int position) {
    // A combo box reports -1 when no entry is current; that is not a code to store.
    if (position < 0) return;
    ChangeKind(*s, position);
    ShowKindHelp(*s);
  });
  connect(side.value, &QLineEdit::textChanged, this,
          [this, s](const QString& text) { ValueEdited(*s, text); });
  connect(side.amount, &QScrollBar::valueChanged, this,
          [this, s](int value) { AmountScrolled(*s, value); });
  connect(side.compare, &QComboBox::currentIndexChanged, this, [this, s](int position) {
    if (position < 0) return;
    context_.edit_buffer.Set(SlotsOf(s->side).compare, QString::number(position));
    ShowValueHelp(*s);
  });
}

// Makes `position` the side's kind and refills, shows or hides its controls to match. It serves
// both loading and the user's choice, so it must also work when the position is the one already
// stored. Each kind of value has its own slots, so a title survives a switch to an amount and
// back.
void MultiEditor::ChangeKind(Side& side, int position) {
  Row& buffer = context_.edit_buffer;
  const ConditionSlots& slots = SlotsOf(side.side);
  buffer.Set(slots.kind, QString::number(position));
  // Set before any box is filled: setText() below can call ValueEdited at once, which picks the
  // slot by side.kind. With the old kind still there, a file name could land in the title slot.
  side.kind = KindAt(side.side, position);
  const KindLayout layout = LayoutOf(side.kind);
  side.value_label->setText(layout.value_caption);
  NameControl(side.value, ConditionControlName(side.switch_caption, layout.value_caption));
  switch (layout.value) {
    case ValueKind::kTitle:
      side.value->setText(buffer[slots.title]);
      break;
    case ValueKind::kFile:
      // The boxes write what they show, also when that is what they showed already.
      side.value->setText(FileBoxText(context_.desktop.processes, side.side, buffer));
      buffer.Set(slots.file, side.value->text());
      if (layout.text_shown) {
        side.text->setText(SearchBoxText(context_.desktop.processes, side.side, buffer));
        buffer.Set(slots.text, side.text->text());
      }
      break;
    case ValueKind::kAmount: {
      // Setting the range can move the bar's value, and its signal would make AmountScrolled
      // replace the stored amount before it is read. For a maximum of 256 the range is -256 to -1,
      // so a fresh bar at 0 would jump to -1 and store "1".
      const QSignalBlocker block(side.amount);
      side.amount->setRange(-layout.maximum, -1);
      side.amount->setSingleStep(layout.small_step);
      side.amount->setPageStep(layout.large_step);
      side.value->setText(buffer[slots.amount]);
      ValueEdited(side, side.value->text());  // an unchanged text is checked all the same
      side.compare->setCurrentIndex(ComparePosition(buffer[slots.compare]));
      // Written by hand because setCurrentIndex() signals nothing when the index stays the same,
      // and a stored code that names no entry would otherwise remain.
      buffer.Set(slots.compare, QString::number(side.compare->currentIndex()));
      break;
    }
    case ValueKind::kNone: {
      // The box is emptied for display; the title, file and amount slots keep their values for a
      // later change of kind.
      const QSignalBlocker block(side.value);
      side.value->clear();
      break;
    }
  }
  const bool amount = layout.value == ValueKind::kAmount;
  side.value_label->setVisible(layout.value != ValueKind::kNone);
  side.value->setVisible(layout.value != ValueKind::kNone);
  side.value->setFixedWidth(ScaledPixels(amount ? kShortValuePixels : kWideValuePixels, this));
  side.compare->setVisible(amount);
  side.amount->setVisible(amount);
  side.text_label->setVisible(layout.text_shown);
  side.text->setVisible(layout.text_shown);
  help_->SetText(side.kinds, KindListHelp(side.side, side.kind), HelpOn::kFocus);
  ShowValueHelp(side);
}

// Stores the box's text in the slot of the current kind. It runs on each change of the text,
// whether typed, picked, scrolled or loaded, and for amounts it also keeps the bar in step.
void MultiEditor::ValueEdited(Side& side, const QString& text) {
  Row& buffer = context_.edit_buffer;
  const ConditionSlots& slots = SlotsOf(side.side);
  const KindLayout layout = LayoutOf(side.kind);
  switch (layout.value) {
    case ValueKind::kTitle:
      buffer.Set(slots.title, text);
      break;
    case ValueKind::kFile:
      buffer.Set(slots.file, text);
      break;
    case ValueKind::kAmount: {
      const QString stored = StoredAmount(text, layout.maximum);
      buffer.Set(slots.amount, stored);
      // An amount out of range is replaced in the box, which calls this method again with the
      // corrected text. That text passes unchanged, so the nesting ends there. With a maximum of
      // 256, "300" becomes "256" and the bar goes to -256.
      if (stored != text) side.value->setText(stored);
      // Without the blocker a moved bar would call AmountScrolled, which would rewrite the box
      // while the user is typing in it.
      const QSignalBlocker block(side.amount);
      side.amount->setValue(-SlotNumber(stored));
      break;
    }
    case ValueKind::kNone:
      break;
  }
}

// Turns the bar's negative value back into an amount: -12 becomes "12". Setting the text then runs
// ValueEdited, which finds the bar already at that value, so the two do not chase each other.
void MultiEditor::AmountScrolled(Side& side, int value) {
  const QString amount = QString::number(-value);
  context_.edit_buffer.Set(SlotsOf(side.side).amount, amount);
  side.value->setText(amount);
}

// Lets the user choose a title or a file, starting from what the buffer holds. When the choice is
// cancelled the slots stay as they are, and the box is set from its slot in both cases.
void MultiEditor::PickValue(Side& side) {
  Row& buffer = context_.edit_buffer;
  const ConditionSlots& slots = SlotsOf(side.side);
  switch (LayoutOf(side.kind).value) {
    case ValueKind::kTitle:
      if (const std::optional<PickedWindow> picked =
              PickWindow(context_, this, buffer[slots.title])) {
        buffer.Set(slots.title, picked->title);
      }
      side.value->setText(buffer[slots.title]);
      break;
    case ValueKind::kFile:
      if (const std::optional<PathChoice> choice =
              context_.host.ChoosePath(kFileMode, buffer[slots.folder], buffer[slots.file])) {
        // The box shows the file name alone, so the folder reaches the buffer from here and not
        // through ValueEdited.
        buffer.Set(slots.folder, choice->folder);
        buffer.Set(slots.file, choice->file);
      }
      side.value->setText(buffer[slots.file]);
      break;
    default:
      break;
  }
}

void MultiEditor::ShowKindHelp(const Side& side) {
  context_.host.SetStatusLine(KindListHelp(side.side, side.kind));
}

void MultiEditor::ShowValueHelp(const Side& side) {
  // Position 1 of the compare list is the "at most" entry, which turns "minimum" into "maximum" in
  // the help for amounts. The help has to be renewed after a change of kind or of compare entry.
  help_->SetText(side.value, ValueBoxHelp(side.kind, side.compare->currentIndex() == 1));
}

MultiEditor::Side* MultiEditor::SideOf(QObject* control) {
  for (Side* side : {&start_, &cancel_}) {
    if (control == side->kinds) return side;
  }
  return nullptr;
}

// The kind lists explain the chosen kind when they open or a key is let go.
bool MultiEditor::eventFilter(QObject* watched, QEvent* event) {
  Side* side = SideOf(watched);
  if (side != nullptr &&
      (event->type() == QEvent::KeyRelease || event->type() == QEvent::MouseButtonPress)) {
    ShowKindHelp(*side);
  }
  // The event is passed on, so the list still opens and handles its keys after the help is shown.
  return QDialog::eventFilter(watched, event);
}

// Runs the picker to the left of the member list and inserts the picked row. Nothing checks for
// duplicates, so a row may be a member more than once.
void MultiEditor::AddMember() {
  EventPicker picker(context_, this);
  picker.setWindowIcon(windowIcon());
  // The size has to be settled before the move, because the picker's width decides its left edge:
  // a list at 600 and a picker 200 wide give 400.
  picker.adjustSize();
  const QPoint list_left = members_->mapToGlobal(QPoint(0, 0));
  picker.move(list_left.x() - picker.frameGeometry().width(),
              frameGeometry().top() + TwipsToPixels(kPickerDropTwips, this));
  picker.exec();
  const int row = picker.Pick();
  if (row >= 0) {
    QListWidgetItem* current = members_->currentItem();
    // The new member goes right after the selected one, or to the top when none is selected. It
    // then becomes the selected one, so members added one after another stay in the order they
    // were picked.
    const int at = current != nullptr && current->isSelected() ? members_->row(current) + 1 : 0;
    auto* item = new QListWidgetItem(MemberEntryText(context_.table, row));
    item->setData(Qt::UserRole, row);
    members_->insertItem(at, item);
    members_->setCurrentRow(at);
  }
  members_->setFocus(Qt::OtherFocusReason);
}

void MultiEditor::DeleteMember() {
  QListWidgetItem* current = members_->currentItem();
  if (current != nullptr && current->isSelected()) {
    const int row = members_->row(current);
    // takeItem() hands the entry over to the caller, so it must be deleted here.
    delete members_->takeItem(row);
    if (row > 0) {
      members_->setCurrentRow(row - 1);
    } else {
      // After the first entry is removed nothing is left selected, so another press of Delete does
      // nothing until the user selects a member. Otherwise the selection moves up: deleting entry
      // 2 selects entry 1.
      members_->setCurrentRow(-1);
      members_->clearSelection();
    }
  }
  members_->setFocus(Qt::OtherFocusReason);
}

// Describes the current member below the list. With no current entry, a missing row or a row of
// unknown type, the label keeps its text.
void MultiEditor::ShowMemberSummary() {
  QListWidgetItem* current = members_->currentItem();
  if (current == nullptr) return;
  const int row = current->data(Qt::UserRole).toInt();
  if (!context_.table.Valid(row)) return;
  if (const std::optional<QString> summary = ItemSummary(context_.table.rows[row])) {
    summary_->setText(*summary);
  }
}

// Collects the row indexes in list order, which becomes the order of the members. The other slots
// were written during editing, so this is the one left to store; cancelling skips it and leaves
// the members slot as it was.
void MultiEditor::accept() {
  std::vector<int> rows;
  for (int i = 0; i < members_->count(); ++i) {
    rows.push_back(members_->item(i)->data(Qt::UserRole).toInt());
  }
  context_.edit_buffer.Set(kSlotMembers, WriteMemberList(rows));
  QDialog::accept();
}

std::unique_ptr<QDialog> MakeMultiEditor(Context& context, QWidget* parent) {
  return std::make_unique<MultiEditor>(context, parent);
}

}  // namespace pendulix
