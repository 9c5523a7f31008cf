// One due check over a long table: the scheduler runs it four times a second, so it must stay
// well under a millisecond.
#include <benchmark/benchmark.h>

#include "schedule/due_check.h"
#include "schedule/due_rule.h"
#include "schedule/runners.h"
#include "support/core_world.h"

namespace pendulix {
namespace {

class IdleRunners : public Runners {
 public:
  void DoEvent() override {}
  void DoTask() override {}
  void DoMultiList() override {}
  void ShowAlarm() override {}
};

QString TwoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// A mix of what a table holds: every day, weekdays with repetitions, single days, dated items
// with day, week and month repetitions, switched-off and blank rows. None falls due in the
// small hours the benchmark runs in.
EventTable MixedTable(int rows) {
  EventTable table;
  table.rows.clear();
  for (int i = 0; i < rows; ++i) {
    Row row = MakeAddedRow();
    row[kSlotEnable] = i % 10 == 9 ? kEnableOff : kEnableOn;
    row[kSlotType] = kTypeEvent;
    row[kSlotHour] = TwoDigits(12 + i % 12);
    row[kSlotMinute] = TwoDigits(i % 60);
    row[kSlotSecond] = TwoDigits(i * 7 % 60);
    row[kSlotDayRule] = kNeutralDayRule;
    row[kSlotDateRule] = kNeutralDateRule;
    switch (i % 5) {
      case 0:
        row[kSlotMode] = kModeByDay;
        row[kSlotDayRule] = QStringLiteral("7*-01001");
        break;
      case 1:
        row[kSlotMode] = kModeByDay;
        row[kSlotDayRule] = QStringLiteral("8*+05015");
        break;
      case 2:
        row[kSlotMode] = kModeByDay;
        row[kSlotDayRule] = QString::number(i % 7) + QStringLiteral("*+02101");
        break;
      case 3:
        row[kSlotMode] = kModeByDate;
        row[kSlotDateRule] = TwoDigits(1 + i % 12) + QStringLiteral("-15-2026*+1") +
                             QString::number(2 + i % 3) + QStringLiteral("01");
        break;
      default:
        break;  // a blank row, never due
    }
    table.rows.push_back(row);
  }
  table.last_row_index = table.Count() - 1;
  return table;
}

void BM_DueCheck10000Rows(benchmark::State& state) {
  testing::CoreWorld world(QDateTime(QDate(2026, 12, 21), QTime(3, 0)));
  world.context_.settings.keep_log = 0;  // the figure is the check's, not the disk's
  world.context_.table = MixedTable(static_cast<int>(state.range(0)));
  IdleRunners runners;
  DueCheck check(world.context_, runners);
  check.CheckDueEvents();
  for (auto _ : state) {
    world.clock_.Advance(1000);  // each check has a new second to look at
    check.CheckDueEvents();
  }
}
BENCHMARK(BM_DueCheck10000Rows)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pendulix
