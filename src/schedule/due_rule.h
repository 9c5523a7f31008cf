#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringView>
#include <QTime>
#include <optional>

#include "store/event_table.h"
#include "store/row_words.h"

namespace pendulix {

// The scheduled time of day of a row (slots 6, 7 and 22), or nullopt when those slots do not
// hold a time (hand-edited files); such a row is never due.
std::optional<QTime> ScheduledTime(const Row& row);

// The rule's own date of a date rule (first ten characters "mm-dd-yyyy"), or nullopt when they
// are not a valid date.
std::optional<QDate> RuleDate(QStringView date_rule);

// The times at which a row is due on one calendar day: `first`, then `first + step * k` for
// k = 1..`repeats`, each only while it stays before midnight. A row that is not due that day
// has no plan.
struct DayPlan {
  int first = 0;    // seconds since midnight
  int step = 0;     // seconds; 0 when the row does not repeat within the day
  int repeats = 0;  // how many times after `first`

  bool Contains(int second_of_day) const;
  // The last due second of the day (before midnight).
  int Last() const;
};

// The repetition part of a rule: "*", sign, count (2), unit (1), interval (2).
struct Repetition {
  bool repeat = false;
  int count = 0;
  int unit = -1;  // a RepeatUnit; -1 when the unit is no digit
  int interval = 0;
};

// A row's schedule read from its slots once, for callers that ask about many days.
struct Schedule {
  bool by_day = true;
  DayCode day_code = kDayNever;  // by day
  QDate rule_date;               // by date
  Repetition repetition;
  int first = 0;  // the scheduled time, seconds since midnight
};

// The schedule of `row`; nullopt when the row is never due (disabled, no schedule mode, a day
// code that matches no day, invalid slots).
std::optional<Schedule> ReadSchedule(const Row& row);

// The date of the `k`-th day, week or month repetition (k from 1) of a date rule; an invalid
// date when the rule has no such repetition.
QDate RepeatedDate(const Schedule& schedule, qint64 k);

// When `row` is due on `date`, the plan of that day; nullopt when it is not due at all that day
// (disabled, another day, no schedule mode, invalid slots).
std::optional<DayPlan> PlanForDay(const Row& row, const QDate& date);
std::optional<DayPlan> PlanForDay(const Schedule& schedule, const QDate& date);

// True when `row` is due at the local wall-clock moment `moment` (to the second). A pure
// function: nothing is read from the clock. Called by the due check for every row and second it
// looks at.
bool IsDue(const Row& row, const QDateTime& moment);
bool IsDue(const Row& row, const QDate& date, const QTime& time);

}  // namespace pendulix
