/*
 * Connects a form's widgets to slots of an edit buffer in one pass over a table of bindings.
 * BindSlots looks up each control by object name, checks that its class suits the binding's form,
 * shows the slot's value and connects the change signal. Text boxes and check boxes are filled
 * before they are connected, so showing a value does not write it back. Combo boxes go through
 * BindList, which stores the entry it shows straight away.
 */
#include "ui/editors/slot_bindings.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

namespace pendulix {
namespace {

// Text must match whole and in the same case. A value that no entry stands for gives entry 0, so
// the result is a valid index only while the list has entries.
int EntryIndex(const QComboBox* list, const SlotBinding& binding, const QString& value) {
  int index = -1;
  switch (binding.form) {
    case SlotForm::kEntryText:
      index = list->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive);
      break;
    case SlotForm::kEntryCode:
      index = list->findData(value);
      break;
    case SlotForm::kEntryPosition: {
      const int position = SlotNumber(value);
      // With four entries "3" selects the last one, while "4" and "-1" fall back to the first.
      if (position >= 0 && position < list->count()) index = position;
      break;
    }
    default:
      break;
  }
  return index < 0 ? 0 : index;
}

QString EntryValue(const QComboBox* list, const SlotBinding& binding, int index) {
  switch (binding.form) {
    case SlotForm::kEntryText:
      return list->itemText(index);
    case SlotForm::kEntryCode:
      return list->itemData(index).toString();
    default:
      return QString::number(index);
  }
}

void BindList(QComboBox* list, Row& buffer, const SlotBinding& binding) {
  const int slot = binding.slot;
  // The binding is captured by value, so the table may go away after BindSlots returns; the buffer
  // is held by reference.
  QObject::connect(list, &QComboBox::currentIndexChanged, list, [list, &buffer, binding](int i) {
    // Clearing a list reports index -1, which must not overwrite the slot.
    if (i >= 0) buffer.Set(binding.slot, EntryValue(list, binding, i));
  });
  // An empty list leaves the slot as it was; the connection stays, so entries added later still
  // write.
  if (list->count() == 0) return;
  const int index = EntryIndex(list, binding, buffer[slot]);
  list->setCurrentIndex(index);
  // setCurrentIndex sends no signal when the index is already current, so the value is stored here
  // in any case.
  buffer.Set(slot, EntryValue(list, binding, index));
}

// The form a control of this kind can take.
bool Fits(const QWidget* control, SlotForm form) {
  switch (form) {
    case SlotForm::kText:
      return qobject_cast<const QLineEdit*>(control) ||
             qobject_cast<const QPlainTextEdit*>(control);
    case SlotForm::kFlag:
      return qobject_cast<const QAbstractButton*>(control) != nullptr;
    case SlotForm::kEntryText:
    case SlotForm::kEntryCode:
    case SlotForm::kEntryPosition:
      return qobject_cast<const QComboBox*>(control) != nullptr;
  }
  return false;
}

QString Shown(const SlotBinding& binding, const QString& stored) {
  return binding.shown ? binding.shown(stored) : stored;
}

}  // namespace

QStringList BindSlots(QWidget* form, Row& buffer, const SlotBindings& bindings) {
  QStringList unbound;
  for (const SlotBinding& binding : bindings) {
    QWidget* control = form->findChild<QWidget*>(binding.control);
    if (control == nullptr || !Fits(control, binding.form)) {
      qCritical("%s: no control named %s for slot %d", qPrintable(form->objectName()),
                qPrintable(binding.control), binding.slot);
      unbound << binding.control;
      continue;
    }
    const int slot = binding.slot;
    if (auto* line = qobject_cast<QLineEdit*>(control)) {
      line->setText(Shown(binding, buffer[slot]));
      QObject::connect(line, &QLineEdit::textChanged, line,
                       [&buffer, slot](const QString& text) { buffer.Set(slot, text); });
    } else if (auto* box = qobject_cast<QPlainTextEdit*>(control)) {
      box->setPlainText(Shown(binding, buffer[slot]));
      QObject::connect(box, &QPlainTextEdit::textChanged, box,
                       [box, &buffer, slot] { buffer.Set(slot, box->toPlainText()); });
    } else if (auto* check = qobject_cast<QAbstractButton*>(control)) {
      // A word other than `on` shows as unchecked and stays in the slot until the box is toggled.
      check->setChecked(buffer[slot] == binding.on);
      QObject::connect(check, &QAbstractButton::toggled, check, [&buffer, binding](bool on) {
        buffer.Set(binding.slot, on ? binding.on : binding.off);
      });
    } else if (auto* list = qobject_cast<QComboBox*>(control)) {
      BindList(list, buffer, binding);
    }
  }
  return unbound;
}

}  // namespace pendulix
