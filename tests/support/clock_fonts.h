#pragma once

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QString>
#include <vector>

namespace pendulix::testing {

// The fonts the Date/Time box is tried in: the desktop's own, bigger, bold, underlined (a line
// drawn for the text as a whole), and a serif and a fixed-pitch family where the machine has
// them.
inline std::vector<QFont> ClockFonts() {
  std::vector<QFont> fonts;
  const QFont base = QApplication::font();
  fonts.push_back(base);
  QFont big = base;
  big.setPointSizeF(base.pointSizeF() * 1.5);
  fonts.push_back(big);
  QFont bold = base;
  bold.setBold(true);
  fonts.push_back(bold);
  QFont underlined = base;
  underlined.setUnderline(true);
  fonts.push_back(underlined);
  for (const QString& family :
       {QStringLiteral("DejaVu Serif"), QStringLiteral("DejaVu Sans Mono")}) {
    if (QFontDatabase::families().contains(family)) fonts.emplace_back(family, base.pointSize());
  }
  return fonts;
}

}  // namespace pendulix::testing
