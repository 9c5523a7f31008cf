#include "store/clock_text.h"

#include <QLocale>

namespace pendulix {
namespace {

const QString kClockTimeFormat = QStringLiteral("HH:mm:ss");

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

QString ClockTimeText(const QDateTime& now) { return now.time().toString(kClockTimeFormat); }

QString SystemTimeText(const QDateTime& now) {
  QLocale locale;
  return locale.toString(now.time(), TimeFormatWithoutZone(locale.timeFormat(QLocale::LongFormat)));
}

QString SystemDateText(const QDateTime& now) {
  return QLocale().toString(now.date(), QLocale::ShortFormat);
}

}  // namespace pendulix
