#include "run/termination_queue.h"

#include "run/log.h"
#include "store/context.h"
#include "store/event_table.h"
#include "store/folder_text.h"

namespace pendulix {
namespace {

const QString kManyQueuedActivity = QStringLiteral("There are %1 events cued for termination.");
const QString kClearQueQuestion = QStringLiteral(
    "Are you sure you want to do this?\nThere are %1 events scheduled to be terminated."
    "  Clearing the event Que will stop Pendulix from shutting them down.");
const QString kClearEntryQuestion = QStringLiteral(
    "Are you sure you want to clear %1 from the Event Que?"
    "  Clearing this event frm the Que will stop Pendulix from shutting it down.");
const QString kEndNowQuestion = QStringLiteral("Are you sure you want to end %1 Now?");
const QString kLineWithName = QStringLiteral("Event #%1 %2 %3 ends in: %4 seconds");
const QString kLineWithLabel = QStringLiteral("Event #%1 %2 ends in: %3 seconds");
const QString kLineShort = QStringLiteral("Event #%1 ends in: %2 seconds");

constexpr double kCloseWaitStep = 0.1;
constexpr int kCloseWaitSteps = 20;
constexpr int kKillWaitSteps = 10;

bool Asked(Context& context, const QString& text, const QString& title) {
  Question question;
  question.text = text;
  question.title = title;
  return context.host.Ask(question) == Answer::kYes;
}

// The launched process, or what it left running in its group: a launcher that ended has not
// ended the program it started.
bool ProcessActive(ProcessServices& processes, ProcessHandle process) {
  return process != 0 && processes.GroupRuns(process);
}

bool StillRuns(Context& context, const QueueEntry& entry) {
  return ProcessActive(context.desktop.processes, entry.process) ||
         context.desktop.windows.Exists(entry.window);
}

void LogGroup(Context& context, const QueueEntry& entry, const QString& result) {
  AppendLog(context, QueueGroup(context.clock, entry.run_label, result));
}

// The entry is already out of use; what is left is to close the program and say so. What is
// left afterwards decides what the log says: a program is "Closed" only when its process has
// gone and its window too.
void CloseExpired(Context& context, const QueueEntry& entry) {
  WindowServices& windows = context.desktop.windows;
  ProcessServices& processes = context.desktop.processes;
  auto gone = [&] {
    return !ProcessActive(processes, entry.process) && !windows.Exists(entry.window);
  };
  windows.SetForeground(entry.window);
  windows.CancelMode(entry.window);
  windows.RequestClose(entry.window);
  if (entry.process != 0) processes.Terminate(entry.process);
  // A program ends a moment after it is asked to, not at once; judge it once it had that moment
  // (bounded, so that a program that ignores it cannot hold the queue).
  for (int i = 0; i < kCloseWaitSteps && !gone(); ++i) context.host.WaitSeconds(kCloseWaitStep);
  // A process that outlived the request and the signal is ended at once, with what it started;
  // its windows go with it.
  if (ProcessActive(processes, entry.process)) {
    processes.Kill(entry.process);
    for (int i = 0; i < kKillWaitSteps && !gone(); ++i) context.host.WaitSeconds(kCloseWaitStep);
  }
  context.host.ProcessEvents();
  LogGroup(context, entry,
           gone() ? ClosedProgramLine(entry.opened_name) : UnableToCloseLine(entry.opened_name));
}

// Starts the item's reload program, if it names one, after its delay.
void Reload(Context& context, const QueueEntry& entry) {
  if (!context.table.Valid(entry.row)) return;
  if (context.table.rows[entry.row][kSlotReloadFile].isEmpty()) return;
  const int delay = SlotNumber(context.table.rows[entry.row][kSlotReloadDelay]);
  if (delay > 0) context.host.WaitSeconds(delay);
  // The row may have gone while we waited.
  if (!context.table.Valid(entry.row)) return;
  Row& row = context.table.rows[entry.row];
  const QString file = row[kSlotReloadFile];
  if (file.isEmpty()) return;
  EnsureTrailingSlash(row, kSlotReloadFolder);
  const LaunchResult launched = context.desktop.processes.Launch(row[kSlotReloadFolder] + file,
                                                                 QString(), QString(), kShowNormal);
  LogGroup(
      context, entry,
      launched.pid > 0 && launched.error == 0 ? ReloadOpenedLine(file) : ReloadFailedLine(file));
  context.host.ProcessEvents();
}

bool ShouldYield(const Context& context) {
  return context.settings.YieldsNow(context.termination_queue.not_empty);
}

}  // namespace

QString QueueActivityText(int count) {
  if (count <= 0) return {};
  if (count == 1) return kOneQueuedActivity;
  return kManyQueuedActivity.arg(count);
}

QString ClearEventQueQuestion(int in_use) { return kClearQueQuestion.arg(in_use); }

QString ClearEntryQuestion(const QString& run_label) { return kClearEntryQuestion.arg(run_label); }

QString EndEntryNowQuestion(const QString& run_label) { return kEndNowQuestion.arg(run_label); }

std::optional<qint64> QueueProgram(Context& context, int row, int seconds, ProcessHandle process,
                                   WindowHandle window, const QString& opened_name,
                                   const QString& run_label) {
  TerminationQueue& queue = context.termination_queue;
  const int free = queue.FirstFree();
  if (free < 0) return std::nullopt;
  QueueEntry entry;
  entry.row = row;
  entry.end_ms = context.clock.MonotonicMs() + qint64(seconds) * 1000;
  entry.process = process;
  entry.window = window;
  entry.opened_name = opened_name;
  entry.run_label = run_label;
  return queue.Fill(free, std::move(entry));
}

void ServiceTerminationQueue(Context& context) {
  TerminationQueue& queue = context.termination_queue;
  ProcessServices& processes = context.desktop.processes;
  int seen = 0;
  for (int i = 0; i < TerminationQueue::kSize; ++i) {
    if (queue.entry(i).in_use) {
      ++seen;
      const qint64 now = context.clock.MonotonicMs();
      const bool expired = now > queue.entry(i).end_ms;
      const bool runs = StillRuns(context, queue.entry(i));
      if (expired || !runs) {
        // Out of use before anything waits, so that a tick running inside one of the waits
        // below cannot close, log or reload this program a second time.
        const QueueEntry entry = queue.Take(i);
        if (expired && runs) {
          CloseExpired(context, entry);
        } else {
          LogGroup(context, entry, ClosedBeforeTimerLine(entry.opened_name));
        }
        if (entry.process != 0) processes.CloseHandle(entry.process);
        Reload(context, entry);
      }
    }
    if (ShouldYield(context)) context.host.ProcessEvents();
  }
  if (seen == 0) queue.not_empty = false;
  context.host.SetActivityLine(QueueActivityText(seen));
}

std::vector<QueueListing> ListQueue(const Context& context) {
  std::vector<QueueListing> lines;
  const qint64 now = context.clock.MonotonicMs();
  const TerminationQueue& queue = context.termination_queue;
  for (int i = 0; i < TerminationQueue::kSize; ++i) {
    const QueueEntry& entry = queue.entry(i);
    if (!entry.in_use) continue;
    const qint64 left_ms = entry.end_ms - now;
    if (left_ms < 1000) continue;  // the whole seconds left must be above 0
    lines.push_back({i, entry.row, entry.opened_name, entry.run_label, left_ms / 1000});
  }
  return lines;
}

QStringList QueueLineForms(const QueueListing& listing) {
  const QString row = QString::number(listing.row);
  const QString remaining = QString::number(listing.remaining);
  return {kLineWithName.arg(row, listing.opened_name, listing.run_label, remaining),
          kLineWithLabel.arg(row, listing.run_label, remaining), kLineShort.arg(row, remaining)};
}

bool ClearEventQue(Context& context) {
  TerminationQueue& queue = context.termination_queue;
  const int in_use = queue.InUseCount();
  if (in_use == 0) return false;
  if (!Asked(context, ClearEventQueQuestion(in_use), kClearEventQueTitle)) return false;
  queue.Clear(context.desktop.processes);
  return true;
}

bool ClearQueueEntry(Context& context, int entry) {
  TerminationQueue& queue = context.termination_queue;
  if (!TerminationQueue::ValidIndex(entry) || !queue.entry(entry).in_use) return false;
  const qint64 launch = queue.entry(entry).launch;
  if (!Asked(context, ClearEntryQuestion(queue.entry(entry).run_label), kClearSelectionTitle)) {
    return false;
  }
  // Ticks ran while the question was open.
  if (!queue.entry(entry).in_use || queue.entry(entry).launch != launch) return false;
  queue.Free(entry, context.desktop.processes);
  return true;
}

bool EndQueueEntryNow(Context& context, int entry) {
  TerminationQueue& queue = context.termination_queue;
  if (!TerminationQueue::ValidIndex(entry) || !queue.entry(entry).in_use) return false;
  const qint64 launch = queue.entry(entry).launch;
  if (!Asked(context, EndEntryNowQuestion(queue.entry(entry).run_label), kClearSelectionTitle)) {
    return false;
  }
  if (!queue.entry(entry).in_use || queue.entry(entry).launch != launch) return false;
  queue.SetEnd(entry, context.clock.MonotonicMs());
  return true;
}

}  // namespace pendulix
