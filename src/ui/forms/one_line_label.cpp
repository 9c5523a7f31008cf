/*
 * Cuts the text when it is painted, not when it is set, so a resize needs no new SetLine: text()
 * keeps the whole, ShownText measures it against the present width, and paintEvent draws the
 * result.
 */
#include "ui/forms/one_line_label.h"

#include <QPainter>
#include <QStyle>

namespace pendulix {

OneLineLabel::OneLineLabel(QWidget* parent) : QLabel(parent) {
  setWordWrap(false);
  setTextFormat(Qt::PlainText);
}

void OneLineLabel::SetLine(const QString& text, const QString& kept_end) {
  kept_end_ = kept_end;
  setText(text);
  setToolTip(text);
  setAccessibleDescription(text);
}

QString OneLineLabel::ShownText() const {
  const QString whole = text();
  const QFontMetrics metrics = fontMetrics();
  // The margin lies inside the contents rectangle on both sides; this width must match the area
  // paintEvent draws in.
  const int room = contentsRect().width() - 2 * margin();
  if (metrics.horizontalAdvance(whole) <= room) return whole;
  const bool keeps_end = !kept_end_.isEmpty() && whole.endsWith(kept_end_);
  const QString end = keeps_end ? kept_end_ : QString();
  const QString start = whole.left(whole.size() - end.size());
  // A label too narrow even for the kept end cuts the whole text instead.
  const int room_for_start = room - metrics.horizontalAdvance(end);
  // With a room of 200 and an end 80 wide, the start is cut to 120; the share must be wider than
  // the ellipsis itself.
  if (keeps_end && room_for_start > metrics.horizontalAdvance(QStringLiteral("\u2026"))) {
    return metrics.elidedText(start, Qt::ElideRight, room_for_start) + end;
  }
  return metrics.elidedText(whole, Qt::ElideRight, room);
}

// Its height only: the window's width decides how much of the text shows.
QSize OneLineLabel::minimumSizeHint() const { return QSize(0, QLabel::minimumSizeHint().height()); }

void OneLineLabel::paintEvent(QPaintEvent* event) {
  // QFrame's painting, not QLabel's, which would draw the uncut text as well.
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
  style()->drawItemText(&painter, area, QStyle::visualAlignment(layoutDirection(), alignment()),
                        palette(), isEnabled(), ShownText(), foregroundRole());
}

}  // namespace pendulix
