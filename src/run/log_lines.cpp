#include "run/log_lines.h"

#include <QLocale>

namespace pendulix {
namespace {

// The fixed pieces of the variable lines, each written once.
const QString kAt = QStringLiteral(" at ");
const QString kEndedAt = QStringLiteral(" ended at ");
const QString kNamedLabelOpen = QStringLiteral(" (");
const QString kNamedLabelClose = QStringLiteral(")");
const QString kEventNumber = QStringLiteral("Event #");
const QString kTaskNumber = QStringLiteral("Task #");

const QString kErrorIn = QStringLiteral("Error in ");
const QString kWindowQuoteOpen = QStringLiteral(".  Window \"");
const QString kWindowNotFoundTail = QStringLiteral("\" not found.");
const QString kWindowClosed = QStringLiteral("closed: ");
const QString kWindowNotClosed = QStringLiteral("Can't close: ");
const QString kOpened = QStringLiteral("Opened: ");
const QString kCouldNotOpen = QStringLiteral("Could not open ");
const QString kActivate = QStringLiteral("Activate: ");
const QString kProgram = QStringLiteral("Program: ");
const QString kSend = QStringLiteral("Send: ");
const QString kSendTo = QStringLiteral(" to ");
const QString kSendPieceTo = QStringLiteral(" to & ");
const QString kCantSendKeys = QStringLiteral("Can't send keys.  ");
const QString kEventTimerSet = QStringLiteral("Event timer set (");
const QString kSecondsAt = QStringLiteral(" seconds) at ");

const QString kClosedProgram = QStringLiteral("Closed ");
const QString kUnableToClose = QStringLiteral("Unable to close ");
const QString kClosedBeforeTimer = QStringLiteral(" closed before timer expired.");
const QString kReloadOpened = QStringLiteral("Opened : ");
const QString kReloadFailed = QStringLiteral("Unable to open : ");

const QString kRunning = QStringLiteral("Running ");
const QString kUnableToRun = QStringLiteral("Unable to run ");
const QString kNoKeystrokesTail = QStringLiteral(".  No keystrokes specified to send.");
const QString kNoWindowNamedTail = QStringLiteral(".  No window named to send keystrokes to.");

const QString kMultiStart = QStringLiteral("===> Multi-event <===");
const QString kCondition = QStringLiteral("Condition ");
const QString kCancellation = QStringLiteral("Cancellation condition ");
const QString kCancellationTail = QStringLiteral(" detected, Multi-event execution cancelled.");
const QString kNestedMulti =
    QStringLiteral("Cannot run a \"mult-event\" from another \"multi-event\", list item ");
const QString kNestedMultiTail = QStringLiteral(" will be skipped");
const QString kMissingMember = QStringLiteral("List item ");
const QString kMissingMemberTail =
    QStringLiteral(") is not in the event table, it will be skipped");

const QString kRunningAlarm = QStringLiteral("Running Alarm : ");
const QString kPlayWave = QStringLiteral("Play wave: ");
const QString kUserClosedAlarm = QStringLiteral("User Closed Alarm at ");
const QString kAlarmShutOff = QStringLiteral("Alarm shut off at ");

const QString kPasswordAttempt = QStringLiteral("Password attempt on : ");
const QString kAccessGranted = QStringLiteral("Access granted at ");
const QString kAccessDenied = QStringLiteral("Access denied at ");

}  // namespace

QString RunLabel(const QString& name, int row, RunKind kind) {
  QString inner = name;
  if (inner.isEmpty()) {
    inner = (kind == RunKind::kTask ? kTaskNumber : kEventNumber) + QString::number(row);
  }
  return kNamedLabelOpen + inner + kNamedLabelClose;
}

QString RunLabelOf(const Row& row, int row_index) {
  RunKind kind =
      TypeOf(row, WordReader::kRunner) == ItemType::kTask ? RunKind::kTask : RunKind::kEvent;
  return RunLabel(row[kSlotDescription], row_index, kind);
}

QString RunHeaderLine(const Clock& clock, const QString& run_label) {
  QDateTime now = clock.Now();
  return SystemDateText(now) + kAt + ClockTimeText(now) + run_label;
}

QString WindowNotFoundLine(const QString& name, int row, const QString& title) {
  QString who = name.isEmpty() ? kEventNumber + QString::number(row) : name;
  return kErrorIn + who + kWindowQuoteOpen + title + kWindowNotFoundTail;
}

QString WindowClosedLine(const QString& title) { return kWindowClosed + title; }

QString WindowNotClosedLine(const QString& title) { return kWindowNotClosed + title; }

QString OpenedLine(const QString& opened_name) { return kOpened + opened_name; }

QString OpenedInLine(const QString& document, const QString& opened_name) {
  return kOpened + document + kOpenedIn + opened_name;
}

QString CouldNotOpenLine(const QString& opened_name, const QString& reason) {
  return kCouldNotOpen + opened_name + kNamedLabelOpen + reason + kNamedLabelClose;
}

QString ActivateLine(const QString& window_title) { return kActivate + window_title; }

QString ProgramEndedLine(const Clock& clock, const QString& opened_name) {
  return kProgram + EndedLine(clock, opened_name);
}

QString SendLine(const QString& keys, const QString& window_title) {
  return kSend + keys + kSendTo + window_title;
}

QString CantSendEndedLine(const Clock& clock, const QString& opened_name) {
  return kCantSendKeys + EndedLine(clock, opened_name);
}

QString EndedLine(const Clock& clock, const QString& opened_name) {
  return opened_name + kEndedAt + ClockTimeText(clock.Now());
}

QString EventTimerSetLine(const Clock& clock, int seconds) {
  return kEventTimerSet + QString::number(seconds) + kSecondsAt + ClockTimeText(clock.Now());
}

QString ClosedProgramLine(const QString& opened_name) { return kClosedProgram + opened_name; }

QString UnableToCloseLine(const QString& opened_name) { return kUnableToClose + opened_name; }

QString ClosedBeforeTimerLine(const QString& opened_name) {
  return opened_name + kClosedBeforeTimer;
}

QString ReloadOpenedLine(const QString& program_file) { return kReloadOpened + program_file; }

QString ReloadFailedLine(const QString& program_file) { return kReloadFailed + program_file; }

QStringList QueueGroup(const Clock& clock, const QString& run_label, const QString& result_line) {
  return {RunHeaderLine(clock, run_label), result_line, kLogBlankLine};
}

QString RunningAppletLine(const QString& applet_name) { return kRunning + applet_name; }

QString UnableToRunAppletLine(const QString& applet_name) { return kUnableToRun + applet_name; }

QString SendPieceLine(const QString& piece, const QString& window_title) {
  return kSend + piece + kSendPieceTo + window_title;
}

QStringList EndLogGroup() { return {kLogEndLog, kLogBlankLine}; }

QStringList ExitingPendulixGroup() { return {kLogExitingPendulix, kLogEndLog, kLogBlankLine}; }

QString FinalSaveFailedLine(const QString& report) {
  return QStringLiteral("Not saved at exit: %1").arg(report);
}

QString NotSavedOverUnreadText(const QString& path) {
  return QStringLiteral(
             "The changes were not saved: Pendulix could not read %1 as an event data "
             "file and replaces it only when told to with File > Save")
      .arg(path);
}

QString NoKeystrokesLine(const QString& name) { return kErrorIn + name + kNoKeystrokesTail; }

QString NoWindowNamedLine(const QString& name) { return kErrorIn + name + kNoWindowNamedTail; }

QString TaskWindowNotFoundLine(const QString& name, const QString& title) {
  return kErrorIn + name + kWindowQuoteOpen + title + kWindowNotFoundTail;
}

QString MultiStartLine(const Clock& clock, const QString& run_label) {
  QDateTime now = clock.Now();
  return kMultiStart + SystemDateText(now) + kAt + ClockTimeText(now) + run_label;
}

QString ConditionLine(const QString& condition_text, const QString& run_label) {
  return kCondition + condition_text + run_label;
}

QStringList CancellationGroup(const QString& condition_text) {
  return {kCancellation + condition_text + kCancellationTail, kLogBlankLine};
}

QStringList NestedMultiGroup(int item) {
  return {kNestedMulti + QString::number(item) + kNestedMultiTail, kLogBlankLine};
}

QStringList NoEventsGroup() { return {kLogNoEventsInList, kLogBlankLine}; }

QStringList MissingMemberGroup(int item, int row) {
  return {kMissingMember + QString::number(item) + kNamedLabelOpen + kEventNumber +
              QString::number(row) + kMissingMemberTail,
          kLogBlankLine};
}

QStringList AlarmOpenedGroup(const Clock& clock, const QString& alarm_name) {
  QDateTime now = clock.Now();
  return {SystemDateText(now) + kAt + SystemTimeText(now), kRunningAlarm + alarm_name};
}

QString PlayWaveLine(const QString& wave_file) { return kPlayWave + wave_file; }

QString UserClosedAlarmLine(const Clock& clock) {
  return kUserClosedAlarm + SystemTimeText(clock.Now());
}

QString AlarmShutOffLine(const Clock& clock) { return kAlarmShutOff + SystemTimeText(clock.Now()); }

QString PasswordAttemptLine(const Clock& clock) {
  QDateTime now = clock.Now();
  return kPasswordAttempt + SystemDateText(now) + kAt + SystemTimeText(now);
}

QStringList PasswordResultGroup(const Clock& clock, bool granted) {
  return {(granted ? kAccessGranted : kAccessDenied) + SystemTimeText(clock.Now()), kLogEndLog,
          kLogBlankLine};
}

}  // namespace pendulix
