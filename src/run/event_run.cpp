#include "run/event_run.h"

#include <QFileInfo>
#include <algorithm>
#include <limits>
#include <map>
#include <utility>

#include "desktop/error_numbers.h"
#include "desktop/process_tree.h"
#include "run/key_pacing.h"
#include "run/log.h"
#include "run/log_lines.h"
#include "run/termination_queue.h"
#include "store/context.h"
#include "store/event_table.h"
#include "store/folder_text.h"

namespace pendulix {
namespace {

const QString kParameterGap = QStringLiteral(" ");

constexpr double kPollStep = 0.1;
constexpr int kPollSteps = 20;
constexpr int kEmptyMaxLengthSeconds = 60;  // an empty slot 8 is one minute, not unlimited

// Folders in slots end with '/'; the folder itself is the text without it.
bool FolderExists(const QString& folder) {
  QString path = folder;
  if (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
  return !path.isEmpty() && QFileInfo(path).isDir();
}

// One run of an Event item. The row is copied at the start: the user may edit or delete rows
// while the run waits.
class EventRun {
 public:
  explicit EventRun(Context& context)
      : context_(context),
        windows_(context.desktop.windows),
        processes_(context.desktop.processes) {}

  void Run();

 private:
  enum class LaunchKind { kNone, kDirect, kAssociation };

  void Log(const QString& line) { AppendLog(context_, {line}); }
  void HandleError(int number);
  // The launched process, or what it started in its group (a launcher may have ended).
  bool ProcessActive() const { return process_ != 0 && processes_.GroupRuns(process_); }
  bool ProgramRunning() const { return ProcessActive() || windows_.Exists(target_); }

  bool IsProgramsWindow(WindowHandle window);
  void CloseNamedWindowFirst();
  bool WindowWithTitle(const QString& title) { return windows_.FindWindow(title) != 0; }
  bool Launch();
  // What the due check left to be done once the program has been started.
  void AfterProgramStart() {
    if (const auto after = std::exchange(context_.after_program_start, nullptr)) after();
  }
  QString WorkingFolder(bool direct) const;
  void WaitForFront();
  void FindLaunchedWindow();
  bool TypeKeystrokes();
  bool QueueForClosing();
  void Finish(bool queued);

  Context& context_;
  WindowServices& windows_;
  ProcessServices& processes_;
  int row_index_ = 0;
  Row row_;
  QString label_;
  int max_seconds_ = 0;
  int key_delay_ = 1;
  int style_ = kShowNormal;

  LaunchKind kind_ = LaunchKind::kNone;
  qint64 task_id_ = 0;
  ProcessHandle process_ = 0;
  WindowHandle target_ = 0;
  qint64 target_pid_ = 0;
  // The process whose window the run closed first: a program that lets one instance serve
  // every start shows the launched program's window from there.
  qint64 closed_owner_pid_ = 0;
  QString opened_name_;
  // Set when a document was opened by a program of another name, which its log line names.
  bool opened_in_ = false;
};

// The run's error handler: the error is told, not logged, and the run goes on.
void EventRun::HandleError(int number) {
  context_.ReportError(RunErrorLine(row_[kSlotDescription], number, kDoEventName));
  context_.host.SetActivityLine(QString());
}

void EventRun::Run() {
  if (!context_.table.Valid(context_.current_row)) return;
  row_index_ = context_.current_row;
  row_ = context_.table.rows[row_index_];
  label_ = RunLabel(row_[kSlotDescription], row_index_, RunKind::kEvent);

  context_.host.SetActivityLine(kCurrentlyRunning + label_);
  Log(RunHeaderLine(context_.clock, label_));
  context_.application_title = kEventRunApplicationTitle;

  const QString& max_length = row_[kSlotMaxLength];
  // Minutes become seconds in 64 bits: a length typed into the file by hand ("40000000") must
  // not wrap to a negative time that closes the program at once. The queue counts in int.
  max_seconds_ = max_length.isEmpty()
                     ? kEmptyMaxLengthSeconds
                     : static_cast<int>(std::clamp<qint64>(qint64(SlotNumber(max_length)) * 60, 0,
                                                           std::numeric_limits<int>::max()));
  if (!row_[kSlotKeyDelay].isEmpty()) key_delay_ = SlotNumber(row_[kSlotKeyDelay]);
  if (!row_[kSlotStyle].isEmpty()) style_ = SlotNumber(row_[kSlotStyle]);

  if (!row_[kSlotCloseTitle].isEmpty()) CloseNamedWindowFirst();

  if (!row_[kSlotProgramFile].isEmpty() || !row_[kSlotParameters].isEmpty()) {
    if (!Launch()) return Finish(false);
  } else {
    ReportAndLogError(context_, kLogNothingToRun);
  }

  if (!row_[kSlotKeys].isEmpty() && !TypeKeystrokes()) return Finish(false);

  context_.host.SetActivityLine(QString());
  Finish(QueueForClosing());
}

void EventRun::CloseNamedWindowFirst() {
  const QString title = row_[kSlotCloseTitle];
  const WindowHandle window = windows_.FindWindow(title);
  if (window == 0) {
    ReportAndLogError(context_, WindowNotFoundLine(row_[kSlotDescription], row_index_, title));
    return;
  }
  closed_owner_pid_ = windows_.ProcessId(window);
  if (windows_.IsMinimized(window)) windows_.Restore(window);
  windows_.CancelMode(window);
  const bool posted = windows_.RequestClose(window);
  context_.host.WaitSeconds(kPollStep);
  if (posted) {
    for (int i = 0; i < kPollSteps && WindowWithTitle(title); ++i) {
      context_.host.WaitSeconds(kPollStep);
    }
  }
  // A window still there is most likely asking whether to save: slot 20 answers it.
  if (!posted || WindowWithTitle(title)) {
    TypeConfirmationKeys(context_, row_[kSlotExitKeys], [this](int e) { HandleError(e); });
  }
  for (int i = 0; i < kPollSteps && WindowWithTitle(title); ++i) {
    context_.host.WaitSeconds(kPollStep);
  }
  Log(WindowWithTitle(title) ? WindowNotClosedLine(title) : WindowClosedLine(title));
}

// The folder the launched program starts in: slot 23 when it names one, else (for a direct
// launch) the program's own folder. Our own current folder is never changed. A slot 23 that
// names no folder is passed on as it is, so that the launch reports it missing rather than
// running the program somewhere else.
QString EventRun::WorkingFolder(bool direct) const {
  const QString& working = row_[kSlotWorkingFolder];
  if (working.size() > 1) return working;
  const QString& program_folder = row_[kSlotProgramFolder];
  if (direct && !program_folder.isEmpty() && FolderExists(program_folder)) return program_folder;
  return {};
}

// True for a window of the launched program: of its process, of a process it started (a
// launcher script starts the real program, and may end before it), or of the process whose
// window the run closed first.
bool EventRun::IsProgramsWindow(WindowHandle window) {
  if (window == 0) return false;
  const qint64 pid = windows_.ProcessId(window);
  if (pid <= 0) return false;
  if (kind_ == LaunchKind::kDirect && BelongsToLaunch(processes_, pid, task_id_)) return true;
  return pid == closed_owner_pid_;
}

bool EventRun::Launch() {
  const QString& parameters = row_[kSlotParameters];
  if (!row_[kSlotProgramFile].isEmpty()) {
    kind_ = LaunchKind::kDirect;
    const QString working = WorkingFolder(true);
    EnsureTrailingSlash(row_, kSlotProgramFolder);
    if (context_.table.Valid(row_index_)) {
      context_.table.rows[row_index_].Set(kSlotProgramFolder, row_[kSlotProgramFolder]);
    }
    const QString program = row_[kSlotProgramFolder] + row_[kSlotProgramFile];
    opened_name_ = parameters.isEmpty() ? program : program + kParameterGap + parameters;
    const LaunchResult launched = processes_.Launch(program, parameters, working, style_);
    AfterProgramStart();
    if (launched.error != 0 || launched.pid <= 0) {
      HandleError(launched.error != 0 ? launched.error : kErrorFileNotFound);
      task_id_ = 0;
    } else {
      task_id_ = launched.pid;
    }
    context_.host.ProcessEvents();
    if (task_id_ > 0) process_ = processes_.OpenProcess(task_id_);
  } else {
    kind_ = LaunchKind::kAssociation;
    opened_name_ = parameters;
    task_id_ = processes_.OpenDocument(parameters, WorkingFolder(false), style_);
    AfterProgramStart();
  }

  WaitForFront();
  FindLaunchedWindow();

  const bool association = kind_ == LaunchKind::kAssociation;
  if (association && task_id_ > kDocumentOpenedAbove) {
    opened_name_ = windows_.ProgramFile(target_);
    opened_in_ = opened_name_.compare(parameters, Qt::CaseInsensitive) != 0;
  }
  // A process id is a success whatever its size; only the shell's results are small numbers.
  const bool failed = association ? task_id_ <= kDocumentOpenedAbove : task_id_ <= 0;
  if (failed) {
    ReportAndLogError(context_,
                      association ? CouldNotOpenLine(parameters, AssociationFailureReason(task_id_))
                                  : CouldNotOpenLine(opened_name_, QString()));
    return false;
  }
  Log(opened_in_ ? OpenedInLine(parameters, opened_name_) : OpenedLine(opened_name_));
  return true;
}

// Up to two seconds for the launched program's window to come to the front. A launch by file
// type names no process, so it always waits the whole time.
void EventRun::WaitForFront() {
  for (int i = 0; i < kPollSteps; ++i) {
    if (kind_ == LaunchKind::kDirect && task_id_ > 0 &&
        IsProgramsWindow(windows_.ForegroundWindow())) {
      return;
    }
    context_.host.WaitSeconds(kPollStep);
  }
}

// The window in front is taken for the program's window; the lookup by its whole title (not
// one cut short) finds it again even when the title is long.
void EventRun::FindLaunchedWindow() {
  const WindowHandle foreground = windows_.ForegroundWindow();
  if (foreground != 0) {
    const QString title = windows_.Title(foreground);
    target_ = title.isEmpty() ? foreground : windows_.FindWindow(title);
    if (target_ == 0) target_ = foreground;
  }
  target_pid_ = windows_.ProcessId(target_);
}

// False when the program ended before or while its keys were typed: the run then ends.
bool EventRun::TypeKeystrokes() {
  const QString& keys = row_[kSlotKeys];
  windows_.SetForeground(target_);
  Log(ActivateLine(ReadTitle(windows_, target_)));
  if (key_delay_ > 1) {
    for (int i = 0; i < key_delay_ && windows_.Exists(target_); ++i) {
      context_.host.WaitSeconds(1);
    }
  }
  if (!ProgramRunning()) {
    Log(ProgramEndedLine(context_.clock, opened_name_));
    return false;
  }
  Log(kLogSendingKeystrokes);
  auto on_error = [this](int e) { HandleError(e); };
  if (HasSeparator(keys)) {
    const KeyPacing pacing = EventPacing(
        target_, [this] { return ProgramRunning(); }, opened_name_, on_error);
    return TypePacedSequence(context_, keys, pacing) != PacedEnd::kProgramEnded;
  }
  if (!ProgramRunning()) {
    Log(EndedLine(context_.clock, opened_name_));
    return false;
  }
  windows_.SetForeground(target_);
  const QString title = ReadTitle(windows_, windows_.ForegroundWindow());
  const int error = windows_.SendKeys(keys);
  // Keys the typist refused were never sent, so the log does not say they were.
  if (error != 0) {
    on_error(error);
  } else {
    Log(SendLine(keys, title));
  }
  return true;
}

bool EventRun::QueueForClosing() {
  if (max_seconds_ == 0) return false;
  WindowHandle chosen = 0;
  const bool active = ProcessActive();
  if (active || kind_ == LaunchKind::kDirect) {
    // Only a window of the launched program may be closed later: the window in front after the
    // launch can be somebody else's when the program was slow to show one, or when what was
    // launched has ended. Without such a window the process alone is queued and ended.
    for (WindowHandle window : {target_, windows_.ForegroundWindow()}) {
      if (IsProgramsWindow(window)) {
        chosen = window;
        break;
      }
    }
    if (!active && chosen == 0) return false;
  } else if (windows_.Exists(target_)) {
    chosen = target_;
  } else {
    return false;
  }
  const std::optional<qint64> launch =
      QueueProgram(context_, row_index_, max_seconds_, process_, chosen, opened_name_, label_);
  if (!launch) {
    context_.ReportError(kQueueFullMessage.arg(opened_name_));
    return false;
  }
  process_ = 0;  // the queue holds it now
  return true;
}

void EventRun::Finish(bool queued) {
  context_.host.SetActivityLine(QString());
  AppendLog(context_, {queued ? EventTimerSetLine(context_.clock, max_seconds_) : kLogEndEvent,
                       kLogBlankLine});
  if (process_ != 0) processes_.CloseHandle(process_);
  process_ = 0;
}

}  // namespace

void DoEvent(Context& context) { EventRun(context).Run(); }

}  // namespace pendulix
