#include "run/termination_queue.h"

#include <gmock/gmock.h>

#include "run/event_run.h"
#include "unit/run/event_run/event_fixture.h"

namespace pendulix::testing {
namespace {

using ::testing::ElementsAre;

// Row 1 launches "editor" for one minute; the tests move the clock and service the queue as the
// scheduler tick does.
class QueueTest : public EventFixture {
 protected:
  QueueTest() {
    Program(QStringLiteral("editor"));
    Item()[kSlotMaxLength] = QStringLiteral("01");
  }
  // Runs the item and starts the log afresh, so that only the queue's lines are read.
  void Launch() {
    DoEvent(context_);
    RemoveLog();
    pid_ = processes_.last_pid();
  }
  void Reloads(const QString& file, const QString& delay) {
    Item()[kSlotReloadFile] = file;
    Item()[kSlotReloadFolder] = dir_.path();  // no trailing slash: the service adds it
    Item()[kSlotReloadDelay] = delay;
  }
  void EndByItself() {
    windows_.RemoveWindow(window_);
    processes_.EndProcess(pid_);
  }
  QStringList Group(const QString& time, const QString& result) const {
    return {QStringLiteral("12/21/26 at ") + time + QStringLiteral(" (Edit)"), result, QString()};
  }
  QString Opened() const { return Folder() + QStringLiteral("editor"); }

  qint64 pid_ = 0;
};

TEST_F(QueueTest, ExpiredProgramIsAskedToCloseAndEnded) {
  Launch();
  clock_.Advance(59'000);
  ServiceTerminationQueue(context_);
  EXPECT_TRUE(Logged().isEmpty()) << "not yet";
  EXPECT_EQ(host_.activity.back(), QStringLiteral("There is one event cued for termination."));

  clock_.Advance(1'200);
  ServiceTerminationQueue(context_);
  EXPECT_EQ(Logged(), Group(QStringLiteral("12:01:00"), QStringLiteral("Closed ") + Opened()));
  EXPECT_THAT(windows_.close_requests(), ElementsAre(window_));
  EXPECT_THAT(processes_.terminated, ElementsAre(pid_));
  EXPECT_EQ(processes_.open_handles(), 0);
  // The pass that freed the entry still counts it; the next one clears the line and the flag.
  EXPECT_EQ(host_.activity.back(), QStringLiteral("There is one event cued for termination."));
  EXPECT_TRUE(context_.termination_queue.not_empty);
  ServiceTerminationQueue(context_);
  EXPECT_EQ(host_.activity.back(), QString());
  EXPECT_FALSE(context_.termination_queue.not_empty);
  EXPECT_EQ(Logged().size(), 3) << "closed once";
}

TEST_F(QueueTest, ProgramThatWillNotEndIsReported) {
  windows_.OnKeysTyped({});
  Launch();
  windows_.SetClosePolicy(window_, FakeWindowServices::ClosePolicy::kRefuse);
  processes_.terminate_ends_process = false;
  clock_.Advance(61'000);
  ServiceTerminationQueue(context_);
  // It was given two seconds to end after the signal before it was judged.
  EXPECT_EQ(Logged(),
            Group(QStringLiteral("12:01:03"), QStringLiteral("Unable to close ") + Opened()));
  EXPECT_FALSE(context_.termination_queue.entry(0).in_use);
}

TEST_F(QueueTest, ProgramThatEndedByItselfIsNoticedAndReloaded) {
  struct Case {
    const char* what;
    bool reload_exists;
    QString result;
  };
  for (const Case& c : {Case{"reload missing", false, QStringLiteral("Unable to open : reload")},
                        Case{"reload starts", true, QStringLiteral("Opened : reload")}}) {
    SCOPED_TRACE(c.what);
    window_ = 0;
    processes_.launches.clear();
    if (c.reload_exists) processes_.AddProgram(Folder() + QStringLiteral("reload"));
    Reloads(QStringLiteral("reload"), QStringLiteral("05"));
    Launch();
    clock_.Advance(10'000);
    EndByItself();
    host_.waits.clear();
    ServiceTerminationQueue(context_);
    QStringList expected = Group(QStringLiteral("12:00:10"),
                                 Opened() + QStringLiteral(" closed before timer expired."));
    expected += Group(QStringLiteral("12:00:15"), c.result);
    EXPECT_EQ(Logged(), expected);
    EXPECT_EQ(host_.waits, std::vector<double>{5});
    ASSERT_EQ(processes_.launches.size(), 2u);
    EXPECT_EQ(processes_.launches[1].program, Folder() + QStringLiteral("reload"));
    EXPECT_EQ(processes_.launches[1].show, 1);
    EXPECT_EQ(Item()[kSlotReloadFolder], Folder());
    clock_.SetNow(QDateTime(QDate(2026, 12, 21), QTime(12, 0)));
  }
}

TEST_F(QueueTest, ReentryDuringTheReloadWaitHandlesEachEntryOnce) {
  processes_.AddProgram(Folder() + QStringLiteral("reload"));
  Reloads(QStringLiteral("reload"), QStringLiteral("3"));
  Launch();
  clock_.Advance(61'000);
  // A tick comes in while the service waits for the reload delay.
  on_wait = [this] {
    on_wait = nullptr;
    ServiceTerminationQueue(context_);
  };
  ServiceTerminationQueue(context_);
  QStringList expected = Group(QStringLiteral("12:01:01"), QStringLiteral("Closed ") + Opened());
  expected += Group(QStringLiteral("12:01:04"), QStringLiteral("Opened : reload"));
  EXPECT_EQ(Logged(), expected);
  EXPECT_EQ(processes_.launches.size(), 2u);
}

TEST_F(QueueTest, ActivityLineCountsTheEntries) {
  for (int i = 0; i < 3; ++i) {
    QueueProgram(context_, 1, 60, 0, windows_.AddWindow(QStringLiteral("w"), 1), "w", " (w)");
  }
  ServiceTerminationQueue(context_);
  EXPECT_EQ(host_.activity.back(), QStringLiteral("There are 3 events cued for termination."));
}

// Queued at 23:59:00 for five minutes: the end lies after midnight and is still reached.
TEST_F(QueueTest, EndTimeAfterMidnightIsReached) {
  clock_.SetNow(QDateTime(QDate(2026, 12, 21), QTime(23, 59)));
  const WindowHandle w = windows_.AddWindow(QStringLiteral("Night"), 1);
  QueueProgram(context_, 1, 300, 0, w, QStringLiteral("night"), QStringLiteral(" (Edit)"));

  clock_.Advance(120'000);  // 00:01:00
  std::vector<QueueListing> listed = ListQueue(context_);
  ASSERT_EQ(listed.size(), 1u);
  EXPECT_EQ(listed[0].remaining, 180);
  clock_.Advance(179'000);  // 00:03:59
  ServiceTerminationQueue(context_);
  EXPECT_TRUE(windows_.Exists(w));
  EXPECT_EQ(ListQueue(context_).at(0).remaining, 1);

  clock_.Advance(1'500);  // 00:04:00.5
  EXPECT_TRUE(ListQueue(context_).empty()) << "expired entries are not listed";
  ServiceTerminationQueue(context_);
  EXPECT_FALSE(windows_.Exists(w));
  EXPECT_EQ(Logged(), (QStringList{QStringLiteral("12/22/26 at 00:04:00 (Edit)"),
                                   QStringLiteral("Closed night"), QString()}));
}

TEST_F(QueueTest, LineFormsLongestFirst) {
  const QueueListing listing{0, 4, QStringLiteral("/usr/bin/editor"), QStringLiteral(" (Edit)"),
                             42};
  EXPECT_THAT(QueueLineForms(listing),
              ElementsAre(QStringLiteral("Event #4 /usr/bin/editor  (Edit) ends in: 42 seconds"),
                          QStringLiteral("Event #4  (Edit) ends in: 42 seconds"),
                          QStringLiteral("Event #4 ends in: 42 seconds")));
}

TEST_F(QueueTest, ClearEventQueAsksAndLeavesTheProgramsRunning) {
  Reloads(QStringLiteral("reload"), QString());
  Launch();
  QueueProgram(context_, 1, 60, 0, 0, QStringLiteral("x"), QStringLiteral(" (x)"));

  EXPECT_FALSE(ClearEventQue(context_)) << "No is the default";
  EXPECT_EQ(context_.termination_queue.InUseCount(), 2);
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].title, QStringLiteral("Clear Event Que"));
  EXPECT_EQ(host_.questions[0].text,
            QStringLiteral("Are you sure you want to do this?\nThere are 2 events scheduled to be "
                           "terminated.  Clearing the event Que will stop Pendulix from shutting "
                           "them down."));

  host_.answers.push_back(Answer::kYes);
  EXPECT_TRUE(ClearEventQue(context_));
  EXPECT_EQ(context_.termination_queue.InUseCount(), 0);
  EXPECT_EQ(processes_.open_handles(), 0);
  clock_.Advance(120'000);
  ServiceTerminationQueue(context_);
  EXPECT_TRUE(windows_.Exists(window_));
  EXPECT_TRUE(processes_.terminated.empty());
  EXPECT_EQ(processes_.launches.size(), 1u) << "no reload";
  EXPECT_TRUE(Logged().isEmpty());
}

TEST_F(QueueTest, EndNowClosesAtTheNextPassAndClearForgetsTheProgram) {
  Launch();
  host_.answers = {Answer::kYes};
  EXPECT_TRUE(EndQueueEntryNow(context_, 0));
  EXPECT_EQ(host_.questions.back().text,
            QStringLiteral("Are you sure you want to end  (Edit) Now?"));
  EXPECT_EQ(host_.questions.back().title, QStringLiteral("Clear Selection"));
  clock_.Advance(250);
  ServiceTerminationQueue(context_);
  EXPECT_EQ(Logged().at(1), QStringLiteral("Closed ") + Opened());

  window_ = 0;
  Launch();
  host_.answers = {Answer::kYes};
  EXPECT_TRUE(ClearQueueEntry(context_, 0));
  EXPECT_EQ(host_.questions.back().text,
            QStringLiteral("Are you sure you want to clear  (Edit) from the Event Que?  Clearing "
                           "this event frm the Que will stop Pendulix from shutting it down."));
  EXPECT_FALSE(context_.termination_queue.entry(0).in_use);
  EXPECT_TRUE(windows_.Exists(window_));
}

TEST_F(QueueTest, EntryFreedWhileTheQuestionIsOpenIsLeftAlone) {
  Launch();
  const qint64 first = context_.termination_queue.last_launch();
  // While the user reads the question the program ends, and another launch takes the entry.
  host_.on_ask = [this] {
    EndByItself();
    ServiceTerminationQueue(context_);
    QueueProgram(context_, 0, 600, 0, 0, QStringLiteral("other"), QStringLiteral(" (other)"));
  };
  host_.answers = {Answer::kYes};
  EXPECT_FALSE(EndQueueEntryNow(context_, 0));
  EXPECT_FALSE(context_.termination_queue.IsQueued(first));
  EXPECT_EQ(context_.termination_queue.entry(0).opened_name, QStringLiteral("other"));
  EXPECT_GT(context_.termination_queue.entry(0).end_ms, clock_.MonotonicMs());
}

}  // namespace
}  // namespace pendulix::testing
