#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <functional>

namespace pendulix::testing {

// Polls `done` until it holds or `timeout_ms` pass, letting this program's events run between
// polls (a show command is applied from a timer, a window answers through the event loop): X,
// other programs and the built program are asynchronous. True when `done` held in time. Every
// wait of the x11 and e2e tests and of the benchmarks goes through here, so none sleeps a fixed
// time and none waits without a bound.
inline bool WaitUntil(const std::function<bool()>& done, int timeout_ms = 10000, int poll_ms = 20) {
  QDeadlineTimer deadline(timeout_ms);
  while (!done()) {
    if (deadline.hasExpired()) return false;
    if (QCoreApplication::instance() != nullptr) {
      QCoreApplication::processEvents(QEventLoop::AllEvents, poll_ms);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QThread::msleep(static_cast<unsigned long>(poll_ms));
  }
  return true;
}

}  // namespace pendulix::testing
