/*
 * Carries out the copy, paste, add, remove, clear and run commands on rows of the event table,
 * each addressed by its table row number. Paste, Remove, Clear and Run check the row, put a Yes/No
 * question through the host and act only on Yes. The row is then checked again, because the table
 * can change while the question is open. Edits set unsaved_changes in the shared context. A run
 * instead sets current_row and scheduler_busy there and hands the row to the runners.
 */
#include "ui/main_window/commands/list_commands.h"

#include "schedule/runners.h"
#include "store/data_file.h"

namespace pendulix {
namespace {

const QString kRunQuestion = QStringLiteral("Are you sure you want to run: ");
const QString kRunTitle = QStringLiteral("Run Selected ");
const QString kNumberSign = QStringLiteral(" #");
const QString kPasteQuestion = QStringLiteral("Are you sure you want to paste ");
const QString kPasteInto = QStringLiteral(" into ");
const QString kPasteTitle = QStringLiteral("Paste Event");
const QString kRemoveQuestion = QStringLiteral("Are you sure you want to remove ");
const QString kRemoveTitle = QStringLiteral("Delete List Item");
const QString kClearQuestion = QStringLiteral("Are you sure you want to clear ");
const QString kClearTitle = QStringLiteral("Clear Selected Event");
const QChar kQuote = QLatin1Char('"');

Question YesNo(const QString& text, const QString& title) {
  return Question{text, title, Buttons::kYesNo, Icon::kQuestion, false};
}

}  // namespace

Question RunNowQuestion(const Row& row, int row_index) {
  const QString& description = row[kSlotDescription];
  // The default name counts as no name in any letter case. An unnamed "Alarm" in row 7 is asked
  // about as "Alarm #7", the same number the list prints in its "#" column.
  const bool unnamed =
      description.isEmpty() || description.compare(kNewEventName, Qt::CaseInsensitive) == 0;
  const QString name =
      unnamed ? row[kSlotType] + kNumberSign + QString::number(row_index) : description;
  return YesNo(kRunQuestion + name, kRunTitle + row[kSlotType]);
}

Question PasteQuestion(const Row& copied, const Row& target) {
  return YesNo(kPasteQuestion + copied[kSlotDescription] + kPasteInto + target[kSlotDescription],
               kPasteTitle);
}

Question RemoveQuestion(const Row& row) {
  return YesNo(kRemoveQuestion + row[kSlotDescription], kRemoveTitle);
}

Question ClearQuestion(const Row& row) {
  return YesNo(kClearQuestion + kQuote + row[kSlotDescription] + kQuote, kClearTitle);
}

// Pending events are handled first, so the row is checked against the table as they leave it. A
// row that does not exist leaves the earlier copy in the buffer.
void ListCommands::Copy(int row) {
  context_.host.ProcessEvents();
  if (context_.table.Valid(row)) copy_buffer_ = context_.table.rows[row];
}

// A type word that is not recognised becomes an event, and any enable word not read as "On"
// becomes "Off", so an unreadable row is never switched on by accident.
void ListCommands::NormaliseTypeAndEnable(Row& row) {
  if (TypeOf(row, WordReader::kMainWindow) == ItemType::kUnknown) row.Set(kSlotType, kTypeEvent);
  if (!IsWord(WordReader::kMainWindow, row[kSlotEnable], kEnableOn))
    row.Set(kSlotEnable, kEnableOff);
}

bool ListCommands::Paste(int row) {
  context_.host.ProcessEvents();
  if (!context_.table.Valid(row)) return false;
  if (context_.host.Ask(PasteQuestion(copy_buffer_, context_.table.rows[row])) != Answer::kYes) {
    return false;
  }
  // The table may have changed while the question was open (a file opened from a tick is not
  // possible, but an "Exit Pendulix" task is); the row must still be there.
  if (!context_.table.Valid(row)) return false;
  // The reference is taken only after the question: one taken earlier could dangle if the rows had
  // been moved in memory meanwhile.
  Row& target = context_.table.rows[row];
  target = copy_buffer_;
  NormaliseTypeAndEnable(target);
  // Tell the due check at once: the row count is the same, so it would otherwise find the
  // pasted schedule only on its slow round through a long table.
  context_.table.Changed();
  context_.unsaved_changes = true;
  return true;
}

void ListCommands::Add(int row) {
  std::vector<Row>& rows = context_.table.rows;
  // The clamp makes every row number usable. With 5 rows, row 4 gives 5 and appends, row -1 gives
  // 0 and inserts at the front, and row 9 is cut back to 5.
  const int at = std::clamp(row + 1, 0, context_.table.Count());
  rows.insert(rows.begin() + at, MakeAddedRow());
  RefreshRowCount(context_);
  context_.unsaved_changes = true;
}

bool ListCommands::Remove(int row) {
  if (!context_.table.Valid(row)) return false;
  if (context_.host.Ask(RemoveQuestion(context_.table.rows[row])) != Answer::kYes) return false;
  // The table never becomes empty: the only row stays as it is.
  if (context_.table.Count() > 1 && context_.table.Valid(row)) {
    context_.table.rows.erase(context_.table.rows.begin() + row);
    // Set only when a row really went. Yes on the only row still returns true, but leaves nothing
    // new to save.
    context_.unsaved_changes = true;
  }
  RefreshRowCount(context_);
  return true;
}

bool ListCommands::Clear(int row) {
  context_.host.ProcessEvents();
  if (!context_.table.Valid(row)) return false;
  if (context_.host.Ask(ClearQuestion(context_.table.rows[row])) != Answer::kYes) return false;
  if (!context_.table.Valid(row)) return false;
  Row& target = context_.table.rows[row];
  target = MakeClearedRow();
  // The blank row passes through the same step as a pasted one, so both commands leave rows that
  // meet the same rule.
  NormaliseTypeAndEnable(target);
  context_.table.Changed();
  context_.unsaved_changes = true;
  return true;
}

bool ListCommands::RunSelectedEvent(int row, const std::function<void(bool)>& hold_window) {
  if (!context_.table.Valid(row)) return false;
  // Set before the question, so it names this row even when the answer is No.
  context_.current_row = row;
  const Row& selected = context_.table.rows[row];
  if (context_.host.Ask(RunNowQuestion(selected, row)) != Answer::kYes) return false;
  RunRow(row, hold_window);
  return true;
}

// A row that does not exist returns before anything is touched, so `hold_window` gets either both
// of its calls or neither.
void ListCommands::RunRow(int row, const std::function<void(bool)>& hold_window) {
  if (!context_.table.Valid(row)) return;
  // The old value is put back at the end instead of false, so a run started while the scheduler
  // was already busy does not release it early.
  const bool was_busy = context_.scheduler_busy;
  context_.scheduler_busy = true;
  if (hold_window) hold_window(true);
  // The runner calls below take no row, so the context has to name it first. It is set here too
  // because RunRow can be called without RunSelectedEvent.
  context_.current_row = row;
  // Without runners nothing is run, but the window is still held and released and the busy flag
  // restored.
  if (runners_) {
    switch (TypeOf(context_.table.rows[row], WordReader::kMainWindow)) {
      case ItemType::kEvent:
        runners_->DoEvent();
        break;
      case ItemType::kAlarm:
        context_.alarm_row = row;
        runners_->ShowAlarm();
        break;
      case ItemType::kTask:
        runners_->DoTask();
        break;
      case ItemType::kMulti:
        runners_->DoMultiList();
        break;
      case ItemType::kUnknown:
        break;
    }
  }
  if (hold_window) hold_window(false);
  context_.scheduler_busy = was_busy;
}

}  // namespace pendulix
