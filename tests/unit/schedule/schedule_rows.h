#pragma once

#include <time.h>

#include <QByteArray>
#include <cstdlib>

#include "schedule/due_rule.h"
#include "store/event_table.h"

namespace pendulix::testing {

// An enabled row with a schedule: `mode` "By Day" takes `rule` as the day rule, "By Date" as the
// date rule; `time` is "hh:mm:ss".
inline Row ScheduledRow(const QString& mode, const QString& rule, const QString& time,
                        const QString& type = kTypeEvent) {
  Row row = MakeAddedRow();
  row.Set(kSlotEnable, kEnableOn);
  row.Set(kSlotType, type);
  row.Set(kSlotMode, mode);
  row.Set(kSlotDayRule, kNeutralDayRule);
  row.Set(kSlotDateRule, kNeutralDateRule);
  row.Set(mode.compare(kModeByDate, Qt::CaseInsensitive) == 0 ? kSlotDateRule : kSlotDayRule, rule);
  QStringList parts = time.split(QLatin1Char(':'));
  row.Set(kSlotHour, parts.value(0));
  row.Set(kSlotMinute, parts.value(1));
  row.Set(kSlotSecond, parts.value(2));
  return row;
}

inline Row ByDay(const QString& rule, const QString& time) {
  return ScheduledRow(kModeByDay, rule, time);
}
inline Row ByDate(const QString& rule, const QString& time) {
  return ScheduledRow(kModeByDate, rule, time);
}

// "yyyy-MM-dd hh:mm:ss", local time.
inline QDateTime At(const char* text) {
  return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Sets the local time zone for the life of the object (TZ, as the C library reads it).
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    const char* tz = std::getenv("TZ");
    had_tz_ = tz != nullptr;
    if (had_tz_) saved_ = tz;
    qputenv("TZ", zone);
    tzset();
  }
  ~ScopedTimeZone() {
    if (had_tz_) {
      qputenv("TZ", saved_);
    } else {
      qunsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  QByteArray saved_;
  bool had_tz_ = false;
};

}  // namespace pendulix::testing
