/*
 * Draws a bevelled frame as nested one-pixel outlines, with lit and shaded edges swapped when
 * sunken.
 */
#include "ui/main_window/toolbar/draw_frame.h"

#include <QPainter>

namespace pendulix {

void DrawFrame(QPainter& painter, const QRect& control, int offset, FrameStyle style, int width) {
  painter.save();
  const QColor& top_left = style == FrameStyle::kRaised ? kFrameLight : kFrameShadow;
  const QColor& bottom_right = style == FrameStyle::kRaised ? kFrameShadow : kFrameLight;
  painter.setBrush(Qt::NoBrush);
  for (int i = 0; i < width; ++i) {
    // Offset 1 and width 2 give rings 1 and 2 pixels outside the control, leaving its own pixels
    // untouched.
    const QRect r = control.adjusted(-offset - i, -offset - i, offset + i, offset + i);
    painter.setPen(QPen(top_left, 0));
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    // Drawn second, so the shared top right and bottom left corners take this colour.
    painter.setPen(QPen(bottom_right, 0));
    painter.drawLine(r.topRight(), r.bottomRight());
    painter.drawLine(r.bottomLeft(), r.bottomRight());
  }
  painter.restore();
}

}  // namespace pendulix
