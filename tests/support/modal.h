#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace pendulix::testing {

// Runs `act` on the next modal window once it is shown and active (from inside its exec()), so
// that a test can operate a dialog that a function under test opens and waits for. Active, as a
// user meets it: a window's shortcuts reach only the active window, and the activation arrives
// a moment after the window is shown, later still on a busy machine. Gives up after `bound`
// milliseconds, when `act` is not called at all and the test sees that nothing happened (a
// modal window that never became active is still acted on then). A window that `act` leaves
// open is closed, and the test fails.
inline void OnNextModal(std::function<void(QWidget*)> act, int bound_ms = 5000) {
  auto* timer = new QTimer;
  timer->setInterval(5);
  QDeadlineTimer deadline(bound_ms);
  QObject::connect(timer, &QTimer::timeout, [timer, act, deadline] {
    QWidget* modal = QApplication::activeModalWidget();
    const bool ready = modal != nullptr && QApplication::activeWindow() == modal;
    if (!ready && !deadline.hasExpired()) return;
    timer->stop();
    timer->deleteLater();
    if (modal == nullptr) return;
    QPointer<QWidget> still_open(modal);
    act(modal);
    // A test whose act did not close the window must fail, not hang in its exec().
    if (still_open && still_open->isVisible() && QApplication::activeModalWidget() == modal) {
      ADD_FAILURE() << "the modal window " << modal->objectName().toStdString() << " is still open";
      still_open->close();
    }
  });
  timer->start();
}

}  // namespace pendulix::testing
