#include "schedule/scheduler_tick.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <cstdlib>

#include "schedule/next_run.h"
#include "store/clock_text.h"

namespace pendulix {
namespace {

// The clock text names the weekday in English whatever the desktop's language.
const char* const kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
// The two clocks are read a moment apart at every tick; a difference of more than this between
// how far they went is the wall clock moving on its own.
constexpr qint64 kWallClockMoveMs = 1000;
// How much later than the clock's wake the timer ticks in its place.
constexpr int kWakeStandInMs = 5;

}  // namespace

SchedulerTick::SchedulerTick(Context& context, DueCheck& due_check, Queue queue, QObject* parent)
    : QObject(parent), context_(context), due_check_(due_check), queue_(std::move(queue)) {
  timer_.setParent(this);
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { RunTick(); });
  due_check_.SetProgramsQueued(queue_.has_programs);
  // Whatever an event changed (a row edited, the window minimised or shown, a check ended) is
  // looked at before the program goes back to sleep.
  if (auto* dispatcher = QAbstractEventDispatcher::instance()) {
    connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { ReviewPlan(); });
  }
  context_.clock.WatchWallClock([this] { WallClockSet(); });
}

SchedulerTick::~SchedulerTick() {
  context_.clock.WakeAt(0, nullptr);
  context_.clock.WatchWallClock(nullptr);
}

void SchedulerTick::Start() {
  running_ = true;
  ScheduleNextTick();
}

void SchedulerTick::Stop() {
  running_ = false;
  timer_.stop();
  context_.clock.WakeAt(0, nullptr);
}

void SchedulerTick::WallClockSet() {
  // The local time of a due second may lie at another moment now (the zone changed).
  due_moment_known_ = false;
  if (running_) timer_.start(0);
}

void SchedulerTick::RunTick() {
  // Re-armed before the work of the tick: a tick may wait a long time (a confirmation, a run's
  // keystroke delay, a list waiting for its member), and the ticks that come meanwhile keep the
  // clock and the termination queue going; the busy flag keeps their due checks away. Told after
  // the work only: an item due now starts first.
  if (running_) ScheduleNextTick(/*announce=*/false);
  Tick();
  if (!running_) return;
  // What the tick did (a row started, the queue emptied, the checks came to a due second)
  // changes when the next one is due; a second that only showed the clock leaves the plan as it
  // was made before the tick.
  if (CurrentPlanState() != planned_from_ || ToWall(context_.clock.Instant()) != planned_second_) {
    ScheduleNextTick();
  } else {
    Q_EMIT Planned();
  }
}

SchedulerTick::PlanState SchedulerTick::CurrentPlanState() {
  return {context_.host.ClockShown(), context_.scheduler_busy,      queue_.has_programs(),
          due_check_.PendingCount(),  context_.settings.check_freq, context_.table.Count(),
          context_.table.Changes(),   context_.table.rows.data(),   due_check_.NextCheckSecond()};
}

void SchedulerTick::ReviewPlan() {
  if (!running_) return;
  const PlanState state = CurrentPlanState();
  if (state == planned_from_) return;
  // A window shown again shows the time at once, not at the next tick; so does a plan made anew
  // in a second whose tick has not come yet (an event ran first), which the new plan passes by.
  if (state.shown &&
      (!planned_from_.shown || last_clock_second_ < ToWall(context_.clock.Instant()))) {
    UpdateClockLabel();
  }
  ScheduleNextTick();
}

int SchedulerTick::PlannedDelayMs() { return PlannedDelayMs(context_.clock.Instant()); }

int SchedulerTick::PlannedDelayMs(const LocalInstant& now) {
  const int ms = now.MsInSecond();
  const int interval = DelayToNextTick(ms, context_.settings.check_freq);
  if (queue_.has_programs()) return interval;
  qint64 delay = kLongestSleepMs;
  if (context_.host.ClockShown()) delay = 1000 - ms;
  // A busy check cannot run: the ticks meanwhile keep the clock and the queue going, and the
  // check is looked at again once the flag is clear.
  if (context_.scheduler_busy) return static_cast<int>(delay);
  if (const std::optional<WallSecond> next = due_check_.NextCheckSecond()) {
    // The second before one that is due is ticked through at the interval, as when nothing slept:
    // the check that starts the item then runs in a program that is awake, not one woken from a
    // long sleep, and the item starts on time.
    if (*next <= ToWall(now) + 1) return interval;
    delay = std::min(delay, std::max<qint64>(DueMomentMs(*next, now) - now.utc_ms, 0));
  }
  return static_cast<int>(delay);
}

qint64 SchedulerTick::DueMomentMs(WallSecond second, const LocalInstant& now) {
  // The moment of that second's local time: across a change of summer time the wall seconds
  // between are not the real ones. Worked out (through the zone file) once for each due second,
  // not at every tick; the zone's offset now and a change of the zone (WallClockSet) tell when
  // it is to be worked out again.
  if (!due_moment_known_ || due_second_ != second || due_offset_ != now.offset_seconds) {
    const QDateTime due(DateOf(second),
                        QTime::fromMSecsSinceStartOfDay(SecondOfDay(second) * 1000));
    due_moment_ms_ = due.toMSecsSinceEpoch();
    due_second_ = second;
    due_offset_ = now.offset_seconds;
    due_moment_known_ = true;
  }
  return due_moment_ms_;
}

int SchedulerTick::DelayToNextTick(int ms_in_second, int freq) {
  freq = ClampCheckFreq(freq);
  ms_in_second = std::clamp(ms_in_second, 0, 999);
  // The next multiple of the interval within this second, else the start of the next second.
  int next = (ms_in_second / freq + 1) * freq;
  if (next > 1000) next = 1000;
  return next - ms_in_second;
}

void SchedulerTick::ScheduleNextTick(bool announce) {
  planned_from_ = CurrentPlanState();
  const LocalInstant now = context_.clock.Instant();
  planned_second_ = ToWall(now);
  const int delay = PlannedDelayMs(now);
  // The tick that starts an item comes at the start of its second: the clock wakes the program
  // the moment it gets there, and the timer, a little later, only stands in should that wake not
  // come. The wake runs the tick itself, in the same turn of the event loop.
  const bool woken = delay > 0 && context_.clock.WakeAt(now.utc_ms + delay, [this] {
    if (running_) RunTick();
  });
  if (!woken) context_.clock.WakeAt(0, nullptr);
  timer_.start(woken ? delay + kWakeStandInMs : delay);
  if (announce) Q_EMIT Planned();
}

void SchedulerTick::NoticeWallClockMove() {
  const qint64 wall_ms = context_.clock.Instant().utc_ms;
  const qint64 monotonic_ms = context_.clock.MonotonicMs();
  const bool first = last_tick_wall_ms_ == 0;
  const qint64 expected_ms = last_tick_wall_ms_ + (monotonic_ms - last_tick_monotonic_ms_);
  last_tick_wall_ms_ = wall_ms;
  last_tick_monotonic_ms_ = monotonic_ms;
  if (first || std::llabs(wall_ms - expected_ms) <= kWallClockMoveMs) return;
  if (wall_clock_moved_) {
    wall_clock_moved_(QDateTime::fromMSecsSinceEpoch(expected_ms), context_.clock.Now());
  }
}

void SchedulerTick::Tick() {
  NoticeWallClockMove();
  if (queue_.has_programs()) queue_.service();
  if (!context_.scheduler_busy) due_check_.CheckDueEvents();
  UpdateClockLabel();
  if (context_.settings.YieldsNow(queue_.has_programs())) {
    context_.host.ProcessEvents();
    context_.desktop.processes.Sleep((1000 - context_.settings.check_freq_ms()) / 10);
  }
}

QString SchedulerTick::ClockText(const QDateTime& now) {
  return ClockDateText(now) + QStringLiteral("  ") + ClockTimeText(now);
}

QString SchedulerTick::ClockDateText(const QDateTime& now) {
  const int weekday = now.date().dayOfWeek();  // 1 Monday .. 7 Sunday
  return QLatin1Char(' ') + QLatin1String(kWeekdays[(weekday + 6) % 7]) + QStringLiteral(", ") +
         SystemDateText(now);
}

void SchedulerTick::UpdateClockLabel() {
  // The text names the second: within the same second it is the same, and building it (the
  // locale's date form) costs more than the rest of an idle tick.
  const WallSecond second = ToWall(context_.clock.Instant());
  if (second == last_clock_second_ && !last_clock_text_.isEmpty()) return;
  last_clock_second_ = second;
  const QDate date = DateOf(second);
  const QTime time = QTime::fromMSecsSinceStartOfDay(SecondOfDay(second) * 1000);
  // The date part changes once a day, or with the desktop's language: it is built (through the
  // locale's date format) only then.
  const QLocale locale;
  if (date != clock_date_ || locale != clock_locale_ || clock_date_text_.isEmpty()) {
    clock_date_ = date;
    clock_locale_ = locale;
    clock_date_text_ = ClockDateText(QDateTime(date, time));
  }
  QString text = clock_date_text_ + QStringLiteral("  ") + ClockTimeText(time);
  if (text == last_clock_text_) return;
  last_clock_text_ = text;
  context_.host.SetClockText(text);
}

}  // namespace pendulix
