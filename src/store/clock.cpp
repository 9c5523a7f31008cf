#include "store/clock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <limits>

namespace pendulix {
namespace {

double SinceMidnight(const QDateTime& now) { return now.time().msecsSinceStartOfDay() / 1000.0; }

// Far enough ahead never to expire, near enough not to overflow when a preloaded clock library
// moves it by its own offset.
constexpr time_t kNeverSeconds = 20LL * 365 * 24 * 60 * 60;

}  // namespace

struct SystemClock::Watch {
  int fd = -1;
  std::unique_ptr<QSocketNotifier> notifier;
  std::function<void()> set;
  std::function<void()> wake;
  qint64 wake_ms = 0;  // 0: no wake asked for
  // Cleared when the timer expired before the wall clock, as this program reads it, came to the
  // wake: a preloaded library that fakes the clock without moving the timer alike would wake the
  // program early again and again.
  bool wakes_on_time = true;

  // Arms the timer for the wake, or for never, until the next setting of the clock; false when
  // the system cannot.
  bool Arm() const {
    itimerspec spec{};
    if (wake_ms > 0) {
      spec.it_value.tv_sec = static_cast<time_t>(wake_ms / 1000);
      spec.it_value.tv_nsec = static_cast<long>(wake_ms % 1000) * 1'000'000;
    } else {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      spec.it_value.tv_sec = now.tv_sec + kNeverSeconds;
    }
    return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
  }
  void Read() {
    std::uint64_t expirations = 0;
    // A set clock makes the read fail with ECANCELED; only then is it a setting of the clock.
    const ssize_t n = ::read(fd, &expirations, sizeof expirations);
    const bool was_set = n < 0 && errno == ECANCELED;
    std::function<void()> woken;
    if (n == sizeof expirations && wake_ms > 0) {
      if (QDateTime::currentMSecsSinceEpoch() >= wake_ms) {
        woken = std::move(wake);
      } else {
        wakes_on_time = false;
      }
      wake = nullptr;
      wake_ms = 0;
    }
    Arm();
    if (was_set && set) set();
    if (woken) woken();
  }
};

SystemClock::SystemClock() = default;

SystemClock::~SystemClock() {
  if (watch_ && watch_->fd >= 0) {
    watch_->notifier.reset();
    ::close(watch_->fd);
  }
}

SystemClock::Watch* SystemClock::UsableWatch() {
  if (!watch_) {
    watch_ = std::make_unique<Watch>();
    watch_->fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (watch_->fd >= 0 && watch_->Arm()) {
      watch_->notifier = std::make_unique<QSocketNotifier>(watch_->fd, QSocketNotifier::Read);
      Watch* watch = watch_.get();
      QObject::connect(watch_->notifier.get(), &QSocketNotifier::activated,
                       [watch] { watch->Read(); });
    }
  }
  return watch_->notifier ? watch_.get() : nullptr;
}

void SystemClock::WatchWallClock(std::function<void()> set) {
  // Without the system's word the scheduler still compares the wall clock with the monotonic
  // one at every tick.
  if (Watch* watch = UsableWatch()) watch->set = std::move(set);
}

bool SystemClock::WakeAt(qint64 wall_ms, std::function<void()> due) {
  Watch* watch = UsableWatch();
  if (watch == nullptr) return false;
  watch->wake = std::move(due);
  watch->wake_ms = watch->wake && watch->wakes_on_time ? std::max<qint64>(wall_ms, 1) : 0;
  if (watch->wake_ms == 0) watch->wake = nullptr;
  if (!watch->Arm()) {
    watch->wake = nullptr;
    watch->wake_ms = 0;
    return false;
  }
  return watch->wake_ms > 0;
}

// One tick reads the clock several times within a millisecond, and each local time that is
// worked out asks the C library, which looks at the zone file on disk: a millisecond's local time
// is worked out once (for each thread that reads it).
QDateTime SystemClock::Now() const {
  thread_local qint64 known_ms = std::numeric_limits<qint64>::min();
  thread_local QDateTime known;
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  if (ms != known_ms) {
    known = QDateTime::fromMSecsSinceEpoch(ms);
    known_ms = ms;
  }
  return known;
}

double SystemClock::SecondsSinceMidnight() const { return SinceMidnight(Now()); }

qint64 SystemClock::MonotonicMs() const {
  // QElapsedTimer's epoch is the monotonic clock's own, so two readings subtract correctly.
  QElapsedTimer timer;
  timer.start();
  return timer.msecsSinceReference();
}

double TestClock::SecondsSinceMidnight() const { return SinceMidnight(now_); }

}  // namespace pendulix
