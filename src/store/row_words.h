#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The stored words and codes of a row's slots that are not slot numbers: what the editors write,
// the due check and the runners read, and the data file keeps. The slot numbers themselves are in
// event_table.h, a Multi's own in multi_row.h.
namespace pendulix {

// ---- Flags
// ---------------------------------------------------------------------------------------

// A check box slot (ask first, play wave, a Multi's start condition, ...): exactly "T" is on.
inline const QString kFlagOn = QStringLiteral("T");
inline const QString kFlagOff = QStringLiteral("F");

// ---- Schedule
// ------------------------------------------------------------------------------------

// The schedule mode (slot 24).
inline const QString kModeByDay = QStringLiteral("By Day");
inline const QString kModeByDate = QStringLiteral("By Date");

// The day code: the first character of a day rule (slot 5), one digit.
enum DayCode : int {
  kDaySunday = 0,
  kDayMonday = 1,
  kDayTuesday = 2,
  kDayWednesday = 3,
  kDayThursday = 4,
  kDayFriday = 5,
  kDaySaturday = 6,
  kDayEveryDay = 7,
  kDayWeekdays = 8,
  kDayNever = 9,
};
inline constexpr int kDayCodeCount = kDayNever + 1;

// The unit of a repetition part (its fifth character, one digit). "By Day" repeats in minutes
// and hours only.
enum RepeatUnit : int {
  kUnitMinutes = 0,
  kUnitHours = 1,
  kUnitDays = 2,
  kUnitWeeks = 3,
  kUnitMonths = 4,
};

// The value of a one-digit code character ('0'..'9'); -1 for anything else.
inline constexpr int CodeDigit(QChar c) { return c >= u'0' && c <= u'9' ? c.unicode() - u'0' : -1; }
// The character of a one-digit code.
inline constexpr QChar CodeChar(int code) { return QChar(u'0' + code); }

// ---- Task
// ----------------------------------------------------------------------------------------

// The exit modes of an "ExitWin" task (its argument slot); the first four end the desktop
// session.
inline const QString kExitLogOff = QStringLiteral("Log Off Windows");
inline const QString kExitShutDown = QStringLiteral("Shut Down Windows");
inline const QString kExitReboot = QStringLiteral("Reboot Windows");
inline const QString kExitPowerOff = QStringLiteral("Power Off System");
inline const QString kExitPendulix = QStringLiteral("Exit Pendulix");

// Every exit mode, in the task editor's order.
QStringList ExitModes();
// The session end (a SessionEnd) that an exit mode asks for; nullopt for "Exit Pendulix" and
// for words that are no exit mode.
std::optional<int> SessionEndFor(const QString& mode);

}  // namespace pendulix
