/*
 * Supplies fixed delay lists and fills drop-downs from such lists. FillChoiceList lets ChoiceFor
 * settle the entry, so the selected and returned texts agree.
 */
#include "ui/forms/delay_list.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace pendulix {

const QStringList& KeystrokeDelays() {
  static const QStringList delays = {
      QStringLiteral("01"),  QStringLiteral("02"),  QStringLiteral("05"),  QStringLiteral("10"),
      QStringLiteral("15"),  QStringLiteral("30"),  QStringLiteral("45"),  QStringLiteral("60"),
      QStringLiteral("90"),  QStringLiteral("120"), QStringLiteral("240"), QStringLiteral("480"),
      QStringLiteral("960"),
  };
  return delays;
}

const QStringList& ReloadDelays() {
  // Takes positions 0 to 7, so an entry inserted among them in KeystrokeDelays would push "60"
  // out.
  static const QStringList delays = KeystrokeDelays().mid(0, 8);  // 1 second to 1 minute
  return delays;
}

QString ChoiceFor(const QStringList& entries, const QString& value) {
  if (entries.contains(value)) return value;
  return entries.isEmpty() ? QString() : entries.front();
}

QString FillChoiceList(QComboBox* list, const QStringList& entries, const QString& value) {
  const QString choice = ChoiceFor(entries, value);
  // Filling is not a choice by the user: the caller stores the returned text itself.
  const QSignalBlocker quiet(list);
  list->clear();
  list->addItems(entries);
  // With no entries the index is -1: nothing is selected and the returned text is empty.
  list->setCurrentIndex(static_cast<int>(entries.indexOf(choice)));
  return choice;
}

}  // namespace pendulix
