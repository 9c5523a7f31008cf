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
    Item().Set(kSlotMaxLength, QStringLiteral("01"));
  }
  // Runs the item and starts the log afresh, so that only the queue's lines are read.
  void Launch() {
    DoEvent(context_);
    RemoveLog();
    pid_ = processes_.last_pid();
  }
  void Reloads(const QString& file, const QString& delay) {
    Item().Set(kSlotReloadFile, file);
    Item().Set(kSlotReloadFolder, dir_.path());  // no trailing slash: the service adds it
    Item().Set(kSlotReloadDelay, delay);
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
  // It was given two seconds to end after the signal, then ended at once and given a second
  // for its window to go, before it was judged.
  EXPECT_EQ(Logged(),
            Group(QStringLiteral("12:01:04"), QStringLiteral("Unable to close ") + Opened()));
  EXPECT_THAT(processes_.killed, ElementsAre(pid_));
  EXPECT_FALSE(context_.termination_queue.entry(0).in_use);
}

// The launched program is a launcher that starts the real program, whose window is the one to
// close at the end; a window of another program in front is never taken for it.
TEST_F(QueueTest, TheWindowOfAProcessTheLaunchedOneStartedIsQueuedAndClosed) {
  window_title_.clear();  // the launcher shows no window of its own
  qint64 child = 0;
  WindowHandle child_window = 0;
  on_wait = [&] {
    if (child == 0 && processes_.last_pid() != 0) {
      child = processes_.AddProcess(-1, processes_.last_pid());
      child_window = windows_.AddWindow(QStringLiteral("Real editor"), child);
    }
  };
  Launch();
  ASSERT_NE(child_window, 0u);
  EXPECT_EQ(context_.termination_queue.entry(0).window, child_window);
  clock_.Advance(61'000);
  ServiceTerminationQueue(context_);
  EXPECT_THAT(windows_.close_requests(), ElementsAre(child_window));
  EXPECT_FALSE(windows_.Exists(child_window));
  EXPECT_EQ(Logged(), Group(QStringLiteral("12:01:01"), QStringLiteral("Closed ") + Opened()));
}

// A launcher that starts the real program in the background and ends leaves it to init: the
// window is the launched program's only when its process is in the launched process's group.
TEST_F(QueueTest, TheWindowLeftBehindByALauncherThatEndedIsTheProgramsWhenInItsGroup) {
  struct Case {
    const char* what;
    bool in_group;
  };
  for (const Case& c : {Case{"in the launched group", true}, Case{"another group", false}}) {
    SCOPED_TRACE(c.what);
    clock_.SetNow(QDateTime(QDate(2026, 12, 21), QTime(12, 0)));
    window_title_.clear();
    qint64 launcher = 0;
    WindowHandle left_behind = 0;
    on_wait = [&] {
      if (launcher == 0 && processes_.last_pid() != 0) {
        launcher = processes_.last_pid();
        const qint64 real = processes_.AddProcess(-1, 1, c.in_group ? launcher : 0);
        processes_.EndProcess(launcher);
        left_behind = windows_.AddWindow(QStringLiteral("Real editor"), real);
      }
    };
    Launch();
    ASSERT_NE(left_behind, 0u);
    if (!c.in_group) {
      EXPECT_FALSE(context_.termination_queue.entry(0).in_use) << "nothing of it is left";
      continue;
    }
    EXPECT_EQ(context_.termination_queue.entry(0).window, left_behind);
    clock_.Advance(61'000);
    ServiceTerminationQueue(context_);
    EXPECT_THAT(windows_.close_requests(), ElementsAre(left_behind));
    EXPECT_EQ(Logged(), Group(QStringLiteral("12:01:01"), QStringLiteral("Closed ") + Opened()));
  }
  on_wait = nullptr;
}

// The launcher ended, but the program it left in its group keeps its window open: the group is
// ended at once, and "Closed" only once nothing of it is left.
TEST_F(QueueTest, AProgramLeftBehindByALauncherIsJudgedByWhatIsLeftOfItsGroup) {
  struct Case {
    const char* what;
    bool ends_on_kill;
    const char* result;
  };
  for (const Case& c : {Case{"ends when killed", true, "Closed "},
                        Case{"cannot be ended", false, "Unable to close "}}) {
    SCOPED_TRACE(c.what);
    clock_.SetNow(QDateTime(QDate(2026, 12, 21), QTime(12, 0)));
    window_title_.clear();
    processes_.killed.clear();
    processes_.terminate_ends_process = false;
    processes_.kill_ends_process = c.ends_on_kill;
    qint64 launcher = 0;
    qint64 real = 0;
    on_wait = [&] {
      if (launcher == 0 && processes_.last_pid() != 0) {
        launcher = processes_.last_pid();
        real = processes_.AddProcess(-1, 1, launcher);
        processes_.EndProcess(launcher);
      }
    };
    Launch();
    ASSERT_TRUE(context_.termination_queue.entry(0).in_use) << "queued as a process alone";
    clock_.Advance(61'000);
    ServiceTerminationQueue(context_);
    EXPECT_THAT(processes_.killed, ElementsAre(launcher)) << "the group, through its leader";
    EXPECT_EQ(processes_.IsRunning(real), !c.ends_on_kill);
    ASSERT_EQ(Logged().size(), 3);
    EXPECT_EQ(Logged()[1], c.result + Opened());
  }
  on_wait = nullptr;
}

// The run closed the named window of a program that serves every start from one instance; the
// window it shows for the launch belongs to that instance, not to the launched process.
TEST_F(QueueTest, TheWindowOfTheProcessWhoseWindowWasClosedFirstIsQueued) {
  const qint64 instance = processes_.AddProcess();
  windows_.AddWindow(QStringLiteral("Old editor"), instance);
  Item().Set(kSlotCloseTitle, QStringLiteral("Old editor"));
  window_title_.clear();
  WindowHandle shown = 0;
  on_wait = [&] {
    if (shown == 0 && processes_.last_pid() != 0) {
      shown = windows_.AddWindow(QStringLiteral("Editor"), instance);
    }
  };
  Launch();
  ASSERT_NE(shown, 0u);
  EXPECT_EQ(context_.termination_queue.entry(0).window, shown);
}

// "Closed" only for a program that is gone: a process that outlives the close request and the
// signal is ended at once, and a program that outlives that too is reported.
TEST_F(QueueTest, WhatIsLeftAfterTheCloseDecidesTheLogLine) {
  struct Case {
    const char* what;
    bool has_window, window_closes, ends_on_term, ends_on_kill;
    const char* time;
    bool killed;
    const char* result;
  };
  const Case cases[] = {
      {"ends when asked", true, true, true, true, "12:01:01", false, "Closed "},
      // Without a window the launch waited its two seconds for one.
      {"window-less, ignores the signal", false, false, false, true, "12:01:05", true, "Closed "},
      {"window closes, process stays", true, true, false, true, "12:01:03", true, "Closed "},
      {"cannot be ended at all", false, false, false, false, "12:01:06", true, "Unable to close "},
      {"process ends, window stays", true, false, true, true, "12:01:03", false,
       "Unable to close "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clock_.SetNow(QDateTime(QDate(2026, 12, 21), QTime(12, 0)));
    window_ = 0;
    window_title_ = c.has_window ? QStringLiteral("Editor") : QString();
    processes_.killed.clear();
    processes_.terminate_ends_process = c.ends_on_term;
    processes_.kill_ends_process = c.ends_on_kill;
    Launch();
    if (window_ != 0 && !c.window_closes) {
      windows_.SetClosePolicy(window_, FakeWindowServices::ClosePolicy::kRefuse);
    }
    clock_.Advance(61'000);
    ServiceTerminationQueue(context_);
    EXPECT_EQ(Logged(), Group(QString::fromLatin1(c.time), c.result + Opened()));
    EXPECT_EQ(processes_.killed.size(), c.killed ? 1u : 0u);
    if (window_ != 0) windows_.RemoveWindow(window_);
  }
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
