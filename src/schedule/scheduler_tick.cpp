#include "schedule/scheduler_tick.h"

#include <algorithm>

#include "schedule/next_run.h"
#include "store/clock_text.h"

namespace pendulix {
namespace {

// The clock text names the weekday in English whatever the desktop's language.
const char* const kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

}  // namespace

SchedulerTick::SchedulerTick(Context& context, DueCheck& due_check, Queue queue, QObject* parent)
    : QObject(parent), context_(context), due_check_(due_check), queue_(std::move(queue)) {
  timer_.setParent(this);
  timer_.setSingleShot(true);
  timer_.setTimerType(Qt::PreciseTimer);
  // Re-armed before the work of the tick: a tick may wait a long time (a confirmation, a run's
  // keystroke delay, a list waiting for its member), and the ticks that come meanwhile keep the
  // clock and the termination queue going; the busy flag keeps their due checks away.
  connect(&timer_, &QTimer::timeout, this, [this] {
    if (running_) ScheduleNextTick();
    Tick();
  });
  due_check_.SetProgramsQueued(queue_.has_programs);
}

void SchedulerTick::Start() {
  running_ = true;
  ScheduleNextTick();
}

void SchedulerTick::Stop() {
  running_ = false;
  timer_.stop();
}

int SchedulerTick::DelayToNextTick(int ms_in_second, int freq) {
  freq = ClampCheckFreq(freq);
  ms_in_second = std::clamp(ms_in_second, 0, 999);
  // The next multiple of the interval within this second, else the start of the next second.
  int next = (ms_in_second / freq + 1) * freq;
  if (next > 1000) next = 1000;
  return next - ms_in_second;
}

void SchedulerTick::ScheduleNextTick() {
  const int ms = context_.clock.Now().time().msec();
  timer_.start(DelayToNextTick(ms, context_.settings.check_freq));
}

void SchedulerTick::Tick() {
  if (queue_.has_programs()) queue_.service();
  if (!context_.scheduler_busy) due_check_.CheckDueEvents();
  UpdateClockLabel();
  if (context_.settings.YieldsNow(queue_.has_programs())) {
    context_.host.ProcessEvents();
    context_.desktop.processes.Sleep((1000 - context_.settings.check_freq_ms()) / 10);
  }
}

QString SchedulerTick::ClockText(const QDateTime& now) {
  const int weekday = now.date().dayOfWeek();  // 1 Monday .. 7 Sunday
  return QLatin1Char(' ') + QLatin1String(kWeekdays[(weekday + 6) % 7]) + QStringLiteral(", ") +
         SystemDateText(now) + QStringLiteral("  ") + ClockTimeText(now);
}

void SchedulerTick::UpdateClockLabel() {
  const QDateTime now = context_.clock.Now();
  // The text names the second: within the same second it is the same, and building it (the
  // locale's date form) costs more than the rest of an idle tick.
  const WallSecond second = ToWall(now);
  if (second == last_clock_second_ && !last_clock_text_.isEmpty()) return;
  last_clock_second_ = second;
  QString text = ClockText(now);
  if (text == last_clock_text_) return;
  last_clock_text_ = text;
  context_.host.SetClockText(text);
}

}  // namespace pendulix
