#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

#include "desktop/process_services.h"
#include "schedule/runners.h"

// A Multi item runs a list of other items in order, when its start condition holds, and stops as
// soon as its cancel condition does. The slots of a Multi row mean other things than those of an
// Event, so they have names of their own here; the multi-list editor uses the same names.
namespace pendulix {

class Context;

enum MultiSlot : int {
  kSlotStartText = 1,     // "File Contains": the text to look for
  kSlotCancelText = 2,    // the same for the cancel condition
  kSlotMembers = 4,       // the member list
  kSlotStartTitle = 10,   // "Window Exists": the title
  kSlotStartFile = 11,    // file name, without folder
  kSlotStartFolder = 12,  // ends with '/'
  kSlotStartAmount = 13,  // megabytes
  kSlotStartKind = 14,
  kSlotStartCompare = 16,  // "1": At Most, else At Least
  kSlotStartOn = 17,       // "T": test the start condition
  kSlotCancelFile = 18,
  kSlotCancelFolder = 19,
  kSlotCancelCompare = 20,
  kSlotCancelAmount = 21,
  kSlotCancelOn = 26,  // "ExitWin": test the cancel condition before every member
  kSlotCancelKind = 27,
  kSlotCancelTitle = 28,
};

// The start condition kinds, by their code in the kind slot.
enum StartKind : int {
  kStartWindowExists = 0,
  kStartFileExists = 1,
  kStartFileContains = 2,
  kStartPhysMemory = 3,
  kStartVirtMemory = 4,
  kStartDiskSpace = 5,
};

// The cancel condition kinds: "Event Error" first, then the start kinds shifted by one.
enum CancelKind : int {
  kCancelEventError = 0,
  kCancelWindowExists = 1,
  kCancelFileExists = 2,
  kCancelFileContains = 3,
  kCancelPhysMemory = 4,
  kCancelVirtMemory = 5,
  kCancelDiskSpace = 6,
};

inline const QString kStartConditionOn = QStringLiteral("T");
inline const QString kCancelConditionOn = QStringLiteral("ExitWin");
inline const QString kCancelConditionOff = QStringLiteral("SendKey");
inline const QString kCompareAtMost = QStringLiteral("1");

// The member list: "<ML>", then each member's row index in decimal ended by the currency sign
// (0xA4, one byte in the data file's Windows-1252).
inline const QString kMemberListMark = QStringLiteral("<ML>");
inline constexpr char16_t kMemberEnd = u'\u00A4';

// The row indexes of a member list, in order. A text without the mark gives none; a damaged
// entry reads as its leading number (0 when it has none); text after the last end is ignored.
std::vector<int> ReadMemberList(const QString& text);
// The member list text of `rows`; empty for no rows.
QString WriteMemberList(const std::vector<int>& rows);

// The file test of the conditions: `folder` + `file` is an ordinary file whose name on disk
// equals `file` without regard to case. A name with wildcards matches nothing.
bool ConditionFileExists(ProcessServices& processes, const QString& folder, const QString& file);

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
