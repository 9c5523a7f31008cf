#pragma once

#include <QString>
#include <vector>

#include "desktop/process_services.h"
#include "store/event_table.h"
#include "store/row_words.h"

// The slots of a Multi row mean other things than those of an Event, so they have names of their
// own here; the multi-list run and the multi-list editor both read them by these names.
namespace pendulix {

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
  kSlotStartOn = 17,       // kFlagOn: test the start condition
  kSlotCancelFile = 18,
  kSlotCancelFolder = 19,
  kSlotCancelCompare = 20,
  kSlotCancelAmount = 21,
  // The cancel switch lies in the slot a Task keeps its function in, and takes that slot's words:
  // "ExitWin" tests the cancel condition before every member, "SendKey" does not.
  kSlotCancelOn = kSlotTaskFunction,
  kSlotCancelKind = 27,
  kSlotCancelTitle = 28,
};
static_assert(kSlotCancelOn == 26);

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

inline const QString& kCancelConditionOn = kTaskExitWin;
inline const QString& kCancelConditionOff = kTaskSendKey;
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

// A title or path that names nothing: empty, or the lone separator a chooser leaves behind (the
// old program's backslash, or our slash).
bool Unspecified(const QString& text);

// The file test of the conditions: `folder` + `file` is an ordinary file whose name on disk
// equals `file` without regard to case. A name with wildcards matches nothing.
bool ConditionFileExists(ProcessServices& processes, const QString& folder, const QString& file);
// The name on disk of the condition file, when the file test finds it; empty otherwise.
QString LookUpConditionFile(ProcessServices& processes, const QString& folder, const QString& file);

}  // namespace pendulix
