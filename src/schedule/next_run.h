#pragma once

#include <QDate>
#include <QDateTime>
#include <optional>

#include "store/clock.h"
#include "store/event_table.h"

namespace pendulix {

// A wall-clock second: local date and time of day as one count, without regard to time zones
// or summer time, so that the same local second is always the same number. The due rule speaks
// in these.
using WallSecond = qint64;

inline constexpr qint64 kSecondsPerDay = 24 * 60 * 60;

inline WallSecond ToWall(const QDate& date, int second_of_day) {
  return date.toJulianDay() * kSecondsPerDay + second_of_day;
}
inline WallSecond ToWall(const QDateTime& local) {
  return ToWall(local.date(), local.time().msecsSinceStartOfDay() / 1000);
}
// The Julian day of 1970-01-01, where local milliseconds count from.
inline constexpr qint64 kEpochJulianDay = 2440588;
// The same as ToWall(local) of the moment, without working out a local QDateTime.
inline WallSecond ToWall(const LocalInstant& at) {
  return kEpochJulianDay * kSecondsPerDay + FloorSeconds(at.LocalMs());
}
inline QDate DateOf(WallSecond second) { return QDate::fromJulianDay(second / kSecondsPerDay); }
inline int SecondOfDay(WallSecond second) { return static_cast<int>(second % kSecondsPerDay); }

// The first wall second after `after` at which `row` is due, by the same rule as IsDue; nullopt
// when it is never due again. It looks at a handful of days, never at every second: a day rule
// is due within a week or never, and a date rule's repetitions are found by arithmetic.
std::optional<WallSecond> NextDueSecond(const Row& row, WallSecond after);

// The next moment after `after` at which the running scheduler starts `row`: the first due wall
// second (NextDueSecond, as the due check finds it) that the local clock really shows. What the
// user is told comes next. A time in the hour that summer time skips never
// comes; a time in the hour lived twice comes once, the first time round.
std::optional<QDateTime> NextRun(const Row& row, const QDateTime& after);

}  // namespace pendulix
