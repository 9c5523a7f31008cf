#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace pendulix {

// Raised: light top and left edges, shadow right and bottom; sunken the other way round.
enum class FrameStyle { kRaised = 0, kSunken = 1 };

inline const QColor kFrameLight(0xFF, 0xFF, 0xFF);
inline const QColor kFrameShadow(0x80, 0x80, 0x80);

// `DrawFrame`: outlines `control` (a rectangle in the painter's pixels) grown by `offset`
// pixels on every side, `width` times, each outline one pixel further out than the last. The
// painter's pen is kept as it was.
void DrawFrame(QPainter& painter, const QRect& control, int offset, FrameStyle style, int width);

}  // namespace pendulix
