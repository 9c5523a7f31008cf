#include "store/clock_text.h"

#include <QLocale>

namespace pendulix {
namespace {

// The locale's long time format without its time-zone field: the long form is the one that
// carries seconds, which a log needs, and a zone name would only clutter every line.
QString TimeFormatWithoutZone(const QString& format) {
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    QChar c = format.at(i);
    if (c == QLatin1Char('\'')) quoted = !quoted;
    if (!quoted && c == QLatin1Char('t')) continue;
    out.append(c);
  }
  return out.trimmed();
}

}  // namespace

// Built digit by digit: it is made every second for the clock, and reading the format each time
// costs more than the text.
QString ClockTimeText(const QDateTime& now) { return ClockTimeText(now.time()); }

QString ClockTimeText(QTime time) {
  if (!time.isValid()) return QString();
  const ClockTimeCharacters chars = ClockTimeChars(time.hour(), time.minute(), time.second());
  return QString(reinterpret_cast<const QChar*>(chars.data()), chars.size());
}

ClockTimeCharacters ClockTimeChars(int hour, int minute, int second) {
  const int parts[] = {hour, minute, second};
  ClockTimeCharacters chars{};
  chars.fill(u':');
  for (int i = 0; i < 3; ++i) {
    chars[i * 3] = static_cast<char16_t>(u'0' + parts[i] / 10);
    chars[i * 3 + 1] = static_cast<char16_t>(u'0' + parts[i] % 10);
  }
  return chars;
}

QString SystemTimeText(const QDateTime& now) {
  QLocale locale;
  return locale.toString(now.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

QString SystemDateText(const QDateTime& now) {
  return QLocale().toString(now.date(), QLocale::ShortFormat);
}

}  // namespace pendulix
