#pragma once

#include <QWidget>
#include <QtMath>

namespace pendulix {

// Form geometry is kept in twips: 15 to a pixel at 96 dpi, more pixels on a denser screen.
inline int TwipsToPixels(int twips, const QWidget* widget) {
  const double dpi = widget ? widget->logicalDpiY() : 96.0;
  return qRound(twips / 15.0 * dpi / 96.0);
}

inline int PixelsToTwips(int pixels, const QWidget* widget) {
  const double dpi = widget ? widget->logicalDpiY() : 96.0;
  return qRound(pixels * 15.0 * 96.0 / dpi);
}

// A length given in pixels at 96 dpi, scaled to the screen.
inline int ScaledPixels(int pixels, const QWidget* widget) {
  return TwipsToPixels(pixels * 15, widget);
}

}  // namespace pendulix
