// A flashing alarm asks the desktop for the user's attention, watched from outside with xprop
// under Xvfb with openbox: the request stays until the user turns to the window, and is not asked
// again the moment it was withdrawn. A request withdrawn and asked again while the window
// manager still blinks the frame for the last one is what ended openbox 3.6 when such a window
// closed (its blink timer outlived the frame).
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <vector>

#include "desktop/x11/x11_window_services.h"
#include "support/wait_until.h"
#include "ui/windows/alarm_window.h"
#include "unit/run/alarm/alarm_fixture.h"

namespace pendulix {
namespace {

using testing::WaitUntil;

const QString kAttention = QStringLiteral("_NET_WM_STATE_DEMANDS_ATTENTION");

// Every value the window's _NET_WM_STATE takes, as `xprop -spy` reports it, with the moment it
// was read: whether it asks for attention.
class AttentionSpy {
 public:
  explicit AttentionSpy(WId window) {
    clock_.start();
    xprop_.start(QStringLiteral("xprop"),
                 {QStringLiteral("-spy"), QStringLiteral("-id"), QString::number(window),
                  QStringLiteral("_NET_WM_STATE")});
    xprop_.waitForStarted(10000);
  }
  ~AttentionSpy() {
    xprop_.kill();
    xprop_.waitForFinished(5000);
  }

  struct Change {
    qint64 at_ms;
    bool asks;
  };
  // Reads what xprop has printed so far.
  const std::vector<Change>& Changes() {
    while (xprop_.canReadLine()) {
      const QString line = QString::fromUtf8(xprop_.readLine());
      if (!line.startsWith(QLatin1String("_NET_WM_STATE"))) continue;
      const bool asks = line.contains(kAttention);
      if (changes_.empty() || changes_.back().asks != asks)
        changes_.push_back({clock_.elapsed(), asks});
    }
    return changes_;
  }
  bool Asks() { return !Changes().empty() && Changes().back().asks; }
  // Times the request was withdrawn after it had been made.
  int Withdrawals() {
    int count = 0;
    bool asked = false;
    for (const Change& c : Changes()) {
      if (asked && !c.asks) ++count;
      asked = c.asks;
    }
    return count;
  }

 private:
  QProcess xprop_;
  QElapsedTimer clock_;
  std::vector<Change> changes_;
};

// True while the window manager that xsession started still looks after the desktop.
bool WindowManagerRuns() {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"),
              {QStringLiteral("-root"), QStringLiteral("_NET_SUPPORTING_WM_CHECK")});
  xprop.waitForFinished(10000);
  const QString root = QString::fromUtf8(xprop.readAllStandardOutput());
  const QString id = root.section(QLatin1Char(' '), -1).trimmed();
  if (!root.contains(QLatin1String("window id"))) return false;
  QProcess check;
  check.start(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_NAME")});
  check.waitForFinished(10000);
  return check.exitCode() == 0 && check.readAllStandardOutput().contains("Openbox");
}

class X11AlarmAttention : public testing::AlarmFixture {
 protected:
  X11AlarmAttention() {
    work_.setWindowTitle(QStringLiteral("Work"));
    work_.resize(300, 200);
  }
  ~X11AlarmAttention() override {
    if (AlarmWindow* open = alarm_.data()) open->CloseByUser();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  // The user turns to the window they work in (shown first if need be).
  bool Work() {
    work_.show();
    if (!QTest::qWaitForWindowExposed(&work_)) return false;
    services_.SetForeground(work_.windowHandle()->winId());
    return WaitUntil([&] { return work_.isActiveWindow(); });
  }
  // Closes the alarm as its Close button does, until it is gone.
  bool CloseAlarm() {
    alarm_->CloseByUser();
    return WaitUntil([&] {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      return alarm_.isNull();
    });
  }

  X11WindowServices services_;
  QWidget work_;
  QPointer<AlarmWindow> alarm_;
};

TEST_F(X11AlarmAttention, AFlashingAlarmKeepsAskingUntilTheUserTurnsToItAndAsksAgainOnlyLater) {
  ASSERT_TRUE(services_.IsConnected()) << "needs an X display";
  ASSERT_TRUE(WindowManagerRuns()) << "needs openbox";
  ASSERT_TRUE(Work());

  SetAlarm(1, "Stretch", "2", "Time to stretch");  // "Flashing"
  alarm_ = new AlarmWindow(context_);
  // It comes up behind the user's work, as an alarm does while the user types elsewhere.
  alarm_->setAttribute(Qt::WA_ShowWithoutActivating);
  alarm_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(alarm_.data()));
  const WId id = alarm_->windowHandle()->winId();
  AttentionSpy spy(id);
  ASSERT_TRUE(WaitUntil([&] { return spy.Asks(); }, 5000)) << "no request for attention";
  // Three more flashing seconds: the request stays as it is.
  EXPECT_FALSE(WaitUntil([&] { return spy.Withdrawals() > 0; }, 3500))
      << "the request was withdrawn while nobody had turned to the window";
  ASSERT_FALSE(alarm_->isActiveWindow()) << "the alarm took the focus";

  // The user turns to the alarm: the request has been answered.
  services_.SetForeground(id);
  ASSERT_TRUE(WaitUntil([&] { return alarm_->isActiveWindow() && !spy.Asks(); }))
      << "the request outlived the user's turning to the window";
  const qint64 answered = spy.Changes().back().at_ms;
  // And back to work at once: the alarm asks again, but not while the window manager may still
  // blink the frame for the request just answered.
  ASSERT_TRUE(Work());
  ASSERT_TRUE(WaitUntil([&] { return spy.Asks(); }, 10000)) << "not asked again";
  EXPECT_GE(spy.Changes().back().at_ms - answered, 1000) << "asked again too soon";

  ASSERT_TRUE(CloseAlarm());
  // A moment in which a blink timer left behind would work on the closed window's frame.
  EXPECT_FALSE(WaitUntil([] { return !WindowManagerRuns(); }, 2000)) << "openbox ended";
}

// An alarm that came up in front and had the focus before it asked for anything asks as soon as
// the user works elsewhere: only an answered request waits.
TEST_F(X11AlarmAttention, AnAlarmThatWasInFrontBeforeItAskedAsksAtTheNextFlashOnceLeft) {
  ASSERT_TRUE(services_.IsConnected()) << "needs an X display";
  SetAlarm(1, "Stretch", "7", "Time to stretch");  // "Flash/Loop Wave"
  alarm_ = new AlarmWindow(context_);
  alarm_->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(alarm_.data()));
  const WId id = alarm_->windowHandle()->winId();
  services_.SetForeground(id);
  ASSERT_TRUE(WaitUntil([&] { return alarm_->isActiveWindow(); }));
  AttentionSpy spy(id);
  ASSERT_TRUE(Work());
  QElapsedTimer left;
  left.start();
  ASSERT_TRUE(WaitUntil([&] { return spy.Asks(); }, 5000)) << "no request for attention";
  EXPECT_LT(left.elapsed(), 2500) << "the alarm waited as if a request had been answered";
  EXPECT_TRUE(CloseAlarm());
}

}  // namespace
}  // namespace pendulix
