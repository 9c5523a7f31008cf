// What the tray's tooltip names: worked out once for a planned item, and again as soon as the
// plan or the table changes.
#include "app/desktop_integration.h"

#include <gtest/gtest.h>

#include "support/core_fixture.h"
#include "support/print_qstring.h"
#include "support/recording_runners.h"
#include "unit/schedule/schedule_rows.h"

namespace pendulix::testing {
namespace {

class NextItemSourceTest : public CoreFixture {
 protected:
  NextItemSourceTest() : CoreFixture(At("2026-12-21 12:00:00")) {}  // a Monday

  void SetRows(std::vector<Row> rows) {
    context_.table.rows = std::move(rows);
    context_.table.last_row_index = context_.table.Count() - 1;
    context_.table.Changed();
  }
  Row Named(const QString& name, const QString& time) {
    Row row = ScheduledRow(kModeByDay, QStringLiteral("7*-01001"), time);
    row.Set(kSlotDescription, name);
    return row;
  }
  // One tick a second until the clock reads `until`, then what the tooltip would name.
  std::optional<NextItem> AfterTicksUntil(const char* until) {
    while (clock_.Now() < At(until)) {
      check.CheckDueEvents();
      clock_.Advance(1000);
    }
    check.CheckDueEvents();
    return source();
  }

  RecordingRunners runners{context_};
  DueCheck check{context_, runners};
  NextItemSource source{context_, check};
};

TEST_F(NextItemSourceTest, FollowsThePlanTheTableAndTheDescription) {
  SetRows({Named("Backup", "13:30:00"), Named("Report", "12:00:05")});
  struct Step {
    const char* until;
    std::function<void()> change;
    const char* name;  // nullptr: nothing named
    const char* when;
  };
  const Step steps[] = {
      {"2026-12-21 12:00:01", nullptr, "Report", "2026-12-21 12:00:05"},
      {"2026-12-21 12:00:03", nullptr, "Report", "2026-12-21 12:00:05"},
      // Its second passed: the next item is another row.
      {"2026-12-21 12:00:07", nullptr, "Backup", "2026-12-21 13:30:00"},
      // A new name is read each time; a new time through the table's change.
      {"2026-12-21 12:00:08",
       [&] { context_.table.rows[0].Set(kSlotDescription, QStringLiteral("Nightly backup")); },
       "Nightly backup", "2026-12-21 13:30:00"},
      {"2026-12-21 12:00:09",
       [&] {
         context_.table.rows[0].Set(kSlotHour, QStringLiteral("14"));
         context_.table.Changed();
       },
       "Nightly backup", "2026-12-21 14:30:00"},
      // Another table of the same row and second is another plan.
      {"2026-12-21 12:00:10", [&] { SetRows({Named("Other", "14:30:00")}); }, "Other",
       "2026-12-21 14:30:00"},
      {"2026-12-21 12:00:11",
       [&] {
         context_.table.rows[0].Set(kSlotEnable, kEnableOff);
         context_.table.Changed();
       },
       nullptr, nullptr},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.until);
    if (step.change) step.change();
    const std::optional<NextItem> next = AfterTicksUntil(step.until);
    if (step.name == nullptr) {
      EXPECT_FALSE(next.has_value());
      continue;
    }
    ASSERT_TRUE(next.has_value());
    EXPECT_EQ(next->description, QString::fromLatin1(step.name));
    EXPECT_EQ(next->when, At(step.when));
  }
}

}  // namespace
}  // namespace pendulix::testing
