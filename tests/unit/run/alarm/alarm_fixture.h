#pragma once

#include "support/core_fixture.h"

namespace pendulix::testing {

// The clock held at 21 Dec 2026 14:03:07 and the alarm row at row 1 of a three-row table (row 0
// and row 2 are other items).
class AlarmFixture : public CoreFixture {
 protected:
  AlarmFixture() : CoreFixture(QDateTime(QDate(2026, 12, 21), QTime(14, 3, 7))) {
    context_.table.rows.assign(3, Row{});
    context_.table.last_row_index = 2;
    context_.alarm_row = 1;
  }

  Row& AlarmRow(int index = 1) { return context_.table.rows[index]; }

  // A row of type Alarm with its description, style and message.
  Row& SetAlarm(int index, const QString& name, const QString& style, const QString& text,
                const QString& minutes = QString()) {
    Row& row = AlarmRow(index);
    row.Set(kSlotType, kTypeAlarm);
    row.Set(kSlotDescription, name);
    row.Set(kSlotStyle, style);
    row.Set(kSlotMessage, text);
    row.Set(kSlotMaxLength, minutes);
    return row;
  }
  static void SetWave(Row& row, const QString& play, const QString& folder, const QString& file) {
    row.Set(kSlotPlayWave, play);
    row.Set(kSlotWaveFolder, folder);
    row.Set(kSlotWaveFile, file);
  }
};

}  // namespace pendulix::testing
