/*
 * Walks the table once, asks NextRun about each row of a known type, and parts the lines that got
 * a moment from those that did not, so that only the first group is sorted. The two text functions
 * stand apart from that: they format what they are handed and never read the clock.
 */
#include "schedule/next_runs.h"

#include <algorithm>

#include "schedule/next_run.h"

namespace pendulix {
namespace {

constexpr qint64 kMinute = 60;
constexpr qint64 kHour = 60 * kMinute;
constexpr qint64 kDay = 24 * kHour;

const char* const kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

QString TwoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace

std::vector<NextRunLine> NextRunLines(const EventTable& table, const QDateTime& now,
                                      NeverRunLines never) {
  std::vector<NextRunLine> lines;
  std::vector<NextRunLine> never_lines;
  // The smaller bound keeps the index inside the table; an empty table gives at most -1, so the
  // loop does not start.
  const int last_row = std::min(table.last_row_index, table.Count() - 1);
  for (int i = 0; i <= last_row; ++i) {
    const Row& row = table.rows[i];
    NextRunLine line{i, row[kSlotType], row[kSlotDescription],
                     IsWord(WordReader::kDueCheck, row[kSlotEnable], kEnableOn), std::nullopt};
    if (TypeOf(row, WordReader::kDueCheck) != ItemType::kUnknown) line.next = NextRun(row, now);
    if (line.next) {
      lines.push_back(std::move(line));
    } else if (never == NeverRunLines::kListed) {
      never_lines.push_back(std::move(line));
    }
  }
  // The comparison may dereference `next` unchecked because only lines with a moment were put in
  // this list.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const NextRunLine& a, const NextRunLine& b) { return *a.next < *b.next; });
  lines.insert(lines.end(), std::make_move_iterator(never_lines.begin()),
               std::make_move_iterator(never_lines.end()));
  return lines;
}

QString NextText(const QDateTime& moment) {
  const int weekday = moment.date().dayOfWeek();  // 1 Monday .. 7 Sunday
  // An invalid date has weekday 0, which would index before the array.
  if (weekday < 1) return kNextRunsNever;
  return QLatin1String(kWeekdays[weekday - 1]) + QLatin1Char(' ') +
         moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString LeftText(qint64 seconds) {
  seconds = std::max<qint64>(seconds, 0);
  if (seconds < kMinute) return QStringLiteral("%1 s").arg(seconds);
  if (seconds < kHour) {
    return QStringLiteral("%1 min %2 s").arg(seconds / kMinute).arg(TwoDigits(seconds % kMinute));
  }
  if (seconds < kDay) {
    return QStringLiteral("%1 h %2 min")
        .arg(seconds / kHour)
        .arg(TwoDigits(seconds % kHour / kMinute));
  }
  // Units are cut, not rounded: 93784 s is 1 day and 7384 s over, shown as "1 d 02 h".
  return QStringLiteral("%1 d %2 h").arg(seconds / kDay).arg(TwoDigits(seconds % kDay / kHour));
}

}  // namespace pendulix
