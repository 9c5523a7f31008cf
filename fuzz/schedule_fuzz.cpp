// Schedule slots from the input: the due rule and the next run never fault, and the next due
// second found is due and comes after the moment asked about.
#include "fuzz_check.h"
#include "schedule/due_rule.h"
#include "schedule/next_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  const QStringList parts = pendulix::fuzz::Text(data, size).split(u'\n');
  Row row;
  const int slots[] = {kSlotDayRule, kSlotHour,     kSlotMinute, kSlotSecond,
                       kSlotMode,    kSlotDateRule, kSlotEnable};
  for (int i = 0; i < static_cast<int>(std::size(slots)) && i < parts.size(); ++i) {
    row.Set(slots[i], parts[i]);
  }
  const QDateTime start(QDate(2026, 12, 22), QTime(9, 30, 0));
  (void)IsDue(row, start);
  const WallSecond after = ToWall(start);
  if (const std::optional<WallSecond> next = NextDueSecond(row, after)) {
    FUZZ_CHECK(*next > after);
    FUZZ_CHECK(
        IsDue(row, DateOf(*next), QTime::fromMSecsSinceStartOfDay(SecondOfDay(*next) * 1000)));
  }
  (void)NextRun(row, start);
  return 0;
}
