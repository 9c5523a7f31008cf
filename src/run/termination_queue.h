#pragma once

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

#include "desktop/process_services.h"
#include "desktop/window_services.h"
#include "store/termination_queue_table.h"

namespace pendulix {

class Context;

// The activity line while programs wait in the queue.
inline const QString kOneQueuedActivity =
    QStringLiteral("There is one event cued for termination.");
QString QueueActivityText(int count);

// The questions of the queue's commands (the activity line's menu and the queue window).
inline const QString kClearEventQueTitle = QStringLiteral("Clear Event Que");
inline const QString kClearSelectionTitle = QStringLiteral("Clear Selection");
QString ClearEventQueQuestion(int in_use);
QString ClearEntryQuestion(const QString& run_label);
QString EndEntryNowQuestion(const QString& run_label);

// Puts a launched program into the first free entry, to be closed `seconds` from now. Returns
// the launch number (see TerminationQueue::IsQueued), or nothing when all entries are in use.
// The entry takes over the process handle.
std::optional<qint64> QueueProgram(Context& context, int row, int seconds, ProcessHandle process,
                                   WindowHandle window, const QString& opened_name,
                                   const QString& run_label);

// Called by the scheduler tick while the queue-not-empty flag is set, and by the multi-list run
// while it waits for a program it started. Closes the programs whose time is up, notices those
// that ended by themselves, starts their reload programs, and sets the activity line.
// Safe to re-enter from its own waits: each entry is out of use before any wait on it.
void ServiceTerminationQueue(Context& context);

// One line of the queue window: an entry in use whose time is not up yet.
struct QueueListing {
  int entry = 0;  // index into the queue
  int row = 0;
  QString opened_name;
  QString run_label;
  qint64 remaining = 0;  // whole seconds, above 0
};
std::vector<QueueListing> ListQueue(const Context& context);
// The three forms of a line, longest first; the window shows the longest that fits.
QStringList QueueLineForms(const QueueListing& listing);

// The activity line's "Clear Event Que": asks, then frees every entry; the programs keep running
// and no reload program starts. True when the queue was cleared.
bool ClearEventQue(Context& context);
// The queue window's "Clear" and "End Now" on one entry: each asks first. An entry that the
// service freed (or refilled) while the question was open is left alone. True when done.
bool ClearQueueEntry(Context& context, int entry);
bool EndQueueEntryNow(Context& context, int entry);

}  // namespace pendulix
