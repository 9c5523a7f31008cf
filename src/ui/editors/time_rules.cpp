/*
 * Turns the text of the schedule slots into parts and back, and checks what the user types before
 * it is stored. A rule is read by RepetitionOf, which yields a seven-character part; the readers
 * pick characters from it by position, and the With functions return a changed copy. Typed dates
 * go through ReadTypedDate and StoredDateText into the stored form, while DateBoxText produces the
 * form that is shown. The functions keep no state between calls apart from constant lists and
 * patterns, so each can be called on its own.
 */
#include "ui/editors/time_rules.h"

#include <QRegularExpression>
#include <cstdlib>

#include "store/event_table.h"

namespace pendulix {

namespace {

// Zero padding to two places makes entry i the text of the number i, so position and value stay
// interchangeable.
QStringList NumberEntries(int count) {
  QStringList entries;
  for (int i = 0; i < count; ++i) entries << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
  return entries;
}

// Repetition parts: "*", repeat sign, count (2), unit (1), interval (2).
constexpr int kRepetitionLength = 7;
// Positions within a part: in "*+05015" the sign is at 1, "05" at 2, "0" at 4 and "15" at 5.
constexpr int kSignAt = 1;
constexpr int kCountAt = 2;
constexpr int kUnitAt = 4;
constexpr int kIntervalAt = 5;
constexpr int kStoredDateLength = 10;

// Capital MM is the month in Qt's date formats; small mm would mean minutes.
const QString kStoredDateFormat = QStringLiteral("MM-dd-yyyy");

// A repetition part of any length is brought to seven characters before it is changed.
QString Padded(QString part) {
  // A short part is replaced whole, not extended: "*+05" becomes the neutral part and loses its
  // sign and count. The fixed positions can then be written without running past the end.
  if (part.size() < kRepetitionLength) part = kNeutralRepetition;
  return part;
}

}  // namespace

const QStringList& DayNames() {
  // The order is data: the position is the day code, so Sunday is 0, Everyday 7, Weekdays 8 and
  // Never 9.
  static const QStringList names = {
      QStringLiteral("Sunday"),    QStringLiteral("Monday"),   QStringLiteral("Tuesday"),
      QStringLiteral("Wednesday"), QStringLiteral("Thursday"), QStringLiteral("Friday"),
      QStringLiteral("Saturday"),  QStringLiteral("Everyday"), QStringLiteral("Weekdays"),
      QStringLiteral("Never"),
  };
  return names;
}

const QStringList& HourEntries() {
  static const QStringList entries = NumberEntries(24);
  return entries;
}

const QStringList& MinuteEntries() {
  static const QStringList entries = NumberEntries(60);
  return entries;
}

const QStringList& MaxLengthEntries() {
  static const QStringList entries = {
      QStringLiteral("00"), QStringLiteral("01"),  QStringLiteral("02"),  QStringLiteral("05"),
      QStringLiteral("10"), QStringLiteral("15"),  QStringLiteral("30"),  QStringLiteral("45"),
      QStringLiteral("60"), QStringLiteral("120"), QStringLiteral("240"), QStringLiteral("480"),
  };
  return entries;
}

QStringList UnitEntries(const QString& mode) {
  static const QStringList units = {QStringLiteral("Minutes"), QStringLiteral("Hours"),
                                    QStringLiteral("Days"), QStringLiteral("Weeks"),
                                    QStringLiteral("Months")};
  // The shorter list is a prefix of the full one, so a unit code keeps its position in both modes.
  return mode == kModeByDate ? units : units.mid(0, kUnitHours + 1);
}

bool EndsWithRepetition(const QString& rule) {
  // The \z matches only at the very end, whereas $ would also accept a trailing line break and
  // shift the last seven characters.
  static const QRegularExpression ending(QStringLiteral("\\*[+-][0-9]{5}\\z"));
  return ending.match(rule).hasMatch();
}

QString DateTextOf(const QString& date_rule, const QDate& today) {
  static const QRegularExpression shape(QStringLiteral("\\A[0-9]{2}-[0-9]{2}-[0-9]{4}"));
  // Only the shape is tested here: "02-31-2025" is returned as it stands, and FromStoredDateText
  // is where it fails to become a date.
  if (shape.match(date_rule).hasMatch()) return date_rule.left(kStoredDateLength);
  return StoredDateText(today);
}

QString RepetitionOf(const QString& rule) {
  return EndsWithRepetition(rule) ? rule.right(kRepetitionLength) : kNeutralRepetition;
}

QString DayCodeOf(const QString& day_rule) {
  return day_rule.isEmpty() ? QString(CodeChar(kDayNever)) : day_rule.left(1);
}

bool Repeats(const QString& part) { return part.size() > kSignAt && part[kSignAt] == u'+'; }

QString RepetitionCount(const QString& part) { return part.mid(kCountAt, 2); }

int RepetitionUnit(const QString& part) {
  if (part.size() <= kUnitAt || !part[kUnitAt].isDigit()) return -1;
  return part[kUnitAt].digitValue();
}

QString RepetitionInterval(const QString& part) { return part.mid(kIntervalAt, 2); }

QString WithRepeat(QString part, bool repeat) {
  part = Padded(part);
  part[kSignAt] = repeat ? u'+' : u'-';
  return part;
}

QString WithCount(QString part, const QString& two_digits) {
  // The replacement must be exactly two characters, as TwoDigitCount delivers for limits up to
  // 100; a shorter one would shift the unit and interval. "*-01001" with "05" becomes "*-05001".
  return Padded(part).replace(kCountAt, 2, two_digits.left(2));
}

QString WithUnit(QString part, int unit) {
  part = Padded(part);
  // A unit outside 0 to 9, such as the -1 from RepetitionUnit, leaves the present code unchanged,
  // since it must fit one character.
  if (unit >= 0 && unit <= 9) part[kUnitAt] = QChar(u'0' + unit);
  return part;
}

QString WithInterval(QString part, const QString& two_digits) {
  return Padded(part).replace(kIntervalAt, 2, two_digits.left(2));
}

bool TimeFieldAccepted(const QString& text, int limit) {
  const int value = SlotNumber(text);
  return value > -1 && value < limit;
}

std::optional<QString> TwoDigitCount(const QString& text, int limit) {
  const QString trimmed = text.trimmed();
  // At most nine digits get through, so toInt cannot overflow. Signs and decimals are refused,
  // while "007" is read as 7 and returned as "07".
  static const QRegularExpression digits(QStringLiteral("\\A[0-9]{1,9}\\z"));
  if (!digits.match(trimmed).hasMatch()) return std::nullopt;
  const int value = trimmed.toInt();
  if (value < 1 || value >= limit) return std::nullopt;
  return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

int NearestYear(int two_digit_year, int this_year) {
  const int century = this_year - this_year % 100;
  int best = century + two_digit_year;
  // Both candidates are computed once from the starting value, before best can change. In 2024, 80
  // starts as 2080 (56 away) and yields to 1980 (44 away); 74 is 50 away both ways and stays 2074.
  for (int candidate : {best - 100, best + 100}) {
    const int distance = std::abs(candidate - this_year);
    const int best_distance = std::abs(best - this_year);
    if (distance < best_distance || (distance == best_distance && candidate > best)) {
      best = candidate;
    }
  }
  return best;
}

std::optional<QDate> ReadTypedDate(const QString& text, const QLocale& locale, const QDate& today) {
  const QString typed = text.trimmed();
  if (typed.isEmpty()) return std::nullopt;
  // The order of day, month and year comes from the locale's short date; the fields are the
  // runs of digits between its separators.
  const QString format = locale.dateFormat(QLocale::ShortFormat);
  static const QRegularExpression numeric(
      QStringLiteral("\\A([0-9]+)[^0-9]+([0-9]+)[^0-9]+([0-9]+)\\z"));
  const QRegularExpressionMatch match = numeric.match(typed);
  const qsizetype day_at = format.indexOf(u'd');
  const qsizetype month_at = format.indexOf(u'M');
  const qsizetype year_at = format.indexOf(u'y');
  if (match.hasMatch() && day_at >= 0 && month_at >= 0 && year_at >= 0 &&
      !format.contains(QStringLiteral("MMM"))) {
    // Rank each field by its place in the format.
    auto rank = [&](qsizetype at) { return (at > day_at) + (at > month_at) + (at > year_at); };
    const QString day_text = match.captured(1 + rank(day_at));
    const QString month_text = match.captured(1 + rank(month_at));
    const QString year_text = match.captured(1 + rank(year_at));
    // The length limits also keep the conversions below within the range of int.
    if (day_text.size() > 2 || month_text.size() > 2 || year_text.size() > 4) return std::nullopt;
    int year = year_text.toInt();
    if (year_text.size() <= 2) year = NearestYear(year, today.year());
    const QDate date(year, month_text.toInt(), day_text.toInt());
    if (date.isValid()) return date;
    // Three numbers that form no date end here, so the locale's own parser never gets to read them
    // differently.
    return std::nullopt;
  }
  // A locale whose short date names the month: its own reading, whole years only.
  const QDate date = locale.toDate(typed, QLocale::ShortFormat);
  if (date.isValid()) return date;
  return std::nullopt;
}

QString DateBoxText(const QDate& date, const QLocale& locale) {
  QString format = locale.dateFormat(QLocale::ShortFormat);
  if (!format.contains(QStringLiteral("yyyy"))) {
    // A run of y of any length becomes four, so "M/d/yy" turns into "M/d/yyyy" and ReadTypedDate
    // takes the year as typed.
    format.replace(QRegularExpression(QStringLiteral("y+")), QStringLiteral("yyyy"));
  }
  return locale.toString(date, format);
}

QString StoredDateText(const QDate& date) { return date.toString(kStoredDateFormat); }

std::optional<QDate> FromStoredDateText(const QString& text) {
  // Cutting to ten characters lets a whole date rule be passed in, with its repetition part still
  // attached.
  const QDate date = QDate::fromString(text.left(kStoredDateLength), kStoredDateFormat);
  if (date.isValid()) return date;
  return std::nullopt;
}

}  // namespace pendulix
