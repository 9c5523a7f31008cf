#include <QFileInfo>
#include <QMetaObject>
#include <QTimer>
#include <functional>
#include <optional>

#include "run/item_runners.h"
#include "run/termination_queue.h"
#include "schedule/due_check.h"
#include "schedule/last_check_record.h"
#include "schedule/scheduler_tick.h"
#include "store/row_words.h"
#include "unit/run/event_run/event_fixture.h"

namespace pendulix::testing {
namespace {

// The scheduler's own timer, driven by the test clock: every wait of a second lets each tick
// come that falls in it, as the event loop of a real wait would, if the timer is armed then.
class TicksDuringRunTest : public EventFixture {
 protected:
  TicksDuringRunTest() {
    Row& row = Item();
    row.Set(kSlotEnable, QStringLiteral("On"));
    row.Set(kSlotMode, QStringLiteral("By Day"));
    row.Set(kSlotDayRule, QStringLiteral("7*-01001"));
    row.Set(kSlotDateRule, QStringLiteral("03-30-1967*-01001"));
    row.Set(kSlotHour, QStringLiteral("12"));
    row.Set(kSlotMinute, QStringLiteral("00"));
    row.Set(kSlotSecond, QStringLiteral("00"));
    row.Set(kSlotKeys, QStringLiteral("x"));
    row.Set(kSlotKeyDelay, QStringLiteral("30"));
    Program(QStringLiteral("editor"));
    context_.table.last_row_index = 1;
    context_.settings.check_freq = 250;
    timer_ = tick_.findChild<QTimer*>();
    // A tick that arrives while a tick waits runs inside that wait; Qt never lets one timer's
    // timeout nest inside itself, so a tick waits on when its own timer is not armed again.
    on_wait = [this] {
      if (timer_->isActive() && depth_ < 3) Fire();
    };
  }

  void Fire() {
    ++depth_;
    timer_->stop();  // a single-shot timer is no longer active once it fired
    QMetaObject::invokeMethod(timer_, "timeout", Qt::DirectConnection);
    --depth_;
  }

  ItemRunners runners_{context_};
  DueCheck due_{context_, runners_};
  SchedulerTick tick_{context_,
                      due_,
                      {[this] { return context_.termination_queue.not_empty; },
                       [this] { ServiceTerminationQueue(context_); }}};
  QTimer* timer_ = nullptr;
  int depth_ = 0;
};

// The run waits 30 seconds before its keys; meanwhile the clock shows every second and a
// program queued before the run is closed when its time is up, not after the run.
TEST_F(TicksDuringRunTest, TheClockAndTheQueueKeepGoingWhileARunWaits) {
  const qint64 other = processes_.AddProcess();
  const WindowHandle other_window = windows_.AddWindow(QStringLiteral("Other"), other);
  QueueProgram(context_, 0, 10, processes_.OpenProcess(other), other_window,
               QStringLiteral("other"), QStringLiteral(" (Other)"));
  ASSERT_NE(timer_, nullptr);
  tick_.Start();
  Fire();  // the tick of 12:00:00, at which the Event is due

  ASSERT_EQ(processes_.launches.size(), 1u) << "the Event ran once, the ticks inside it did not";
  QStringList seconds;
  for (const QString& text : host_.clock_texts) {
    if (!seconds.contains(text)) seconds << text;
  }
  EXPECT_GE(seconds.size(), 31) << "the clock stood still while the run waited";
  EXPECT_EQ(seconds.value(0), QStringLiteral(" Mon, 12/21/26  12:00:00"));
  EXPECT_TRUE(seconds.contains(QStringLiteral(" Mon, 12/21/26  12:00:30")));

  const QStringList log = Logged();
  const qsizetype closed = log.indexOf(QStringLiteral("Closed other"));
  ASSERT_GE(closed, 1) << log.join('\n').toStdString();
  EXPECT_TRUE(log[closed - 1].startsWith(QStringLiteral("12/21/26 at 12:00:1")))
      << "closed at " << log[closed - 1].toStdString();
  EXPECT_LT(closed, log.indexOf(QStringLiteral("Sending keystrokes"))) << "closed after the run";
  EXPECT_FALSE(windows_.Exists(other_window));
}

// The check that starts a plain Event starts its program before it wakes a blanked screen and
// writes the record of the last second checked: the pointer's round trips to the X server and the
// record's wait for the disk would hold up the start. A question to confirm and a window to close
// first come after both; a run that starts nothing still does both.
TEST_F(TicksDuringRunTest, AnEventsProgramStartsBeforeTheScreenIsWokenAndTheRecordWritten) {
  struct Case {
    const char* what;
    std::function<void()> set_up;
    bool launches;
    bool done_before_launch;
  };
  const Case cases[] = {
      {"a plain Event", [] {}, true, false},
      {"a program that is not there", [this] { Item().Set(kSlotProgramFile, "missing"); }, true,
       false},
      {"nothing to run", [this] { Item().Set(kSlotProgramFile, QString()); }, false, false},
      {"a question first",
       [this] {
         Item().Set(kSlotConfirm, kFlagOn);
         host_.answers = {Answer::kYes};
       },
       true, true},
      {"a window to close first",
       [this] {
         Item().Set(kSlotCloseTitle, QStringLiteral("Old"));
         windows_.AddWindow(QStringLiteral("Old"), processes_.AddProcess());
       },
       true, true},
  };
  const QDateTime due_at(QDate(2026, 12, 21), QTime(12, 0));
  int index = 0;
  for (const Case& c : cases) {
    clock_.SetNow(due_at);
    Item().Set(kSlotKeys, QString());
    Item().Set(kSlotProgramFile, QStringLiteral("editor"));
    Item().Set(kSlotConfirm, QString());
    Item().Set(kSlotCloseTitle, QString());
    c.set_up();
    const QString record_file = Folder() + QStringLiteral("last-check-%1").arg(++index);
    LastCheckRecord record(record_file);
    const size_t before = windows_.pointer_moves().size();
    const size_t launches = processes_.launches.size();
    std::optional<bool> moved_at_launch;
    std::optional<bool> recorded_at_launch;
    processes_.on_launch = [&] {
      moved_at_launch = windows_.pointer_moves().size() > before;
      recorded_at_launch = QFileInfo::exists(record_file);
    };
    DueCheck check(context_, runners_);
    check.UseRecord(record);
    check.CheckDueEvents();
    EXPECT_EQ(processes_.launches.size() - launches, c.launches ? 1u : 0u) << c.what;
    if (c.launches) {
      EXPECT_EQ(moved_at_launch, c.done_before_launch) << c.what;
      EXPECT_EQ(recorded_at_launch, c.done_before_launch) << c.what;
    }
    EXPECT_EQ(windows_.pointer_moves().size() - before, 1u) << c.what;
    EXPECT_EQ(record.Read(), ToWall(due_at)) << c.what;
  }
}

}  // namespace
}  // namespace pendulix::testing
