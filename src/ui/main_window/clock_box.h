#pragma once

#include <QFont>
#include <QGlyphRun>
#include <QLabel>
#include <QList>
#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "ui/main_window/straight_digits.h"

namespace pendulix {

// The Date/Time box of the main window: a sunken label whose text changes every second, and then
// in its digits only. QLabel lays its text out (shapes it with the font) at every paint, the
// dearest part of an idle second; the box lays out its text's form (the text with every digit a
// zero) once, and while only digits change it draws the glyphs of that layout with each digit's
// own glyph put in, and repaints only the characters that changed. What it shows is what QLabel
// shows, pixel for pixel: where that could not hold (digits of unequal width or kerned against
// their neighbours, glyphs from a second font, a disabled box, a style sheet) QLabel draws it as
// before. text(), the size hints, the font and the accessible name are the label's own.
//
// On X11 a new second's digits are drawn straight onto the window from pictures the server keeps
// (StraightDigits), without a repaint; where that cannot be exact Qt repaints the changed cells.
class ClockBox final : public QLabel {
 public:
  explicit ClockBox(QWidget* parent = nullptr);
  ~ClockBox() override;

  // Shows `text`. True when more than digits changed, so that the box may want another size.
  bool SetClockText(const QString& text);
  // Whether the last paint drew from the laid-out form rather than through QLabel.
  bool PaintedFromForm() const { return painted_from_form_; }
  // Whether the last new second was drawn straight onto the window.
  bool DrewStraight() const { return drew_straight_; }
  // Whether a thread of the box's own draws its seconds, so that the box needs no tick. While
  // it does, text() may lag behind the window: it is brought up to date before Qt paints the
  // box, before anything moves or changes it and at every new text; nothing else reads it then
  // (an assistive technology that listens has the box shown the Qt way, and without X11 there
  // is no such thread).
  bool KeepsItsSeconds() const { return straight_.Keeping(); }

  // Whether `a` and `b` differ in nothing but which digit stands where a digit stands.
  static bool SameButDigits(const QString& a, const QString& b);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  // The laid-out form of the text, and what it was laid out for.
  struct Form {
    QString form;
    QFont font;
    QRect area;
    int flags = 0;
    qreal pixel_ratio = 1;
    QPointF origin;
    bool clip = false;
    QGlyphRun run;  // every glyph of the form, in the order QLabel draws them
    QList<quint32> glyphs;
    QList<int> char_of_glyph;  // per glyph of `run`: the digit character it shows, else -1
    QList<QRect> glyph_reach;  // per glyph: what it may paint
    std::array<quint32, 10> digit_glyphs{};
    QList<QRect> cells;  // per digit character: what any digit there may paint, else empty
    bool fits = false;   // whether the form's texts are drawn from it; QLabel draws them if not
    StraightDigits::Places places;  // the digits' cells, in the order of the text
  };

  bool FastPathAllowed() const;
  // Sets the text the window already shows, without a repaint.
  void TakeShownText(const QString& shown);
  // The text's area and alignment flags, as QLabel draws plain text read from left to right.
  QRect TextArea() const;
  int TextFlags() const;
  // Lays out the form of `text` for the painter's font, in the text's area.
  Form LayOut(const QString& text, const QFont& font, const QRect& area, int flags) const;
  // Fills the layout of `f`; false where its glyphs could not stand for every text of the form.
  bool LaidOut(Form& f) const;
  static bool DigitsFit(const Form& f);
  // A picture of `part` of the box showing `text`, a text of the form, as the box paints it;
  // null when the form could not draw it.
  QImage PictureShowing(const QString& text, const QRect& part, QImage::Format format);

  std::optional<Form> form_;
  unsigned long long layouts_ = 0;  // counts the forms laid out
  bool painted_from_form_ = false;
  bool drew_straight_ = false;
  QString picture_text_;  // what the box paints instead of its text while a picture is made
  StraightDigits straight_;
};

}  // namespace pendulix
