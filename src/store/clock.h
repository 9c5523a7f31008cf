#pragma once

#include <QDateTime>

namespace pendulix {

// Every "now" of the program goes through a Clock, so that a test can hold time still or move it.
class Clock {
 public:
  virtual ~Clock() = default;
  // Local date and time.
  virtual QDateTime Now() const = 0;
  // Seconds since local midnight, with fractions; wraps to 0 at midnight.
  virtual double SecondsSinceMidnight() const = 0;
  // Milliseconds on a clock that never jumps (not set by the user, not wrapped at midnight).
  virtual qint64 MonotonicMs() const = 0;
};

class SystemClock final : public Clock {
 public:
  QDateTime Now() const override;
  double SecondsSinceMidnight() const override;
  qint64 MonotonicMs() const override;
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
  void SetNow(const QDateTime& now) { now_ = now; }

 private:
  QDateTime now_;
  qint64 monotonic_ms_ = 1'000'000;
};

}  // namespace pendulix
