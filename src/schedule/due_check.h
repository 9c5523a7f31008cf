#pragma once

#include <QDateTime>
#include <deque>
#include <functional>
#include <optional>

#include "schedule/runners.h"
#include "store/context.h"

namespace pendulix {

// The due check and what it remembers between ticks. Owned by whoever runs the scheduler tick;
// one per program.
//
// Every second is looked at once: each check takes the seconds that passed since the last one
// (bounded by the monotonic clock, see Classify) and queues the rows due in them, in time and
// row order. Each check then starts at most one queued row and ends with a one-second wait, so
// two rows due in the same second run one check apart.
class DueCheck {
 public:
  // How the seconds between the last check and this one are treated.
  enum class Gap {
    kFirstCheck,  // nothing checked yet: only the current second
    kNormalTick,  // the same second again, or the next one
    kSkipped,     // seconds passed while a check was busy or between slow ticks: caught up
    kSetBack,     // the wall clock went back a little (set by hand, summer time ended): the
                  // seconds already checked are not checked again
    kSetFarBack,  // the wall clock went back by hours: the seconds checked before belonged to a
                  // wrong clock; start afresh from now
    kJump,        // the wall clock went further than the monotonic clock (set forward, the
                  // computer slept): the seconds in between are not caught up; only now
  };

  // A wall-clock second: local date and time of day, counted without regard to time zones or
  // summer time, so that the same local second is the same number.
  using WallSecond = qint64;

  DueCheck(Context& context, Runners& runners);

  // Called by the scheduler tick when the scheduler busy flag is clear. Sets the busy flag for
  // its whole duration; may set the current row and start one item.
  void CheckDueEvents();

  // Tells the check whether the termination queue holds programs (for YieldToOthers 2).
  void SetProgramsQueued(std::function<bool()> programs_queued);

  // Rows found due and not yet run.
  int PendingCount() const { return static_cast<int>(pending_.size()); }

  // How a step of `wall_seconds` on the wall clock over `monotonic_ms` of real time is treated,
  // given that something has been checked before.
  static Gap Classify(qint64 wall_seconds, qint64 monotonic_ms);

  static WallSecond ToWallSecond(const QDateTime& local);

 private:
  struct Pending {
    WallSecond second;
    int row;
  };

  void QueueNewSeconds();
  void QueueDueRows(WallSecond from, WallSecond to);
  std::optional<int> TakeNextDueRow();
  bool ShouldYield() const;
  void NudgePointer();

  Context& context_;
  Runners& runners_;
  std::function<bool()> programs_queued_;
  std::optional<WallSecond> last_checked_;
  qint64 last_monotonic_ms_ = 0;
  std::deque<Pending> pending_;
};

}  // namespace pendulix
