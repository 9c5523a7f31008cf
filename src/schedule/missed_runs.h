#pragma once

#include <optional>
#include <vector>

#include "schedule/next_run.h"
#include "store/event_table.h"

namespace pendulix {

// Items missed while the computer slept or Pendulix was not running. Pure: the seconds come in,
// nothing reads a clock or a file. The cases, as the due check meets them:
//  - nothing covered before (a first start, the record missing or damaged): nothing missed;
//  - the clock moved forward past the last covered second: the seconds in between are missed,
//    but only those within the last `hours` hours;
//  - the clock stands at or before the last covered second (set back, a second run at the same
//    moment): nothing missed, so nothing runs twice;
//  - RunMissed 0: nothing missed.
// The current second is not part of the gap: the normal due check takes it.

// The seconds from `first` to `last`, both included.
struct SecondSpan {
  WallSecond first = 0;
  WallSecond last = 0;
  bool operator==(const SecondSpan&) const = default;
};

// The seconds missed between `last_covered`, the last second a due check looked at, and `now`:
// after the one and before the other, and no further back than `hours` hours before `now`.
std::optional<SecondSpan> MissedSpan(std::optional<WallSecond> last_covered, WallSecond now,
                                     int hours);

struct MissedRun {
  WallSecond second;  // the first second of the gap at which the row was due
  int row;
  bool operator==(const MissedRun&) const = default;
};

// Each enabled row of `table` that was due at least once in `span`, once, at the first such
// second; in time order, rows due in the same second in row order. The due rule is the one the
// due check runs by (NextDueSecond).
std::vector<MissedRun> MissedRuns(const EventTable& table, const SecondSpan& span);

}  // namespace pendulix
