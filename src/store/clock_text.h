#pragma once

#include <QDateTime>
#include <QString>
#include <array>

// The date and time texts the program shows and logs.
namespace pendulix {

// "14:03:00": 24-hour, two digits each.
QString ClockTimeText(const QDateTime& now);
QString ClockTimeText(QTime time);
// The characters of that text for a time of day, with no Qt in it: the clock box's own thread
// draws the seconds from them, and must draw what ClockTimeText would give.
using ClockTimeCharacters = std::array<char16_t, 8>;
ClockTimeCharacters ClockTimeChars(int hour, int minute, int second);
// The desktop's own time text with seconds (en_US: "2:03:00 PM"); never a time-zone name.
QString SystemTimeText(const QDateTime& now);
// The desktop's own short date text (en_US: "12/21/98").
QString SystemDateText(const QDateTime& now);

}  // namespace pendulix
