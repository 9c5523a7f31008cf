#pragma once

#include "run/multi_list.h"
#include "support/core_fixture.h"

namespace pendulix::testing {

// The clock at 21 Dec 2026 12:00:00. Row 0 is the Multi "Morning"; rows 1 to 3 are Alarms it
// can list. Every alarm window notes its row, the state of the termination queue and the clock.
class MultiFixture : public CoreFixture {
 public:
  MultiFixture() {
    context_.table.rows.assign(4, Row{});
    context_.table.last_row_index = 3;
    context_.current_row = 0;
    Multi().Set(kSlotDescription, QStringLiteral("Morning"));
    Multi().Set(kSlotType, kTypeMulti);
    for (int row = 1; row <= 3; ++row) {
      Rows()[row].Set(kSlotType, kTypeAlarm);
      Rows()[row].Set(kSlotDescription, QStringLiteral("Alarm %1").arg(row));
    }
    Members({1});
    host_.on_alarm = [this] {
      alarm_rows.push_back(context_.alarm_row);
      queued_at_alarm.push_back(context_.termination_queue.InUseCount());
      alarm_times_ms.push_back(clock_.MonotonicMs());
    };
  }

  std::vector<Row>& Rows() { return context_.table.rows; }
  Row& Multi() { return context_.table.rows[0]; }
  void Members(const std::vector<int>& rows) { Multi().Set(kSlotMembers, WriteMemberList(rows)); }

  std::vector<int> alarm_rows;
  std::vector<int> queued_at_alarm;
  std::vector<qint64> alarm_times_ms;
};

inline const QString kStartLine =
    QStringLiteral("===> Multi-event <===12/21/26 at 12:00:00 (Morning)");
inline const QString kLabel = QStringLiteral(" (Morning)");

}  // namespace pendulix::testing
