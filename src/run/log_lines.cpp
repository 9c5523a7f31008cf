/*
 * Words the lines of the log from templates held as constants. The functions write nothing
 * themselves: they return one line, a fragment of a line, or a QStringList that can go to
 * AppendLog as one group. Where a line tells the present time, it comes from the Clock passed in
 * and is read while the text is built. Run labels from RunLabel carry their own leading blank, so
 * the templates put them straight behind other text. Condition texts are fragments made first and
 * then handed to ConditionLine or CancellationGroup.
 */
#include "run/log_lines.h"

#include "desktop/error_numbers.h"
#include "store/context.h"

namespace pendulix {
namespace {

// Each line whole, with its blanks where the values go, so that a line found in a log is found
// here. Values are put in with one multi-argument arg(), never with arg() after arg(): a title
// or a file name that holds a "%1" is written as it is.

const QString kNamedLabel = QStringLiteral(" (%1)");
// Used in two ways: WindowNotFoundLine takes it bare in place of a missing name, while RunLabel
// puts it inside the brackets of kNamedLabel.
const QString kEventNumber = QStringLiteral("Event #%1");
const QString kTaskNumber = QStringLiteral("Task #%1");
// There is no blank before the last place because the run label brings one: "... at <time>"
// followed by " (Backup)". Adding a blank here would double it.
const QString kRunHeader = QStringLiteral("%1 at %2%3");
const QString kMissedRun = QStringLiteral("Missed at %1, running now%2");

// Shared by events and tasks, so a change of wording shows in both WindowNotFoundLine and
// TaskWindowNotFoundLine.
const QString kWindowNotFound = QStringLiteral("Error in %1.  Window \"%2\" not found.");
const QString kWindowClosed = QStringLiteral("closed: %1");
const QString kWindowNotClosed = QStringLiteral("Can't close: %1");
const QString kOpened = QStringLiteral("Opened: %1");
const QString kOpenedIn = QStringLiteral("Opened: %1 in %2");
const QString kCouldNotOpen = QStringLiteral("Could not open %1 (%2)");
const QString kActivate = QStringLiteral("Activate: %1");
const QString kProgramEnded = QStringLiteral("Program: %1 ended at %2");
const QString kSend = QStringLiteral("Send: %1 to %2");
const QString kCantSendEnded = QStringLiteral("Can't send keys.  %1 ended at %2");
const QString kEnded = QStringLiteral("%1 ended at %2");
const QString kEventTimerSet = QStringLiteral("Event timer set (%1 seconds) at %2");

// This text and the four loading errors below start with a blank that is part of the logged line.
// RunErrorLine chooses among them by error number.
const QString kKeystrokeError =
    QStringLiteral(" Error in %1 keystrokes, possibly illegal character usage.");
const QString kOutOfMemoryError = QStringLiteral(" Error in %1 loading, out of memory.");
const QString kNotFoundError = QStringLiteral(" Error in %1 loading, specified program not found.");
const QString kAccessError = QStringLiteral(" Error in %1 loading, path/file access error.");
const QString kPathError = QStringLiteral(" Error in %1 loading, invalid program path.");
const QString kSubPlace = QStringLiteral("Sub %1");

const QString kReasonInvalidExecutable = QStringLiteral("Unknown or Invalid Executable.");
const QString kReasonNotFound = QStringLiteral("File/Path not found.");
const QString kReasonSharing = QStringLiteral("Sharing or network error.");
const QString kReasonMemory = QStringLiteral("Insufficient memory.");
const QString kReasonOtherSystem =
    QStringLiteral("Program designed for different OS or Windows version.");
const QString kReasonUnknown = QStringLiteral("Hideous unknown error!");

const QString kClosedProgram = QStringLiteral("Closed %1");
const QString kUnableToClose = QStringLiteral("Unable to close %1");
const QString kClosedBeforeTimer = QStringLiteral("%1 closed before timer expired.");
// The blank before the colon sets a reload apart from kOpened: a search for "Opened:" does not
// find these lines.
const QString kReloadOpened = QStringLiteral("Opened : %1");
const QString kReloadFailed = QStringLiteral("Unable to open : %1");

const QString kRunningApplet = QStringLiteral("Running %1");
const QString kUnableToRunApplet = QStringLiteral("Unable to run %1");
const QString kSendPiece = QStringLiteral("Send: %1 to & %2");
const QString kFinalSaveFailed = QStringLiteral("Not saved at exit: %1");
const QString kNotSavedOverUnread = QStringLiteral(
    "The changes were not saved: Pendulix could not read %1 as an event data file and replaces it "
    "only when told to with File > Save");
const QString kProtectionNotSavedOverUnread = QStringLiteral(
    "The protection settings were not saved: Pendulix could not read %1 and replaces it only "
    "when told to with OK in Password Options");
const QString kNoKeystrokes = QStringLiteral("Error in %1.  No keystrokes specified to send.");
const QString kNoWindowNamed =
    QStringLiteral("Error in %1.  No window named to send keystrokes to.");

const QString kMultiStart = QStringLiteral("===> Multi-event <===%1 at %2%3");
const QString kCondition = QStringLiteral("Condition %1%2");
const QString kCancellation =
    QStringLiteral("Cancellation condition %1 detected, Multi-event execution cancelled.");
const QString kNestedMulti = QStringLiteral(
    "Cannot run a \"mult-event\" from another \"multi-event\", list item %1 will be skipped");
const QString kMissingMember =
    QStringLiteral("List item %1 (Event #%2) is not in the event table, it will be skipped");

// Each text already ends with what follows from the condition, running or exiting. Some end with a
// blank and some do not, and ConditionLine adds the run label without evening this out.
const QString kWindowFoundCondition = QStringLiteral("window (%1) found, running ");
const QString kWindowNotFoundCondition = QStringLiteral("window (%1) not found, exiting ");
const QString kFileFoundCondition = QStringLiteral("file (%1) found, running");
const QString kFileNotFoundCondition = QStringLiteral("file (%1) not found, exiting ");
const QString kTextFoundCondition = QStringLiteral("text (%1) found in file (%2), running");
const QString kTextNotFoundCondition = QStringLiteral("text (%1) not found in file (%2), exiting");
// Amount, True or False, the free amount, running or exiting.
const QString kPhysicalAtLeastCondition = QStringLiteral("physical memory >= %1 MB %2 (%3 MB), %4");
const QString kPhysicalAtMostCondition = QStringLiteral("physical memory <= %1 MB %2 (%3 MB), %4");
const QString kVirtualAtLeastCondition = QStringLiteral("Virual memory >= %1 MB %2 (%3MB), %4");
const QString kVirtualAtMostCondition = QStringLiteral("Virual memory <= %1 MB %2 (%3MB), %4");
const QString kDiskAtLeastCondition = QStringLiteral("disk free space >= %1Meg %2 (%3Meg), %4");
const QString kDiskAtMostCondition = QStringLiteral("disk free space <= %1Meg %2 (%3Meg), %4");
// These words fill the second and fourth places of the measure texts above. kTrue goes with
// kRunning and kFalse with kExiting, both chosen by the same flag.
const QString kTrue = QStringLiteral("True");
const QString kFalse = QStringLiteral("False");
const QString kRunning = QStringLiteral("running ");
const QString kExiting = QStringLiteral("exiting ");

// The cancel texts name only the condition that stopped a list, without its outcome, since the
// sentence in kCancellation already tells that.
const QString kEventErrorCancel = QStringLiteral("(Event Error: %1)");
const QString kWindowCancel = QStringLiteral("(Window: %1)");
const QString kFileCancel = QStringLiteral("(File: %1)");
const QString kTextCancel = QStringLiteral("text (%1) found in file (%2)");
const QString kPhysicalBelowCancel = QStringLiteral("(physical memory < %1 MB)");
const QString kPhysicalAboveCancel = QStringLiteral("(physical memory > %1 MB)");
const QString kVirtualBelowCancel = QStringLiteral("(virtual memory < %1 MB)");
const QString kVirtualAboveCancel = QStringLiteral("(virtual memory > %1 MB)");
const QString kDiskBelowCancel = QStringLiteral("(Disk space < %1Meg)");
const QString kDiskAboveCancel = QStringLiteral("(Disk space > %1Meg)");

const QString kAlarmOpened = QStringLiteral("%1 at %2");
const QString kRunningAlarm = QStringLiteral("Running Alarm : %1");
const QString kPlayWave = QStringLiteral("Play wave: %1");
const QString kUserClosedAlarm = QStringLiteral("User Closed Alarm at %1");
const QString kAlarmShutOff = QStringLiteral("Alarm shut off at %1");

const QString kPasswordAttempt = QStringLiteral("Password attempt on : %1 at %2");
const QString kAccessGranted = QStringLiteral("Access granted at %1");
const QString kAccessDenied = QStringLiteral("Access denied at %1");

// The multi-argument arg() works on strings, so a number that shares a template with other values
// is turned into text first. Templates with a single place can take the number directly.
QString Number(qint64 value) { return QString::number(value); }

QString TimeNow(const Clock& clock) { return ClockTimeText(clock.Now()); }

}  // namespace

// The name wins over the number, and `kind` matters only when the name is empty. Name "Backup"
// gives " (Backup)"; an empty name with row 4 gives " (Event #4)" or " (Task #4)". The number is
// put into the inner text before the name's place is filled, so no user text is ever scanned for
// places.
QString RunLabel(const QString& name, int row, RunKind kind) {
  if (!name.isEmpty()) return kNamedLabel.arg(name);
  return kNamedLabel.arg((kind == RunKind::kTask ? kTaskNumber : kEventNumber).arg(row));
}

QString RunLabelOf(const Row& row, int row_index) {
  // Every type other than a task is labelled as an event. This shows only when the description is
  // empty, because RunLabel then falls back to the number.
  RunKind kind =
      TypeOf(row, WordReader::kRunner) == ItemType::kTask ? RunKind::kTask : RunKind::kEvent;
  return RunLabel(row[kSlotDescription], row_index, kind);
}

QString RunHeaderLine(const Clock& clock, const QString& run_label) {
  // One reading of the clock serves both date and time. With two readings, a run at midnight could
  // be logged with the old date and the new time.
  QDateTime now = clock.Now();
  return kRunHeader.arg(SystemDateText(now), ClockTimeText(now), run_label);
}

QString MissedRunLine(const QDateTime& missed_at, const QString& run_label) {
  // The scheduled second as the time editor shows it, on the 24-hour clock.
  return kMissedRun.arg(missed_at.time().toString(QStringLiteral("hh:mm:ss")), run_label);
}

// An empty name is replaced by the bare number, so row 4 reads "Error in Event #4.  Window ...".
// The row is not used when there is a name.
QString WindowNotFoundLine(const QString& name, int row, const QString& title) {
  return kWindowNotFound.arg(name.isEmpty() ? kEventNumber.arg(row) : name, title);
}

QString WindowClosedLine(const QString& title) { return kWindowClosed.arg(title); }

QString WindowNotClosedLine(const QString& title) { return kWindowNotClosed.arg(title); }

QString OpenedLine(const QString& opened_name) { return kOpened.arg(opened_name); }

QString OpenedInLine(const QString& document, const QString& opened_name) {
  return kOpenedIn.arg(document, opened_name);
}

QString CouldNotOpenLine(const QString& opened_name, const QString& reason) {
  return kCouldNotOpen.arg(opened_name, reason);
}

// Gives the reason that CouldNotOpenLine sets in brackets after the program's name. Several
// results share one reason: 10 and 21, for example, both give "Program designed for different OS
// or Windows version." A result not listed here gets kReasonUnknown, so the caller has a text to
// log for any number.
QString AssociationFailureReason(int result) {
  switch (result) {
    case kOpenUnknownError:
    case 11:
    case 14:
      return kReasonInvalidExecutable;
    case kOpenFileNotFound:
    case kOpenPathNotFound:
      return kReasonNotFound;
    case kOpenAccessDenied:
      return kReasonSharing;
    case kOpenOutOfMemory:
      return kReasonMemory;
    case 10:
    case 12:
    case 13:
    case 15:
    case 21:
      return kReasonOtherSystem;
    default:
      return kReasonUnknown;
  }
}

QString ActivateLine(const QString& window_title) { return kActivate.arg(window_title); }

QString ProgramEndedLine(const Clock& clock, const QString& opened_name) {
  return kProgramEnded.arg(opened_name, TimeNow(clock));
}

QString SendLine(const QString& keys, const QString& window_title) {
  return kSend.arg(keys, window_title);
}

QString CantSendEndedLine(const Clock& clock, const QString& opened_name) {
  return kCantSendEnded.arg(opened_name, TimeNow(clock));
}

QString EndedLine(const Clock& clock, const QString& opened_name) {
  return kEnded.arg(opened_name, TimeNow(clock));
}

QString EventTimerSetLine(const Clock& clock, int seconds) {
  return kEventTimerSet.arg(Number(seconds), TimeNow(clock));
}

// The five listed errors name the item and ignore `procedure`; every other number ignores the name
// and becomes an error report with the procedure as its place, "Sub DoEvent" for instance. With
// the name "Backup", kErrorInvalidCall gives " Error in Backup keystrokes, possibly illegal
// character usage." An empty name is not replaced by a number here, unlike in WindowNotFoundLine.
QString RunErrorLine(const QString& name, int number, const QString& procedure) {
  switch (number) {
    case kErrorInvalidCall:
      return kKeystrokeError.arg(name);
    case kErrorOutOfMemory:
      return kOutOfMemoryError.arg(name);
    case kErrorFileNotFound:
      return kNotFoundError.arg(name);
    case kErrorPathFileAccess:
      return kAccessError.arg(name);
    case kErrorPathNotFound:
      return kPathError.arg(name);
    default:
      return ErrorReportText(number, ErrorDescription(number), kSubPlace.arg(procedure));
  }
}

QString ClosedProgramLine(const QString& opened_name) { return kClosedProgram.arg(opened_name); }

QString UnableToCloseLine(const QString& opened_name) { return kUnableToClose.arg(opened_name); }

QString ClosedBeforeTimerLine(const QString& opened_name) {
  return kClosedBeforeTimer.arg(opened_name);
}

QString ReloadOpenedLine(const QString& program_file) { return kReloadOpened.arg(program_file); }

QString ReloadFailedLine(const QString& program_file) { return kReloadFailed.arg(program_file); }

// Header, result and blank line form one list so that a single AppendLog call writes them
// together. Passing them one at a time would let another writer's lines come between them.
QStringList QueueGroup(const Clock& clock, const QString& run_label, const QString& result_line) {
  return {RunHeaderLine(clock, run_label), result_line, kLogBlankLine};
}

QString RunningAppletLine(const QString& applet_name) { return kRunningApplet.arg(applet_name); }

QString UnableToRunAppletLine(const QString& applet_name) {
  return kUnableToRunApplet.arg(applet_name);
}

QString SendPieceLine(const QString& piece, const QString& window_title) {
  return kSendPiece.arg(piece, window_title);
}

QStringList EndLogGroup() { return {kLogEndLog, kLogBlankLine}; }

// Already holds the two lines of EndLogGroup, so that group must not be added after this one.
QStringList ExitingPendulixGroup() { return {kLogExitingPendulix, kLogEndLog, kLogBlankLine}; }

QString FinalSaveFailedLine(const QString& report) { return kFinalSaveFailed.arg(report); }

QString NotSavedOverUnreadText(const QString& path) { return kNotSavedOverUnread.arg(path); }

QString ProtectionNotSavedOverUnreadText(const QString& path) {
  return kProtectionNotSavedOverUnread.arg(path);
}

QString NoKeystrokesLine(const QString& name) { return kNoKeystrokes.arg(name); }

QString NoWindowNamedLine(const QString& name) { return kNoWindowNamed.arg(name); }

// Takes the name as it is given and has no row to fall back on, so an empty name leaves a gap in
// the line. The same holds for NoKeystrokesLine and NoWindowNamedLine.
QString TaskWindowNotFoundLine(const QString& name, const QString& title) {
  return kWindowNotFound.arg(name, title);
}

QString MultiStartLine(const Clock& clock, const QString& run_label) {
  // Read once for date and time, as in RunHeaderLine.
  QDateTime now = clock.Now();
  return kMultiStart.arg(SystemDateText(now), ClockTimeText(now), run_label);
}

// The label follows the condition text directly and supplies the blank between them: "file (a.txt)
// found, running" with " (Backup)" gives "Condition file (a.txt) found, running (Backup)".
QString ConditionLine(const QString& condition_text, const QString& run_label) {
  return kCondition.arg(condition_text, run_label);
}

// The text is set in the middle of a sentence, so it should be a fragment such as "(physical
// memory < 64 MB)", not a whole line.
QStringList CancellationGroup(const QString& condition_text) {
  return {kCancellation.arg(condition_text), kLogBlankLine};
}

QStringList NestedMultiGroup(int item) { return {kNestedMulti.arg(item), kLogBlankLine}; }

QStringList NoEventsGroup() { return {kLogNoEventsInList, kLogBlankLine}; }

// `item` is the place in the list and `row` the event number it refers to; swapping them still
// gives a plausible line. Item 2 with row 7 reads "List item 2 (Event #7) is not in the event
// table, it will be skipped".
QStringList MissingMemberGroup(int item, int row) {
  return {kMissingMember.arg(Number(item), Number(row)), kLogBlankLine};
}

QString WindowConditionText(const QString& title, bool found) {
  return (found ? kWindowFoundCondition : kWindowNotFoundCondition).arg(title);
}

QString FileConditionText(const QString& file, bool found) {
  return (found ? kFileFoundCondition : kFileNotFoundCondition).arg(file);
}

QString TextConditionText(const QString& text, const QString& file, bool found) {
  // Both values go in together because the searched text is free. If it were "%2" and the file
  // "a.txt", arg() after arg() would write a.txt in both places; one call writes "text (%2) found
  // in file (a.txt), ...".
  return (found ? kTextFoundCondition : kTextNotFoundCondition).arg(text, file);
}

// Picks the template by measure and direction, then fills it in one place at the end. `holds` is
// the caller's verdict and is not worked out again from `amount` and `free`, so the caller must
// pass values that agree. Physical memory, at least 64, 80.5 free and holding gives "physical
// memory >= 64 MB True (80.50 MB), running ".
QString MeasureConditionText(Measure measure, bool at_most, qint64 amount, double free,
                             bool holds) {
  const QString* text = nullptr;
  QString free_text;
  switch (measure) {
    case Measure::kPhysicalMemory:
      text = at_most ? &kPhysicalAtMostCondition : &kPhysicalAtLeastCondition;
      free_text = QString::number(free, 'f', 2);
      break;
    case Measure::kVirtualMemory:
      text = at_most ? &kVirtualAtMostCondition : &kVirtualAtLeastCondition;
      free_text = QString::number(free, 'f', 2);
      break;
    case Measure::kDiskSpace:
      text = at_most ? &kDiskAtMostCondition : &kDiskAtLeastCondition;
      // Disk space is cut to a whole number, not rounded, while memory keeps two decimals. With
      // 99.9 free and a limit of 100 the line shows 99, which still agrees with a failed "at
      // least"; rounding would show 100 beside False.
      free_text = Number(static_cast<qint64>(free));
      break;
  }
  // All six templates have the same four places in the same order, which is what lets one call
  // serve them. A new template has to keep that order.
  return text->arg(Number(amount), holds ? kTrue : kFalse, free_text, holds ? kRunning : kExiting);
}

QString EventErrorCancelText(const QString& error) { return kEventErrorCancel.arg(error); }

QString WindowCancelText(const QString& title) { return kWindowCancel.arg(title); }

QString FileCancelText(const QString& file) { return kFileCancel.arg(file); }

QString TextCancelText(const QString& text, const QString& file) {
  return kTextCancel.arg(text, file);
}

// `above` tells which side of the limit cancelled the run, so the sign is the strict opposite of
// the ones in the condition texts: an "at least 64" that fails is worded "< 64".
QString MeasureCancelText(Measure measure, bool above, qint64 amount) {
  switch (measure) {
    case Measure::kPhysicalMemory:
      return (above ? kPhysicalAboveCancel : kPhysicalBelowCancel).arg(amount);
    case Measure::kVirtualMemory:
      return (above ? kVirtualAboveCancel : kVirtualBelowCancel).arg(amount);
    case Measure::kDiskSpace:
      // Leaves the switch for the return below it, so the function ends in a return whatever the
      // value of `measure`.
      break;
  }
  return (above ? kDiskAboveCancel : kDiskBelowCancel).arg(amount);
}

// Alarm and password lines take their time from SystemTimeText, whereas run lines use
// ClockTimeText; keep to the one its neighbours use when adding a line. This group has no closing
// blank line, so lines appended later follow on directly.
QStringList AlarmOpenedGroup(const Clock& clock, const QString& alarm_name) {
  QDateTime now = clock.Now();
  return {kAlarmOpened.arg(SystemDateText(now), SystemTimeText(now)),
          kRunningAlarm.arg(alarm_name)};
}

QString PlayWaveLine(const QString& wave_file) { return kPlayWave.arg(wave_file); }

QString UserClosedAlarmLine(const Clock& clock) {
  return kUserClosedAlarm.arg(SystemTimeText(clock.Now()));
}

QString AlarmShutOffLine(const Clock& clock) {
  return kAlarmShutOff.arg(SystemTimeText(clock.Now()));
}

QString PasswordAttemptLine(const Clock& clock) {
  QDateTime now = clock.Now();
  return kPasswordAttempt.arg(SystemDateText(now), SystemTimeText(now));
}

// Ends with the end line and a blank line, which PasswordAttemptLine does not have, so the attempt
// should be logged first and this group after it.
QStringList PasswordResultGroup(const Clock& clock, bool granted) {
  return {(granted ? kAccessGranted : kAccessDenied).arg(SystemTimeText(clock.Now())), kLogEndLog,
          kLogBlankLine};
}

QString RunByRequestLine(const Row& row, int row_index) {
  // A description is joined on as plain text, with no template, so a "%1" in it stays as it is.
  if (!row[kSlotDescription].isEmpty()) {
    return QStringLiteral("Run by request: ") + row[kSlotDescription];
  }
  // " (Event #4)" without its blank and brackets.
  const QString label = RunLabelOf(row, row_index);
  // Two characters go from the front and one from the back: " (Event #4)" has 11, so mid(2, 8)
  // leaves "Event #4". This depends on the exact shape of kNamedLabel and has to change along with
  // it.
  return QStringLiteral("Run by request: ") + label.mid(2, label.size() - 3);
}

}  // namespace pendulix
