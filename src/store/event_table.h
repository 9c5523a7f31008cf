#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <optional>
#include <vector>

namespace pendulix {

inline constexpr int kSlotCount = 30;

// The text of a slot: a handle (one pointer) to a text that is never changed in place and that
// every slot holding the same text may share, so that a long table keeps each repeated text
// ("On", "Event", "By Day", a folder) once, and a slot takes a third of what a QString takes.
// Counted atomically, as QString is, so that a row may be copied to and read in another thread. A
// slot without text holds no node; it reads as a null QString.
class SlotText {
 public:
  SlotText() noexcept = default;
  // An empty text is kept as no text at all: the program never tells the two apart in a slot.
  explicit SlotText(QString text);
  SlotText(const SlotText& other) noexcept : node_(other.node_) { Hold(); }
  SlotText(SlotText&& other) noexcept : node_(other.node_) { other.node_ = nullptr; }
  SlotText& operator=(const SlotText& other) noexcept {
    other.Hold();  // first, so that assigning a handle to itself keeps its text
    Node* const node = other.node_;
    Release();
    node_ = node;
    return *this;
  }
  SlotText& operator=(SlotText&& other) noexcept {
    if (this != &other) {
      Release();
      node_ = other.node_;
      other.node_ = nullptr;
    }
    return *this;
  }
  ~SlotText() { Release(); }

  const QString& Text() const noexcept;
  // Whether both hold the very same text, not merely equal ones. While a handle is held its text
  // cannot be freed, so no other text can come to lie where it lies: a held handle that is the
  // same as a slot's tells that the slot was not written with another text since.
  bool SameAs(const SlotText& other) const noexcept { return node_ == other.node_; }

 private:
  struct Node;
  void Hold() const noexcept;
  void Release() noexcept;

  Node* node_ = nullptr;
};

// One scheduled item: 30 text slots. Read like an array of QString; written through Set, which
// keeps the text already there when the new one is equal to it (so that it stays shared).
class Row {
 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = QString;
    using difference_type = std::ptrdiff_t;
    using pointer = const QString*;
    using reference = const QString&;
    const_iterator() = default;
    explicit const_iterator(const SlotText* at) : at_(at) {}
    const QString& operator*() const { return at_->Text(); }
    const QString* operator->() const { return &at_->Text(); }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) { return const_iterator(at_++); }
    bool operator==(const const_iterator&) const = default;

   private:
    const SlotText* at_ = nullptr;
  };
  using iterator = const_iterator;

  // Every slot without text.
  Row() = default;
  // Every way a row's texts can change in place counts a write (Writes): a slot set to another
  // text, the row assigned, moved from or destroyed. A copy made elsewhere leaves the row as it
  // was. A row that leaves the table is destroyed or has another assigned in its place, and one
  // that comes where another stood is assigned or comes after one destroyed, so no change to a
  // table's rows goes uncounted, whoever makes it.
  Row(const Row& other) = default;
  Row(Row&& other) noexcept : slots_(std::move(other.slots_)) { NoteWrite(); }
  Row& operator=(const Row& other) {
    slots_ = other.slots_;
    NoteWrite();
    return *this;
  }
  Row& operator=(Row&& other) noexcept {
    slots_ = std::move(other.slots_);
    NoteWrite();
    return *this;
  }
  ~Row() { NoteWrite(); }

  const QString& operator[](int slot) const { return slots_[slot].Text(); }
  const SlotText& Shared(int slot) const { return slots_[slot]; }
  void Set(int slot, const QString& text);
  // Takes the very text given, shared with wherever else it stands.
  void Set(int slot, SlotText text) {
    slots_[slot] = std::move(text);
    NoteWrite();
  }

  static constexpr int size() { return kSlotCount; }
  const_iterator begin() const { return const_iterator(slots_.data()); }
  const_iterator end() const { return const_iterator(slots_.data() + kSlotCount); }

  // Equal texts in every slot.
  bool operator==(const Row& other) const;

  // How many writes to any row there have been in this program: the same count twice means no
  // row has changed in between.
  static quint64 Writes() noexcept { return writes_.load(std::memory_order_relaxed); }
  // Ends a copy that was never in a table, without counting a write: a row copied to be read a
  // while (the one a run works from) changes none by its end.
  static void EndCopy(std::optional<Row>& copy) noexcept {
    if (!copy) return;
    copy.reset();
    writes_.fetch_sub(1, std::memory_order_relaxed);
  }

 private:
  static void NoteWrite() noexcept { writes_.fetch_add(1, std::memory_order_relaxed); }

  std::array<SlotText, kSlotCount> slots_;
  // Atomic because a row may be copied to another thread, and its copy written and freed there.
  static std::atomic<quint64> writes_;
};

struct SlotText::Node {
  mutable std::atomic<int> holders;
  const QString text;
};

// What a slot without text reads as; made before anything runs.
inline constinit const QString kNoSlotText;

inline const QString& SlotText::Text() const noexcept { return node_ ? node_->text : kNoSlotText; }

inline void SlotText::Hold() const noexcept {
  if (node_) node_->holders.fetch_add(1, std::memory_order_relaxed);
}

inline void SlotText::Release() noexcept {
  // The last holder frees it; what the others did with it happened before.
  if (node_ && node_->holders.fetch_sub(1, std::memory_order_acq_rel) == 1) delete node_;
  node_ = nullptr;
}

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
  // Counts the changes to the rows that their writer told of: whoever writes a row, or adds,
  // removes or reorders rows, calls Changed(), so that what shows the rows follows.
  quint64 generation = 0;
  void Changed() { ++generation; }
  // Moves with every change to the rows, told of or not (Row::Writes): the scheduler need not
  // read a row while it stays the same. Writes to rows outside the table move it too.
  quint64 Changes() const { return generation + Row::Writes(); }

  int Count() const { return static_cast<int>(rows.size()); }
  bool Valid(int row) const { return row >= 0 && row < Count(); }
};

}  // namespace pendulix
