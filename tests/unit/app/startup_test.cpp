/*
 * Covers the run of items named at start-up and the timed exit. RunStartupList takes one-based
 * numbers from the context, looks them up in the table, asks for confirmation where a row needs it
 * and hands the row to the runners, while the host records questions, waits and errors. The
 * fixture fills one five-row table, and its runner callback notes the current row during each run.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "support/core_fixture.h"
#include "support/recording_runners.h"

namespace pendulix::testing {
namespace {

class StartupTest : public CoreFixture {
 protected:
  StartupTest() {
    const char* types[] = {"Event", "alarm", "Task", "MULTI", "Bogus"};
    context_.table.rows.assign(5, Row{});
    for (int i = 0; i < 5; ++i) context_.table.rows[i].Set(kSlotType, types[i]);
    context_.table.rows[2].Set(kSlotConfirm, "T");
    context_.table.rows[1].Set(kSlotConfirm, "T");  // alarms are never confirmed
    context_.table.last_row_index = 4;
    context_.startup.list_present = true;
    runners.during = [this] { current_rows.push_back(context_.current_row); };
  }
  RecordingRunners runners{context_};
  std::vector<int> current_rows;  // at each run
};

TEST_F(StartupTest, RunsEachItemInOrderWithAWaitAfterEach) {
  // Numbers start at 1, rows at 0. The first 3 asks and gets no, the last 3 asks again and gets
  // yes, and 5 has a type that is not run; all six entries still get their one-second wait.
  context_.startup.list = {"1", "2", "3", "4", "5", "3"};
  host_.answers = {Answer::kNo, Answer::kYes};  // the Task is declined once, then run
  const QPoint pointer = windows_.PointerPosition();
  RunStartupList(context_, runners);
  EXPECT_EQ(runners.calls, QStringList({"Event 0", "Alarm 1", "Multi 3", "Task 2"}));
  EXPECT_EQ(current_rows, std::vector<int>({0, 1, 3, 2}));
  EXPECT_EQ(host_.questions.size(), 2u);
  EXPECT_EQ(host_.waits, std::vector<double>(6, 1.0));  // run, declined or skipped
  EXPECT_EQ(windows_.PointerPosition(), pointer);       // no nudge at start-up
  EXPECT_TRUE(host_.errors.isEmpty());
}

TEST_F(StartupTest, ANumberOutsideTheTableStopsTheRun) {
  for (const char* bad : {"0", "-1", "6", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    runners.calls.clear();
    host_.errors.clear();
    // The entry before the bad number still runs and the one after it does not, so numbers are
    // checked as they are reached, not up front.
    context_.startup.list = {"1", bad, "1"};
    RunStartupList(context_, runners);
    EXPECT_EQ(runners.calls, QStringList({"Event 0"}));
    ASSERT_EQ(host_.errors.size(), 1);
    EXPECT_EQ(host_.errors[0], " Error #9 Subscript out of range In frmEvent.Load");
  }
}

TEST_F(StartupTest, NothingMoreStartsOnceTheProgramIsEnding) {
  // The first item is an "Exit Pendulix" task, say: it ends the program.
  runners.during = [this] { host_.CloseProgram(); };
  context_.startup.list = {"1", "3", "1"};
  RunStartupList(context_, runners);
  EXPECT_EQ(runners.calls, QStringList({"Event 0"}));
}

TEST_F(StartupTest, ExitAfterDelayWaitsThenEndsWithoutSaving) {
  context_.startup.exit_delay = 3;
  ExitAfterDelay(context_);
  // A delay of 3 is made of three one-second waits, not one long one.
  EXPECT_EQ(host_.waits, std::vector<double>(3, 1.0));
  EXPECT_FALSE(context_.save_at_end);
  EXPECT_EQ(host_.close_requests, 1);
}

}  // namespace
}  // namespace pendulix::testing
