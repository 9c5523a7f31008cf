#include "schedule/next_run.h"

#include <QTimeZone>
#include <algorithm>

#include "schedule/due_rule.h"

namespace pendulix {
namespace {

// A day rule matches at least one day of every week, so its next run lies within this many
// days of any moment, or it has none.
constexpr int kDaysToSameWeekday = 7;

// The earliest second of `plan` after `after` (which may be -1: any second of the day).
std::optional<int> FirstAfter(const DayPlan& plan, int after) {
  if (plan.first > after) return plan.first;
  if (plan.step <= 0) return std::nullopt;
  int k = (after - plan.first) / plan.step + 1;
  if (k > plan.repeats) return std::nullopt;
  int second = plan.first + k * plan.step;
  if (second >= kSecondsPerDay) return std::nullopt;
  return second;
}

std::optional<WallSecond> NextOnDay(const Schedule& schedule, const QDate& date, int after) {
  std::optional<DayPlan> plan = PlanForDay(schedule, date);
  if (!plan) return std::nullopt;
  std::optional<int> second = FirstAfter(*plan, after);
  if (!second) return std::nullopt;
  return ToWall(date, *second);
}

std::optional<WallSecond> NextByDay(const Schedule& schedule, const QDate& date, int after) {
  for (int d = 0; d <= kDaysToSameWeekday; ++d) {
    if (auto next = NextOnDay(schedule, date.addDays(d), d == 0 ? after : -1)) return next;
  }
  return std::nullopt;
}

std::optional<WallSecond> NextByDate(const Schedule& schedule, const QDate& date, int after) {
  const QDate& rule_date = schedule.rule_date;
  if (date < rule_date) return NextOnDay(schedule, rule_date, -1);
  if (date == rule_date) {
    if (auto next = NextOnDay(schedule, rule_date, after)) return next;
  }
  // The repetitions come in order of k, each later than the one before; begin a little before
  // the first that can be on or after `date` and walk on. Days and weeks are counted exactly;
  // a month repetition's day may carry into the next month, so its count is one short at most.
  const Repetition& r = schedule.repetition;
  qint64 k = 1;
  if (r.interval >= 1) {
    if (r.unit == kUnitDays || r.unit == kUnitWeeks) {
      qint64 step = r.unit == kUnitDays ? r.interval : 7LL * r.interval;
      k = rule_date.daysTo(date) / step;
    } else if (r.unit == kUnitMonths) {
      qint64 months = (date.year() - rule_date.year()) * 12LL + date.month() - rule_date.month();
      k = months / r.interval - 1;
    }
  }
  for (k = std::max<qint64>(k, 1);; ++k) {
    QDate repeated = RepeatedDate(schedule, k);
    if (!repeated.isValid()) return std::nullopt;  // no more repetitions
    if (repeated > date || (repeated == date && schedule.first > after)) {
      return ToWall(repeated, schedule.first);
    }
  }
}

// The moments at which the local clock shows `wall`, earliest first: none in the hour that
// summer time skips, two in the hour it lives twice. Each offset from UTC in force near that
// day is tried.
std::vector<QDateTime> MomentsShowing(WallSecond wall) {
  const QDate date = DateOf(wall);
  const QTime time = QTime::fromMSecsSinceStartOfDay(SecondOfDay(wall) * 1000);
  const qint64 as_utc = QDateTime(date, time, QTimeZone::utc()).toSecsSinceEpoch();
  std::vector<QDateTime> moments;
  for (qint64 probe : {as_utc - kSecondsPerDay, as_utc, as_utc + kSecondsPerDay}) {
    const int offset = QDateTime::fromSecsSinceEpoch(probe).offsetFromUtc();
    QDateTime moment = QDateTime::fromSecsSinceEpoch(as_utc - offset);
    if (moment.date() != date || moment.time() != time) continue;
    if (std::find(moments.begin(), moments.end(), moment) == moments.end()) {
      moments.push_back(moment);
    }
  }
  std::sort(moments.begin(), moments.end());
  return moments;
}

}  // namespace

std::optional<WallSecond> NextDueSecond(const Row& row, WallSecond after) {
  std::optional<Schedule> schedule = ReadSchedule(row);
  if (!schedule) return std::nullopt;
  const QDate date = DateOf(after);
  const int second = SecondOfDay(after);
  return schedule->by_day ? NextByDay(*schedule, date, second)
                          : NextByDate(*schedule, date, second);
}

std::optional<QDateTime> NextRun(const Row& row, const QDateTime& after) {
  const QDateTime local = after.toLocalTime();
  WallSecond wall = ToWall(local);
  // Each step moves on to a later due second; only seconds the clock skips, or showed before
  // `after`, are stepped over, and there are few of those.
  while (std::optional<WallSecond> next = NextDueSecond(row, wall)) {
    wall = *next;
    const std::vector<QDateTime> moments = MomentsShowing(wall);
    // The second time round the clock the scheduler has checked these seconds already.
    if (!moments.empty() && moments.front() > local) return moments.front();
  }
  return std::nullopt;
}

}  // namespace pendulix
