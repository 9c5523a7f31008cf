#pragma once

#include <QDateTime>
#include <array>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "schedule/last_check_record.h"
#include "schedule/missed_runs.h"
#include "schedule/next_run.h"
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
//
// The rule is not asked every second for every row: each row's next due second is kept, and a
// row is looked at again only when that second comes, when the row changes or when the clock
// goes back. A second with nothing due and no row written since the last check (the table's
// change count says so) reads no row at all.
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

  using WallSecond = pendulix::WallSecond;

  DueCheck(Context& context, Runners& runners);

  // Called by the scheduler tick when the scheduler busy flag is clear. Sets the busy flag for
  // its whole duration; may set the current row and start one item.
  void CheckDueEvents();

  // Tells the check whether the termination queue holds programs (for YieldToOthers 2).
  void SetProgramsQueued(std::function<bool()> programs_queued);

  // Rows found due and not yet run.
  int PendingCount() const { return static_cast<int>(pending_.size()); }

  // Keeps the last second covered in `record`, and takes what it says as covered before this
  // start. Called once, before the first check.
  void UseRecord(LastCheckRecord& record);
  // The last second any check has covered: never earlier than one covered before, unless the
  // clock was found hours wrong.
  std::optional<WallSecond> LastCovered() const { return covered_; }

  // The catch-up of missed runs (RunMissed): queues each row that was due in the seconds after
  // the last one covered and before `now`, within RunMissed hours, once, ahead of the rows due
  // at `now`. Called by the check at start-up and when the wall clock moved forward by more
  // than a minute between two checks (the computer slept, or the clock was set forward).
  void QueueMissedRuns(WallSecond now);

  // How a step of `wall_seconds` on the wall clock over `monotonic_ms` of real time is treated,
  // given that something has been checked before.
  static Gap Classify(qint64 wall_seconds, qint64 monotonic_ms);

  // The earliest second at which a row comes due after the seconds checked so far, with that
  // row (the lowest of those due then); nullopt when no row will be due again, or nothing has
  // been checked yet. What a waiting user is told comes next.
  struct Upcoming {
    WallSecond second;
    int row;
  };
  std::optional<Upcoming> NextUpcoming();

  // The second at which the next check has something to do, so that the scheduler can sleep
  // until then: a second not after the last one checked means at once (before the first
  // check, and while rows found due wait to be started); otherwise the first second after
  // those checked at which a row comes due, found through the kept next seconds and kept until
  // the table changes or the checks reach it. nullopt when no row will ever be due again.
  std::optional<WallSecond> NextCheckSecond();
  // The same first due second after those checked, with its row, as NextUpcoming, kept as
  // NextCheckSecond keeps it: cheap enough to ask at every tick.
  std::optional<Upcoming> PlannedUpcoming();

 private:
  struct Pending {
    WallSecond second;
    int row;
    bool missed = false;  // from the catch-up: said in the log before it runs
  };

  void QueueNewSeconds();
  // The next due second of row `i` at or after `from`, from what is kept when it still holds.
  // `look` compares the row with the slots it was last read from.
  std::optional<WallSecond> NextDueFrom(int i, WallSecond from, bool look);
  // What the table looks like from outside: any write to a row (told by Changed() or not) and
  // any row added or removed changes this.
  struct Shape {
    quint64 changes = 0;
    const Row* data = nullptr;
    int count = -1;
    int last_row = -1;
    bool operator==(const Shape&) const = default;
  };
  Shape TableShape() const;
  void QueueDueRows(WallSecond from, WallSecond to);
  void QueueFromEveryRow(WallSecond from, WallSecond to, std::vector<Pending>& found);
  std::optional<Pending> TakeNextDueRow();
  void NoteCovered(WallSecond now, qint64 monotonic_ms);
  // Tells the record what NoteCovered noted; the record writes its file now and then. Once a
  // check, when it starts no item or after the item has begun.
  void KeepRecord();
  bool ShouldYield() const;
  void WakeBlankedScreen();

  Context& context_;
  Runners& runners_;
  std::function<bool()> programs_queued_;
  std::optional<WallSecond> last_checked_;
  qint64 last_monotonic_ms_ = 0;
  std::deque<Pending> pending_;
  std::optional<WallSecond> covered_;
  qint64 covered_monotonic_ms_ = 0;  // when covered_ was noted
  LastCheckRecord* record_ = nullptr;
  bool record_failure_told_ = false;

  // Per row: its next due second, found by looking at the seconds after `after_`. Kept apart
  // from the slots so that a second with nothing due reads only these.
  std::vector<WallSecond> after_;
  std::vector<WallSecond> next_;  // kNever when it is never due again
  // The schedule slots each row's next run was found from, held (a handle each, not a copy), so
  // a slot written since holds another text: which text a slot holds tells a changed row
  // without comparing them.
  static constexpr int kScheduleSlotCount = 7;
  std::vector<std::array<SlotText, kScheduleSlotCount>> read_from_;
  // The table at the last check.
  Shape shape_;
  // The earliest kept next second of any row and the latest second looked after: while the
  // seconds to check lie between them, no row needs reading.
  WallSecond earliest_next_ = 0;
  WallSecond latest_after_ = 0;
  // What NextCheckSecond found, for the table and the seconds checked it was found from.
  Shape planned_shape_;
  WallSecond planned_from_ = 0;
  WallSecond planned_next_ = 0;
  int planned_row_ = 0;
  bool planned_ = false;
  void RefreshPlan();
};

}  // namespace pendulix
