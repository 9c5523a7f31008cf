#pragma once

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

#include "store/event_table.h"

namespace pendulix {

// One item of the "Next Runs" table: the row (the number the event list shows in its "#"
// column), its type and description as stored, its switch, and the moment the scheduler starts
// it next (none when it never runs again).
struct NextRunLine {
  int row = 0;
  QString type;
  QString description;
  bool enabled = false;
  std::optional<QDateTime> next;
};

enum class NeverRunLines { kLeftOut, kListed };

// The rows of `table` that will run after `now`, soonest first (rows due in the same second in
// row order, the order in which the due check starts them); with kListed, the rows that never
// run follow in row order. The moments come from NextRun, the scheduler's own rule, so the
// table and the due check cannot disagree. A row of no known type runs nothing when it falls
// due, so it never runs. A Multi is one line: its members run when it does.
std::vector<NextRunLine> NextRunLines(const EventTable& table, const QDateTime& now,
                                      NeverRunLines never = NeverRunLines::kLeftOut);

// The table's columns, left to right, as the window and the command line's listing head them.
inline const QString kNextRunsNext = QStringLiteral("Next");
inline const QString kNextRunsLeft = QStringLiteral("Left");
inline const QString kNextRunsNumber = QStringLiteral("#");
inline const QString kNextRunsType = QStringLiteral("Type");
inline const QString kNextRunsDescription = QStringLiteral("Description");
// What the Next and Left columns show for a row that never runs.
inline const QString kNextRunsNever = QStringLiteral("-");

// The moment of a run as the table shows it: "Mon 2026-12-21 08:30:00", the weekday in English
// as the clock names it.
QString NextText(const QDateTime& moment);

// The time until a run as the table shows it: "45 s", "12 min 05 s", "3 h 05 min",
// "2 d 03 h". Negative counts show as "0 s".
QString LeftText(qint64 seconds);

}  // namespace pendulix
