#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "store/clock.h"
#include "store/clock_text.h"
#include "store/event_table.h"

// Every kind of line the program writes to its log, one constant or builder each, and the texts
// of the runs' error reports and of the multi-list's conditions, which the log carries too. The
// writers (the runs, the termination queue, the alarm window, the password dialog) decide when
// to write; they take their texts from here so that the log reads the same whoever wrote it.
// Builders are pure: the time stamps come from the clock they are given.
namespace pendulix {

// ---- Run label and run header ------------------------------------------------------------------

enum class RunKind { kEvent, kTask };

// " (Backup)" for a named item, else " (Event #4)" or " (Task #4)" with the item's row index.
QString RunLabel(const QString& name, int row, RunKind kind);
// The label of a table row: Task items are numbered "Task #", all others "Event #".
QString RunLabelOf(const Row& row, int row_index);
// "12/21/98 at 14:03:00 (Backup)": the first line of every Event and Task run and of every
// termination-queue group.
QString RunHeaderLine(const Clock& clock, const QString& run_label);

inline const QString kLogBlankLine;  // closes a group

// "Missed at 08:30:00, running now (Backup)": written just before the run of an item that fell
// due while the computer slept or Pendulix was not running, at `missed_at`.
QString MissedRunLine(const QDateTime& missed_at, const QString& run_label);

// ---- Event run ---------------------------------------------------------------------------------

inline const QString kLogNothingToRun = QStringLiteral("Nothing specified to run");
inline const QString kLogSendingKeystrokes = QStringLiteral("Sending keystrokes");
inline const QString kLogWindowCheckingOff = QStringLiteral("!!WINDOW CHECKING OFF!!");
inline const QString kLogProgramCheckingOff = QStringLiteral("!!PROGRAM CHECKING OFF!!");
inline const QString kLogWindowGone = QStringLiteral("Can't send keys.  Window no longer exists.");
inline const QString kLogEndEvent = QStringLiteral("End Event");

// The window to close before the run was not found. `name` empty: "Event #" + row stands in.
QString WindowNotFoundLine(const QString& name, int row, const QString& title);
// Outcome of closing that window ("closed" in lower case, as users know it).
QString WindowClosedLine(const QString& title);
QString WindowNotClosedLine(const QString& title);
// "Opened: " + opened name.
QString OpenedLine(const QString& opened_name);
// After an association launch: "Opened: " + document + " in " + program.
QString OpenedInLine(const QString& document, const QString& opened_name);
// The launch failed; `reason` may be empty.
QString CouldNotOpenLine(const QString& opened_name, const QString& reason);
// The reason of a failed launch by file type, from the opener's result.
QString AssociationFailureReason(int result);
QString ActivateLine(const QString& window_title);
// The program ended before the keystrokes could start.
QString ProgramEndedLine(const Clock& clock, const QString& opened_name);
// "Send: " + keys + " to " + title.
QString SendLine(const QString& keys, const QString& window_title);
// The program ended between two pieces of keystrokes.
QString CantSendEndedLine(const Clock& clock, const QString& opened_name);
// The program ended just before an unsplit sequence: opened name + " ended at " + time.
QString EndedLine(const Clock& clock, const QString& opened_name);
// Last line of an Event run that put its program in the termination queue.
QString EventTimerSetLine(const Clock& clock, int seconds);
// The error report of a run-time error during a run of the item `name`: keystroke and launch
// errors name the item, every other error is an error report naming the routine `procedure`.
QString RunErrorLine(const QString& name, int number, const QString& procedure);

// ---- Termination queue -------------------------------------------------------------------------

QString ClosedProgramLine(const QString& opened_name);
QString UnableToCloseLine(const QString& opened_name);
QString ClosedBeforeTimerLine(const QString& opened_name);
// The reload program was started / could not be started (a blank before each colon).
QString ReloadOpenedLine(const QString& program_file);
QString ReloadFailedLine(const QString& program_file);
// A whole queue group: run header, result line, blank line.
QStringList QueueGroup(const Clock& clock, const QString& run_label, const QString& result_line);

// ---- Task run ----------------------------------------------------------------------------------

inline const QString kLogExitingWindows = QStringLiteral("Exiting Windows");
inline const QString kLogUnableToExitWindows = QStringLiteral("Unable to Exit Windows");
inline const QString kLogExitingPendulix = QStringLiteral("Exiting Pendulix");
inline const QString kLogEndLog = QStringLiteral("End Log");

QString RunningAppletLine(const QString& applet_name);
QString UnableToRunAppletLine(const QString& applet_name);
// One piece of a split sequence: "Send: " + piece + " to & " + title.
QString SendPieceLine(const QString& piece, const QString& window_title);
// "End Log", "": closes every Task run, every alarm and every password attempt.
QStringList EndLogGroup();
// "Exiting Pendulix", "End Log", "": the task that ends the program itself.
QStringList ExitingPendulixGroup();

// A save at the end of the program that failed: "Not saved at exit: " + the report.
QString FinalSaveFailedLine(const QString& report);
// The report for changes that were not written over a file that could not be read.
QString NotSavedOverUnreadText(const QString& path);
// The same for protection settings changed in a run whose password file could not be read.
QString ProtectionNotSavedOverUnreadText(const QString& path);
// The errors that stop a Task's keystrokes before anything is typed; each becomes the stored
// error message. `name` is the item's description as it stands, even when empty.
QString NoKeystrokesLine(const QString& name);
QString NoWindowNamedLine(const QString& name);
QString TaskWindowNotFoundLine(const QString& name, const QString& title);

// ---- Multi-list run ----------------------------------------------------------------------------

inline const QString kLogNoEventsInList = QStringLiteral("No events in list!");

// "===> Multi-event <===" + date + " at " + time + label (no blank after the arrows).
QString MultiStartLine(const Clock& clock, const QString& run_label);
QString ConditionLine(const QString& condition_text, const QString& run_label);
// The cancellation line and its blank line.
QStringList CancellationGroup(const QString& condition_text);
// A list member that is itself a Multi item; `item` is its place in the list.
QStringList NestedMultiGroup(int item);
// "No events in list!", "".
QStringList NoEventsGroup();
// A list member whose row is no longer in the event table; `item` is its place in the list.
QStringList MissingMemberGroup(int item, int row);

// What the start condition found, for its "Condition" line. An unspecified window or file
// fails the condition.
inline const QString kWindowUnspecifiedCondition = QStringLiteral("window unspecified, exiting ");
inline const QString kFileUnspecifiedCondition = QStringLiteral("file unspecified, exiting ");
QString WindowConditionText(const QString& title, bool found);
QString FileConditionText(const QString& file, bool found);
QString TextConditionText(const QString& text, const QString& file, bool found);
// The free amounts a condition may measure, in megabytes.
enum class Measure { kPhysicalMemory, kVirtualMemory, kDiskSpace };
// A measured start condition: at least or at most `amount`, whether it `holds`, and the `free`
// amount found.
QString MeasureConditionText(Measure measure, bool at_most, qint64 amount, double free, bool holds);
// What the cancel condition found, for its "Cancellation condition" line.
QString EventErrorCancelText(const QString& error);
QString WindowCancelText(const QString& title);
QString FileCancelText(const QString& file);
QString TextCancelText(const QString& text, const QString& file);
// The free amount fell below (`above` false) or rose above the amount.
QString MeasureCancelText(Measure measure, bool above, qint64 amount);

// ---- Alarm window ------------------------------------------------------------------------------

// Date and time, then "Running Alarm : " + name.
QStringList AlarmOpenedGroup(const Clock& clock, const QString& alarm_name);
QString PlayWaveLine(const QString& wave_file);
QString UserClosedAlarmLine(const Clock& clock);
QString AlarmShutOffLine(const Clock& clock);
// Notify is on but no notification service took the alarm: written once a run.
inline const QString kLogNoNotificationService = QStringLiteral(
    "No desktop notification service answered: alarms are shown in their own window only");

// ---- Password dialog ---------------------------------------------------------------------------

QString PasswordAttemptLine(const Clock& clock);
// "Access granted at " / "Access denied at " + time, then "End Log", "".
QStringList PasswordResultGroup(const Clock& clock, bool granted);

// ---- Requests from outside the window, and the pause -----------------------------------------

inline const QString kLogSchedulingPaused = QStringLiteral("Scheduling paused");
inline const QString kLogSchedulingResumed = QStringLiteral("Scheduling resumed");
// "Run by request: " + the item's description, or "Event #4" / "Task #4" when it has none.
QString RunByRequestLine(const Row& row, int row_index);

}  // namespace pendulix
