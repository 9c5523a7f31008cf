// The Date/Time box draws its digits from a laid-out form of its text: what it shows must be
// what a plain label shows, pixel for pixel, and a new second must repaint only what changed.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QPaintEvent>
#include <QTest>
#include <memory>

#include "support/clock_fonts.h"
#include "support/picture_difference.h"
#include "support/print_qstring.h"
#include "ui/main_window/clock_box.h"

namespace pendulix::testing {
namespace {

constexpr QSize kBoxSize(190, 19);

// The box as the main window makes it: white, sunken, of the window's size.
template <typename Label>
std::unique_ptr<Label> Boxed(const QFont& font) {
  auto label = std::make_unique<Label>();
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setAutoFillBackground(true);
  QPalette palette = label->palette();
  palette.setColor(QPalette::Window, Qt::white);
  label->setPalette(palette);
  label->setFont(font);
  label->setFixedSize(kBoxSize);
  return label;
}

QImage Picture(QWidget& widget) { return widget.grab().toImage(); }

// What a QLabel of the same font shows for `text`.
QImage LabelPicture(const QFont& font, const QString& text) {
  auto label = Boxed<QLabel>(font);
  label->setText(text);
  return Picture(*label);
}

const QString kSeconds[] = {
    QStringLiteral(" Fri, 25 Dec 2026  19:58:18"), QStringLiteral(" Fri, 25 Dec 2026  19:58:19"),
    QStringLiteral(" Fri, 25 Dec 2026  19:59:00"), QStringLiteral(" Fri, 25 Dec 2026  23:59:59"),
    QStringLiteral(" Sat, 26 Dec 2026  00:00:00"), QStringLiteral(" Mon, 12/21/98  09:05:06"),
    QStringLiteral(" Wed, 1/1/2025  11:11:11"),
};

TEST(ClockBox, ShowsEverySecondAsALabelDoesInEveryFont) {
  for (const QFont& font : ClockFonts()) {
    auto box = Boxed<ClockBox>(font);
    for (const QString& text : kSeconds) {
      SCOPED_TRACE((font.toString() + " | " + text).toStdString());
      box->SetClockText(text);
      const QImage shown = Picture(*box);
      const QImage label = LabelPicture(font, text);
      EXPECT_EQ(shown, label) << PictureDifference(shown, label);
      EXPECT_EQ(box->text(), text);
    }
    // The desktop's fonts have digits of one width: the box does not shape each second. A line
    // under the text is drawn by the label.
    EXPECT_EQ(box->PaintedFromForm(), !font.underline()) << font.toString().toStdString();
  }
}

TEST(ClockBox, TellsWhenMoreThanDigitsChanged) {
  auto box = Boxed<ClockBox>(QApplication::font());
  EXPECT_TRUE(box->SetClockText(kSeconds[0]));
  EXPECT_FALSE(box->SetClockText(kSeconds[1]));
  EXPECT_FALSE(box->SetClockText(kSeconds[1]));
  EXPECT_TRUE(box->SetClockText(kSeconds[4]));  // another weekday and month
  EXPECT_TRUE(box->SetClockText(kSeconds[5]));  // another length
}

// Collects the rectangles the box is asked to paint.
class PaintSpy : public QObject {
 public:
  QRegion painted;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
    return QObject::eventFilter(watched, event);
  }
};

TEST(ClockBox, ANewSecondRepaintsTheChangedDigitsOnlyAndLooksWhole) {
  const QFont font = QApplication::font();
  auto box = Boxed<ClockBox>(font);
  box->SetClockText(kSeconds[0]);
  box->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
  PaintSpy spy;
  box->installEventFilter(&spy);
  struct Step {
    QString from;
    QString to;
    int most_width;  // how wide the repainted part may be
  };
  const Step steps[] = {
      {kSeconds[0], kSeconds[1], kBoxSize.width() / 6},  // one digit
      {kSeconds[1], kSeconds[2], kBoxSize.width() / 3},  // the minute and the seconds
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.to.toStdString());
    box->SetClockText(step.from);
    QTest::qWait(50);
    QImage before = Picture(*box);
    spy.painted = QRegion();
    box->SetClockText(step.to);
    QTRY_VERIFY(!spy.painted.isEmpty());
    EXPECT_LE(spy.painted.boundingRect().width(), step.most_width);
    EXPECT_TRUE(box->PaintedFromForm());
    // Without an X server the new second is Qt's to paint.
    EXPECT_FALSE(box->DrewStraight());
    // What stays on the screen: the old picture with the repainted part painted anew.
    // (render places the region's corner at the offset given.)
    box->render(&before, spy.painted.boundingRect().topLeft(), spy.painted);
    const QImage label = LabelPicture(font, step.to);
    EXPECT_EQ(before, label) << PictureDifference(before, label);
  }
  box->removeEventFilter(&spy);
}

TEST(ClockBox, ScreenReadersReadTheTextOfTheSecond) {
  auto box = Boxed<ClockBox>(QApplication::font());
  box->SetClockText(kSeconds[0]);
  box->SetClockText(kSeconds[1]);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box.get());
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->text(QAccessible::Name), kSeconds[1]);
}

// What the form cannot stand for is drawn by the label itself, and still looks the same.
TEST(ClockBox, ADisabledOrStyledBoxOrAChangedFontIsDrawnAsALabel) {
  const QFont font = QApplication::font();
  {
    auto box = Boxed<ClockBox>(font);
    box->SetClockText(kSeconds[0]);
    box->setEnabled(false);
    auto label = Boxed<QLabel>(font);
    label->setText(kSeconds[0]);
    label->setEnabled(false);
    EXPECT_EQ(Picture(*box), Picture(*label));
    EXPECT_FALSE(box->PaintedFromForm());
  }
  {
    auto box = Boxed<ClockBox>(font);
    box->SetClockText(kSeconds[0]);
    box->setStyleSheet(QStringLiteral("color: red"));
    auto label = Boxed<QLabel>(font);
    label->setText(kSeconds[0]);
    label->setStyleSheet(QStringLiteral("color: red"));
    EXPECT_EQ(Picture(*box), Picture(*label));
    EXPECT_FALSE(box->PaintedFromForm());
  }
  {
    // A font set later (the desktop's font changed) is followed.
    auto box = Boxed<ClockBox>(font);
    box->SetClockText(kSeconds[0]);
    Picture(*box);
    QFont bigger = font;
    bigger.setPointSizeF(font.pointSizeF() * 1.25);
    box->setFont(bigger);
    box->SetClockText(kSeconds[1]);
    EXPECT_EQ(Picture(*box), LabelPicture(bigger, kSeconds[1]));
    EXPECT_TRUE(box->PaintedFromForm());
  }
}

}  // namespace
}  // namespace pendulix::testing
