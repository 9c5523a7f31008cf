#include "schedule/when_text.h"

#include <QLocale>
#include <QStringView>

#include "schedule/due_rule.h"

namespace pendulix {
namespace {

struct DayWord {
  QString word;
  QString key;
};

// Indexed by the day code.
const DayWord& DayWordOf(DayCode day_code) {
  static const DayWord kDayWords[kDayCodeCount] = {
      {QStringLiteral("Sundays"), QStringLiteral("c")},
      {QStringLiteral("Mondays"), QStringLiteral("d")},
      {QStringLiteral("Tuesdays"), QStringLiteral("e")},
      {QStringLiteral("Wednesdays"), QStringLiteral("f")},
      {QStringLiteral("Thursdays"), QStringLiteral("g")},
      {QStringLiteral("Fridays"), QStringLiteral("h")},
      {QStringLiteral("Saturdays"), QStringLiteral("i")},
      {QStringLiteral("Everyday"), QStringLiteral("a")},
      {QStringLiteral("Weekdays"), QStringLiteral("b")},
      {kWhenNever, QStringLiteral("j")},
  };
  return kDayWords[day_code];
}

// The sort key of a date: it must sort in date order as plain text, which no short date form
// (month first, two-digit years) does.
const QString kDateKeyFormat = QStringLiteral("yyyy-MM-dd");

QString DayPart(const Row& row, WhenForm form) {
  if (IsWord(WordReader::kMainWindow, row[kSlotMode], kModeByDate)) {
    std::optional<QDate> date = RuleDate(row[kSlotDateRule]);
    if (!date) return kWhenUnspecified;
    return form == WhenForm::kSortKey ? date->toString(kDateKeyFormat)
                                      : QLocale().toString(*date, QLocale::ShortFormat);
  }
  // Anything but a date rule reads the day code; a character that is not a digit counts as 0.
  const QString& rule = row[kSlotDayRule];
  const int code = rule.isEmpty() ? -1 : CodeDigit(rule[0]);
  const DayWord& day = DayWordOf(code < 0 ? kDaySunday : static_cast<DayCode>(code));
  return form == WhenForm::kSortKey ? day.key : day.word;
}

}  // namespace

QString WhenText(const Row& row, WhenForm form) {
  QString time =
      row[kSlotHour] + QLatin1Char(':') + row[kSlotMinute] + QLatin1Char(':') + row[kSlotSecond];
  QString day = DayPart(row, form);
  if (form == WhenForm::kSortKey) return day + time;
  if (day == kWhenNever) return kWhenNever;
  return day + kWhenAt + time;
}

}  // namespace pendulix
