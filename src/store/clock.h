#pragma once

#include <QDateTime>
#include <functional>
#include <memory>

namespace pendulix {

// A moment of the wall clock as numbers: milliseconds since the epoch, and how far the local
// time then is ahead of UTC. Read at every tick, where a local QDateTime would cost a look at
// the zone file for each one made.
// The whole second that `ms` milliseconds fall in, before the epoch too.
inline qint64 FloorSeconds(qint64 ms) { return ms >= 0 ? ms / 1000 : (ms - 999) / 1000; }

struct LocalInstant {
  qint64 utc_ms = 0;
  int offset_seconds = 0;
  // The local date and time as milliseconds since 1970-01-01 00:00 local time.
  qint64 LocalMs() const { return utc_ms + offset_seconds * qint64{1000}; }
  // The millisecond within its second, 0..999.
  int MsInSecond() const { return static_cast<int>(((LocalMs() % 1000) + 1000) % 1000); }
};

// Every "now" of the program goes through a Clock, so that a test can hold time still or move it.
class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time.
  virtual QDateTime Now() const = 0;
  // The same moment as Now(), as numbers.
  virtual LocalInstant Instant() const {
    const QDateTime now = Now();
    return {now.toMSecsSinceEpoch(), now.offsetFromUtc()};
  }
  // Seconds since local midnight, with fractions; wraps to 0 at midnight.
  virtual double SecondsSinceMidnight() const = 0;
  // Milliseconds on a clock that never jumps (not set by the user, not wrapped at midnight).
  virtual qint64 MonotonicMs() const = 0;
  // Calls `set` whenever the wall clock is set rather than running on (by hand, by NTP, on a
  // resume), or the local time zone changes, as soon as it happens, so that a program asleep
  // until its next due second wakes to look at the new time. One listener; an empty function
  // stops the calls.
  virtual void WatchWallClock(std::function<void()> set) {}
  // Calls `due` once, as soon as the wall clock reaches `wall_ms` (milliseconds since the epoch),
  // to within the system's timer slack: the event loop's timers count whole milliseconds from
  // when they were started and round their wait up, so they come up to two milliseconds late.
  // A new wake replaces the one before; an empty `due` cancels it. False when this clock cannot
  // wake its caller: the caller's own timer has to do. Needs the Qt event loop.
  virtual bool WakeAt(qint64 wall_ms, std::function<void()> due) { return false; }
};

// The system's clock. The system tells of a wall clock that was set through a timer on the wall
// clock that every setting of the clock cancels (timerfd, TFD_TIMER_CANCEL_ON_SET); the same
// timer expires at the wake asked for, else never. Its watch needs the Qt event loop.
//
// Each local time worked out through the C library (Qt's local QDateTime) first has it look at
// the zone file on disk. Instant() asks it only for the offset of each new second, from the zone
// it has loaded, and watches the zone file instead (inotify): a change of it has the library look
// again, and is told as a setting of the clock; TZ set anew (only ever by the program itself) is
// followed from the next second. Without the watch (another thread, no event loop, no inotify)
// the library looks at the file once a second.
class SystemClock final : public Clock {
 public:
  SystemClock();
  ~SystemClock() override;
  QDateTime Now() const override;
  LocalInstant Instant() const override;
  double SecondsSinceMidnight() const override;
  qint64 MonotonicMs() const override;
  void WatchWallClock(std::function<void()> set) override;
  bool WakeAt(qint64 wall_ms, std::function<void()> due) override;

 private:
  struct Watch;
  // The watch, made at the first need; nullptr when the system has no such timer.
  Watch* UsableWatch();
  std::unique_ptr<Watch> watch_;
  struct ZoneWatch;
  // Whether the zone watch stands (made at the first need, on the program's main thread).
  bool ZoneWatched() const;
  void ZoneChanged();
  mutable std::unique_ptr<ZoneWatch> zone_;
};

// A clock that only moves when told to. Advance() moves wall and monotonic time together;
// SetNow() moves the wall clock alone, as when the user sets the system time.
class TestClock final : public Clock {
 public:
  explicit TestClock(QDateTime now = QDateTime(QDate(2026, 12, 21), QTime(12, 0)))
      : now_(std::move(now)) {}
  QDateTime Now() const override { return now_; }
  double SecondsSinceMidnight() const override;
  qint64 MonotonicMs() const override { return monotonic_ms_; }

  void Advance(qint64 ms) {
    now_ = now_.addMSecs(ms);
    monotonic_ms_ += ms;
  }
  // Sets the wall clock and tells the listener, as the system does.
  void SetNow(const QDateTime& now) {
    now_ = now;
    if (set_) set_();
  }
  void WatchWallClock(std::function<void()> set) override { set_ = std::move(set); }

 private:
  QDateTime now_;
  std::function<void()> set_;
  qint64 monotonic_ms_ = 1'000'000;
};

}  // namespace pendulix
