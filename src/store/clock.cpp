#include "store/clock.h"

#include <QElapsedTimer>

namespace pendulix {
namespace {

double SinceMidnight(const QDateTime& now) { return now.time().msecsSinceStartOfDay() / 1000.0; }

}  // namespace

QDateTime SystemClock::Now() const { return QDateTime::currentDateTime(); }

double SystemClock::SecondsSinceMidnight() const { return SinceMidnight(Now()); }

qint64 SystemClock::MonotonicMs() const {
  // QElapsedTimer's epoch is the monotonic clock's own, so two readings subtract correctly.
  QElapsedTimer timer;
  timer.start();
  return timer.msecsSinceReference();
}

double TestClock::SecondsSinceMidnight() const { return SinceMidnight(now_); }

}  // namespace pendulix
