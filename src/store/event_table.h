#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace pendulix {

inline constexpr int kSlotCount = 30;

// One scheduled item: 30 text slots.
using Row = std::array<QString, kSlotCount>;

// Slot numbers that several parts of the program read by name.
enum Slot : int {
  kSlotDescription = 0,
  kSlotProgramFolder = 1,
  kSlotProgramFile = 2,
  kSlotParameters = 3,
  kSlotKeys = 4,
  kSlotDayRule = 5,
  kSlotHour = 6,
  kSlotMinute = 7,
  kSlotMaxLength = 8,
  kSlotEnable = 9,
  kSlotCloseTitle = 10,
  kSlotReloadFile = 11,
  kSlotReloadFolder = 12,
  kSlotKeyDelay = 13,
  kSlotStyle = 14,
  kSlotType = 15,
  kSlotMessage = 16,
  kSlotPlayWave = 17,
  kSlotWaveFile = 18,
  kSlotWaveFolder = 19,
  kSlotExitKeys = 20,
  kSlotReloadDelay = 21,
  kSlotSecond = 22,
  kSlotWorkingFolder = 23,
  kSlotMode = 24,
  kSlotDateRule = 25,
  kSlotTaskFunction = 26,
  kSlotTaskArgument = 27,
  kSlotTargetTitle = 28,
  kSlotConfirm = 29,
};

inline const QString kTypeEvent = QStringLiteral("Event");
inline const QString kTypeAlarm = QStringLiteral("Alarm");
inline const QString kTypeTask = QStringLiteral("Task");
inline const QString kTypeMulti = QStringLiteral("Multi");
// The three things a Task does (its function slot); compared exactly.
inline const QString kTaskSendKey = QStringLiteral("SendKey");
inline const QString kTaskRunCPLA = QStringLiteral("RunCPLA");
inline const QString kTaskExitWin = QStringLiteral("ExitWin");
inline const QString kEnableOn = QStringLiteral("On");
inline const QString kEnableOff = QStringLiteral("Off");
inline const QString kNeutralDayRule = QStringLiteral("9*-01001");
inline const QString kNeutralDateRule = QStringLiteral("03-30-1967*-01001");
inline const QString kNeutralRepetition = QStringLiteral("*-01001");
inline const QString kNewEventName = QStringLiteral("New Event");

// The numeric value of a slot text: its leading number (after blanks, with an optional sign),
// 0 when there is none. "05" is 5, "7x" is 7, "x7" is 0.
int SlotNumber(QStringView text);

// The four kinds of item, by the type word of slot 15.
enum class ItemType { kUnknown, kEvent, kAlarm, kTask, kMulti };

// Who compares a slot with one of its words. The main window, the due check (and the start-up
// list, which dispatches as it does) and the restriction checks take a word in any case; the
// editors, the runners and the repair of a loaded data file take it only as written.
enum class WordReader { kMainWindow, kDueCheck, kRestrictions, kEditor, kRunner, kDataFile };

// The one home of that rule.
Qt::CaseSensitivity CaseFor(WordReader reader);
// Whether the slot text `text` is the word `word`, as `reader` compares them.
bool IsWord(WordReader reader, QStringView text, QStringView word);

// The type of a row from its type word, as `reader` reads it.
ItemType TypeOf(const Row& row, WordReader reader);
// The stored word of a type ("Event", ...); empty for kUnknown.
QString TypeWord(ItemType type);

// The blank row that Add inserts ("New Event") and the one Clear leaves (no description).
Row MakeAddedRow();
Row MakeClearedRow();

// The ordered rows of the data file. There is always at least one row once a file has been
// loaded; last_row_index is refreshed from the size by RefreshRowCount.
struct EventTable {
  std::vector<Row> rows{Row{}};
  int last_row_index = 0;
  // Counts the changes to the rows, so that the scheduler need not read every row every second
  // to notice one. Whoever writes a row, or adds, removes or reorders rows, calls Changed(); a
  // change made without it is still noticed, only a little later on a long table.
  quint64 generation = 0;
  void Changed() { ++generation; }

  int Count() const { return static_cast<int>(rows.size()); }
  bool Valid(int row) const { return row >= 0 && row < Count(); }
};

}  // namespace pendulix
