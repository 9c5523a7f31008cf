#pragma once

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <optional>

#include "store/row_words.h"

namespace pendulix {

// The decisions of the time editor, apart from its widgets: what its lists hold, how the
// schedule slots are taken apart and put together, and which typed values it accepts.

// The messages of rejected values.
inline const QString kHourMessage = QStringLiteral("Hour must be between 0 and 23");
inline const QString kMinuteMessage = QStringLiteral("Minute must be between 0 and 59");
inline const QString kSecondMessage = QStringLiteral("Second must be between 0 and 59");
inline const QString kDateMessage = QStringLiteral("Invalid Date.  Please enter a different date.");
inline const QString kCountMessage = QStringLiteral("Repetition must be a number from 1 to 99");
inline const QString kIntervalMessage = QStringLiteral("Interval must be a number from 1 to 59");

// The lists: days at the position of their day code, hours "00"-"23", minutes and seconds
// "00"-"59" at the position of their value, the longest runs in minutes, and the repetition
// units at the position of their unit code ("By Day" offers minutes and hours only).
const QStringList& DayNames();
const QStringList& HourEntries();
const QStringList& MinuteEntries();
const QStringList& MaxLengthEntries();
QStringList UnitEntries(const QString& mode);

// --- The schedule slots ---
// A day rule (slot 5) or date rule (slot 25) that ends in a repetition part: "*", "+" or "-",
// then five digits.
bool EndsWithRepetition(const QString& rule);
// The date of the date rule, "mm-dd-yyyy": the start of slot 25 when it has that shape, else
// `today`.
QString DateTextOf(const QString& date_rule, const QDate& today);
// The repetition part of a rule: its last seven characters when it ends in one, else the
// neutral "*-01001".
QString RepetitionOf(const QString& rule);
// The day code: the first character of slot 5, "9" (never) when it is empty.
QString DayCodeOf(const QString& day_rule);

// The parts of a repetition part ("*+05015": repeat, count "05", unit 0, interval "15").
bool Repeats(const QString& part);
QString RepetitionCount(const QString& part);
// The unit code as a number; -1 when it is not a digit.
int RepetitionUnit(const QString& part);
QString RepetitionInterval(const QString& part);
QString WithRepeat(QString part, bool repeat);
QString WithCount(QString part, const QString& two_digits);
QString WithUnit(QString part, int unit);
QString WithInterval(QString part, const QString& two_digits);

// --- Typed values ---
// Hour, minute and second: accepted when the number the text starts with is from 0 to
// `limit` - 1; a text without a number counts as 0. They are stored as typed.
bool TimeFieldAccepted(const QString& text, int limit);
// Repetition count and interval: a whole number from 1 to `limit` - 1, written with two digits;
// nothing when the text is no such number.
std::optional<QString> TwoDigitCount(const QString& text, int limit);
// A date typed in the locale's short date form. A year of one or two digits is the year nearest
// to `today`'s that ends in them (within 50 years either way; a tie goes forward, as schedules
// look ahead), a longer year is taken as typed.
std::optional<QDate> ReadTypedDate(const QString& text, const QLocale& locale, const QDate& today);
int NearestYear(int two_digit_year, int this_year);
// How the date box shows a date: the locale's short date, always with the whole year, so that
// reading it back can never move it by a century.
QString DateBoxText(const QDate& date, const QLocale& locale);
// The stored form "mm-dd-yyyy", and back; nothing for a text that is no date.
QString StoredDateText(const QDate& date);
std::optional<QDate> FromStoredDateText(const QString& text);

}  // namespace pendulix
