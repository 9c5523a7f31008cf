#include "ui/main_window/clock_box.h"

#include <QEvent>
#include <QPainter>
#include <QPen>
#include <QRawFont>
#include <QStyle>
#include <QTextLayout>

namespace pendulix {
namespace {

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The text with each of its digits a zero: all texts of one form are drawn from one layout.
QString FormOf(const QString& text) {
  QString form = text;
  for (QChar& c : form) {
    if (IsAsciiDigit(c)) c = QLatin1Char('0');
  }
  return form;
}

// `text` laid out on one line from the origin, as QPainter::drawText lays out a line.
void LayOutLine(QTextLayout& layout, const QString& text, const QFont& font) {
  layout.setText(text);
  layout.setFont(font);
  QTextOption option;
  option.setTextDirection(Qt::LeftToRight);
  option.setUseDesignMetrics(false);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  if (line.isValid()) {
    line.setLineWidth(0x01000000);
    line.setPosition(QPointF(0, 0));
  }
  layout.endLayout();
}

// The one glyph run of a line, or nothing when the line needs more than one (a second font).
std::optional<QGlyphRun> OneRun(const QTextLayout& layout) {
  const QList<QGlyphRun> runs = layout.glyphRuns();
  if (runs.size() != 1) return std::nullopt;
  return runs.front();
}

}  // namespace

ClockBox::ClockBox(QWidget* parent) : QLabel(parent), straight_(*this) {
  setTextFormat(Qt::PlainText);
  straight_.OnHalted([this](const QString& shown) { TakeShownText(shown); });
}

void ClockBox::TakeShownText(const QString& shown) {
  if (shown == text()) return;
  setAttribute(Qt::WA_UpdatesDisabled, true);
  setText(shown);
  setAttribute(Qt::WA_UpdatesDisabled, false);
}

ClockBox::~ClockBox() = default;

bool ClockBox::SameButDigits(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  for (qsizetype i = 0; i < a.size(); ++i) {
    if (a[i] != b[i] && !(a[i].isDigit() && b[i].isDigit())) return false;
  }
  return true;
}

bool ClockBox::SetClockText(const QString& text) {
  // The main thread woke for something else within a second the box's own thread has drawn
  // already: the thread goes on, and the box's text is brought up to what the window shows.
  if (straight_.Showing(text)) {
    TakeShownText(text);
    return false;
  }
  // Otherwise the seconds drawn by that thread are taken back first: the new text is drawn
  // from what the window shows.
  straight_.Halt();
  const QString old = this->text();
  if (text == old) return false;
  drew_straight_ = false;
  const bool same_shape = SameButDigits(old, text);
  // Only the cells of the digits that changed need painting again, when the last paint drew
  // from the form that the new text has too.
  QRect changed;
  if (same_shape && painted_from_form_ && form_ && form_->fits && form_->form == FormOf(text) &&
      FastPathAllowed()) {
    for (qsizetype i = 0; i < text.size(); ++i) {
      if (text[i] == old[i]) continue;
      if (form_->cells[i].isEmpty()) {
        changed = QRect();
        break;
      }
      changed |= form_->cells[i];
    }
  }
  if (changed.isEmpty()) {
    setText(text);
  } else {
    // QLabel asks for its whole box on a new text; here the changed cells are enough. Setting
    // the attribute alone (not setUpdatesEnabled) leaves the box's children and the repaint
    // that re-enabling would ask for out of it.
    setAttribute(Qt::WA_UpdatesDisabled, true);
    setText(text);
    setAttribute(Qt::WA_UpdatesDisabled, false);
    const auto picture = [this](const QString& shown, const QRect& part, QImage::Format format) {
      return PictureShowing(shown, part, format);
    };
    drew_straight_ = straight_.Draw(form_->places, old, text, picture);
    if (!drew_straight_) update(changed);
  }
  return !same_shape;
}

bool ClockBox::FastPathAllowed() const {
  // A style sheet may give the text a colour or font of its own, and a disabled label is drawn
  // in the style's disabled way: QLabel draws those.
  // A text read from right to left is laid out by QLabel in its own direction.
  return isEnabled() && textFormat() == Qt::PlainText && !wordWrap() && styleSheet().isEmpty() &&
         !style()->inherits("QStyleSheetStyle") && !text().isRightToLeft();
}

QRect ClockBox::TextArea() const {
  QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  const int align = QStyle::visualAlignment(Qt::LeftToRight, alignment());
  // A framed label without an indent of its own indents its text by half an "x".
  int indent_pixels = indent();
  if (indent_pixels < 0 && frameWidth())
    indent_pixels = fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 - margin();
  if (indent_pixels > 0) {
    if (align & Qt::AlignLeft) area.setLeft(area.left() + indent_pixels);
    if (align & Qt::AlignRight) area.setRight(area.right() - indent_pixels);
    if (align & Qt::AlignTop) area.setTop(area.top() + indent_pixels);
    if (align & Qt::AlignBottom) area.setBottom(area.bottom() - indent_pixels);
  }
  return area;
}

int ClockBox::TextFlags() const {
  return QStyle::visualAlignment(Qt::LeftToRight, alignment()) | Qt::TextForceLeftToRight;
}

ClockBox::Form ClockBox::LayOut(const QString& text, const QFont& font, const QRect& area,
                                int flags) const {
  Form f;
  f.form = FormOf(text);
  f.font = font;
  f.area = area;
  f.flags = flags;
  f.pixel_ratio = devicePixelRatioF();
  f.fits = LaidOut(f);
  f.places.form = f.form;
  for (qsizetype i = 0; i < f.form.size() && f.fits; ++i) {
    if (!IsAsciiDigit(f.form[i])) continue;
    f.places.digits.push_back(i);
    f.places.cells.push_back(f.cells[i]);
  }
  return f;
}

bool ClockBox::LaidOut(Form& f) const {
  QTextLayout layout;
  LayOutLine(layout, f.form, f.font);
  const std::optional<QGlyphRun> run = OneRun(layout);
  // A line drawn under, over or through the text is drawn for the text as a whole.
  if (!run || f.font.underline() || f.font.overline() || f.font.strikeOut()) return false;
  f.run = *run;
  f.glyphs = run->glyphIndexes();
  const QList<QPointF> positions = run->positions();
  const QRawFont raw = run->rawFont();
  const QList<quint32> digits = raw.glyphIndexesForString(QStringLiteral("0123456789"));
  if (digits.size() != 10) return false;
  std::copy(digits.begin(), digits.end(), f.digit_glyphs.begin());

  // Each digit's own glyph in the run, and the cell any digit there may paint.
  const QRect box = contentsRect();
  QRectF digit_bounds;
  for (quint32 glyph : digits) digit_bounds |= raw.boundingRect(glyph);
  f.char_of_glyph.fill(-1, f.glyphs.size());
  f.cells.resize(f.form.size());
  const QRectF bounds = QFontMetricsF(f.font).boundingRect(QRectF(f.area), f.flags, f.form);
  f.origin = bounds.topLeft();
  // A text wider or higher than its area is cut at the area's edge.
  f.clip = !QRectF(f.area).contains(bounds);
  for (qsizetype i = 0; i < f.form.size(); ++i) {
    if (!IsAsciiDigit(f.form[i])) continue;
    const QList<QGlyphRun> own = layout.glyphRuns(static_cast<int>(i), 1);
    if (own.size() != 1 || own.front().glyphIndexes().size() != 1) return false;
    const QPointF at = own.front().positions().front();
    const qsizetype glyph = positions.indexOf(at);
    if (glyph < 0 || f.glyphs[glyph] != own.front().glyphIndexes().front()) return false;
    f.char_of_glyph[glyph] = static_cast<int>(i);
    // A hinted glyph may reach a pixel past its outline, and its edge blends with the next.
    f.cells[i] = digit_bounds.translated(f.origin + at)
                     .toAlignedRect()
                     .adjusted(-2, -2, 2, 2)
                     .intersected(box);
  }
  // What each glyph may paint: a digit's place any digit's glyph.
  f.glyph_reach.resize(f.glyphs.size());
  for (qsizetype g = 0; g < f.glyphs.size(); ++g) {
    const QRectF outline = f.char_of_glyph[g] >= 0 ? digit_bounds : raw.boundingRect(f.glyphs[g]);
    f.glyph_reach[g] =
        outline.translated(f.origin + positions[g]).toAlignedRect().adjusted(-2, -2, 2, 2);
  }
  return DigitsFit(f);
}

// Whether every digit in every place of the form lays out as the zeros there do: the same glyph
// positions, the digit's own glyph in the zero's place (no kerning against the neighbours, no
// other width, no substitution by the font).
bool ClockBox::DigitsFit(const Form& f) {
  const QList<quint32> expected = f.glyphs;
  for (int d = 1; d <= 9; ++d) {
    QString all = f.form;
    for (qsizetype i = 0; i < all.size(); ++i) {
      if (all[i] == QLatin1Char('0')) all[i] = QLatin1Char('0' + d);
    }
    QTextLayout layout;
    LayOutLine(layout, all, f.font);
    const std::optional<QGlyphRun> run = OneRun(layout);
    if (!run || run->rawFont() != f.run.rawFont() || run->positions() != f.run.positions())
      return false;
    // The glyphs differ from the zeros' exactly where a digit stands, by the digit's glyph.
    const QList<quint32> glyphs = run->glyphIndexes();
    if (glyphs.size() != expected.size()) return false;
    for (qsizetype g = 0; g < glyphs.size(); ++g) {
      if (glyphs[g] != expected[g] &&
          !(expected[g] == f.digit_glyphs[0] && glyphs[g] == f.digit_glyphs[d]))
        return false;
    }
  }
  // Digits beside digits: every pair stands at one advance, so none is kerned.
  QString pairs;
  for (int a = 0; a <= 9; ++a) {
    for (int b = 0; b <= 9; ++b) pairs += QString::number(a) + QString::number(b);
  }
  QTextLayout layout;
  LayOutLine(layout, pairs, f.font);
  const std::optional<QGlyphRun> run = OneRun(layout);
  if (!run || run->rawFont() != f.run.rawFont() || run->glyphIndexes().size() != pairs.size())
    return false;
  const QList<QPointF> at = run->positions();
  const qreal advance = at[1].x() - at[0].x();
  for (qsizetype i = 1; i < at.size(); ++i) {
    if (at[i].y() != at[0].y() || at[i].x() - at[i - 1].x() != advance) return false;
  }
  return true;
}

void ClockBox::paintEvent(QPaintEvent* event) {
  painted_from_form_ = false;
  const QString shown = picture_text_.isEmpty() ? text() : picture_text_;
  if (!FastPathAllowed() || shown.isEmpty()) {
    QLabel::paintEvent(event);
    return;
  }
  const QFont font(this->font(), this);
  const QRect area = TextArea();
  const int flags = TextFlags();
  if (!form_ || form_->form != FormOf(shown) || form_->area != area || form_->flags != flags ||
      form_->pixel_ratio != devicePixelRatioF() || form_->font != font) {
    form_ = LayOut(shown, font, area, flags);
    form_->places.layout = ++layouts_;
  }
  if (!form_->fits) {
    QLabel::paintEvent(event);
    return;
  }
  QPainter painter(this);
  // A new second repaints a few cells inside the frame.
  if (!contentsRect().contains(event->rect())) drawFrame(&painter);
  // The glyphs that reach into the part being painted, in the order of the form: the others
  // would paint nothing there.
  const QRect part = event->rect();
  QList<quint32> glyphs;
  QList<QPointF> positions;
  const QList<QPointF> all_positions = form_->run.positions();
  for (qsizetype g = 0; g < form_->glyphs.size(); ++g) {
    if (!form_->glyph_reach[g].intersects(part)) continue;
    const int c = form_->char_of_glyph[g];
    glyphs.push_back(c >= 0 ? form_->digit_glyphs[shown[c].unicode() - u'0'] : form_->glyphs[g]);
    positions.push_back(all_positions[g]);
  }
  if (!glyphs.isEmpty()) {
    QGlyphRun run = form_->run;
    run.setGlyphIndexes(glyphs);
    run.setPositions(positions);
    painter.setPen(QPen(palette().brush(foregroundRole()), painter.pen().widthF()));
    if (form_->clip) painter.setClipRect(form_->area, Qt::IntersectClip);
    painter.drawGlyphRun(form_->origin, run);
  }
  painted_from_form_ = true;
}

QImage ClockBox::PictureShowing(const QString& text, const QRect& part, QImage::Format format) {
  QImage picture(part.size(), format);
  picture.fill(Qt::black);
  const bool painted_from_form = painted_from_form_;
  const unsigned long long layouts = layouts_;
  picture_text_ = text;
  render(&picture, QPoint(), QRegion(part), QWidget::DrawWindowBackground);
  picture_text_.clear();
  // The label itself would have drawn its own text; a new layout moved the digits the picture
  // was asked for.
  if (!painted_from_form_ || layouts_ != layouts) picture = QImage();
  painted_from_form_ = painted_from_form;
  return picture;
}

void ClockBox::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::ApplicationFontChange:
    case QEvent::StyleChange:
    case QEvent::LayoutDirectionChange:
      form_.reset();
      straight_.Forget();
      break;
    case QEvent::PaletteChange:
    case QEvent::EnabledChange:
      straight_.Forget();
      break;
    default:
      break;
  }
}

void ClockBox::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  form_.reset();
}

}  // namespace pendulix
