#include "schedule/due_rule.h"

#include <algorithm>
#include <limits>

namespace pendulix {
namespace {

constexpr int kSecondsPerDay = 24 * 60 * 60;

// Positions (0-based) inside the repetition part, which starts right after the day code in a
// day rule and right after the date in a date rule.
constexpr int kDayRuleRepetition = 1;
constexpr int kDateRuleRepetition = 10;
constexpr int kDateLength = 10;

bool Repeats(const Repetition& r) { return r.repeat && r.count >= 1 && r.interval >= 1; }

Repetition ReadRepetition(QStringView rule, int start) {
  Repetition r;
  r.repeat = rule.mid(start + 1, 1) == u"+";
  r.count = SlotNumber(rule.mid(start + 2, 2));
  r.unit = start + 4 < rule.size() ? CodeDigit(rule[start + 4]) : -1;
  r.interval = SlotNumber(rule.mid(start + 5, 2));
  return r;
}

// Repetitions within the day: every `interval` minutes or hours. Other units
// do not repeat within a day; a count or interval below one never repeats at all.
DayPlan WithinDay(int first, const Repetition& r) {
  DayPlan plan{first, 0, 0};
  if (!Repeats(r)) return plan;
  if (r.unit == kUnitMinutes) {
    plan.step = r.interval * 60;
  } else if (r.unit == kUnitHours) {
    plan.step = r.interval * 60 * 60;
  } else {
    return plan;
  }
  plan.repeats = r.count;
  return plan;
}

// The day code of a date's weekday: Sunday first.
DayCode WeekdayCode(const QDate& date) { return static_cast<DayCode>(date.dayOfWeek() % 7); }

bool DayCodeMatches(DayCode code, const QDate& date) {
  if (code == kDayEveryDay) return true;
  if (code == kDayNever) return false;
  const DayCode weekday = WeekdayCode(date);
  if (code == kDayWeekdays) return weekday != kDaySunday && weekday != kDaySaturday;
  return code == weekday;
}

// The month `months` after year/month/day; days beyond the end of that month carry into the
// next one (January 31 plus one month is March 3, or March 2 in a leap year).
QDate AddMonthsCarrying(const QDate& base, qint64 months) {
  qint64 total = base.month() - 1 + months;
  qint64 year = base.year() + total / 12;
  int month = static_cast<int>(total % 12) + 1;
  if (year > std::numeric_limits<int>::max() / 2) return {};
  return QDate(static_cast<int>(year), month, 1).addDays(base.day() - 1);
}

// The day or week step of a repetition in days; 0 for other units.
qint64 DayStep(const Repetition& r) {
  if (r.unit == kUnitDays) return r.interval;
  if (r.unit == kUnitWeeks) return 7LL * r.interval;
  return 0;
}

// Whether `date` is one of the `count` day, week or month repetitions after `rule_date`.
bool IsRepeatedDate(const QDate& rule_date, const QDate& date, const Repetition& r) {
  if (!Repeats(r) || rule_date >= date) return false;
  if (qint64 step = DayStep(r)) {
    qint64 days = rule_date.daysTo(date);
    return days % step == 0 && days / step <= r.count;
  }
  if (r.unit != kUnitMonths) return false;
  // The repetition k months on lies in month base + k, or in the month after that when its day
  // carried over; so only two values of k can land on `date`.
  qint64 months = (date.year() - rule_date.year()) * 12LL + date.month() - rule_date.month();
  for (qint64 k : {months, months - 1}) {
    if (k < 1 || k % r.interval != 0 || k / r.interval > r.count) continue;
    if (AddMonthsCarrying(rule_date, k) == date) return true;
  }
  return false;
}

// The value of a field of decimal digits only; -1 for anything else (empty included).
int Digits(QStringView text) {
  if (text.isEmpty()) return -1;
  int value = 0;
  for (QChar c : text) {
    if (c < u'0' || c > u'9') return -1;
    value = value * 10 + (c.unicode() - u'0');
  }
  return value;
}

// One time field as the time editor writes it: one or two digits, blanks around ignored.
int TimeField(const QString& text, int limit) {
  QStringView t(text);
  if (t.size() > 2) t = t.trimmed();
  if (t.size() > 2) return -1;
  int value = Digits(t);
  return value < limit ? value : -1;
}

// The scheduled time as seconds since midnight; -1 when the slots do not hold a time.
int ScheduledSecond(const Row& row) {
  int hour = TimeField(row[kSlotHour], 24);
  int minute = TimeField(row[kSlotMinute], 60);
  int second = TimeField(row[kSlotSecond], 60);
  if (hour < 0 || minute < 0 || second < 0) return -1;
  return (hour * 60 + minute) * 60 + second;
}

}  // namespace

std::optional<QTime> ScheduledTime(const Row& row) {
  int second = ScheduledSecond(row);
  if (second < 0) return std::nullopt;
  return QTime::fromMSecsSinceStartOfDay(second * 1000);
}

std::optional<QDate> RuleDate(QStringView date_rule) {
  if (date_rule.size() < kDateLength || date_rule[2] != u'-' || date_rule[5] != u'-') {
    return std::nullopt;
  }
  int month = Digits(date_rule.mid(0, 2));
  int day = Digits(date_rule.mid(3, 2));
  int year = Digits(date_rule.mid(6, 4));
  if (month < 0 || day < 0 || year < 0) return std::nullopt;
  QDate date(year, month, day);
  if (!date.isValid()) return std::nullopt;
  return date;
}

bool DayPlan::Contains(int second_of_day) const {
  if (second_of_day == first) return true;
  if (step <= 0 || second_of_day < first || second_of_day >= kSecondsPerDay) return false;
  int offset = second_of_day - first;
  return offset % step == 0 && offset / step <= repeats;
}

int DayPlan::Last() const {
  if (step <= 0) return first;
  int k = std::min(repeats, (kSecondsPerDay - 1 - first) / step);
  return first + k * step;
}

std::optional<Schedule> ReadSchedule(const Row& row) {
  // The exact spellings are tested before the due check's own comparisons: they are by far the
  // most common.
  constexpr WordReader kReader = WordReader::kDueCheck;
  const QString& enable = row[kSlotEnable];
  if (enable != kEnableOn && !IsWord(kReader, enable, kEnableOn)) return std::nullopt;
  const QString& mode = row[kSlotMode];
  Schedule schedule;
  schedule.by_day = mode == kModeByDay || IsWord(kReader, mode, kModeByDay);
  if (!schedule.by_day && mode != kModeByDate && !IsWord(kReader, mode, kModeByDate)) {
    return std::nullopt;
  }

  if (schedule.by_day) {
    const QString& rule = row[kSlotDayRule];
    const int code = rule.isEmpty() ? -1 : CodeDigit(rule[0]);
    if (code < 0 || code == kDayNever) return std::nullopt;
    schedule.day_code = static_cast<DayCode>(code);
    // Only minute and hour repetitions exist by day; day, week and month units are ignored.
    schedule.repetition = ReadRepetition(rule, kDayRuleRepetition);
  } else {
    const QString& rule = row[kSlotDateRule];
    std::optional<QDate> rule_date = RuleDate(rule);
    if (!rule_date) return std::nullopt;
    schedule.rule_date = *rule_date;
    schedule.repetition = ReadRepetition(rule, kDateRuleRepetition);
  }

  schedule.first = ScheduledSecond(row);
  if (schedule.first < 0) return std::nullopt;
  return schedule;
}

QDate RepeatedDate(const Schedule& schedule, qint64 k) {
  const Repetition& r = schedule.repetition;
  if (schedule.by_day || !Repeats(r) || k < 1 || k > r.count) return {};
  if (qint64 step = DayStep(r)) return schedule.rule_date.addDays(step * k);
  if (r.unit == kUnitMonths) return AddMonthsCarrying(schedule.rule_date, k * r.interval);
  return {};
}

std::optional<DayPlan> PlanForDay(const Schedule& schedule, const QDate& date) {
  if (schedule.by_day) {
    if (!DayCodeMatches(schedule.day_code, date)) return std::nullopt;
    return WithinDay(schedule.first, schedule.repetition);
  }
  // Minute and hour repetitions belong to the rule's own date only.
  if (schedule.rule_date == date) return WithinDay(schedule.first, schedule.repetition);
  if (!IsRepeatedDate(schedule.rule_date, date, schedule.repetition)) return std::nullopt;
  return DayPlan{schedule.first, 0, 0};
}

std::optional<DayPlan> PlanForDay(const Row& row, const QDate& date) {
  std::optional<Schedule> schedule = ReadSchedule(row);
  if (!schedule) return std::nullopt;
  return PlanForDay(*schedule, date);
}

bool IsDue(const Row& row, const QDate& date, const QTime& time) {
  if (!date.isValid() || !time.isValid()) return false;
  std::optional<DayPlan> plan = PlanForDay(row, date);
  return plan && plan->Contains(time.msecsSinceStartOfDay() / 1000);
}

bool IsDue(const Row& row, const QDateTime& moment) {
  return IsDue(row, moment.date(), moment.time());
}

}  // namespace pendulix
