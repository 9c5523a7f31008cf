#include "schedule/due_check.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <vector>

#include "schedule/confirmation.h"
#include "schedule/dispatch.h"
#include "schedule/due_rule.h"

namespace pendulix {
namespace {

constexpr qint64 kSecondsPerDay = 24 * 60 * 60;
// Further back than this is not the clock being corrected or summer time ending.
constexpr qint64 kFarBackSeconds = 3 * 60 * 60;
// The wall clock may run this many seconds ahead of the monotonic count and still be taken as
// the same time passing (reading two clocks a moment apart, a small correction).
constexpr qint64 kJumpToleranceSeconds = 2;
// Letting events run after every single row costs more than the check itself on a long table;
// every so many rows keeps the program just as responsive.
constexpr int kRowsPerYield = 256;
// The pointer step, and how close to the edge of its area the pointer may be before it steps
// back instead.
constexpr int kNudgeStep = 20;
constexpr int kNudgeMargin = 21;

QDate DateOf(DueCheck::WallSecond second) { return QDate::fromJulianDay(second / kSecondsPerDay); }
int SecondOfDay(DueCheck::WallSecond second) { return static_cast<int>(second % kSecondsPerDay); }
DueCheck::WallSecond ToWall(const QDate& date, int second_of_day) {
  return date.toJulianDay() * kSecondsPerDay + second_of_day;
}

// The earliest second of `plan` in [lo, hi] of its day.
std::optional<int> FirstIn(const DayPlan& plan, int lo, int hi) {
  int s = plan.first;
  if (s < lo) {
    if (plan.step <= 0) return std::nullopt;
    int k = (lo - plan.first + plan.step - 1) / plan.step;
    if (k > plan.repeats) return std::nullopt;
    s = plan.first + k * plan.step;
  }
  if (s > hi || s >= kSecondsPerDay) return std::nullopt;
  return s;
}

// Clears the busy flag on every way out of the check.
class BusyScope {
 public:
  explicit BusyScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyScope() { flag_ = false; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

DueCheck::DueCheck(Context& context, Runners& runners) : context_(context), runners_(runners) {}

void DueCheck::SetProgramsQueued(std::function<bool()> programs_queued) {
  programs_queued_ = std::move(programs_queued);
}

DueCheck::WallSecond DueCheck::ToWallSecond(const QDateTime& local) {
  return ToWall(local.date(), local.time().msecsSinceStartOfDay() / 1000);
}

// The catch-up policy, from what the wall clock did and how much real time passed:
//  - a normal tick sees the same second again or the next one;
//  - seconds skipped while a check was busy (a confirmation open, a runner waiting) or between
//    slow ticks passed on both clocks alike, and are caught up;
//  - the clock set back: the seconds already checked are not checked again, unless it went
//    back by hours, which is a wrong clock being corrected;
//  - a jump forward or a sleep moves the wall clock without real time passing (the monotonic
//    clock stands still while the computer sleeps): nothing in between is caught up.
DueCheck::Gap DueCheck::Classify(qint64 wall_seconds, qint64 monotonic_ms) {
  if (wall_seconds < 0) return -wall_seconds > kFarBackSeconds ? Gap::kSetFarBack : Gap::kSetBack;
  if (wall_seconds <= 1) return Gap::kNormalTick;
  if (wall_seconds <= std::max<qint64>(monotonic_ms, 0) / 1000 + kJumpToleranceSeconds) {
    return Gap::kSkipped;
  }
  return Gap::kJump;
}

void DueCheck::CheckDueEvents() {
  // A check that waits lets ticks run; only one check may be under way.
  if (context_.scheduler_busy) return;
  context_.current_row = 0;
  BusyScope busy(context_.scheduler_busy);

  QueueNewSeconds();
  std::optional<int> due = TakeNextDueRow();
  if (!due) return;
  context_.current_row = *due;
  // The table may change while the runner waits; dispatch from the row as it was found.
  Row row = context_.table.rows[*due];
  NudgePointer();
  DispatchRow(context_, runners_, row);
  context_.host.WaitSeconds(1.0);
}

void DueCheck::QueueNewSeconds() {
  WallSecond now = ToWallSecond(context_.clock.Now());
  qint64 monotonic = context_.clock.MonotonicMs();
  Gap gap = last_checked_ ? Classify(now - *last_checked_, monotonic - last_monotonic_ms_)
                          : Gap::kFirstCheck;
  last_monotonic_ms_ = monotonic;
  switch (gap) {
    case Gap::kNormalTick:
    case Gap::kSkipped:
      if (now > *last_checked_) QueueDueRows(*last_checked_ + 1, now);
      last_checked_ = now;
      break;
    case Gap::kSetBack:
      break;
    case Gap::kFirstCheck:
    case Gap::kSetFarBack:
    case Gap::kJump:
      QueueDueRows(now, now);
      last_checked_ = now;
      break;
  }
}

void DueCheck::QueueDueRows(WallSecond from, WallSecond to) {
  // A row that is still waiting from earlier seconds runs once for all of them.
  std::vector<char> waiting;
  if (!pending_.empty()) {
    waiting.assign(context_.table.Count(), 0);
    for (const Pending& p : pending_) {
      if (p.row >= 0 && p.row < static_cast<int>(waiting.size())) waiting[p.row] = 1;
    }
  }
  const QDate first_date = DateOf(from), last_date = DateOf(to);
  std::vector<QDate> dates;
  for (QDate date = first_date; date <= last_date; date = date.addDays(1)) dates.push_back(date);
  const bool yield = ShouldYield();
  std::vector<Pending> found;
  // The bound is read afresh for every row: events that run while yielding may add or remove
  // rows.
  for (int i = 0;; ++i) {
    if (yield && i > 0 && i % kRowsPerYield == 0) context_.host.ProcessEvents();
    int last_row = std::min(context_.table.last_row_index, context_.table.Count() - 1);
    if (i > last_row) break;
    if (i < static_cast<int>(waiting.size()) && waiting[i]) continue;
    const Row& row = context_.table.rows[i];
    for (const QDate& date : dates) {
      std::optional<DayPlan> plan = PlanForDay(row, date);
      if (!plan) continue;
      int lo = date == first_date ? SecondOfDay(from) : 0;
      int hi = date == last_date ? SecondOfDay(to) : kSecondsPerDay - 1;
      if (std::optional<int> second = FirstIn(*plan, lo, hi)) {
        found.push_back({ToWall(date, *second), i});
        break;
      }
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const Pending& a, const Pending& b) { return a.second < b.second; });
  pending_.insert(pending_.end(), found.begin(), found.end());
}

std::optional<int> DueCheck::TakeNextDueRow() {
  while (!pending_.empty()) {
    Pending next = pending_.front();
    pending_.pop_front();
    // The row may have been edited or removed since it was found.
    if (next.row > std::min(context_.table.last_row_index, context_.table.Count() - 1)) continue;
    if (IsDue(context_.table.rows[next.row], DateOf(next.second),
              QTime::fromMSecsSinceStartOfDay(SecondOfDay(next.second) * 1000))) {
      return next.row;
    }
  }
  return std::nullopt;
}

bool DueCheck::ShouldYield() const {
  int yield = context_.settings.yield_to_others;
  return yield == 1 || (yield == 2 && programs_queued_ && programs_queued_());
}

// Moving the pointer a little wakes a blanked screen before the item shows itself.
void DueCheck::NudgePointer() {
  WindowServices& windows = context_.desktop.windows;
  QRect clip = windows.PointerClip();
  if (clip.isEmpty()) return;  // no display
  QPoint at = windows.PointerPosition();
  // The right and bottom edges lie just outside the area.
  int right = clip.left() + clip.width();
  int bottom = clip.top() + clip.height();
  int dx = at.x() <= right - kNudgeMargin ? kNudgeStep : -kNudgeStep;
  int dy = at.y() <= bottom - kNudgeMargin ? kNudgeStep : -kNudgeStep;
  windows.MovePointer(at + QPoint(dx, dy));
}

}  // namespace pendulix
