/*
 * Bounds the gap since the last covered second, then asks each row once for its first due second
 * inside it.
 */
#include "schedule/missed_runs.h"

#include <algorithm>

namespace pendulix {

std::optional<SecondSpan> MissedSpan(std::optional<WallSecond> last_covered, WallSecond now,
                                     int hours) {
  if (!last_covered || hours <= 0) return std::nullopt;
  // With 1 hour, 1000 covered and now 10000, the larger of 1001 and 6400 starts the span.
  const WallSecond first =
      std::max(*last_covered + 1, now - static_cast<WallSecond>(hours) * 60 * 60);
  const WallSecond last = now - 1;
  if (first > last) return std::nullopt;
  return SecondSpan{first, last};
}

std::vector<MissedRun> MissedRuns(const EventTable& table, const SecondSpan& span) {
  std::vector<MissedRun> missed;
  const int last_row = std::min(table.last_row_index, table.Count() - 1);
  for (int i = 0; i <= last_row; ++i) {
    // NextDueSecond looks strictly after its argument; minus one keeps a row due exactly at
    // span.first.
    std::optional<WallSecond> due = NextDueSecond(table.rows[i], span.first - 1);
    if (due && *due <= span.last) missed.push_back({*due, i});
  }
  // Stable, so rows due in the same second stay in row order.
  std::stable_sort(missed.begin(), missed.end(),
                   [](const MissedRun& a, const MissedRun& b) { return a.second < b.second; });
  return missed;
}

}  // namespace pendulix
