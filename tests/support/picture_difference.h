#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <string>

namespace pendulix::testing {

// Where two pictures differ, for a failure message: the rectangle around every differing pixel.
inline std::string PictureDifference(const QImage& a, const QImage& b) {
  if (a.size() != b.size()) return "sizes differ";
  QRect differs;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      if (a.pixel(x, y) != b.pixel(x, y)) differs |= QRect(x, y, 1, 1);
    }
  }
  if (differs.isNull()) return "same";
  return QString("differ in %1,%2 %3x%4")
      .arg(differs.x())
      .arg(differs.y())
      .arg(differs.width())
      .arg(differs.height())
      .toStdString();
}

}  // namespace pendulix::testing
