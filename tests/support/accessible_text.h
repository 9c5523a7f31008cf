#pragma once

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QString>
#include <QWidget>

namespace pendulix::testing {

// Replaces the whole text of `field` through its accessibility interface, as a screen reader or
// a dictation tool does (AT-SPI's SetTextContents): no key is typed. False when the field offers
// no editable text there.
inline bool SetTextFromOutside(QWidget* field, const QString& text) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(field);
  if (iface == nullptr || iface->editableTextInterface() == nullptr ||
      iface->textInterface() == nullptr) {
    return false;
  }
  iface->editableTextInterface()->replaceText(0, iface->textInterface()->characterCount(), text);
  return true;
}

}  // namespace pendulix::testing
