#pragma once

#include <QLocale>
#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>

#include "schedule/due_check.h"
#include "schedule/next_run.h"
#include "store/context.h"

namespace pendulix {

// The one timer that drives everything: each tick services the termination queue, runs the due
// check, refreshes the clock text and, when asked, gives time to other programs.
//
// Between ticks the program sleeps until something is due: the start of the next second in
// which a row comes due (the due check's kept next seconds tell it), the next second of the
// clock while the main window shows it, and no longer than a minute. Through the second before
// a due one, and while work waits (programs in the termination queue, rows found due but not yet
// started, a check held back by the busy flag), the ticks come every CheckFreq milliseconds,
// aligned to the start of each second (at 0, 250, 500 and 750 ms for 250). Whatever changes what is
// due (an edit of the table, the window shown or minimised, a check ending) is looked at whenever
// the event loop is about to wait, and the wall clock set by hand, by NTP or on a resume wakes it
// at once (Clock::WatchWallClock). Each tick is woken by the wall clock itself (Clock::WakeAt)
// where it can, at the millisecond planned: a due item's second begins then, and the event loop's
// timers alone would come up to two milliseconds after it.
class SchedulerTick : public QObject {
  Q_OBJECT

 public:
  // Hooks into the termination queue: whether it holds programs, and its service.
  struct Queue {
    std::function<bool()> has_programs = [] { return false; };
    std::function<void()> service = [] {};
  };

  SchedulerTick(Context& context, DueCheck& due_check, Queue queue, QObject* parent = nullptr);
  ~SchedulerTick() override;

  // Starts (or restarts, after a change of CheckFreq) and stops the timer.
  void Start();
  void Stop();
  bool Running() const { return running_; }

  // One tick. Called by the timer; tests call it directly.
  void Tick();
  // `UpdateClockLabel`: shows the clock text when it has changed (so at most once a second).
  void UpdateClockLabel();
  // How long to wait from `ms_in_second` (0..999) to the next tick for an interval of `freq`.
  static int DelayToNextTick(int ms_in_second, int freq);
  // How long the program sleeps from now until the next tick (see the class comment).
  int PlannedDelayMs();
  // The longest sleep, whatever is due: a change that nothing tells of is still seen then.
  static constexpr int kLongestSleepMs = 60'000;

  // Called with where the wall clock would stand had it run on with real time since the last
  // tick, and where it stands, on the first tick after it moved otherwise (set forward or back by
  // a second or more, or the computer resumed): told at once by the system, or found by
  // comparing the wall clock with the monotonic one. Before the due check of that tick.
  using WallClockMoved = std::function<void(const QDateTime& expected, const QDateTime& now)>;
  void SetWallClockMoved(WallClockMoved moved) { wall_clock_moved_ = std::move(moved); }
  // The system says the wall clock was set: the tick comes at once.
  void WallClockSet();

 Q_SIGNALS:
  // A new plan was made: after every tick and after every change that bears on what is due.
  // What shows the next item due (the tray's tooltip) refreshes itself then.
  void Planned();

 public:
  // " Mon, 12/21/98  09:05:07"
  static QString ClockText(const QDateTime& now);
  // Its date part, " Mon, 12/21/98".
  static QString ClockDateText(const QDateTime& now);

 private:
  // Arms the timer for the plan of now; `announce` tells of the plan (Planned).
  void ScheduleNextTick(bool announce = true);
  // What the plan of the next tick was made from; a change of it makes a new plan.
  struct PlanState {
    bool shown = false, busy = false, queued = false;
    int pending = 0, check_freq = 0, rows = 0;
    quint64 changes = 0;
    const void* data = nullptr;
    std::optional<WallSecond> next_check;
    bool operator==(const PlanState&) const = default;
  };
  PlanState CurrentPlanState();
  int PlannedDelayMs(const LocalInstant& now);
  // The moment (ms since the epoch) at which the local clock shows `second`.
  qint64 DueMomentMs(WallSecond second, const LocalInstant& now);
  // The tick with the plans before and after it; from the timer and from the clock's wake.
  void RunTick();
  void ReviewPlan();
  void NoticeWallClockMove();

  Context& context_;
  DueCheck& due_check_;
  Queue queue_;
  QTimer timer_;
  QString last_clock_text_;
  qint64 last_clock_second_ = 0;  // the wall second of that text
  // The date part of that text, and what it was built for.
  QDate clock_date_;
  QLocale clock_locale_;
  QString clock_date_text_;
  bool running_ = false;
  PlanState planned_from_;
  WallSecond planned_second_ = 0;  // the second the plan was made in
  WallClockMoved wall_clock_moved_;
  // The wall clock (ms since the epoch) and the monotonic one at the last tick; 0: no tick yet.
  qint64 last_tick_wall_ms_ = 0;
  qint64 last_tick_monotonic_ms_ = 0;
  // The moment DueMomentMs last worked out, for which second and offset of the zone.
  bool due_moment_known_ = false;
  WallSecond due_second_ = 0;
  int due_offset_ = 0;
  qint64 due_moment_ms_ = 0;
};

}  // namespace pendulix
