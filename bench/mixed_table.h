#pragma once

// The table the scheduling benchmarks run over.
#include <QString>

#include "store/event_table.h"
#include "store/row_words.h"

namespace pendulix {

inline QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A mix of what a table holds: every day, weekdays with repetitions, single days, dated items
// with day, week and month repetitions, switched-off and blank rows. None falls due in the
// small hours the benchmark runs in.
inline EventTable MixedTable(int rows) {
  EventTable table;
  table.rows.clear();
  for (int i = 0; i < rows; ++i) {
    Row row = MakeAddedRow();
    row.Set(kSlotEnable, i % 10 == 9 ? kEnableOff : kEnableOn);
    row.Set(kSlotType, kTypeEvent);
    row.Set(kSlotHour, TwoDigits(12 + i % 12));
    row.Set(kSlotMinute, TwoDigits(i % 60));
    row.Set(kSlotSecond, TwoDigits(i * 7 % 60));
    row.Set(kSlotDayRule, kNeutralDayRule);
    row.Set(kSlotDateRule, kNeutralDateRule);
    switch (i % 5) {
      case 0:
        row.Set(kSlotMode, kModeByDay);
        row.Set(kSlotDayRule, QStringLiteral("7*-01001"));
        break;
      case 1:
        row.Set(kSlotMode, kModeByDay);
        row.Set(kSlotDayRule, QStringLiteral("8*+05015"));
        break;
      case 2:
        row.Set(kSlotMode, kModeByDay);
        row.Set(kSlotDayRule, QString::number(i % 7) + QStringLiteral("*+02101"));
        break;
      case 3:
        row.Set(kSlotMode, kModeByDate);
        row.Set(kSlotDateRule, TwoDigits(1 + i % 12) + QStringLiteral("-15-2026*+1") +
                                   QString::number(2 + i % 3) + QStringLiteral("01"));
        break;
      default:
        break;  // a blank row, never due
    }
    table.rows.push_back(row);
  }
  table.last_row_index = table.Count() - 1;
  return table;
}

}  // namespace pendulix
