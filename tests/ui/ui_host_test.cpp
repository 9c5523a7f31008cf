// The real host: waits in the event loop, pre-answered questions, lines kept for the window.
#include <QElapsedTimer>
#include <QLabel>
#include <QTimer>

#include "ui/main_window/list/list_fixture.h"
#include "ui/main_window/main_window.h"
#include "ui/ui_host.h"

namespace pendulix::testing {
namespace {

TEST(UiHostTest, WaitOfZeroOrLessReturnsWithoutRunningEvents) {
  SystemClock clock;
  UiHost host(clock);
  bool ran = false;
  // The timer is due at once, so a single turn of the event loop inside either wait would set the
  // flag. It staying false shows that neither call ran events.
  QTimer::singleShot(0, [&] { ran = true; });
  host.WaitSeconds(0);
  host.WaitSeconds(-1.5);
  EXPECT_FALSE(ran);
}

TEST(UiHostTest, WaitKeepsTimersRunningAndEndsOnTime) {
  SystemClock clock;
  UiHost host(clock);
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(10);
  QElapsedTimer elapsed;
  elapsed.start();
  host.WaitSeconds(0.2);
  EXPECT_GE(elapsed.elapsed(), 195);  // the clock counts whole milliseconds
  EXPECT_LT(elapsed.elapsed(), 1000);
  // A 10 ms timer could tick about twenty times in 200 ms; asking for five leaves room for a busy
  // machine.
  EXPECT_GE(ticks, 5);
}

TEST(UiHostTest, WaitFollowsTheMonotonicClockNotTheWallClock) {
  // 23:59:59.95: a wall-clock wait would wrap at midnight.
  TestClock clock(QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 950)));
  UiHost host(clock);
  QTimer timer;
  // Each tick moves the test clock by 25 ms, so four ticks cover the 0.1 s wait and carry
  // 23:59:59.950 to 00:00:00.050 of the next day.
  QObject::connect(&timer, &QTimer::timeout, [&] { clock.Advance(25); });
  timer.start(5);
  host.WaitSeconds(0.1);
  EXPECT_GE(clock.Now(), QDateTime(QDate(2027, 1, 1), QTime(0, 0, 0, 50)));
}

TEST(UiHostTest, PreAnsweredQuestionsNeverOpenABox) {
  SystemClock clock;
  UiHost host(clock);
  host.SetNextAnswer(Answer::kYes);
  // Answers queue up and are used in the order given, so the second call does not replace kYes.
  host.SetNextAnswer(Answer::kCancel);
  Question q{QStringLiteral(" Exit Program?"), QStringLiteral("Exiting Pendulix")};
  EXPECT_EQ(host.Ask(q), Answer::kYes);
  EXPECT_EQ(host.Ask(q), Answer::kCancel);
  ASSERT_EQ(host.AnsweredQuestions().size(), 2u);
  EXPECT_EQ(host.AnsweredQuestions()[0].title, "Exiting Pendulix");
}

using UiHostWindowTest = ListFixture;

TEST_F(UiHostWindowTest, LinesNeverSetLeaveTheWindowsOwnTexts) {
  context_.settings.error_message = QStringLiteral(" Error #53 File not found In Sub Main");
  UiHost ui_host(clock_);
  MainWindow window(context_);
  ui_host.SetMainWindow(&window);
  // The text comes from settings.error_message; attaching a host with no lines set must not blank
  // it.
  EXPECT_TRUE(window.findChild<QLabel*>("Label4")->text().startsWith(" Error #53"));
}

TEST_F(UiHostWindowTest, LinesSetBeforeTheWindowAppearOnIt) {
  UiHost ui_host(clock_);
  ui_host.SetStatusLine(QStringLiteral("help"));
  ui_host.SetActivityLine(QStringLiteral("Currently running x"));
  ui_host.SetErrorLine(QStringLiteral(" Error #5 In Sub Main"));
  {
    // The inner block destroys the window while the host lives on, which the last two calls rely
    // on.
    MainWindow window(context_);
    ui_host.SetMainWindow(&window);
    EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), "help");
    EXPECT_EQ(window.findChild<QLabel*>("lblActivity")->text(), "Currently running x");
    // The line was set without a trailing space, so the space expected here shows that the label
    // goes on after it.
    EXPECT_TRUE(window.findChild<QLabel*>("Label4")->text().startsWith(" Error #5 In Sub Main "));
    ui_host.SetStatusLine(QStringLiteral("later"));
    EXPECT_EQ(window.findChild<QLabel*>("Label2")->text(), "later");
  }
  // The window has gone: the host must not reach it.
  ui_host.SetStatusLine(QStringLiteral("after"));
  // With no window to ask from, the result is empty, the same as having no path.
  EXPECT_FALSE(ui_host.ChoosePath(QStringLiteral("FO"), QString(), QString()).has_value());
}

}  // namespace
}  // namespace pendulix::testing
