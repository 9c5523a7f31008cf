#include "schedule/when_text.h"

namespace pendulix {

// Placeholder until the schedule rules are in; keeps the shape of both forms.
QString WhenText(const Row& row, WhenForm form) {
  QString time = row[kSlotHour] + QLatin1Char(':') + row[kSlotMinute] + QLatin1Char(':') +
                 row[kSlotSecond];
  return form == WhenForm::kDisplay ? row[kSlotMode] + QLatin1Char(' ') + time : time;
}

}  // namespace pendulix
