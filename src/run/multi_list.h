#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "desktop/process_services.h"
#include "schedule/runners.h"
#include "store/multi_row.h"

// A Multi item runs a list of other items in order, when its start condition holds, and stops as
// soon as its cancel condition does. Its slots and words are in store/multi_row.h.
namespace pendulix {

class Context;

// Whether one field of the text file at `path` contains `text` (case-sensitive). Fields are read
// as a comma-separated list is: blanks before a field are skipped, a field ends at a comma or a
// line end, and one that begins with a double quote runs to the next double quote. So a text
// with a comma matches only inside a quoted field ("last, first"), never across two unquoted
// ones, and an empty text matches any file with a field. A file that cannot be opened holds
// nothing.
bool FileHoldsText(const QString& path, const QString& text);

// Free amounts in megabytes (millions of bytes): memory with its fraction, the disk of the
// program folder rounded to whole megabytes (0 when it cannot be asked).
double FreePhysicalMegabytes(ProcessServices& processes);
double FreeVirtualMegabytes(ProcessServices& processes);
qint64 FreeDiskMegabytes(ProcessServices& processes, const QString& program_folder);

// How often the list looks at the termination queue while it waits for a member's program.
inline constexpr int kQueueWaitStepMs = 100;

// `DoMultiList`: runs the Multi item at the current row. Called by the due check, Run Now and
// the start-up list, each holding the scheduler busy flag and having asked its own question.
// Members are handed to `runners` by their type word (read exactly, as a runner reads it),
// without their own question and whether or not they are switched on; the current row is left
// at the last member that ran. An Event member whose program went into the termination queue is
// waited for until the queue lets it go, with the queue serviced and the clock refreshed
// meanwhile.
void DoMultiList(Context& context, Runners& runners);
// The same with the program's own runners.
void DoMultiList(Context& context);

}  // namespace pendulix
