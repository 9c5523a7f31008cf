#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "store/event_table.h"

namespace pendulix {

class ProcessServices;

// What the multi-list editor shows for a condition kind, what it stores, how it explains itself,
// and how it names the members of the list. The dialog wires these up.

inline const QString kMultiEditorCaption = QStringLiteral("Multi-List Properties");
inline const QString kMultiStartOnCaption = QStringLiteral("Only run if:");
inline const QString kMultiCancelOnCaption = QStringLiteral("Cancel if:");
inline const QString kMultiTextCaption = QStringLiteral("Text");
inline const QString kMultiMembersFrameCaption = QStringLiteral("Run these events");
inline const QString kMultiConditionsFrameCaption = QStringLiteral("Conditions");
// The parts of a condition that have no caption of their own, named after the condition's
// switch ("Only run if amount"): the amount's scroll bar and the at-least-or-at-most list.
inline const QString kMultiAmountName = QStringLiteral("amount");
inline const QString kMultiLimitName = QStringLiteral("limit");
// The name of a condition's control: the condition's switch and the control's caption, so that
// the two conditions' controls are told apart ("Only run if Window Title", "Cancel if Text").
QString ConditionControlName(const QString& switch_caption, const QString& caption);
inline const QString kMultiAddCaption = QStringLiteral("Add Event");
inline const QString kMultiDeleteCaption = QStringLiteral("Del Event");
inline const QString kAtLeast = QStringLiteral("At Least");
inline const QString kAtMost = QStringLiteral("At Most");

inline const QString kMultiStartOnHelp = QStringLiteral(
    "Check here to enable conditional execution.  Events will only start running if the "
    "specified condition is TRUE");
inline const QString kMultiCancelOnHelp = QStringLiteral(
    "Check here to enable conditional cancellation.  Events will stop running if the specified "
    "condition is TRUE");
inline const QString kMultiMembersHelp = QStringLiteral(
    "List of events to run in sequence.  Click \"Add\" and \"Delete\" to edit the list.");
inline const QString kMultiConditionsHelp =
    QStringLiteral("Conditions for the execution of these events");
inline const QString kMultiAddHelp = QStringLiteral("Add an event to the EventList");
inline const QString kMultiDeleteHelp = QStringLiteral("Remove highligted event");

// The two conditions of a list.
enum class ConditionSide { kStart, kCancel };

// Every kind either side knows; the start side has all but kEventError.
enum class ConditionKind {
  kEventError,
  kWindowExists,
  kFileExists,
  kFileContains,
  kPhysMemory,
  kVirtMemory,
  kDiskSpace,
};

// The slots a side keeps its condition in.
struct ConditionSlots {
  int on;
  int kind;
  int title;
  int file;
  int folder;
  int amount;
  int compare;
  int text;
};
const ConditionSlots& SlotsOf(ConditionSide side);

// The kind list of a side; an entry's position is its stored code.
QStringList KindNames(ConditionSide side);
QStringList CompareNames();
ConditionKind KindAt(ConditionSide side, int position);
// The position a kind slot opens at: its number when the list has it, else the first.
int KindPosition(ConditionSide side, const QString& kind_slot);
// The comparison list's position for a selector slot: "1" is At Most, "0" At Least, anything
// else At Least.
int ComparePosition(const QString& compare_slot);

// What the value box edits.
enum class ValueKind { kNone, kTitle, kFile, kAmount };

struct KindLayout {
  ValueKind value = ValueKind::kNone;
  QString value_caption;  // empty: the box and its label are hidden
  bool text_shown = false;
  // Amounts only: the scroll bar's range 1 to `maximum` and its steps.
  int maximum = 0;
  int small_step = 0;
  int large_step = 0;
};
KindLayout LayoutOf(ConditionKind kind);

// What an amount box stores for what was typed: the text itself when its number lies between 1
// and the maximum, the maximum above it, "1" for anything else.
QString StoredAmount(const QString& typed, int maximum);

// The file name the box shows when a file kind is chosen: the stored name while the file is
// there, else nothing.
QString FileBoxText(ProcessServices& processes, ConditionSide side, const Row& buffer);
// The search text the "Text" box shows: nothing while the row still holds an Event's program
// folder and file there (a row whose type was switched), else the side's text.
QString SearchBoxText(ProcessServices& processes, ConditionSide side, const Row& buffer);

// The help of the kind list for the chosen kind, and of the value box (`at_most`: the side's
// comparison list shows "At Most").
QString KindListHelp(ConditionSide side, ConditionKind kind);
QString ValueBoxHelp(ConditionKind kind, bool at_most);

// The line under a list that sums up an item; nullopt for a type it knows nothing of (the line
// then stays as it was).
std::optional<QString> ItemSummary(const Row& row);
// A member's entry in the list: the row's description, or a note that the row is gone.
QString MemberEntryText(const EventTable& table, int row);

// The event picker.
inline const QString kEventPickerCaption = QStringLiteral("Add to Event List");
inline const QString kEventPickerAddCaption = QStringLiteral("Add");
inline const QString kBadIdeaTitle = QStringLiteral("Bad Idea");
inline const QString kBadIdeaText = QStringLiteral(
    "Sorry, but I can't run another multi-event from within a multi-event.\n\nDoing so could "
    "cause a devastating chain reaction, ending all life as we know it.  This is not exactly my "
    "definition of a good time.");

}  // namespace pendulix
