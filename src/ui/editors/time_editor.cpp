#include "ui/editors/time_editor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTimer>
#include <QVBoxLayout>
#include <tuple>

#include "store/context.h"
#include "store/event_table.h"
#include "ui/editors/slot_bindings.h"
#include "ui/editors/time_rules.h"
#include "ui/forms/dialog_setup.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/form_kit.h"
#include "ui/help/form_help.h"
#include "ui/help/help_sentence.h"

namespace pendulix {

namespace {

const QString kFormName = QStringLiteral("frmTime");
const QString kModeCaption = QStringLiteral("Schd Mode");
const QString kDayCaption = QStringLiteral("Event Day");
const QString kDateCaption = QStringLiteral("Event Date");
const QString kRunTimeCaption = QStringLiteral("Run Time");
const QString kMaxLengthCaption = QStringLiteral("Max Length                     Minutes");
const QString kRepeatCaption = QStringLiteral(" Repeat this ");
const QString kTimesCaption = QStringLiteral("times");
const QString kEveryCaption = QStringLiteral("Run once every");

const QString kModeHelp = QStringLiteral("Sets event scheduling mode.");
const QString kDayHelp = QStringLiteral(
    "Sets day of week or date for event to run.  Double click here to set to current day/date.  "
    "Press \"CTRL-N\" to set time and date to NOW.");
const QString kRunTimeHelp = QStringLiteral(
    "Sets the hour, minute and second you want this event to execute.  Uses a 24 hour clock.  "
    "Double click here to set to current time.  Press \"CTRL-N\" to set time and date to NOW.");
const QString kMaxLengthHelp = QStringLiteral(
    "Sets the maximum time allowed for this event.  00 = No Limit.  If the program doesn't end "
    "on its own, Pendulix will kill it after the specified amount of time.");
const QString kIntervalHelp = QStringLiteral(
    "Interval at which to repeat this event.  Note that hour and minute intervals apply only to "
    "the same day! (i.e. an event scheduled for 11PM and set to repeat every 2 hours won't "
    "repeat at all.");
const QString kRepeatHelp = QStringLiteral("Check to enable \"event iteration\"");
const QString kCountHelp = QStringLiteral(
    "Number of times to repeat this event. (1 to 99).  Note that Pendulix's event checking "
    "proceedure may have to loop up to this number of times to determine if this event should "
    "be run, so keep this number as small as possible.");

// Which part of the run time a list holds, for a screen reader: all three are named by the
// "Run Time" caption.
const QString kHourPart = QStringLiteral("hour");
const QString kMinutePart = QStringLiteral("minute");
const QString kSecondPart = QStringLiteral("second");

constexpr int kHourLimit = 24;
constexpr int kMinuteLimit = 60;
constexpr int kCountLimit = 100;
constexpr int kIntervalLimit = 60;

// Ctrl+N, or Ctrl and the keypad's decimal key.
bool IsNowKey(const QKeyEvent* key) {
  if (!(key->modifiers() & Qt::ControlModifier)) return false;
  if (key->key() == Qt::Key_N) return true;
  return (key->modifiers() & Qt::KeypadModifier) &&
         (key->key() == Qt::Key_Period || key->key() == Qt::Key_Comma);
}

QComboBox* MakeList(QWidget* parent, const QString& name, const QStringList& entries,
                    bool editable) {
  auto* list = new QComboBox(parent);
  list->setObjectName(name);
  list->setEditable(editable);
  if (editable) {
    list->setInsertPolicy(QComboBox::NoInsert);
    // What is typed is what is stored: Qt's inline completion would make a typed "2" the entry
    // "20", and take the first Enter to accept that completion instead of pressing OK.
    list->setCompleter(nullptr);
  }
  list->addItems(entries);
  return list;
}

// The fields that store their slot as they show it. The run time and the repetition are checked
// before they are stored (Validate), and the day or date goes with the repetition into one slot.
const SlotBindings& Bindings() {
  static const SlotBindings kBindings = {
      {QStringLiteral("Combo9"), kSlotMode, SlotForm::kEntryText},
      {QStringLiteral("Combo4"), kSlotMaxLength, SlotForm::kEntryText},
  };
  return kBindings;
}

}  // namespace

TimeEditor::TimeEditor(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(kFormName);
  BuildControls();
  BuildHelp();
  Load();
  SetUpDialog(this, parent, Placement::kOverOwner);
  // The dialog sees Ctrl+N before any of its controls.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void TimeEditor::BuildControls() {
  MakeControls();
  LayOut();
  NameFields();
  ConnectFields();
}

void TimeEditor::MakeControls() {
  mode_label_ = Caption(kModeCaption, QString(), this);
  mode_list_ = MakeList(this, QStringLiteral("Combo9"), {kModeByDay, kModeByDate}, false);
  day_label_ = Caption(QString(), QStringLiteral("Panel3D5"), this);
  day_list_ = MakeList(this, QStringLiteral("Combo1"), DayNames(), false);
  date_box_ = Named(new QLineEdit(this), QStringLiteral("Text7"));
  time_label_ = Caption(kRunTimeCaption, QStringLiteral("Panel3D18"), this);
  hour_ = MakeList(this, QStringLiteral("Combo2"), HourEntries(), true);
  minute_ = MakeList(this, QStringLiteral("Combo3"), MinuteEntries(), true);
  second_ = MakeList(this, QStringLiteral("Combo8"), MinuteEntries(), true);
  const QStringList max_words = CaptionWords(kMaxLengthCaption);
  max_label_ = Caption(max_words.value(0), QStringLiteral("Panel3D7"), this);
  max_unit_label_ = Caption(max_words.value(1), QString(), this);
  max_list_ = MakeList(this, QStringLiteral("Combo4"), MaxLengthEntries(), false);
  repeat_ = Named(new QCheckBox(this), QStringLiteral("Check3D2"));
  count_ = Named(new QLineEdit(this), QStringLiteral("Text8"));
  times_label_ = Caption(kTimesCaption, QString(), this);
  every_label_ = Caption(kEveryCaption, QStringLiteral("Panel3D23"), this);
  interval_ = Named(new QLineEdit(this), QStringLiteral("Text9"));
  unit_list_ = MakeList(this, QStringLiteral("Combo10"), {}, false);
  ok_ = Named(new QPushButton(kOkCaption, this), QStringLiteral("cmdOK"));
  ok_->setDefault(true);
  cancel_ = Named(new QPushButton(kCancelCaption, this), QStringLiteral("cmdCancel"));

  for (QLineEdit* box : {count_, interval_}) box->setMaxLength(9);
  const int two_digits = fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16;
  count_->setFixedWidth(two_digits);
  interval_->setFixedWidth(two_digits);
}

// A caption that names several fields follows the widget that holds them.
QWidget* TimeEditor::RowOf(std::initializer_list<QWidget*> widgets, bool stretch) {
  auto* holder = new QWidget(this);
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets) row->addWidget(w);
  if (stretch) row->addStretch();
  return holder;
}

void TimeEditor::LayOut() {
  day_fields_ = RowOf({day_list_, date_box_}, false);
  time_fields_ = RowOf({hour_, minute_, second_}, true);
  count_fields_ = RowOf({repeat_, count_, times_label_}, true);
  every_fields_ = RowOf({interval_, unit_list_}, true);
  QWidget* max_fields = RowOf({max_list_, max_unit_label_}, true);

  auto* grid = new QGridLayout;
  grid->addWidget(mode_label_, 0, 0);
  grid->addWidget(mode_list_, 0, 1, Qt::AlignLeft);
  grid->addWidget(day_label_, 1, 0);
  grid->addWidget(day_fields_, 1, 1);
  grid->addWidget(time_label_, 2, 0);
  grid->addWidget(time_fields_, 2, 1);
  grid->addWidget(max_label_, 3, 0);
  grid->addWidget(max_fields, 3, 1);
  grid->addWidget(count_fields_, 4, 0, 1, 2);
  grid->addWidget(every_label_, 5, 0);
  grid->addWidget(every_fields_, 5, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(grid);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Captions, accessible names and the navy of the focused field's caption.
void TimeEditor::NameFields() {
  BindCaption(mode_label_, mode_list_);
  ColourCaptionOnFocus(day_label_, day_fields_);
  ColourCaptionOnFocus(time_label_, time_fields_);
  time_label_->setBuddy(hour_);
  const std::pair<QComboBox*, QString> time_parts[] = {
      {hour_, kHourPart}, {minute_, kMinutePart}, {second_, kSecondPart}};
  for (const auto& [list, part] : time_parts) {
    // The box the time is typed into is a control of its own for a screen reader.
    for (QWidget* field : {static_cast<QWidget*>(list), static_cast<QWidget*>(list->lineEdit())}) {
      NameControl(field, kRunTimeCaption);
      if (field) field->setAccessibleDescription(part);
    }
  }
  BindCaption(max_label_, max_list_);
  JoinCaption(max_label_, max_unit_label_);
  NameControl(max_list_, max_label_->text());
  ColourCaptionOnFocus(repeat_, count_fields_);
  NameControl(count_, kTimesCaption);
  ColourCaptionOnFocus(every_label_, every_fields_);
  every_label_->setBuddy(interval_);
  NameControl(interval_, kEveryCaption);
  NameControl(unit_list_, kEveryCaption);
}

// Editing: each change goes into the edit buffer or the mode's parts at once; a typed value is
// checked when its field loses the focus or OK is pressed.
void TimeEditor::ConnectFields() {
  for (QLabel* label : {day_label_, time_label_}) label->installEventFilter(this);
  connect(day_list_, &QComboBox::activated, this,
          [this](int index) { day_code_ = QString::number(index); });
  const std::pair<QComboBox*, int> time_slots[] = {
      {hour_, kSlotHour}, {minute_, kSlotMinute}, {second_, kSlotSecond}};
  for (const auto& [list, slot] : time_slots) {
    connect(list, &QComboBox::activated, this, [this, list = list, slot = slot](int index) {
      context_.edit_buffer.Set(slot, list->itemText(index));
    });
  }
  connect(repeat_, &QCheckBox::clicked, this, [this](bool checked) {
    CurrentRepetition() = WithRepeat(CurrentRepetition(), checked);
    ShowRepetition();
  });
  connect(unit_list_, &QComboBox::activated, this,
          [this](int index) { CurrentRepetition() = WithUnit(CurrentRepetition(), index); });
  // A text changed by any route (typing, paste, the accessibility interface) is checked and
  // stored; the editor's own showing of a value is no change.
  const std::pair<QLineEdit*, Field> typed[] = {{hour_->lineEdit(), Field::kHour},
                                                {minute_->lineEdit(), Field::kMinute},
                                                {second_->lineEdit(), Field::kSecond},
                                                {date_box_, Field::kDate},
                                                {count_, Field::kCount},
                                                {interval_, Field::kInterval}};
  for (const auto& [box, field] : typed) {
    connect(box, &QLineEdit::textChanged, this, [this, field = field] {
      if (!showing_) edited_.insert(field);
    });
  }
  connect(ok_, &QPushButton::clicked, this, &TimeEditor::accept);
  connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
}

void TimeEditor::BuildHelp() {
  auto* help = new FormHelp(this, context_.host);
  help->SetText(mode_label_, kModeHelp, HelpOn::kMouse);
  help->SetText(day_label_, kDayHelp, HelpOn::kMouse);
  help->SetText(date_box_, kDayHelp, HelpOn::kMouse);
  help->SetText(time_label_, kRunTimeHelp, HelpOn::kMouse);
  help->SetText(max_label_, kMaxLengthHelp, HelpOn::kMouse);
  help->SetText(repeat_, kRepeatHelp, HelpOn::kMouse);
  help->SetText(count_, kCountHelp, HelpOn::kMouse);
  for (QWidget* w : std::initializer_list<QWidget*>{every_label_, interval_, unit_list_}) {
    help->SetText(w, kIntervalHelp, HelpOn::kMouse);
  }
  help->SetCode(ok_, kHelpOk);
  help->SetCode(cancel_, kHelpCancel);
}

void TimeEditor::Load() {
  const QScopedValueRollback<bool> showing(showing_, true);
  Row& buffer = context_.edit_buffer;
  const bool task = buffer[kSlotType] == kTypeTask;
  max_label_->setEnabled(!task);
  max_unit_label_->setEnabled(!task);
  max_list_->setEnabled(!task);
  repeat_->setText(kRepeatCaption + buffer[kSlotType]);

  SelectTimeEntry(hour_, kSlotHour, buffer[kSlotHour]);
  SelectTimeEntry(minute_, kSlotMinute, buffer[kSlotMinute]);
  SelectTimeEntry(second_, kSlotSecond, buffer[kSlotSecond]);

  const QDate today = context_.clock.Now().date();
  date_text_ = DateTextOf(buffer[kSlotDateRule], today);
  date_repetition_ = RepetitionOf(buffer[kSlotDateRule]);
  day_code_ = DayCodeOf(buffer[kSlotDayRule]);
  day_repetition_ = RepetitionOf(buffer[kSlotDayRule]);
  const std::optional<QDate> date = FromStoredDateText(date_text_);
  date_box_->setText(date ? DateBoxText(*date, QLocale()) : date_text_);
  day_list_->setCurrentIndex(
      day_code_.size() == 1 && day_code_[0].isDigit() ? day_code_[0].digitValue() : -1);

  const bool by_date = buffer[kSlotMode] == kModeByDate;
  day_label_->setText(by_date ? kDateCaption : kDayCaption);
  // The label names the day list and the date box alike; only one of them is shown.
  for (QWidget* field : {static_cast<QWidget*>(day_list_), static_cast<QWidget*>(date_box_)}) {
    NameControl(field, day_label_->text());
  }
  // A mode or maximum length that is none of the entries shows and stores the first.
  BindSlots(this, buffer, Bindings());
  connect(mode_list_, &QComboBox::currentIndexChanged, this, [this](int index) {
    if (index >= 0) ApplyMode(mode_list_->itemText(index));
  });
  ApplyMode(mode_list_->currentText());
}

// Selecting an entry stores it as a pick would ("7" becomes "07"); a value beyond the list
// stays as it is, shown as typed.
void TimeEditor::SelectTimeEntry(QComboBox* list, int slot, const QString& value) {
  const QScopedValueRollback<bool> showing(showing_, true);
  const int position = SlotNumber(value);
  if (position >= 0 && position < list->count()) {
    list->setCurrentIndex(position);
    context_.edit_buffer.Set(slot, list->currentText());
  } else {
    list->setEditText(value);
  }
}

void TimeEditor::ApplyMode(const QString& mode) {
  mode_ = mode;
  context_.edit_buffer.Set(kSlotMode, mode);
  const bool by_date = mode == kModeByDate;
  day_list_->setVisible(!by_date);
  date_box_->setVisible(by_date);
  unit_list_->clear();
  unit_list_->addItems(UnitEntries(mode));
  ShowRepetition();
}

void TimeEditor::ShowRepetition() {
  const QScopedValueRollback<bool> showing(showing_, true);
  const QString& part = CurrentRepetition();
  const bool repeats = Repeats(part);
  repeat_->setChecked(repeats);
  count_->setText(RepetitionCount(part));
  interval_->setText(RepetitionInterval(part));
  const int unit = RepetitionUnit(part);
  unit_list_->setCurrentIndex(unit < unit_list_->count() ? unit : -1);
  for (QWidget* w : std::initializer_list<QWidget*>{count_, interval_, unit_list_}) {
    w->setEnabled(repeats);
  }
  edited_.erase(Field::kCount);
  edited_.erase(Field::kInterval);
}

QString& TimeEditor::CurrentRepetition() {
  return mode_ == kModeByDate ? date_repetition_ : day_repetition_;
}

QWidget* TimeEditor::FieldWidget(Field field) const {
  switch (field) {
    case Field::kHour:
      return hour_;
    case Field::kMinute:
      return minute_;
    case Field::kSecond:
      return second_;
    case Field::kDate:
      return date_box_;
    case Field::kCount:
      return count_;
    case Field::kInterval:
      return interval_;
  }
  return nullptr;
}

bool TimeEditor::Validate(Field field) {
  if (validating_) return true;
  QString message;
  {
    const QScopedValueRollback<bool> showing(showing_, true);
    switch (field) {
      case Field::kHour:
      case Field::kMinute:
      case Field::kSecond:
        message = ValidateTimePart(field);
        break;
      case Field::kDate:
        message = ValidateDate();
        break;
      case Field::kCount:
      case Field::kInterval:
        message = ValidateRepetition(field);
        break;
    }
  }
  edited_.erase(field);
  if (message.isEmpty()) return true;
  validating_ = true;
  Question question;
  question.text = message;
  question.title = context_.application_title;
  question.buttons = Buttons::kOk;
  question.icon = Icon::kNone;
  context_.host.Ask(question);
  validating_ = false;
  // After the focus change that brought us here has ended.
  QPointer<QWidget> widget = FieldWidget(field);
  QTimer::singleShot(0, this, [widget] {
    if (widget) widget->setFocus(Qt::OtherFocusReason);
  });
  return false;
}

// The hour, minute or second as typed: stored when it is a number below its limit; otherwise
// the list goes back to the value last accepted, and one that is no entry shows as "00".
QString TimeEditor::ValidateTimePart(Field field) {
  struct Part {
    QComboBox* list;
    int slot;
    int limit;
    const QString& message;
  };
  const Part part = field == Field::kHour ? Part{hour_, kSlotHour, kHourLimit, kHourMessage}
                    : field == Field::kMinute
                        ? Part{minute_, kSlotMinute, kMinuteLimit, kMinuteMessage}
                        : Part{second_, kSlotSecond, kMinuteLimit, kSecondMessage};
  const QString typed = part.list->currentText();
  if (TimeFieldAccepted(typed, part.limit)) {
    context_.edit_buffer.Set(part.slot, typed);
    return QString();
  }
  const QString& stored = context_.edit_buffer[part.slot];
  const bool in_list = TimeFieldAccepted(stored, part.limit) && !stored.trimmed().isEmpty() &&
                       stored.trimmed()[0].isDigit();
  part.list->setCurrentIndex(in_list ? SlotNumber(stored) : 0);
  return part.message;
}

// A typed date (an empty box keeps the date it had); a date that cannot be read puts the last
// one back.
QString TimeEditor::ValidateDate() {
  const QString typed = date_box_->text();
  if (typed.trimmed().isEmpty()) return QString();
  const QDate today = context_.clock.Now().date();
  if (std::optional<QDate> date = ReadTypedDate(typed, QLocale(), today)) {
    date_text_ = StoredDateText(*date);
    return QString();
  }
  const std::optional<QDate> last = FromStoredDateText(date_text_);
  date_box_->setText(last ? DateBoxText(*last, QLocale()) : date_text_);
  return kDateMessage;
}

// The repetition count or interval, kept as two digits in the current mode's repetition.
QString TimeEditor::ValidateRepetition(Field field) {
  const bool count = field == Field::kCount;
  QLineEdit* box = count ? count_ : interval_;
  QString& part = CurrentRepetition();
  if (std::optional<QString> two =
          TwoDigitCount(box->text(), count ? kCountLimit : kIntervalLimit)) {
    part = count ? WithCount(part, *two) : WithInterval(part, *two);
    box->setText(*two);
    return QString();
  }
  box->setText(count ? RepetitionCount(part) : RepetitionInterval(part));
  return count ? kCountMessage : kIntervalMessage;
}

bool TimeEditor::ValidateEdited() {
  const std::set<Field> edited = edited_;
  for (Field field : edited) {
    if (!Validate(field)) return false;
  }
  return true;
}

void TimeEditor::SetToday() {
  const QDate today = context_.clock.Now().date();
  if (mode_ == kModeByDate) {
    const QScopedValueRollback<bool> showing(showing_, true);
    date_box_->setText(DateBoxText(today, QLocale()));
    edited_.insert(Field::kDate);
    date_box_->setFocus(Qt::OtherFocusReason);
  } else {
    day_code_ = QString::number(today.dayOfWeek() % 7);  // Sunday first, as DayCode counts
    day_list_->setCurrentIndex(day_code_.toInt());
  }
}

void TimeEditor::SetNow() {
  const QTime now = context_.clock.Now().time();
  const QScopedValueRollback<bool> showing(showing_, true);
  const std::tuple<QComboBox*, int, int> parts[] = {{hour_, kSlotHour, now.hour()},
                                                    {minute_, kSlotMinute, now.minute()},
                                                    {second_, kSlotSecond, now.second()}};
  for (const auto& [list, slot, value] : parts) {
    list->setCurrentIndex(value);
    context_.edit_buffer.Set(slot, list->currentText());
  }
  edited_.erase(Field::kHour);
  edited_.erase(Field::kMinute);
  edited_.erase(Field::kSecond);
}

bool TimeEditor::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      if (IsNowKey(static_cast<QKeyEvent*>(event))) {
        SetToday();
        SetNow();
        return true;
      }
      break;
    case QEvent::MouseButtonDblClick:
      if (watched == day_label_) SetToday();
      if (watched == time_label_) SetNow();
      break;
    case QEvent::FocusOut: {
      if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) break;
      // An editable list takes the focus itself and hands it on to its line edit.
      const std::pair<QObject*, Field> typed[] = {
          {hour_, Field::kHour},     {minute_, Field::kMinute}, {second_, Field::kSecond},
          {date_box_, Field::kDate}, {count_, Field::kCount},   {interval_, Field::kInterval}};
      for (const auto& [widget, field] : typed) {
        if (watched == widget && !validating_ && isVisible()) Validate(field);
      }
      break;
    }
    default:
      break;
  }
  return QDialog::eventFilter(watched, event);
}

// A value still being typed when OK is pressed (Enter keeps the focus where it is) is checked
// first: it is stored when it is good, and a bad one keeps the editor open.
void TimeEditor::accept() {
  if (!ValidateEdited()) return;
  Row& buffer = context_.edit_buffer;
  buffer.Set(kSlotDateRule, date_text_ + date_repetition_);
  buffer.Set(kSlotDayRule, day_code_ + day_repetition_);
  QDialog::accept();
}

std::unique_ptr<QDialog> MakeTimeEditor(Context& context, QWidget* parent) {
  return std::make_unique<TimeEditor>(context, parent);
}

}  // namespace pendulix
