#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "run/log_lines.h"

namespace pendulix {

class Context;

inline const QString kLogFileName = QStringLiteral("pendulix.log");
inline const QString kOldLogFileName = QStringLiteral("Eventlog.old");
// Forty thousand bytes, not 40 KiB: users of the old program know this figure.
inline constexpr qint64 kLogPurgeThreshold = 40000;

inline const QString kLogFileMissingMessage = QStringLiteral("LogFile does not Exist.");
inline const QString kLogInUseMessage =
    QStringLiteral("Cannot open log file.  It may be in use.  Please try again.");
inline const QString kPurgeTitle = QStringLiteral("Purging log file");
inline const QString kPurgeMessage = QStringLiteral(
    "The log file has grown too large.  Pendulix has saved the previous log file as "
    "\"Eventlog.old\" and created a new log file.");
inline const QString kEraseLogTitle = QStringLiteral("Erase Log File");
inline const QString kEraseLogQuestion =
    QStringLiteral("Are you sure you want to erase the Event Log?");

// program folder + "pendulix.log" / "Eventlog.old".
QString LogFilePath(const Context& context);
QString OldLogFilePath(const Context& context);
// True when the log file exists as an ordinary file.
bool LogFileExists(const Context& context);

// The logging switch is KeepLog: non-zero is on. Switching on stores -1, as the settings file
// writes it.
bool LoggingOn(const Context& context);
void SetLogging(Context& context, bool on);

// Appends the lines, each ended by CR LF, in UTF-8, to the log file, creating it when missing.
// Called by every writer with one group of lines (a header, a result line and a blank line, say):
// the group goes out in one open-write-close, so lines of different writers never interleave and
// the file is never held open. Does nothing while logging is off. Never tells the user anything;
// returns true when the lines reached the file.
bool AppendLog(Context& context, const QStringList& lines);

// ---- What a run reports ------------------------------------------------------------------------

// The activity line while a run is going on: this + run label.
inline const QString kCurrentlyRunning = QStringLiteral("Currently running");
// The routine names that error texts carry.
inline const QString kDoEventName = QStringLiteral("DoEvent");
inline const QString kDoTaskName = QStringLiteral("DoTask");

// The text of a run-time error during a run of the item at the current row: keystroke and
// launch errors name the item, every other error is an error report naming `procedure`.
QString RunErrorText(const Context& context, int number, const QString& procedure);

// Reports an error of a run (the stored error message and the error line) and logs it.
void ReportAndLogError(Context& context, const QString& text);

// ---- Steps of the log viewer, kept here so that they run without a display. -------------------

enum class PurgeOutcome { kNotNeeded, kPurged, kFailed };

// Called when the log viewer opens: a log larger than the threshold becomes "Eventlog.old"
// (replacing an older one) and an empty log starts. The user is told of the purge before it
// happens, and of a failure after it; steps already done stay done.
PurgeOutcome PurgeLogIfTooLarge(Context& context);

// The text the viewer shows: a line break before every line of the file, so it starts with one
// empty line. A file that cannot be read is reported to the user and gives an empty view.
QString ReadLogView(Context& context);

// What the viewer does on opening: the purge, then the reading. A failed purge gives an empty view.
QString OpenLogView(Context& context);

// The Clear Log command: tells the user when there is no log file, asks before erasing, then
// empties the file. Returns true when the file was emptied (the view should then be emptied too).
bool ClearLog(Context& context);

}  // namespace pendulix
