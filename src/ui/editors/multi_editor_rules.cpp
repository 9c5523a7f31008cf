/*
 * Holds the decisions behind the condition controls and member list of a Multi, without touching
 * widgets. A stored kind code becomes a list position, the position a kind, and the kind a layout
 * that says which value controls to show and within what limits. Other functions check typed
 * amounts and stored files, compose help sentences and describe table rows. There is no changing
 * state here: results come from the arguments, constant tables and, for files, the process
 * services passed in.
 */
#include "ui/editors/multi_editor_rules.h"

#include <algorithm>

#include "store/multi_row.h"

namespace pendulix {
namespace {

const QString kWindowExistsName = QStringLiteral("Window Exists");
const QString kFileExistsName = QStringLiteral("File Exists");
const QString kFileContainsName = QStringLiteral("File Contains");
const QString kPhysMemoryName = QStringLiteral("Phys Memory");
const QString kVirtMemoryName = QStringLiteral("Virt Memory");
const QString kDiskSpaceName = QStringLiteral("Disk Space");
const QString kEventErrorName = QStringLiteral("Event Error");

const QString kWindowTitleCaption = QStringLiteral("Window Title");
const QString kFileNameCaption = QStringLiteral("File Name");
const QString kFileCaption = QStringLiteral("File");
const QString kPhysMemoryCaption = QStringLiteral("Phys Memory (MB)");
const QString kVirtMemoryCaption = QStringLiteral("Virt Memory (MB)");
const QString kDiskFreeCaption = QStringLiteral("Disk Free (Meg)");

const QString kStartHelpOpen = QStringLiteral("Only run this event list if ");
const QString kStartHelpText = QStringLiteral(" text ");
const QString kCancelHelpOpen = QStringLiteral("Cancel running this event list if ");
const QString kCancelHelpText = QStringLiteral(" text");
const QString kCancelHelpEventError = QStringLiteral("any event error occurs.");
const QString kHelpClose = QStringLiteral(" as specified below.");

const QString kWindowBoxHelp =
    QStringLiteral("Double-click to select Window Title from current running programs.");
const QString kProgramBoxHelp = QStringLiteral("Double-click to select program");
const QString kFileBoxHelp = QStringLiteral("Double-click to select file");
const QString kPhysBoxHelp = QStringLiteral("Enter PHYSICAL memory amount ");
const QString kVirtBoxHelp = QStringLiteral("Enter VIRTUAL memory amount ");
const QString kDiskBoxHelp = QStringLiteral("Enter disk space ");
const QString kAmountHelpClose = QStringLiteral(" (in Megabytes)");
const QString kMinimum = QStringLiteral("minimum");
const QString kMaximum = QStringLiteral("maximum");

const QString kSummaryRuns = QStringLiteral("Runs ");
const QString kSummaryEvent = QStringLiteral("Event");
const QString kSummaryAlarm = QStringLiteral("Alarm");
const QString kSummarySendKeysTo = QStringLiteral("SendKeys to ");
const QString kSummarySendKeys = QStringLiteral("SendKeys");
const QString kSummaryMulti = QStringLiteral("Multi");
// A member whose row the table no longer has: its number, as the list's "#" column shows it.
const QString kMissingMember = QStringLiteral("#%1 (missing)");

constexpr int kMemoryMaximum = 256;
constexpr int kDiskMaximum = 10000;

// Both sets list their slots in the same order, that of the ConditionSlots fields, so code given a
// side can use either one. A swapped pair would compile and write to the wrong slot.
const ConditionSlots kStartSlots{kSlotStartOn,      kSlotStartKind,   kSlotStartTitle,
                                 kSlotStartFile,    kSlotStartFolder, kSlotStartAmount,
                                 kSlotStartCompare, kSlotStartText};
const ConditionSlots kCancelSlots{kSlotCancelOn,      kSlotCancelKind,   kSlotCancelTitle,
                                  kSlotCancelFile,    kSlotCancelFolder, kSlotCancelAmount,
                                  kSlotCancelCompare, kSlotCancelText};

}  // namespace

const ConditionSlots& SlotsOf(ConditionSide side) {
  return side == ConditionSide::kStart ? kStartSlots : kCancelSlots;
}

QStringList KindNames(ConditionSide side) {
  QStringList names{kWindowExistsName, kFileExistsName, kFileContainsName,
                    kPhysMemoryName,   kVirtMemoryName, kDiskSpaceName};
  // The extra entry goes first, so each shared kind sits one position later on the cancel side:
  // "Window Exists" is 0 for start and 1 for cancel. KindAt and KindListHelp depend on this shift.
  if (side == ConditionSide::kCancel) names.prepend(kEventErrorName);
  return names;
}

// Builds a name that tells the two sides' like controls apart: "Only run if:" with "Window Title"
// gives "Only run if Window Title".
QString ConditionControlName(const QString& switch_caption, const QString& caption) {
  QString name = switch_caption.trimmed();
  if (name.endsWith(u':')) name.chop(1);
  return name + u' ' + caption.trimmed();
}

QStringList CompareNames() { return {kAtLeast, kAtMost}; }

// Relies on the enum values following the cancel list's order from 0. Start position 0 therefore
// becomes 1, the window kind. Positions beyond the list are clamped to its ends, so a start
// condition cannot become the event error kind.
ConditionKind KindAt(ConditionSide side, int position) {
  const int shift = side == ConditionSide::kStart ? 1 : 0;
  const int kind = std::clamp(position + shift, shift, static_cast<int>(ConditionKind::kDiskSpace));
  return static_cast<ConditionKind>(kind);
}

// A negative code names no entry either, so it opens at the first one too.
int KindPosition(ConditionSide side, const QString& kind_slot) {
  // A code past the end opens at the first entry, unlike KindAt, which clamps to the last. The
  // start list has six entries, so code 6 gives 0 there but names the last entry of the cancel
  // list.
  const int position = SlotNumber(kind_slot);
  return position >= 0 && position < KindNames(side).size() ? position : 0;
}

int ComparePosition(const QString& compare_slot) {
  // Codes other than 1 mean the first entry, "at least".
  const int position = SlotNumber(compare_slot);
  return position == 1 ? 1 : 0;
}

// For amounts the last three numbers are the maximum, the small step and the large step of the
// bar. The `true` for file contents is what brings up the search text box.
KindLayout LayoutOf(ConditionKind kind) {
  switch (kind) {
    case ConditionKind::kEventError:
      return {};
    case ConditionKind::kWindowExists:
      return {ValueKind::kTitle, kWindowTitleCaption};
    case ConditionKind::kFileExists:
      return {ValueKind::kFile, kFileNameCaption};
    case ConditionKind::kFileContains:
      return {ValueKind::kFile, kFileCaption, true};
    case ConditionKind::kPhysMemory:
      return {ValueKind::kAmount, kPhysMemoryCaption, false, kMemoryMaximum, 1, 10};
    case ConditionKind::kVirtMemory:
      return {ValueKind::kAmount, kVirtMemoryCaption, false, kMemoryMaximum, 1, 10};
    case ConditionKind::kDiskSpace:
      break;
  }
  return {ValueKind::kAmount, kDiskFreeCaption, false, kDiskMaximum, 10, 100};
}

// Limits an amount to 1 through `maximum`: with 256, "300" gives "256" and "0" gives "1". An
// amount in range comes back exactly as typed, not reformatted, so that ValueEdited sees no
// difference and leaves the box alone.
QString StoredAmount(const QString& typed, int maximum) {
  const int amount = SlotNumber(typed);
  if (amount > maximum) return QString::number(maximum);
  if (amount < 1) return QStringLiteral("1");
  return typed;
}

QString FileBoxText(ProcessServices& processes, ConditionSide side, const Row& buffer) {
  const ConditionSlots& slots = SlotsOf(side);
  const QString& file = buffer[slots.file];
  // The name is shown only while the file is found in the side's stored folder. The caller writes
  // the result back to the buffer, so an empty answer also clears the stored name.
  return ConditionFileExists(processes, buffer[slots.folder], file) ? file : QString();
}

QString SearchBoxText(ProcessServices& processes, ConditionSide side, const Row& buffer) {
  // Both sides look at the Event's program folder and file.
  if (ConditionFileExists(processes, buffer[kSlotProgramFolder], buffer[kSlotProgramFile])) {
    return {};
  }
  return buffer[SlotsOf(side).text];
}

QString KindListHelp(ConditionSide side, ConditionKind kind) {
  // Undoes the shift made by KindAt to find the list entry again. For start, the window kind is 1
  // - 1 = 0, giving "Only run this event list if Window Exists as specified below."
  const int position = static_cast<int>(kind) - (side == ConditionSide::kStart ? 1 : 0);
  const QString entry = KindNames(side).value(position);
  if (side == ConditionSide::kStart) {
    return kStartHelpOpen + entry +
           (kind == ConditionKind::kFileContains ? kStartHelpText : QString()) + kHelpClose;
  }
  // This kind has no value to specify, so its sentence ends without the reference to the fields
  // below.
  if (kind == ConditionKind::kEventError) return kCancelHelpOpen + kCancelHelpEventError;
  return kCancelHelpOpen + entry +
         (kind == ConditionKind::kFileContains ? kCancelHelpText : QString()) + kHelpClose;
}

// Only the amount kinds use `at_most`: disk space with it set gives "Enter disk space maximum (in
// Megabytes)".
QString ValueBoxHelp(ConditionKind kind, bool at_most) {
  const QString word = at_most ? kMaximum : kMinimum;
  switch (kind) {
    case ConditionKind::kEventError:
      return {};
    case ConditionKind::kWindowExists:
      return kWindowBoxHelp;
    case ConditionKind::kFileExists:
      return kProgramBoxHelp;
    case ConditionKind::kFileContains:
      return kFileBoxHelp;
    case ConditionKind::kPhysMemory:
      return kPhysBoxHelp + word + kAmountHelpClose;
    case ConditionKind::kVirtMemory:
      return kVirtBoxHelp + word + kAmountHelpClose;
    case ConditionKind::kDiskSpace:
      break;
  }
  return kDiskBoxHelp + word + kAmountHelpClose;
}

// One line about a row for the label under a list. A row of unknown type gives no value rather
// than an empty text, which lets callers keep what the label shows.
std::optional<QString> ItemSummary(const Row& row) {
  switch (TypeOf(row, WordReader::kEditor)) {
    case ItemType::kEvent:
      return row[kSlotProgramFile].isEmpty() ? kSummaryEvent : kSummaryRuns + row[kSlotProgramFile];
    case ItemType::kAlarm:
      return kSummaryAlarm;
    case ItemType::kTask:
      // Tested before the target title, so a task with this function shows its argument even if a
      // title is also stored.
      if (row[kSlotTaskFunction] == kTaskExitWin) return row[kSlotTaskArgument];
      if (!row[kSlotTargetTitle].isEmpty()) return kSummarySendKeysTo + row[kSlotTargetTitle];
      return kSummarySendKeys;
    case ItemType::kMulti:
      return kSummaryMulti;
    case ItemType::kUnknown:
      break;
  }
  return std::nullopt;
}

QString MemberEntryText(const EventTable& table, int row) {
  // The range check must come before the row is read, since a member list can name rows the table
  // no longer has. Row 12 then shows as "#12 (missing)".
  if (!table.Valid(row)) return kMissingMember.arg(row);
  return table.rows[row][kSlotDescription];
}

}  // namespace pendulix
