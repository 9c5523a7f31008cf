/*
 * Checks the alarm window from opening to its end: how it follows the alarm's row and style, and
 * which steps run when the button, a notification, the minute limit or the program closes it.
 * SetAlarm fills a row, ShowAlarmWindow opens or reuses the window, and OpenAlarmWindow finds it
 * until it closes; some tests build an AlarmWindow directly instead. Time is played by hand, by
 * moving the fixture's clock and calling the tick handlers. Results are read from the child
 * widgets, the log and the recorded sound events. Deletion follows closing as a separate step that
 * the tests deliver themselves.
 */
#include "ui/windows/alarm_window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpontaneKeyEvent>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <vector>

#include "ui/forms/window_functions.h"
#include "unit/run/alarm/alarm_fixture.h"

namespace pendulix {
namespace {

using ::testing::ElementsAre;

const QString kDentistText = QStringLiteral("Leave now for the 3 o'clock appointment");

class AlarmWindowTest : public testing::AlarmFixture {
 protected:
  ~AlarmWindowTest() override {
    // No window may outlive the context it reads.
    if (AlarmWindow* open = OpenAlarmWindow()) open->CloseByUser();
    // Closing only posts the deletion, and no event loop runs here to deliver it. Sending it now
    // destroys the window while the context still exists, because this destructor runs before the
    // base fixture's.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }

  static QLabel* Label(QWidget* w) { return w->findChild<QLabel*>(kAlarmLabelName); }
  static QPushButton* Button(QWidget* w) {
    return w->findChild<QPushButton*>(kAlarmCloseButtonName);
  }
  static QColor TextColour(QWidget* w) { return Label(w)->palette().color(QPalette::WindowText); }

  // Waits until a closed window has been deleted.
  template <typename Window>
  static bool Deleted(QPointer<Window>& window) {
    // Nothing is really waited for: deferred deletions already posted are delivered once, and the
    // QPointer turns null if the window was among them.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return window.isNull();
  }
};

TEST_F(AlarmWindowTest, OpensFromTheAlarmRowAndClosesOnClose) {
  Row& row = SetAlarm(1, "Dentist", "4", kDentistText);
  // The folder has no trailing slash here but has one in the shut-off test; both must give
  // /snd/ding.wav.
  SetWave(row, "T", "/snd", "ding.wav");
  ShowAlarmWindow(context_);
  QPointer<AlarmWindow> window = OpenAlarmWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->objectName(), "frmMessage");
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(window->windowTitle(), "Dentist");
  EXPECT_EQ(Label(window)->text(), kDentistText);
  EXPECT_EQ(Label(window)->textFormat(), Qt::PlainText);
  EXPECT_EQ(Button(window)->text(), "Close");
  EXPECT_TRUE(Button(window)->isDefault());
  EXPECT_TRUE(window->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_FALSE(window->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(window->windowFlags() &
               (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_EQ(AskedWindowFunctions(window), WindowFunctions::kMoveOnly);
  for (const char* name : {"Timer1", "Timer2"}) {
    auto* timer = window->findChild<QTimer*>(QString::fromLatin1(name));
    ASSERT_NE(timer, nullptr) << name;
    EXPECT_TRUE(timer->isActive()) << name;
  }
  EXPECT_EQ(window->findChild<QTimer*>("Timer1")->interval(), 1000);
  EXPECT_EQ(window->findChild<QTimer*>("Timer2")->interval(), 60000);
  // The label and the button fit the fixed-size window, the button below the text.
  const QRect label = Label(window)->geometry(), button = Button(window)->geometry();
  EXPECT_TRUE(window->rect().contains(label) && window->rect().contains(button));
  EXPECT_GT(button.top(), label.bottom());
  // Equal minimum and maximum sizes are what makes the window fixed in size.
  EXPECT_EQ(window->minimumSize(), window->maximumSize());
  EXPECT_THAT(processes_.sound_events, ElementsAre("Play /snd/ding.wav"));

  // Five seconds on the clock separate the opening, logged at 2:03:07, from the closing at
  // 2:03:12.
  clock_.Advance(5000);
  QTest::mouseClick(Button(window), Qt::LeftButton);
  // The window stops counting as open as soon as it is closed, before its deletion is delivered on
  // the next line.
  EXPECT_EQ(OpenAlarmWindow(), nullptr);
  EXPECT_TRUE(Deleted(window));
  EXPECT_THAT(Logged(),
              ElementsAre("12/21/26 at 2:03:07 PM", "Running Alarm : Dentist",
                          "Play wave: ding.wav", "User Closed Alarm at 2:03:12 PM", "End Log", ""));
  // A one-time wave is left to end by itself.
  EXPECT_THAT(processes_.sound_events, ElementsAre("Play /snd/ding.wav"));
}

// Records what would go to the desktop's notifications, and plays the user's answers.
class RecordingNotifications : public Notifications {
 public:
  int Show(const Request& request, std::function<void()> on_dismiss,
           std::function<void()> on_unavailable) override {
    shown.push_back(request);
    // Only the callbacks of the latest request are kept; a second Show replaces those of the
    // first.
    dismiss = std::move(on_dismiss);
    unavailable = std::move(on_unavailable);
    // The handle is the number of requests so far, so the first is 1 and the second 2. A handle
    // passed to Close can thus be matched to its request.
    return static_cast<int>(shown.size());
  }
  void Close(int handle) override { closed.push_back(handle); }

  std::vector<Request> shown;
  std::vector<int> closed;
  std::function<void()> dismiss, unavailable;
};

// With Notify on, each alarm is a notification too: its Dismiss closes the window as Close
// does, the window's end takes the notification away, and a missing service is logged once.
TEST_F(AlarmWindowTest, WithNotifyTheAlarmIsANotificationToo) {
  RecordingNotifications notifications;
  desktop_.notifications = &notifications;
  SetAlarm(1, "Dentist", "1", kDentistText);
  ShowAlarmWindow(context_);
  ASSERT_TRUE(OpenAlarmWindow());
  // This first alarm runs with Notify off and must be closed before the loop, or the next
  // ShowAlarmWindow would reuse its window instead of opening a new one.
  OpenAlarmWindow()->CloseByUser();
  EXPECT_TRUE(notifications.shown.empty()) << "Notify is off";

  context_.settings.notify = 1;
  for (const char* style : {"0", "1"}) {
    SCOPED_TRACE(style);
    SetAlarm(1, "Dentist", style, kDentistText);
    ShowAlarmWindow(context_);
    QPointer<AlarmWindow> window = OpenAlarmWindow();
    ASSERT_TRUE(window);
    ASSERT_FALSE(notifications.shown.empty());
    const Notifications::Request& sent = notifications.shown.back();
    EXPECT_EQ(sent.summary, "Dentist");
    EXPECT_EQ(sent.body, kDentistText);
    EXPECT_EQ(sent.app_icon, "io.github.pendulix.Pendulix");
    EXPECT_EQ(sent.critical, QString(style) == "0");  // "Always On Top"
    // Stands for the user dismissing the notification; the window must close and log it just as
    // for its own button.
    notifications.dismiss();
    EXPECT_EQ(OpenAlarmWindow(), nullptr);
    EXPECT_TRUE(Deleted(window));
    // The latest handle equals the number shown, so this proves that the window took away its own
    // notification: 1 in the first round, 2 in the second.
    EXPECT_EQ(notifications.closed.back(), static_cast<int>(notifications.shown.size()));
    EXPECT_TRUE(Logged().join('\n').contains("User Closed Alarm at "));
    // The window has been deleted by now, so the callback must work without it. Two calls in each
    // of two rounds make four, yet the log may hold a single line about the missing service.
    notifications.unavailable();
    notifications.unavailable();
  }
  EXPECT_EQ(notifications.shown.size(), 2u);
  EXPECT_EQ(notifications.closed.size(), 2u);
  EXPECT_EQ(Logged().count("No desktop notification service answered: alarms are shown in their "
                           "own window only"),
            1);
  // The recorder is a local and dies with this test body, while desktop_ lives on into the
  // fixture's destructor; the pointer must not outlast what it points to.
  desktop_.notifications = nullptr;
}

TEST_F(AlarmWindowTest, StyleSetsOnTopAndFlashing) {
  // Besides 0 to 7, an empty style and the out-of-range 9 are tried. The expected values come from
  // AlarmFeaturesOf, so the window has to agree with that function for these too.
  for (const char* style : {"0", "1", "2", "3", "4", "5", "6", "7", "", "9"}) {
    SetAlarm(1, "Tea", QString::fromLatin1(style), "Kettle");
    auto window = std::make_unique<AlarmWindow>(context_);
    // The unique_ptr owns the window, so Qt must not delete it as well on a close.
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    const AlarmFeatures f = AlarmFeaturesOf(QString::fromLatin1(style));
    EXPECT_EQ(bool(window->windowFlags() & Qt::WindowStaysOnTopHint), f.on_top) << style;
    const QColor before = TextColour(window.get());
    // The handler is called directly, which saves waiting a real second. One tick is enough to
    // tell the styles apart: a flashing one counts 1 and changes colour, the others keep both as
    // they were.
    window->OnSecondTimer();
    EXPECT_EQ(window->flash_count(), f.flashing ? 1 : 0) << style;
    EXPECT_EQ(TextColour(window.get()) != before, f.flashing) << style;
  }
}

TEST_F(AlarmWindowTest, FlashingCyclesTheTextColours) {
  SetAlarm(1, "Tea", "2", "Kettle");
  ShowAlarmWindow(context_);
  AlarmWindow* window = OpenAlarmWindow();
  ASSERT_NE(window, nullptr);
  std::vector<QColor> seen;
  // The cycle has six colours, so the seventh tick must show the first one again. The flash count
  // does not wrap with it and reaches 7.
  for (int i = 0; i < 7; ++i) {
    window->OnSecondTimer();
    seen.push_back(TextColour(window));
  }
  EXPECT_THAT(seen, ElementsAre(QColor(250, 250, 0), QColor(250, 250, 250), QColor(0, 250, 250),
                                QColor(0, 0, 250), QColor(0, 0, 0), QColor(250, 0, 0),
                                QColor(250, 250, 0)));
  EXPECT_EQ(window->flash_count(), 7);
}

TEST_F(AlarmWindowTest, ClosesItselfAfterItsMinutesAndStopsTheLoop) {
  // The last argument is the limit in minutes: the first minute tick must leave the window open
  // and the second close it, two minutes after 2:03:07.
  Row& row = SetAlarm(1, "Tea", "5", "Kettle", "02");
  SetWave(row, "T", "/snd/", "ding.wav");
  ShowAlarmWindow(context_);
  QPointer<AlarmWindow> window = OpenAlarmWindow();
  ASSERT_TRUE(window);
  clock_.Advance(60'000);
  window->OnMinuteTimer();
  EXPECT_TRUE(window && window->isVisible());
  clock_.Advance(60'000);
  window->OnMinuteTimer();
  EXPECT_EQ(OpenAlarmWindow(), nullptr);
  EXPECT_TRUE(Deleted(window));
  // Skips the date line, the "Running Alarm" line and the "Play wave" line, which come before the
  // closing.
  EXPECT_THAT(Logged().mid(3), ElementsAre("Alarm shut off at 2:05:07 PM", "End Log", ""));
  EXPECT_THAT(processes_.sound_events, ElementsAre("Play /snd/ding.wav", "Stop"));
}

TEST_F(AlarmWindowTest, ASecondAlarmReusesTheOpenWindow) {
  SetAlarm(1, "Tea", "1", "Kettle", "01");
  ShowAlarmWindow(context_);
  AlarmWindow* first = OpenAlarmWindow();
  ASSERT_NE(first, nullptr);
  const QSize size = first->size();

  // The second text is much longer than "Kettle", so an unchanged size really shows that the
  // window was not laid out again.
  SetAlarm(2, "Call", "2", "Phone Bob before the office closes for the long weekend", "30");
  // ShowAlarmWindow takes its alarm from the row that alarm_row names; without this line it would
  // show row 1 again.
  context_.alarm_row = 2;
  ShowAlarmWindow(context_);
  EXPECT_EQ(OpenAlarmWindow(), first);
  const QWidgetList windows = QApplication::topLevelWidgets();
  EXPECT_EQ(
      std::count_if(windows.begin(), windows.end(),
                    [](QWidget* w) { return qobject_cast<AlarmWindow*>(w) && w->isVisible(); }),
      1);
  // Reusing the window starts no second log entry, so the count stays at one until a new window
  // opens.
  EXPECT_EQ(Logged().filter("Running Alarm : ").size(), 1);

  // The ticks follow the newer Alarm; caption, size and the one-minute limit stay the first's.
  first->OnSecondTimer();
  EXPECT_EQ(Label(first)->text(), "Phone Bob before the office closes for the long weekend");
  EXPECT_EQ(first->flash_count(), 1);
  EXPECT_EQ(first->windowTitle(), "Tea");
  EXPECT_EQ(first->size(), size);
  // The clock has not moved, so the limit counts minute ticks and not elapsed time: one tick uses
  // up the first alarm's "01", whatever the second alarm's "30" says.
  first->OnMinuteTimer();
  EXPECT_EQ(OpenAlarmWindow(), nullptr);

  // Once it has closed, the next Alarm opens afresh.
  ShowAlarmWindow(context_);
  AlarmWindow* next = OpenAlarmWindow();
  ASSERT_NE(next, nullptr);
  // The first window is closed, but the test has delivered no deferred deletion since, so its
  // address is still taken and comparing the two pointers is meaningful.
  EXPECT_NE(next, first);
  EXPECT_EQ(next->windowTitle(), "Call");
  // alarm_row is still 2, so the new window takes the 30 minutes and the caption that the reused
  // one had left aside.
  EXPECT_EQ(next->run().shut_off_limit(), 30);
  EXPECT_EQ(next->run().colour_step(), 1);
  EXPECT_EQ(Logged().filter("Running Alarm : ").size(), 2);
}

// Lets a test hand the window a close request as the window manager would send it.
class TitleBarProbe : public AlarmWindow {
 public:
  using AlarmWindow::AlarmWindow;
  void CloseFromTitleBar() {
    QCloseEvent event;
    // Spontaneous marks an event as coming from the window system, and QEvent offers no public
    // setter for it; this QtTest class does. Unmarked, the request would look like the program's
    // own close().
    QSpontaneKeyEvent::setSpontaneous(&event);
    closeEvent(&event);
    // Calling closeEvent directly only yields a verdict. An accepted request has to be followed by
    // a real close, or the window would stay visible even if it had agreed to go.
    if (event.isAccepted()) close();
  }
};

TEST_F(AlarmWindowTest, OnlyCloseOrTheProgramCloseIt) {
  SetAlarm(1, "Tea", "1", "Kettle");
  // No delete is needed: the window deletes itself once closed, and the QPointer shows when that
  // has happened.
  QPointer<TitleBarProbe> window = new TitleBarProbe(context_);
  window->show();

  // The window manager's close request and Escape are refused.
  window->CloseFromTitleBar();
  QTest::keyClick(window, Qt::Key_Escape);
  ASSERT_TRUE(window);
  EXPECT_TRUE(window->isVisible());
  EXPECT_TRUE(window->IsOpen());

  // Enter presses Close.
  QTest::keyClick(window, Qt::Key_Return);
  EXPECT_TRUE(Deleted(window));
  // This alarm has no wave, so two lines come before the closing ones, not three.
  EXPECT_THAT(Logged().mid(2), ElementsAre("User Closed Alarm at 2:03:07 PM", "End Log", ""));

  // The program closing its windows still runs the closing steps.
  ShowAlarmWindow(context_);
  QPointer<AlarmWindow> shown = OpenAlarmWindow();
  ASSERT_TRUE(shown);
  // Removing the log leaves just what this close writes: "End Log" without a "User Closed Alarm"
  // line, since no user closed it.
  QFile::remove(context_.program_folder + "pendulix.log");
  shown->close();
  EXPECT_TRUE(Deleted(shown));
  EXPECT_THAT(Logged(), ElementsAre("End Log", ""));
}

TEST_F(AlarmWindowTest, HugeOrMarkupTextStaysOnTheScreen) {
  SetAlarm(1, "Tea", "1", QString(20000, QLatin1Char('x')) + "<b>not bold</b>");
  AlarmWindow window(context_);
  window.setAttribute(Qt::WA_DeleteOnClose, false);
  const QRect screen = window.screen()->availableGeometry();
  EXPECT_LE(window.height(), screen.height());
  EXPECT_TRUE(window.rect().contains(Button(&window)->geometry()));
  // The label keeps the whole string, tags included, even where the window cannot show all of it.
  EXPECT_TRUE(Label(&window)->text().endsWith("<b>not bold</b>"));
}

// The rows of a picture that hold text, in bands of touching rows: one band per line of text.
// Ink is whatever differs clearly from the picture's commonest colour (the background).
std::vector<std::pair<int, int>> InkBands(const QImage& picture, int frame) {
  QHash<QRgb, int> count;
  for (int y = frame; y < picture.height() - frame; ++y) {
    for (int x = frame; x < picture.width() - frame; ++x) ++count[picture.pixel(x, y)];
  }
  // Starting from 0 is harmless: if that value does not occur, its count reads as 0 and the first
  // real colour replaces it.
  QRgb background = 0;
  for (auto it = count.cbegin(); it != count.cend(); ++it) {
    if (it.value() > count.value(background)) background = it.key();
  }
  std::vector<std::pair<int, int>> bands;
  for (int y = frame; y < picture.height() - frame; ++y) {
    bool ink = false;
    for (int x = frame; x < picture.width() - frame && !ink; ++x) {
      const QRgb p = picture.pixel(x, y);
      // The grey levels must differ by more than 96 of 255, so the faint edges of smoothed letters
      // do not count as ink.
      ink = std::abs(qGray(p) - qGray(background)) > 96;
    }
    if (!ink) continue;
    // A row directly below the last band extends it; a gap of even one row starts a new band.
    if (!bands.empty() && bands.back().second == y - 1) {
      bands.back().second = y;
    } else {
      bands.emplace_back(y, y);
    }
  }
  return bands;
}

TEST_F(AlarmWindowTest, AWordLongerThanALineIsBrokenIntoLinesNotCut) {
  struct Case {
    QString text;
    // A lower bound, because the number of lines depends on the font in use.
    size_t least_lines;
  };
  const Case cases[] = {
      {QString(250, QLatin1Char('W')), 4},
      {QStringLiteral("See ") + QString(120, QLatin1Char('m')) + QStringLiteral(" today"), 3},
      {kDentistText, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    SetAlarm(1, "Tea", "1", c.text);
    AlarmWindow window(context_);
    // The window lives on the stack, so the CloseByUser at the end of the round must not schedule
    // its deletion.
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    QLabel* label = Label(&window);
    // grab() renders the label into a picture without the window being shown, so the test sees
    // what is painted and not just what text is set.
    const QImage picture = label->grab().toImage();
    // The frame and margin are left out, or the frame's own line could be taken for ink.
    const int frame = label->frameWidth() + label->margin();
    const auto bands = InkBands(picture, frame);
    EXPECT_GE(bands.size(), c.least_lines);
    // The last line ends inside the frame, with the button below the text.
    ASSERT_FALSE(bands.empty());
    EXPECT_LT(bands.back().second, picture.height() - frame);
    EXPECT_LE(window.height(), window.screen()->availableGeometry().height());
    window.CloseByUser();
  }
}

}  // namespace
}  // namespace pendulix
