// The Date/Time box draws a new second's digits straight onto its X window, from pictures the
// server keeps. What the window shows, read back from the server (not a Qt repaint), must be
// what a plain label paints for the same text: second after second, after an expose, after a
// change of more than digits, of the font, the colours or the size; and where the straight way
// cannot be exact, Qt paints as before. While the main thread sleeps or is blocked, the box's
// own thread draws each new second, and hands the clock back for anything more than digits.
#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QAccessible>
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSet>
#include <QTest>
#include <QWindow>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "store/clock_text.h"
#include "support/clock_fonts.h"
#include "support/picture_difference.h"
#include "support/print_qstring.h"
#include "support/wait_until.h"
#include "ui/main_window/box_holder.h"
#include "ui/main_window/clock_box.h"

namespace pendulix::testing {
namespace {

constexpr QSize kBoxSize(190, 19);

// One second after another of one form (only digits change), across a minute, an hour and a day.
const QString kSeconds[] = {
    QStringLiteral(" Fri, 25 Dec 2026  19:58:18"), QStringLiteral(" Fri, 25 Dec 2026  19:58:19"),
    QStringLiteral(" Fri, 25 Dec 2026  19:59:00"), QStringLiteral(" Fri, 25 Dec 2026  19:59:59"),
    QStringLiteral(" Fri, 25 Dec 2026  20:00:00"), QStringLiteral(" Fri, 25 Dec 2026  23:59:59"),
    QStringLiteral(" Fri, 26 Dec 2027  00:00:00"), QStringLiteral(" Fri, 26 Dec 2027  00:00:01"),
};

// How a box looks: what the test sets on the box and on the label it is compared with.
struct Look {
  QFont font = QApplication::font();
  QSize size = kBoxSize;
  QColor background = Qt::white;
};

// Gives `label` the main window's white sunken box, of a fixed height (its width is its
// holder's).
void MakeBox(QLabel& label, const Look& look) {
  label.setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label.setAutoFillBackground(true);
  QPalette palette = label.palette();
  palette.setColor(QPalette::Window, look.background);
  label.setPalette(palette);
  label.setFont(look.font);
  label.setFixedHeight(look.size.height());
}

// What a plain label of the look paints for `text`.
QImage LabelPicture(const Look& look, const QString& text) {
  QLabel label;
  MakeBox(label, look);
  label.setFixedWidth(look.size.width());
  label.setText(text);
  return label.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The box as the main window holds it, in a window of its own.
struct ClockWindow {
  explicit ClockWindow(const Look& look) {
    box = new ClockBox;
    MakeBox(*box, look);
    holder = new BoxHolder(box, &window);
    holder->setGeometry(QRect(QPoint(10, 10), look.size));
    window.resize(kBoxSize + QSize(120, 40));
    window.setWindowTitle(QStringLiteral("Clock box test"));
    window.show();
  }
  // Shows `look` in the box as the main window's code would set it.
  void Apply(const Look& look) {
    MakeBox(*box, look);
    holder->setGeometry(QRect(QPoint(10, 10), look.size));
  }

  QWidget window;
  BoxHolder* holder;
  ClockBox* box;
};

xcb_connection_t* Connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// What the X server shows of `widget` on its window, read back from the server: what the user
// sees, whatever Qt's backing store holds.
QImage ServerPicture(const QWidget& widget) {
  // The window's pixels are the device's: a pixel ratio scales the widget's place and size.
  const qreal ratio = widget.devicePixelRatioF();
  const QRect area(widget.mapTo(widget.window(), QPoint()) * ratio, widget.size() * ratio);
  xcb_connection_t* connection = Connection();
  const xcb_get_image_cookie_t cookie = xcb_get_image(
      connection, XCB_IMAGE_FORMAT_Z_PIXMAP, static_cast<xcb_window_t>(widget.window()->winId()),
      static_cast<int16_t>(area.x()), static_cast<int16_t>(area.y()),
      static_cast<uint16_t>(area.width()), static_cast<uint16_t>(area.height()), ~0u);
  xcb_get_image_reply_t* reply = xcb_get_image_reply(connection, cookie, nullptr);
  if (!reply) return QImage();
  QImage picture(area.size(), QImage::Format_RGB32);
  picture.setDevicePixelRatio(ratio);
  const auto* pixels = reinterpret_cast<const quint32*>(xcb_get_image_data(reply));
  if (xcb_get_image_data_length(reply) >= area.width() * area.height() * 4) {
    for (int y = 0; y < area.height(); ++y) {
      auto* row = reinterpret_cast<quint32*>(picture.scanLine(y));
      for (int x = 0; x < area.width(); ++x) row[x] = pixels[y * area.width() + x] | 0xff000000;
    }
  } else {
    picture = QImage();
  }
  std::free(reply);
  return picture;
}

// Waits until the server shows `expected` for the box: Qt paints in its own time.
::testing::AssertionResult ShowsInTime(const QWidget& box, const QImage& expected) {
  QImage shown;
  if (WaitUntil([&] { return (shown = ServerPicture(box)) == expected; }, 5000))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << PictureDifference(shown, expected);
}

// Counts what asks Qt for work on the box's behalf: paints, update and layout requests.
class RequestSpy : public QObject {
 public:
  explicit RequestSpy(QSet<const QObject*> watched) : watched_(std::move(watched)) {
    qApp->installEventFilter(this);
  }
  ~RequestSpy() override { qApp->removeEventFilter(this); }
  int requests = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::Paint:
      case QEvent::UpdateRequest:
      case QEvent::UpdateLater:
      case QEvent::LayoutRequest:
        if (watched_.contains(watched)) ++requests;
        break;
      default:
        break;
    }
    return false;
  }

 private:
  QSet<const QObject*> watched_;
};

// Shows the first two seconds of the table: the first is painted by Qt, the second makes the
// pictures (and is painted by Qt too).
void ShowFirstSeconds(ClockWindow& w, const Look& look) {
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  for (int s = 0; s < 2; ++s) {
    w.box->SetClockText(kSeconds[s]);
    ASSERT_TRUE(ShowsInTime(*w.box, LabelPicture(look, kSeconds[s])));
  }
}

TEST(ClockBoxX11, ANewSecondIsDrawnStraightAndLooksAsALabelInEveryFont) {
  for (const QFont& font : ClockFonts()) {
    SCOPED_TRACE(font.toString().toStdString());
    Look look;
    look.font = font;
    ClockWindow w(look);
    ShowFirstSeconds(w, look);
    int straight = 0;
    for (const QString& text : kSeconds) {
      SCOPED_TRACE(text.toStdString());
      w.box->SetClockText(text);
      if (w.box->DrewStraight()) {
        ++straight;
        // Nothing more is waited for: the server shows the second already.
        const QImage shown = ServerPicture(*w.box);
        const QImage label = LabelPicture(look, text);
        EXPECT_EQ(shown, label) << PictureDifference(shown, label);
      } else {
        EXPECT_TRUE(ShowsInTime(*w.box, LabelPicture(look, text)));
      }
      EXPECT_EQ(w.box->text(), text);
    }
    // The desktop's own font is drawn straight every second (other fonts where their digits
    // keep to their cells).
    if (font == QApplication::font()) {
      EXPECT_EQ(straight, std::ssize(kSeconds));
    }
  }
}

TEST(ClockBoxX11, ASecondDrawnStraightAsksQtForNothing) {
  const Look look;
  ClockWindow w(look);
  ShowFirstSeconds(w, look);
  RequestSpy spy({w.box, w.holder, &w.window, w.window.windowHandle()});
  for (int s = 2; s < 5; ++s) {
    w.box->SetClockText(kSeconds[s]);
    EXPECT_TRUE(w.box->DrewStraight());
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
  EXPECT_EQ(spy.requests, 0);
  EXPECT_EQ(ServerPicture(*w.box), LabelPicture(look, kSeconds[4]));
}

// The box's text and accessible name follow the seconds drawn straight: QLabel holds the text,
// and tells a screen reader of each new one, as before.
TEST(ClockBoxX11, AScreenReaderReadsEachSecondDrawnStraight) {
  const Look look;
  ClockWindow w(look);
  ShowFirstSeconds(w, look);
  for (int s = 2; s < 5; ++s) {
    SCOPED_TRACE(kSeconds[s].toStdString());
    w.box->SetClockText(kSeconds[s]);
    EXPECT_TRUE(w.box->DrewStraight());
    EXPECT_EQ(w.box->text(), kSeconds[s]);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(w.box);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), kSeconds[s]);
  }
}

// Counts the exposes of a window; installed after the box's own watch, it sees them first.
class ExposeSpy : public QObject {
 public:
  int exposes = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Expose) ++exposes;
    return false;
  }
};

TEST(ClockBoxX11, AfterAnExposeTheWindowShowsTheCurrentSecond) {
  const Look look;
  ClockWindow w(look);
  ShowFirstSeconds(w, look);
  for (int s = 2; s < 6; ++s) w.box->SetClockText(kSeconds[s]);
  ASSERT_TRUE(w.box->DrewStraight());
  // Qt's backing store still holds the second Qt painted last; an expose makes Qt show it.
  ExposeSpy spy;
  w.window.windowHandle()->installEventFilter(&spy);
  const QPoint at = w.box->mapTo(&w.window, QPoint());
  xcb_clear_area(Connection(), 1, static_cast<xcb_window_t>(w.window.winId()),
                 static_cast<int16_t>(at.x()), static_cast<int16_t>(at.y()),
                 static_cast<uint16_t>(w.box->width()), static_cast<uint16_t>(w.box->height()));
  xcb_flush(Connection());
  ASSERT_TRUE(WaitUntil([&] { return spy.exposes > 0; }));
  QCoreApplication::processEvents();
  const QImage shown = ServerPicture(*w.box);
  const QImage label = LabelPicture(look, kSeconds[5]);
  EXPECT_EQ(shown, label) << PictureDifference(shown, label);
  w.window.windowHandle()->removeEventFilter(&spy);
  // And the seconds after it are drawn straight again, over what Qt painted.
  w.box->SetClockText(kSeconds[6]);
  EXPECT_TRUE(w.box->DrewStraight());
  EXPECT_EQ(ServerPicture(*w.box), LabelPicture(look, kSeconds[6]));
}

// After more than digits changed, or the font, the colours or the size, the box is painted by Qt
// and its later seconds drawn straight from pictures made anew.
TEST(ClockBoxX11, AChangeOfTheFormTheFontTheColoursOrTheSizeStillShowsRight) {
  struct Case {
    const char* name;
    std::function<void(Look&)> change;
    QString text;  // shown with the change
  };
  const std::vector<Case> cases = {
      {"another weekday and length", [](Look&) {}, QStringLiteral(" Sat, 2 Jan 2027  01:02:03")},
      {"a bold font", [](Look& look) { look.font.setBold(true); }, kSeconds[0]},
      {"other colours", [](Look& look) { look.background = QColor(255, 255, 200); }, kSeconds[0]},
      {"a wider box", [](Look& look) { look.size = kBoxSize + QSize(40, 0); }, kSeconds[0]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Look look;
    ClockWindow w(look);
    ShowFirstSeconds(w, look);
    for (int s = 2; s < 4; ++s) w.box->SetClockText(kSeconds[s]);
    ASSERT_TRUE(w.box->DrewStraight());
    c.change(look);
    w.Apply(look);
    w.box->SetClockText(c.text);
    ASSERT_TRUE(ShowsInTime(*w.box, LabelPicture(look, c.text)));
    // The seconds of the new text: the first at the latest makes the pictures, the rest are
    // drawn straight.
    QString text = c.text;
    int straight = 0;
    for (int s = 1; s <= 4; ++s) {
      text[text.size() - 1] = QChar(u'0' + (text.back().unicode() - u'0' + 1) % 10);
      SCOPED_TRACE(text.toStdString());
      w.box->SetClockText(text);
      if (w.box->DrewStraight()) {
        if (s > 1) ++straight;
        const QImage shown = ServerPicture(*w.box);
        const QImage label = LabelPicture(look, text);
        EXPECT_EQ(shown, label) << PictureDifference(shown, label);
      } else {
        EXPECT_TRUE(ShowsInTime(*w.box, LabelPicture(look, text)));
      }
    }
    EXPECT_EQ(straight, 3);
  }
}

// Where a picture made before could not stand for what Qt paints, Qt paints every second.
TEST(ClockBoxX11, WhereTheStraightWayCannotBeExactQtPaints) {
  struct Case {
    const char* name;
    std::function<void(ClockWindow&)> set;
  };
  const std::vector<Case> cases = {
      {"disabled", [](ClockWindow& w) { w.box->setEnabled(false); }},
      {"a style sheet", [](ClockWindow& w) { w.box->setStyleSheet(QStringLiteral("color: red")); }},
      {"no background of its own", [](ClockWindow& w) { w.box->setAutoFillBackground(false); }},
      {"partly covered by another widget",
       [](ClockWindow& w) {
         auto* cover = new QLabel(QStringLiteral("over"), &w.window);
         cover->setAutoFillBackground(true);
         cover->setGeometry(QRect(w.holder->geometry().topRight() - QPoint(40, 0), QSize(60, 12)));
         cover->show();
       }},
      {"partly cut off by its holder",
       [](ClockWindow& w) { w.box->setFixedWidth(w.holder->width() + 30); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Look look;
    ClockWindow w(look);
    ShowFirstSeconds(w, look);
    w.box->SetClockText(kSeconds[2]);
    ASSERT_TRUE(w.box->DrewStraight());
    c.set(w);
    for (int s = 3; s < 7; ++s) {
      SCOPED_TRACE(kSeconds[s].toStdString());
      w.box->SetClockText(kSeconds[s]);
      EXPECT_FALSE(w.box->DrewStraight());
      // What Qt paints of the window there, drawn anew from what it holds.
      const QRect area(w.box->mapTo(&w.window, QPoint()), w.box->size());
      EXPECT_TRUE(
          ShowsInTime(*w.box, w.window.grab(area).toImage().convertToFormat(QImage::Format_RGB32)));
    }
  }
}

}  // namespace
}  // namespace pendulix::testing

namespace pendulix::testing {
namespace {

// At a pixel ratio other than 1 a copied picture could not be exact: Qt paints every second. The
// test program runs this test again, its windows scaled by two.
TEST(ClockBoxX11, AtAPixelRatioOtherThanOneQtPaints) {
  if (qApp->devicePixelRatio() == 1) {
    ASSERT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) << "the scale was not taken";
    QProcess scaled;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QStringLiteral("2"));
    scaled.setProcessEnvironment(environment);
    scaled.setProcessChannelMode(QProcess::MergedChannels);
    scaled.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=ClockBoxX11.AtAPixelRatioOtherThanOneQtPaints")});
    ASSERT_TRUE(scaled.waitForFinished(60000));
    EXPECT_EQ(scaled.exitCode(), 0) << scaled.readAll().toStdString();
    return;
  }
  const Look look;
  ClockWindow w(look);
  ShowFirstSeconds(w, look);
  for (int s = 2; s < 6; ++s) {
    SCOPED_TRACE(kSeconds[s].toStdString());
    w.box->SetClockText(kSeconds[s]);
    EXPECT_FALSE(w.box->DrewStraight());
    EXPECT_TRUE(ShowsInTime(*w.box, LabelPicture(look, kSeconds[s])));
  }
}

// The clock's text for the local time now, with a date part of the test's own (the box's own
// thread keeps the date part as it is and follows the time).
QString TextNow() {
  return QStringLiteral(" Fri, 25 Dec 2026  ") + ClockTimeText(QTime::currentTime());
}

// Waits for the middle of a second, away from the moment the seconds change.
void WaitForMidSecond() {
  while (QTime::currentTime().msec() < 300 || QTime::currentTime().msec() > 600)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
}

// Shows the seconds before now and then now, drawn straight: the box's own thread keeps the
// seconds after it.
::testing::AssertionResult KeepsFromNow(ClockWindow& w, const Look& look) {
  if (!QTest::qWaitForWindowExposed(&w.window)) return ::testing::AssertionFailure() << "hidden";
  for (int tries = 0; tries < 3 && !w.box->KeepsItsSeconds(); ++tries) {
    WaitForMidSecond();
    const QTime now = QTime::currentTime();
    for (int back = 3; back >= 0; --back) {
      const QString text =
          QStringLiteral(" Fri, 25 Dec 2026  ") + ClockTimeText(now.addSecs(-back));
      w.box->SetClockText(text);
      if (!w.box->DrewStraight() && !ShowsInTime(*w.box, LabelPicture(look, text)))
        return ::testing::AssertionFailure() << "not shown: " << text.toStdString();
    }
  }
  if (!w.box->KeepsItsSeconds()) return ::testing::AssertionFailure() << "not kept";
  return ::testing::AssertionSuccess();
}

TEST(ClockBoxX11, WhileTheMainThreadIsBlockedTheWindowShowsEachNewSecond) {
  const Look look;
  ClockWindow w(look);
  ASSERT_TRUE(KeepsFromNow(w, look));
  const QString kept = w.box->text();
  for (int s = 0; s < 3; ++s) {
    // The main thread neither wakes nor handles an event: the box's own thread draws.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    WaitForMidSecond();
    const QString text = TextNow();
    ASSERT_NE(text, kept);
    const QImage shown = ServerPicture(*w.box);
    const QImage label = LabelPicture(look, text);
    EXPECT_EQ(shown, label) << text.toStdString() << "\n" << PictureDifference(shown, label);
  }
  EXPECT_TRUE(w.box->KeepsItsSeconds());
  // The main thread wakes for something else within a second the thread has drawn: the thread
  // goes on, and the box's text is the second the window shows.
  WaitForMidSecond();
  w.box->SetClockText(TextNow());
  EXPECT_TRUE(w.box->KeepsItsSeconds());
  EXPECT_EQ(w.box->text(), TextNow());
  EXPECT_EQ(ServerPicture(*w.box), LabelPicture(look, TextNow()));
  // More than the thread's digits is taken back and shown by the main thread.
  const QString other = QStringLiteral(" Sat, 26 Dec 2026  ") + ClockTimeText(QTime::currentTime());
  w.box->SetClockText(other);
  EXPECT_FALSE(w.box->KeepsItsSeconds());
  EXPECT_TRUE(ShowsInTime(*w.box, LabelPicture(look, other)));
}

// Another offset of the zone changes more than digits: the box's thread draws nothing and hands
// the clock back, and the box then shows the second it last drew, the Qt way from then on.
TEST(ClockBoxX11, AnotherZoneHandsTheSecondsBackToTheMainThread) {
  const Look look;
  ClockWindow w(look);
  const QByteArray zone = qgetenv("TZ");
  const bool had_zone = qEnvironmentVariableIsSet("TZ");
  ASSERT_TRUE(KeepsFromNow(w, look));
  // Fourteen hours from here, whatever the zone here is.
  const int offset = QDateTime::currentDateTime().offsetFromUtc();
  qputenv("TZ", offset == 14 * 3600 ? "UTC0" : "XYZ-14");
  tzset();
  EXPECT_TRUE(WaitUntil([&] { return !w.box->KeepsItsSeconds(); }, 2500));
  const QString shown = w.box->text();
  EXPECT_EQ(ServerPicture(*w.box), LabelPicture(look, shown)) << shown.toStdString();
  const QString later = QStringLiteral(" Sat, 26 Dec 2026  ") + ClockTimeText(QTime::currentTime());
  w.box->SetClockText(later);
  EXPECT_TRUE(ShowsInTime(*w.box, LabelPicture(look, later)));
  if (had_zone) {
    qputenv("TZ", zone);
  } else {
    qunsetenv("TZ");
  }
  tzset();
}

TEST(ClockBoxX11, MinimisedTheBoxKeepsNoSecondsAndRestoredItKeepsThemAgain) {
  const Look look;
  ClockWindow w(look);
  ASSERT_TRUE(KeepsFromNow(w, look));
  w.window.showMinimized();
  EXPECT_TRUE(WaitUntil([&] { return !w.box->KeepsItsSeconds(); }, 2000));
  w.window.showNormal();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
  ASSERT_TRUE(KeepsFromNow(w, look));
  w.window.hide();
  EXPECT_FALSE(w.box->KeepsItsSeconds());
}

}  // namespace
}  // namespace pendulix::testing
