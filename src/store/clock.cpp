#include "store/clock.h"

#include <sys/timerfd.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QSocketNotifier>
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

  // Arms the timer that the next setting of the clock cancels; false when the system cannot.
  bool Arm() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    itimerspec spec{};
    spec.it_value.tv_sec = now.tv_sec + kNeverSeconds;
    return timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
  }
  void Read() {
    std::uint64_t expirations = 0;
    // A set clock makes the read fail with ECANCELED; only then is it a setting of the clock.
    const ssize_t n = ::read(fd, &expirations, sizeof expirations);
    const bool was_set = n < 0 && errno == ECANCELED;
    Arm();
    if (was_set && set) set();
  }
};

SystemClock::SystemClock() = default;

SystemClock::~SystemClock() {
  if (watch_ && watch_->fd >= 0) {
    watch_->notifier.reset();
    ::close(watch_->fd);
  }
}

void SystemClock::WatchWallClock(std::function<void()> set) {
  if (!watch_) {
    watch_ = std::make_unique<Watch>();
    watch_->fd = timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    // Without the system's word the scheduler still compares the wall clock with the monotonic
    // one at every tick.
    if (watch_->fd >= 0 && watch_->Arm()) {
      watch_->notifier = std::make_unique<QSocketNotifier>(watch_->fd, QSocketNotifier::Read);
      Watch* watch = watch_.get();
      QObject::connect(watch_->notifier.get(), &QSocketNotifier::activated,
                       [watch] { watch->Read(); });
    }
  }
  watch_->set = std::move(set);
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
