#include "store/clock.h"

#include <sys/inotify.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSocketNotifier>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <vector>

namespace pendulix {
namespace {

double SinceMidnight(const QDateTime& now) { return now.time().msecsSinceStartOfDay() / 1000.0; }

// Far enough ahead never to expire, near enough not to overflow when a preloaded clock library
// moves it by its own offset.
constexpr time_t kNeverSeconds = 20LL * 365 * 24 * 60 * 60;

// Counts the times the local zone was loaded anew; the C library's zone is one for the program.
std::atomic<quint64> zone_changes{0};

// Has the C library load the local zone from its file again, and says so to Instant().
void LoadZoneAnew() {
  tzset();
  zone_changes.fetch_add(1, std::memory_order_relaxed);
}

// The file the C library loads the local zone from: the one TZ names (without a leading ':',
// relative to the zone folder), else /etc/localtime; empty when TZ names none (UTC).
QByteArray ZoneFilePath(const char* tz) {
  if (tz == nullptr) return QByteArrayLiteral("/etc/localtime");
  QByteArray name(tz);
  if (name.startsWith(':')) name.remove(0, 1);
  if (name.isEmpty() || name.startsWith('/')) return name;
  QByteArray folder = qgetenv("TZDIR");
  if (folder.isEmpty()) folder = QByteArrayLiteral("/usr/share/zoneinfo");
  return folder + '/' + name;
}

// The local time's offset from UTC at `second` since the epoch, from the zone the C library has
// loaded: the same that a local QDateTime of that second gets, which first has it look at the
// zone file (tzset) and then asks the same.
int LoadedOffsetAt(qint64 second) {
  const time_t t = static_cast<time_t>(second);
  tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return static_cast<int>(local.tm_gmtoff);
}

}  // namespace

struct SystemClock::ZoneWatch {
  int fd = -1;  // inotify
  std::unique_ptr<QSocketNotifier> notifier;
  std::vector<int> watches;
  std::optional<QByteArray> tz;  // TZ when the watches were set; nullopt: not set

  // Watches the zone file: the name itself (a link set to another zone, the file replaced or
  // removed) and what it leads to (written in place, replaced by an update of the zone data);
  // where there is no such file, its folder, for one that comes.
  void Rewatch() {
    for (const int wd : watches) inotify_rm_watch(fd, wd);
    watches.clear();
    const char* const env = std::getenv("TZ");
    tz = env ? std::optional<QByteArray>(env) : std::nullopt;
    const QByteArray path = ZoneFilePath(env);
    if (path.isEmpty()) return;
    constexpr std::uint32_t kChanged =
        IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_DELETE_SELF | IN_MOVE_SELF;
    for (const std::uint32_t mask : {kChanged | IN_DONT_FOLLOW, kChanged}) {
      const int wd = inotify_add_watch(fd, path.constData(), mask);
      if (wd >= 0) watches.push_back(wd);
    }
    if (!watches.empty()) return;
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = slash > 0 ? path.left(slash) : QByteArrayLiteral("/");
    const int wd = inotify_add_watch(fd, folder.constData(), IN_CREATE | IN_MOVED_TO | IN_ONLYDIR);
    if (wd >= 0) watches.push_back(wd);
  }
  bool TzMoved() const {
    const char* const env = std::getenv("TZ");
    return env ? !tz || *tz != env : tz.has_value();
  }
};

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

  // What the timer is armed for (a wake_ms; 0: never); not armed at all after it expired or a
  // setting of the clock cancelled it.
  bool armed = false;
  qint64 armed_ms = 0;

  // Arms the timer for the wake, or for never, until the next setting of the clock; false when
  // the system cannot. A timer already armed so is left as it is.
  bool Arm() {
    if (armed && armed_ms == wake_ms) return true;
    itimerspec spec{};
    if (wake_ms > 0) {
      spec.it_value.tv_sec = static_cast<time_t>(wake_ms / 1000);
      spec.it_value.tv_nsec = static_cast<long>(wake_ms % 1000) * 1'000'000;
    } else {
      timespec now{};
      clock_gettime(CLOCK_REALTIME, &now);
      spec.it_value.tv_sec = now.tv_sec + kNeverSeconds;
    }
    armed = timerfd_settime(fd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &spec, nullptr) == 0;
    armed_ms = wake_ms;
    return armed;
  }
  void Read() {
    std::uint64_t expirations = 0;
    // A set clock makes the read fail with ECANCELED; only then is it a setting of the clock.
    const ssize_t n = ::read(fd, &expirations, sizeof expirations);
    const bool was_set = n < 0 && errno == ECANCELED;
    if (n != sizeof expirations && !was_set) return;
    armed = false;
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
    if (was_set && set) set();
    // The woken caller asks for its next wake (and so arms the timer) before its work.
    if (woken) woken();
    // A timer that is not armed tells of no setting of the clock.
    Arm();
  }
};

SystemClock::SystemClock() = default;

SystemClock::~SystemClock() {
  if (watch_ && watch_->fd >= 0) {
    watch_->notifier.reset();
    ::close(watch_->fd);
  }
  if (zone_ && zone_->fd >= 0) {
    zone_->notifier.reset();
    ::close(zone_->fd);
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
  // A change of the zone is told alike; the watch stands from here on.
  ZoneWatched();
}

bool SystemClock::ZoneWatched() const {
  const QCoreApplication* const app = QCoreApplication::instance();
  if (app == nullptr || QThread::currentThread() != app->thread()) return false;
  if (!zone_) {
    zone_ = std::make_unique<ZoneWatch>();
    zone_->fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (zone_->fd < 0) return false;
    zone_->Rewatch();
    zone_->notifier = std::make_unique<QSocketNotifier>(zone_->fd, QSocketNotifier::Read);
    QObject::connect(zone_->notifier.get(), &QSocketNotifier::activated,
                     [this] { const_cast<SystemClock*>(this)->ZoneChanged(); });
    // The zone as it is now; from here on the watch tells of a change.
    LoadZoneAnew();
  }
  if (!zone_->notifier) return false;
  // TZ set anew within the program names another file, and the library loads the zone anew.
  if (zone_->TzMoved()) {
    zone_->Rewatch();
    LoadZoneAnew();
  }
  return true;
}

// Called by the zone watch when the zone file changed (or its name came to lead elsewhere).
void SystemClock::ZoneChanged() {
  alignas(inotify_event) char events[4096];
  while (::read(zone_->fd, events, sizeof events) > 0) {
  }
  // A file replaced takes its watch with it: the new one is watched.
  zone_->Rewatch();
  LoadZoneAnew();
  if (watch_ && watch_->set) watch_->set();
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

LocalInstant SystemClock::Instant() const {
  // The offset is asked for once a second (the zone's changes come at whole seconds), and when
  // the zone was loaded anew.
  thread_local qint64 known_second = std::numeric_limits<qint64>::min();
  thread_local quint64 known_changes = 0;
  thread_local int known_offset = 0;
  const qint64 ms = QDateTime::currentMSecsSinceEpoch();
  const qint64 second = FloorSeconds(ms);
  if (second != known_second || known_changes != zone_changes.load(std::memory_order_relaxed)) {
    // Without the watch, the zone file is looked at as the library does for a local QDateTime.
    if (!ZoneWatched()) tzset();
    known_changes = zone_changes.load(std::memory_order_relaxed);
    known_offset = LoadedOffsetAt(second);
    known_second = second;
  }
  return {ms, known_offset};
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
