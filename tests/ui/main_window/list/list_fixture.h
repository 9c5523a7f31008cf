#pragma once

#include <QStringList>

#include "support/core_fixture.h"
#include "ui/main_window/list/event_list_model.h"

namespace pendulix::testing {

// A row with the slots the list shows.
inline Row ListRow(const QString& description, const QString& type, const QString& enable,
                   const QString& hour = QStringLiteral("12")) {
  Row row;
  row.Set(kSlotDescription, description);
  row.Set(kSlotType, type);
  row.Set(kSlotEnable, enable);
  row.Set(kSlotDayRule, QStringLiteral("9"));
  row.Set(kSlotHour, hour);
  row.Set(kSlotMinute, QStringLiteral("00"));
  row.Set(kSlotSecond, QStringLiteral("00"));
  row.Set(kSlotMode, QStringLiteral("By Day"));
  return row;
}

// A context over a small table: five rows whose keys tie in every sortable column.
class ListFixture : public CoreFixture {
 protected:
  ListFixture() {
    SetRows({
        ListRow("beta", "Task", "Off", "12"),
        ListRow("Alpha", "event", "On", "06"),
        ListRow("alpha", "Multi", "off", "18"),
        ListRow("Gamma", "Alarm", "ON", "06"),
        ListRow("beta", "Exotic", "On", "12"),
    });
  }

  void SetRows(std::vector<Row> rows) {
    context_.table.rows = std::move(rows);
    context_.table.last_row_index = context_.table.Count() - 1;
  }

  // The "#" column, top to bottom.
  static QStringList Numbers(const EventListModel& model) {
    QStringList numbers;
    for (int line = 0; line < model.rowCount(); ++line) {
      numbers << model.index(line, kColumnNumber).data().toString();
    }
    return numbers;
  }
};

}  // namespace pendulix::testing
