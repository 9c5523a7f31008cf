#include <gtest/gtest.h>

#include "app/startup.h"
#include "support/stub_desktop.h"
#include "support/test_host.h"

namespace pendulix::testing {
namespace {

// Records which row each runner was started on.
class RecordingRunners : public Runners {
 public:
  explicit RecordingRunners(Context& context) : context_(context) {}
  void DoEvent() override { Record("Event"); }
  void DoTask() override { Record("Task"); }
  void DoMultiList() override { Record("Multi"); }
  void ShowAlarm() override { Record("Alarm@" + QString::number(context_.alarm_row)); }
  QStringList runs;

 private:
  void Record(const QString& what) { runs << what + ":" + QString::number(context_.current_row); }
  Context& context_;
};

class StartupTest : public ::testing::Test {
 protected:
  StartupTest() {
    const char* types[] = {"Event", "alarm", "Task", "MULTI", "Bogus"};
    context.table.rows.assign(5, Row{});
    for (int i = 0; i < 5; ++i) context.table.rows[i][kSlotType] = types[i];
    context.table.rows[2][kSlotConfirm] = "T";
    context.table.rows[1][kSlotConfirm] = "T";  // alarms are never confirmed
    context.table.last_row_index = 4;
    context.startup.list_present = true;
  }
  TestClock clock;
  TestHost host{clock};
  StubDesktop stub;
  Context context{clock, host, stub.desktop};
  RecordingRunners runners{context};
};

TEST_F(StartupTest, RunsEachItemInOrderWithAWaitAfterEach) {
  context.startup.list = {"1", "2", "3", "4", "5", "3"};
  host.answers = {Answer::kNo, Answer::kYes};  // the Task is declined once, then run
  const QPoint pointer = stub.windows.pointer;
  RunStartupList(context, runners);
  EXPECT_EQ(runners.runs, QStringList({"Event:0", "Alarm@1:1", "Multi:3", "Task:2"}));
  EXPECT_EQ(host.questions.size(), 2u);
  EXPECT_EQ(host.waits, std::vector<double>(6, 1.0));  // run, declined or skipped
  EXPECT_EQ(stub.windows.pointer, pointer);            // no nudge at start-up
  EXPECT_TRUE(host.errors.isEmpty());
}

TEST_F(StartupTest, ANumberOutsideTheTableStopsTheRun) {
  for (const char* bad : {"0", "-1", "6", "99999999999999999999"}) {
    SCOPED_TRACE(bad);
    runners.runs.clear();
    host.errors.clear();
    context.startup.list = {"1", bad, "1"};
    RunStartupList(context, runners);
    EXPECT_EQ(runners.runs, QStringList({"Event:0"}));
    ASSERT_EQ(host.errors.size(), 1);
    EXPECT_EQ(host.errors[0], " Error #9 Subscript out of range In frmEvent.Load");
  }
}

TEST_F(StartupTest, NothingMoreStartsOnceTheProgramIsEnding) {
  // The first item is an "Exit Pendulix" task, say: it ends the program.
  class EndingRunners : public RecordingRunners {
   public:
    using RecordingRunners::RecordingRunners;
    void DoEvent() override {
      RecordingRunners::DoEvent();
      host->CloseProgram();
    }
    TestHost* host = nullptr;
  } ending{context};
  ending.host = &host;
  context.startup.list = {"1", "3", "1"};
  RunStartupList(context, ending);
  EXPECT_EQ(ending.runs, QStringList({"Event:0"}));
}

TEST_F(StartupTest, ExitAfterDelayWaitsThenEndsWithoutSaving) {
  context.startup.exit_delay = 3;
  ExitAfterDelay(context);
  EXPECT_EQ(host.waits, std::vector<double>(3, 1.0));
  EXPECT_FALSE(context.save_at_end);
  EXPECT_EQ(host.close_requests, 1);
}

}  // namespace
}  // namespace pendulix::testing
