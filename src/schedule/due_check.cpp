#include "schedule/due_check.h"

#include <QPoint>
#include <QRect>
#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

#include "schedule/confirmation.h"
#include "schedule/dispatch.h"
#include "schedule/due_rule.h"
#include "store/row_words.h"

namespace pendulix {
namespace {

// Further back than this is not the clock being corrected or summer time ending.
constexpr qint64 kFarBackSeconds = 3 * 60 * 60;
// The wall clock may run this many seconds ahead of the monotonic count and still be taken as
// the same time passing (reading two clocks a moment apart, a small correction).
constexpr qint64 kJumpToleranceSeconds = 2;
// A step of the wall clock beyond this, with no real time to match it, is a sleep or a clock set
// forward, and what fell due meanwhile was missed; a shorter one is a correction.
constexpr qint64 kMissedAfterSeconds = 60;
// Letting events run after every single row costs more than the check itself on a long table;
// every so many rows keeps the program just as responsive.
constexpr int kRowsPerYield = 256;
// The pointer step, and how close to the edge of its area the pointer may be before it steps
// back instead.
constexpr int kNudgeStep = 20;
constexpr int kNudgeMargin = 21;
constexpr DueCheck::WallSecond kNever = std::numeric_limits<DueCheck::WallSecond>::max();

// The slots the due rule reads, the cheap early ones first: a row switched off or without a
// schedule mode is told from them alone.
constexpr std::array<int, 7> kScheduleSlots = {
    kSlotEnable, kSlotMode, kSlotDayRule, kSlotDateRule, kSlotHour, kSlotMinute, kSlotSecond};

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
  // While scheduling is paused the seconds pass as checked ones: what falls due in them, and
  // what was still waiting, is dropped, so Resume starts from the seconds that come after it and
  // catches nothing up. The rule sits here rather than in the tick, so that whatever wakes the
  // check, and whatever the check finds due, nothing starts while paused.
  if (context_.settings.scheduling_paused()) {
    pending_.clear();
    KeepRecord();
    return;
  }
  std::optional<Pending> due = TakeNextDueRow();
  if (!due) {
    KeepRecord();
    return;
  }
  context_.current_row = due->row;
  // The table may change while the runner waits; dispatch from the row as it was found.
  std::optional<Row> copy(std::in_place, context_.table.rows[due->row]);
  const Row& row = *copy;
  if (due->missed) runners_.NoteMissedRun(row, due->row, due->second);
  // A plain Event's program is started first, and the screen woken and the record written right
  // after: the pointer's round trips to the X server and the record's wait for the disk then do
  // not hold up the start, and the screen is awake long before the program shows a window. A
  // question to confirm, or a window to close first, shows on a screen woken before them.
  if (TypeOf(row, WordReader::kDueCheck) == ItemType::kEvent && row[kSlotConfirm] != kFlagOn &&
      row[kSlotCloseTitle].isEmpty()) {
    context_.after_program_start = [this] {
      WakeBlankedScreen();
      KeepRecord();
    };
  } else {
    WakeBlankedScreen();
    KeepRecord();
  }
  DispatchRow(context_, runners_, row);
  // A run that started nothing still does both.
  if (const auto after = std::exchange(context_.after_program_start, nullptr)) after();
  context_.host.WaitSeconds(1.0);
  // The copy's end changes no row of the table: the next check need not read them all.
  Row::EndCopy(copy);
}

void DueCheck::QueueNewSeconds() {
  WallSecond now = ToWall(context_.clock.Instant());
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
    case Gap::kSetFarBack:
      // The seconds covered before belonged to a wrong clock.
      covered_.reset();
      QueueDueRows(now, now);
      last_checked_ = now;
      break;
    case Gap::kFirstCheck:
    case Gap::kJump:
      if (gap == Gap::kFirstCheck || now - *last_checked_ > kMissedAfterSeconds) {
        QueueMissedRuns(now);
      }
      QueueDueRows(now, now);
      last_checked_ = now;
      break;
  }
  NoteCovered(now, monotonic);
}

void DueCheck::UseRecord(LastCheckRecord& record) {
  record_ = &record;
  covered_ = record.Read();
}

void DueCheck::QueueMissedRuns(WallSecond now) {
  // A record hours ahead of the clock was written by a wrong clock, and would hold back every
  // catch-up until the clock reaches it.
  if (covered_ && *covered_ - now > kFarBackSeconds) covered_.reset();
  std::optional<SecondSpan> span = MissedSpan(covered_, now, context_.settings.run_missed_hours());
  if (!span) return;
  // A row still waiting from earlier seconds runs once for those and the gap alike.
  std::vector<char> waiting(context_.table.Count(), 0);
  for (const Pending& p : pending_) {
    if (p.row >= 0 && p.row < static_cast<int>(waiting.size())) waiting[p.row] = 1;
  }
  for (const MissedRun& run : MissedRuns(context_.table, *span)) {
    if (!waiting[run.row]) pending_.push_back({run.second, run.row, true});
  }
}

void DueCheck::NoteCovered(WallSecond now, qint64 monotonic_ms) {
  // Seconds checked once stay covered when the clock goes back a little, so a later start or
  // catch-up does not run them again.
  if (!covered_ || now > *covered_) covered_ = now;
  covered_monotonic_ms_ = monotonic_ms;
}

void DueCheck::KeepRecord() {
  if (!record_ || !covered_) return;
  RunError error;
  if (!record_->Note(*covered_, covered_monotonic_ms_, &error) && !record_failure_told_) {
    // Told once a run: the scheduler goes on, and tries again a minute later.
    record_failure_told_ = true;
    context_.ReportError(error.number, error.description, kPlaceRecordLastCheck);
  }
}

void DueCheck::QueueDueRows(WallSecond from, WallSecond to) {
  const int count = context_.table.Count();
  if (static_cast<int>(next_.size()) != count) {
    after_.resize(count, kNever);
    next_.resize(count, kNever);
    read_from_.resize(count);
  }
  std::vector<Pending> found;
  const Shape shape = TableShape();
  // No row has changed since the last check and none that is known is due in these seconds:
  // nothing needs reading.
  if (shape == shape_ && earliest_next_ > to && latest_after_ < from) return;
  QueueFromEveryRow(from, to, found);
  std::stable_sort(found.begin(), found.end(),
                   [](const Pending& a, const Pending& b) { return a.second < b.second; });
  pending_.insert(pending_.end(), found.begin(), found.end());
}

void DueCheck::QueueFromEveryRow(WallSecond from, WallSecond to, std::vector<Pending>& found) {
  // A row that is still waiting from earlier seconds runs once for all of them.
  std::vector<char> waiting;
  if (!pending_.empty()) {
    waiting.assign(context_.table.Count(), 0);
    for (const Pending& p : pending_) {
      if (p.row >= 0 && p.row < static_cast<int>(waiting.size())) waiting[p.row] = 1;
    }
  }
  // Rows are compared with the slots they were read from when a row was written since the last
  // check.
  const Shape shape = TableShape();
  const bool look_at_all = shape != shape_;
  const bool yield = ShouldYield();
  WallSecond earliest = kNever, latest = std::numeric_limits<WallSecond>::min();
  // The bound is read afresh for every row: events that run while yielding may add or remove
  // rows.
  for (int i = 0;; ++i) {
    if (yield && i > 0 && i % kRowsPerYield == 0) context_.host.ProcessEvents();
    int last_row = std::min(context_.table.last_row_index, context_.table.Count() - 1);
    if (i > last_row) break;
    WallSecond next = i < static_cast<int>(next_.size()) ? next_[i] : kNever;
    if (i >= static_cast<int>(waiting.size()) || !waiting[i]) {
      const bool look = look_at_all || (yield && TableShape() != shape);
      // Most rows of most seconds: nothing to look at, and not due yet.
      if (look || i >= static_cast<int>(next_.size()) || after_[i] >= from || next < from) {
        next = NextDueFrom(i, from, look).value_or(kNever);
      }
      if (next <= to) found.push_back({next, i});
    }
    earliest = std::min(earliest, next);
    latest = std::max(latest, after_[i]);
  }
  earliest_next_ = earliest;
  latest_after_ = latest;
  // A change made while yielding may lie in rows already passed: the next check looks again.
  shape_ = TableShape() == shape ? shape : Shape{};
}

DueCheck::Shape DueCheck::TableShape() const {
  return {context_.table.Changes(), context_.table.rows.data(), context_.table.Count(),
          context_.table.last_row_index};
}

std::optional<DueCheck::WallSecond> DueCheck::NextDueFrom(int i, WallSecond from, bool look) {
  if (i >= static_cast<int>(next_.size())) {
    after_.resize(i + 1, kNever);
    next_.resize(i + 1, kNever);
    read_from_.resize(i + 1);
  }
  bool changed = false;
  if (look) {
    const Row& row = context_.table.rows[i];
    const auto& read_from = read_from_[i];
    for (int k = 0; !changed && k < kScheduleSlotCount; ++k) {
      // Sound because the handle kept holds its text: it cannot have been freed, and another
      // text cannot have come to lie where it lay.
      changed = !read_from[k].SameAs(row.Shared(kScheduleSlots[k]));
    }
  }
  // What is kept answers for every second after `after_` up to the next due one; seconds before
  // it (the clock went back) or past it (already queued or left behind) need a new look.
  if (!changed && after_[i] < from && next_[i] >= from) {
    if (next_[i] == kNever) return std::nullopt;
    return next_[i];
  }
  const Row& row = context_.table.rows[i];
  for (int k = 0; k < kScheduleSlotCount; ++k) read_from_[i][k] = row.Shared(kScheduleSlots[k]);
  after_[i] = from - 1;
  std::optional<WallSecond> next = NextDueSecond(row, after_[i]);
  next_[i] = next.value_or(kNever);
  earliest_next_ = std::min(earliest_next_, next_[i]);
  latest_after_ = std::max(latest_after_, after_[i]);
  return next;
}

std::optional<DueCheck::Upcoming> DueCheck::NextUpcoming() {
  if (!last_checked_) return std::nullopt;
  std::optional<Upcoming> upcoming;
  const int last_row = std::min(context_.table.last_row_index, context_.table.Count() - 1);
  const bool look = TableShape() != shape_;
  for (int i = 0; i <= last_row; ++i) {
    std::optional<WallSecond> next = NextDueFrom(i, *last_checked_ + 1, look);
    if (next && (!upcoming || *next < upcoming->second)) upcoming = Upcoming{*next, i};
  }
  return upcoming;
}

void DueCheck::RefreshPlan() {
  const WallSecond from = *last_checked_ + 1;
  const Shape shape = TableShape();
  // The first due second found stays right while the table is the same and the checks have
  // moved on towards it, not past it nor back (a clock set back far starts the checks afresh).
  if (planned_ && planned_shape_ == shape && from >= planned_from_ && planned_next_ >= from) {
    return;
  }
  const std::optional<Upcoming> upcoming = NextUpcoming();
  planned_ = true;
  planned_shape_ = shape;
  planned_from_ = from;
  planned_next_ = upcoming ? upcoming->second : kNever;
  planned_row_ = upcoming ? upcoming->row : 0;
}

std::optional<DueCheck::WallSecond> DueCheck::NextCheckSecond() {
  if (!last_checked_) return std::numeric_limits<WallSecond>::min();
  if (!pending_.empty()) return *last_checked_;
  RefreshPlan();
  if (planned_next_ == kNever) return std::nullopt;
  return planned_next_;
}

std::optional<DueCheck::Upcoming> DueCheck::PlannedUpcoming() {
  if (!last_checked_) return std::nullopt;
  RefreshPlan();
  if (planned_next_ == kNever) return std::nullopt;
  return Upcoming{planned_next_, planned_row_};
}

std::optional<DueCheck::Pending> DueCheck::TakeNextDueRow() {
  while (!pending_.empty()) {
    Pending next = pending_.front();
    pending_.pop_front();
    // The row may have been edited or removed since it was found.
    if (next.row > std::min(context_.table.last_row_index, context_.table.Count() - 1)) continue;
    if (IsDue(context_.table.rows[next.row], DateOf(next.second),
              QTime::fromMSecsSinceStartOfDay(SecondOfDay(next.second) * 1000))) {
      return next;
    }
  }
  return std::nullopt;
}

bool DueCheck::ShouldYield() const {
  return context_.settings.YieldsNow(programs_queued_ && programs_queued_());
}

// Moving the pointer a little wakes a blanked screen before the item shows itself.
void DueCheck::WakeBlankedScreen() {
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
