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
  const int parts[] = {time.hour(), time.minute(), time.second()};
  QString text(8, QLatin1Char(':'));
  for (int i = 0; i < 3; ++i) {
    text[i * 3] = QLatin1Char(static_cast<char>('0' + parts[i] / 10));
    text[i * 3 + 1] = QLatin1Char(static_cast<char>('0' + parts[i] % 10));
  }
  return text;
}

QString SystemTimeText(const QDateTime& now) {
  QLocale locale;
  return locale.toString(now.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

QString SystemDateText(const QDateTime& now) {
  return QLocale().toString(now.date(), QLocale::ShortFormat);
}

}  // namespace pendulix
