#include "run/task_run.h"

#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <optional>

#include "run/key_pacing.h"
#include "run/log.h"
#include "run/window_title.h"
#include "store/context.h"
#include "store/data_file.h"

namespace pendulix {
namespace {

// Without a delay in its slot, a "SendKey" task waits one second before typing.
constexpr int kDefaultDelay = 1;
// Larger delays are no use and would not fit the count.
constexpr double kLongestDelay = 1e9;

// The delay slot as a number of whole seconds: its leading decimal number, rounded half to even
// as the old program's numbers were; an empty slot means one second, one without a number none.
int DelaySeconds(const QString& slot) {
  if (slot.isEmpty()) return kDefaultDelay;
  static const QRegularExpression kLeadingNumber(
      QStringLiteral("^\\s*([+-]?(?:\\d+(?:\\.\\d*)?|\\.\\d+))"));
  const QRegularExpressionMatch match = kLeadingNumber.match(slot);
  if (!match.hasMatch()) return 0;
  const double value = std::nearbyint(match.captured(1).toDouble());
  if (!(value > 0)) return 0;
  return static_cast<int>(std::min(value, kLongestDelay));
}

// One run of a Task item. The row is copied at the start: the user may edit or delete rows
// while the run waits.
class TaskRun {
 public:
  TaskRun(Context& context, const SettingsPrograms& programs)
      : context_(context),
        windows_(context.desktop.windows),
        processes_(context.desktop.processes),
        programs_(programs) {}

  void Run();

 private:
  void Log(const QString& line) { AppendLog(context_, {line}); }
  // A run-time error: reported, stored and logged; the run goes on with its next step.
  void HandleError(int number) {
    ReportAndLogError(context_, RunErrorText(context_, number, kDoTaskName));
  }

  // False when the run ends without its closing lines.
  bool ExitWin();
  void ExitPendulix();
  void SendKey();
  void RunCPLA();
  void ActivateAndSend(const QString& target_title, int delay);

  Context& context_;
  WindowServices& windows_;
  ProcessServices& processes_;
  const SettingsPrograms& programs_;
  Row row_;
};

void TaskRun::Run() {
  if (!context_.table.Valid(context_.current_row)) return;
  const int row_index = context_.current_row;
  row_ = context_.table.rows[row_index];
  const QString label = RunLabel(row_[kSlotDescription], row_index, RunKind::kTask);

  context_.host.SetActivityLine(kCurrentlyRunning + label);
  Log(RunHeaderLine(context_.clock, label));

  const QString& function = row_[kSlotTaskFunction];
  if (function == kTaskExitWin) {
    if (!ExitWin()) return;
  } else if (function == kTaskRunCPLA) {
    RunCPLA();
  } else if (function == kTaskSendKey) {
    SendKey();
  }

  AppendLog(context_, EndLogGroup());
  context_.host.SetActivityLine(QString());
}

// An unknown mode leaves the run as it stands, activity line included: nothing was done.
bool TaskRun::ExitWin() {
  const QString& mode = row_[kSlotTaskArgument];
  if (mode == kExitPendulix) {
    ExitPendulix();
    return false;
  }
  const std::optional<int> how = SessionEndFor(mode);
  if (!how) return false;
  Log(kLogExitingWindows);
  // Never forced: the session manager may ask the user or refuse. When it accepts, the session
  // ends the program as any end of the session does.
  if (!processes_.EndSession(*how)) Log(kLogUnableToExitWindows);
  return true;
}

// Ends the program without writing the settings or the password file (File > Exit differs).
void TaskRun::ExitPendulix() {
  AppendLog(context_, ExitingPendulixGroup());
  if (context_.unsaved_changes) {
    const Answer answer = context_.host.Ask(
        {kUnsavedDataQuestion, kUnsavedDataTitle, Buttons::kYesNoCancel, Icon::kNone});
    if (answer == Answer::kYes) {
      // A save that failed has been reported; ending now would lose the changes for good, so
      // the program goes on running, as after Cancel.
      if (!SaveEventFile(context_)) return;
    } else if (answer != Answer::kNo) {
      return;  // Cancel, or the box closed without an answer: the scheduler goes on
    }
  }
  context_.save_at_end = false;
  context_.host.CloseProgram();
}

void TaskRun::SendKey() {
  ActivateAndSend(row_[kSlotTargetTitle], DelaySeconds(row_[kSlotKeyDelay]));
}

// The settings page opens without waiting for it; whatever window is in front right after the
// launch is the one the keys go to.
void TaskRun::RunCPLA() {
  const QString& applet = row_[kSlotTaskArgument];
  ProcessHandle process = 0;
  const std::optional<SettingsCommand> command =
      SettingsCommandFor(applet, row_[kSlotKeyDelay], programs_);
  if (!command) {
    HandleError(kErrorFileNotFound);  // no settings program is installed
  } else {
    const LaunchResult launched =
        processes_.Launch(command->program, command->parameters, QString(), kShowNormal);
    if (launched.error != 0 || launched.pid <= 0) {
      HandleError(launched.error != 0 ? launched.error : kErrorFileNotFound);
    } else {
      process = processes_.OpenProcess(launched.pid);
    }
  }
  // The handle only proves that the program started.
  if (process != 0) processes_.CloseHandle(process);
  if (process == 0) {
    Log(UnableToRunAppletLine(applet));
    return;
  }
  Log(RunningAppletLine(applet));
  if (row_[kSlotKeys].isEmpty()) return;
  ActivateAndSend(ReadTitle(windows_, windows_.ForegroundWindow()), 1);
}

void TaskRun::ActivateAndSend(const QString& target_title, int delay) {
  const QString& keys = row_[kSlotKeys];
  const QString& name = row_[kSlotDescription];
  if (keys.isEmpty()) return ReportAndLogError(context_, NoKeystrokesLine(name));
  if (target_title.isEmpty() || target_title == context_.application_title) {
    return ReportAndLogError(context_, NoWindowNamedLine(name));
  }
  WindowHandle target = windows_.FindWindow(target_title);
  if (target == 0) target = FindWindowByTitlePart(windows_, target_title);
  if (target == 0) return ReportAndLogError(context_, TaskWindowNotFoundLine(name, target_title));

  if (windows_.IsMinimized(target)) windows_.Restore(target);
  windows_.SetForeground(target);
  Log(ActivateLine(target_title));

  for (int i = 0; i < delay && windows_.Exists(target); ++i) context_.host.WaitSeconds(1);

  auto on_error = [this](int number) { HandleError(number); };
  if (HasSeparator(keys)) {
    // A vanished window has been logged; the run closes as usual either way.
    TypePacedSequence(context_, keys, TaskPacing(target, on_error));
    return;
  }
  // One piece goes to whatever window is in front now, without further checks.
  const QString title = ReadTitle(windows_, windows_.ForegroundWindow());
  const int error = windows_.SendKeys(keys);
  // Keys the typist refused were never sent, so the log does not say they were.
  if (error != 0) {
    on_error(error);
  } else {
    Log(SendLine(keys, title));
  }
}

}  // namespace

void DoTask(Context& context) { DoTask(context, InstalledSettingsPrograms()); }

void DoTask(Context& context, const SettingsPrograms& programs) {
  TaskRun(context, programs).Run();
}

}  // namespace pendulix
