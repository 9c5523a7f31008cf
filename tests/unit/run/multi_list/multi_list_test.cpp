// The run of a Multi item: its member list, the order and pacing of its members, the waits for
// programs in the termination queue, and its log.
#include <gmock/gmock.h>

#include "run/multi_list.h"
#include "run/termination_queue.h"
#include "support/recording_runners.h"
#include "unit/run/multi_list/multi_fixture.h"

namespace pendulix::testing {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Le;

const QChar kEnd(kMemberEnd);

TEST(MemberList, Reading) {
  struct Case {
    QString text;
    std::vector<int> members;
  };
  const Case cases[] = {
      {QStringLiteral("<ML>3") + kEnd + QStringLiteral("7") + kEnd + QStringLiteral("12") + kEnd,
       {3, 7, 12}},
      {QStringLiteral("<ML>"), {}},
      {QString(), {}},
      {QStringLiteral("3") + kEnd, {}},                                       // no mark
      {QStringLiteral("<ml>3") + kEnd, {}},                                   // the mark is exact
      {QStringLiteral("<ML>x") + kEnd + QStringLiteral("5") + kEnd, {0, 5}},  // damaged entry
      {QStringLiteral("<ML>4") + kEnd + QStringLiteral("9"), {4}},  // text after the last end
      {QStringLiteral("<ML> 6abc") + kEnd, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(ReadMemberList(c.text), c.members);
  }
}

TEST(MemberList, WritingReadsBack) {
  const QString text = WriteMemberList({3, 7, 12});
  EXPECT_EQ(text, QStringLiteral("<ML>3") + kEnd + QStringLiteral("7") + kEnd +
                      QStringLiteral("12") + kEnd);
  EXPECT_EQ(ReadMemberList(text), (std::vector<int>{3, 7, 12}));
  EXPECT_EQ(WriteMemberList({}), QString());
}

using MultiListTest = MultiFixture;

// Alarms are shown and not waited for; a Multi member and a row that no longer exists are
// passed over with a line each; every member is followed by a one-second pause.
TEST_F(MultiListTest, RunsMembersInOrderAndLogsTheSkipped) {
  Rows()[3].Set(kSlotType, kTypeMulti);
  Members({1, 3, 9, 2});
  DoMultiList(context_);
  EXPECT_EQ(Logged(),
            QStringList({kStartLine,
                         QStringLiteral("Cannot run a \"mult-event\" from another "
                                        "\"multi-event\", list item 2 will be skipped"),
                         QString(),
                         QStringLiteral("List item 3 (Event #9) is not in the event table, "
                                        "it will be skipped"),
                         QString(), QString()}));
  EXPECT_THAT(alarm_rows, ElementsAre(1, 2));
  EXPECT_THAT(host_.waits, ElementsAre(1, 1, 1, 1));
  EXPECT_EQ(context_.current_row, 2) << "left at the last member that ran";
  EXPECT_EQ(host_.activity.front(), QStringLiteral("Currently running (Morning)"));
  EXPECT_EQ(host_.activity.back(), QString());
}

// Members go to the runners the list is given, each at its own row, by their type word as a
// runner reads it: exactly, so a word in another case is passed over like a nested list.
TEST_F(MultiListTest, HandsItsMembersToItsRunnersByTheExactTypeWord) {
  Rows()[1].Set(kSlotType, kTypeEvent);
  Rows()[2].Set(kSlotType, kTypeTask);
  Rows()[3].Set(kSlotType, QStringLiteral("alarm"));
  Members({2, 3, 1, 2});
  RecordingRunners runners(context_);
  DoMultiList(context_, runners);
  EXPECT_EQ(runners.runs, QStringList({"Task 2 12:00:00", "Event 1 12:00:02", "Task 2 12:00:03"}));
  EXPECT_TRUE(processes_.launches.empty()) << "the program's own runners were not used";
  EXPECT_EQ(Logged().mid(1, 1),
            QStringList({QStringLiteral("Cannot run a \"mult-event\" from another \"multi-event\", "
                                        "list item 2 will be skipped")}));
}

TEST_F(MultiListTest, EmptyListsRunNothing) {
  for (const QString& members : {QString(), QStringLiteral("<ML>")}) {
    SCOPED_TRACE(members.toStdString());
    QFile::remove(Folder() + QStringLiteral("pendulix.log"));
    Multi().Set(kSlotDescription, QString());
    Multi().Set(kSlotMembers, members);
    DoMultiList(context_);
    EXPECT_EQ(Logged(), QStringList({QStringLiteral("===> Multi-event <===12/21/26 at 12:00:00 "
                                                    "(Event #0)"),
                                     QStringLiteral("No events in list!"), QString(), QString()}));
  }
  EXPECT_EQ(host_.alarms_shown, 0);
}

TEST_F(MultiListTest, UnknownStartKindRunsNothingAndWritesNoCondition) {
  Multi().Set(kSlotStartOn, QStringLiteral("T"));
  Multi().Set(kSlotStartKind, QStringLiteral("9"));
  DoMultiList(context_);
  EXPECT_EQ(Logged(), QStringList({kStartLine, QString()}));
  EXPECT_EQ(host_.alarms_shown, 0);
}

TEST_F(MultiListTest, StartConditionOffRunsUnconditionally) {
  Multi().Set(kSlotStartOn, QStringLiteral("F"));
  Multi().Set(kSlotStartKind, QString::number(kStartWindowExists));
  Multi().Set(kSlotStartTitle, QStringLiteral("No such window"));
  DoMultiList(context_);
  EXPECT_EQ(Logged(), QStringList({kStartLine, QString()}));
  EXPECT_EQ(host_.alarms_shown, 1);
}

TEST_F(MultiListTest, LoggingOffWritesNothing) {
  context_.settings.keep_log = 0;
  Multi().Set(kSlotStartOn, QStringLiteral("T"));
  Multi().Set(kSlotStartKind, QString::number(kStartDiskSpace));
  Multi().Set(kSlotStartAmount, QStringLiteral("1"));
  DoMultiList(context_);
  EXPECT_TRUE(Logged().isEmpty());
  EXPECT_EQ(host_.alarms_shown, 1);
  EXPECT_THAT(processes_.disk_free_paths, ElementsAre(Folder())) << "the program folder's disk";
}

// The cancel condition is tested again before each member, so a window that appears while the
// list pauses stops it.
TEST_F(MultiListTest, CancelConditionIsTestedBeforeEveryMember) {
  Members({1, 2, 3});
  Multi().Set(kSlotCancelOn, kCancelConditionOn);
  Multi().Set(kSlotCancelKind, QString::number(kCancelWindowExists));
  Multi().Set(kSlotCancelTitle, QStringLiteral("Stop"));
  host_.on_wait = [this] {
    if (host_.waits.size() == 2) windows_.AddWindow(QStringLiteral("Stop now"), 1);
  };
  DoMultiList(context_);
  EXPECT_THAT(alarm_rows, ElementsAre(1, 2));
  EXPECT_EQ(Logged(), QStringList({kStartLine,
                                   QStringLiteral("Cancellation condition (Window: Stop) detected, "
                                                  "Multi-event execution cancelled."),
                                   QString(), QString()}));
}

// A member that fails sets the stored error message, which an "Event Error" list sees before
// its next member.
TEST_F(MultiListTest, FailedMemberStopsAnEventErrorList) {
  Row& event = Rows()[1];
  event.Set(kSlotType, kTypeEvent);
  event.Set(kSlotDescription, QStringLiteral("Backup"));
  event.Set(kSlotProgramFolder, Folder());
  event.Set(kSlotProgramFile, QStringLiteral("missing-program"));
  event.Set(kSlotMaxLength, QStringLiteral("00"));
  Members({1, 2});
  Multi().Set(kSlotCancelOn, kCancelConditionOn);
  Multi().Set(kSlotCancelKind, QString::number(kCancelEventError));
  DoMultiList(context_);
  ASSERT_FALSE(context_.settings.error_message.isEmpty());
  EXPECT_EQ(host_.alarms_shown, 0);
  const QStringList log = Logged();
  EXPECT_EQ(log.front(), kStartLine);
  EXPECT_EQ(log.mid(1, 1), QStringList{QStringLiteral("12/21/26 at 12:00:00 (Backup)")})
      << "the member's own group follows the start line";
  EXPECT_EQ(log.mid(log.size() - 3),
            QStringList({QStringLiteral("Cancellation condition (Event Error: ") +
                             context_.settings.error_message +
                             QStringLiteral(") detected, Multi-event execution cancelled."),
                         QString(), QString()}));
}

// Row 1 becomes an Event that launches "editor" for `minutes`; the process ends by itself after
// `looks` looks at it (never when negative), and its window goes with it. The window comes up at
// the first wait after the launch.
class QueuedMemberTest : public MultiFixture {
 protected:
  void Editor(const QString& minutes, int looks) {
    Row& event = Rows()[1];
    event.Set(kSlotType, kTypeEvent);
    event.Set(kSlotDescription, QStringLiteral("Edit"));
    event.Set(kSlotProgramFolder, Folder());
    event.Set(kSlotProgramFile, QStringLiteral("editor"));
    event.Set(kSlotMaxLength, minutes);
    processes_.AddProgram(Folder() + QStringLiteral("editor"), looks);
    host_.on_wait = [this] {
      const qint64 pid = processes_.last_pid();
      if (pid != 0 && window_ == 0) {
        window_ = windows_.AddWindow(QStringLiteral("Editor"), pid);
      } else if (window_ != 0 && !processes_.IsRunning(pid)) {
        windows_.RemoveWindow(window_);
      }
      if (on_step) on_step();
    };
    // Only the wait for the queue refreshes the clock, so this counts its steps.
    context_.update_clock = [this] { ++queue_steps_; };
    Members({1, 2});
  }
  using CoreFixture::Logged;
  bool Logged(const QString& line) const { return Logged().contains(line); }

  WindowHandle window_ = 0;
  int queue_steps_ = 0;
  std::function<void()> on_step;
};

TEST_F(QueuedMemberTest, NextMemberWaitsForAProgramThatEndsByItself) {
  Editor(QStringLiteral("01"), 30);
  const qint64 start = clock_.MonotonicMs();
  DoMultiList(context_);
  ASSERT_EQ(host_.alarms_shown, 1);
  EXPECT_THAT(queued_at_alarm, ElementsAre(0)) << "the program had left the queue";
  EXPECT_TRUE(Logged(Folder() + QStringLiteral("editor closed before timer expired.")));
  EXPECT_LT(alarm_times_ms[0] - start, 60'000) << "not held to the full minute";
  EXPECT_GT(queue_steps_, 0);
  EXPECT_THAT(host_.waits, Each(Le(1.0))) << "short steps, never one long wait";
}

TEST_F(QueuedMemberTest, NextMemberWaitsUntilTheQueueClosesTheProgram) {
  Editor(QStringLiteral("01"), -1);
  const qint64 start = clock_.MonotonicMs();
  DoMultiList(context_);
  ASSERT_EQ(host_.alarms_shown, 1);
  EXPECT_THAT(queued_at_alarm, ElementsAre(0));
  EXPECT_TRUE(Logged(QStringLiteral("Closed ") + Folder() + QStringLiteral("editor")));
  EXPECT_GE(alarm_times_ms[0] - start, 60'000);
  EXPECT_THAT(windows_.close_requests(), Contains(window_));
}

TEST_F(QueuedMemberTest, ProgramWithoutMaximumLengthIsNotWaitedFor) {
  Editor(QStringLiteral("00"), -1);
  DoMultiList(context_);
  EXPECT_EQ(host_.alarms_shown, 1);
  EXPECT_EQ(queue_steps_, 0);
  EXPECT_TRUE(processes_.IsRunning(processes_.last_pid()));
}

// The user clearing the entry from the queue ends the wait too; the program keeps running.
TEST_F(QueuedMemberTest, EntryTakenOutOfTheQueueEndsTheWait) {
  Editor(QStringLiteral("60"), -1);
  on_step = [this] {
    if (queue_steps_ == 3) context_.termination_queue.Clear(processes_);
  };
  DoMultiList(context_);
  EXPECT_EQ(host_.alarms_shown, 1);
  EXPECT_EQ(queue_steps_, 4);
  EXPECT_TRUE(processes_.IsRunning(processes_.last_pid()));
}

// Once the program is ending its host no longer waits; the list stops instead of spinning on
// waits that return at once (here: for an hour-long program that never ends).
TEST_F(QueuedMemberTest, EndingProgramStopsTheList) {
  Editor(QStringLiteral("60"), -1);
  on_step = [this] {
    if (queue_steps_ == 2) host_.ending = true;
  };
  DoMultiList(context_);
  EXPECT_EQ(host_.alarms_shown, 0);
  EXPECT_EQ(host_.activity.back(), QString());
}

}  // namespace
}  // namespace pendulix::testing
