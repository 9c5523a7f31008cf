/*
 * Shows the event table as list lines through display_index_, which maps each line to a table row
 * number. FillEventList rebuilds that map, sorts it and chooses the selected line. The edit
 * methods write straight into the table row, set unsaved_changes and repaint one cell, so the line
 * order can lag behind the contents until the next fill. Adding or removing rows shifts the row
 * numbers, so a fill must follow.
 */
#include "ui/main_window/list/event_list_model.h"

#include <QColor>
#include <algorithm>

#include "schedule/when_text.h"
#include "ui/forms/form_kit.h"

namespace pendulix {
namespace {

// The key a row is sorted by in the given sort column. Table order needs none.
QString SortKey(const Row& row, int sort_index) {
  switch (sort_index) {
    case kSortDescription:
      return row[kSlotDescription];
    case kSortEnable:
      return row[kSlotEnable];
    case kSortType:
      // Only the first letter of the type word is compared; rows that share it stay in table
      // order.
      return row[kSlotType].left(1);
    case kSortWhen:
      return WhenText(row, WhenForm::kSortKey);
    // An unknown sort setting also ends here. All keys are then empty and equal, and the stable
    // sort leaves the rows in table order.
    default:
      return QString();
  }
}

// One step along Event -> Alarm -> Task -> Multi -> Event; any other word starts again at Event.
QString NextType(const Row& row) {
  switch (TypeOf(row, WordReader::kMainWindow)) {
    case ItemType::kEvent:
      return kTypeAlarm;
    case ItemType::kAlarm:
      return kTypeTask;
    case ItemType::kTask:
      return kTypeMulti;
    case ItemType::kMulti:
    case ItemType::kUnknown:
      break;
  }
  return kTypeEvent;
}

}  // namespace

EventListModel::EventListModel(Context& context, QObject* parent)
    : QAbstractTableModel(parent), context_(context) {}

int EventListModel::rowCount(const QModelIndex& parent) const {
  // The condition groups as (valid parent or concealed), so either one gives 0. A valid parent has
  // no children because the list is flat.
  return parent.isValid() || concealed_ ? 0 : lines_;
}

int EventListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kListColumnCount;
}

int EventListModel::RowOfLine(int line) const {
  if (line < 0 || line >= lines_) return -1;
  int row = display_index_[line].row;
  // The table may have shrunk since the last fill, so a line can name a row that is gone.
  return context_.table.Valid(row) ? row : -1;
}

int EventListModel::LineOfRow(int row) const {
  // The search stops at lines_, not at the vector's size, because entries past lines_ are left
  // over from a longer list.
  for (int line = 0; line < lines_; ++line) {
    if (display_index_[line].row == row) return line;
  }
  return -1;
}

QString EventListModel::CellText(int line, int screen_column) const {
  if (line < 0 || line >= lines_) return QString();
  int row = display_index_[line].row;
  // The number comes from the display index alone, so it is shown even when the row no longer
  // exists; the other columns are then empty.
  if (screen_column == kColumnNumber) return QString::number(row);
  if (!context_.table.Valid(row)) return QString();
  const Row& r = context_.table.rows[row];
  switch (screen_column) {
    case kColumnDescription:
      return r[kSlotDescription];
    case kColumnWhen:
      return WhenText(r, WhenForm::kDisplay);
    case kColumnType:
      return r[kSlotType];
    case kColumnEnable:
      return r[kSlotEnable];
    default:
      return QString();
  }
}

QVariant EventListModel::data(const QModelIndex& index, int role) const {
  // checkIndex compares the index with rowCount and columnCount, so while the list is concealed
  // every index is turned away here.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return QVariant();
  }
  switch (role) {
    case Qt::DisplayRole:
      return concealed_ ? QString() : CellText(index.row(), index.column());
    case Qt::ForegroundRole:
      return index.column() == focus_column_ ? QColor(kFocusColour) : QColor(Qt::black);
    default:
      return QVariant();
  }
}

void EventListModel::SetConcealed(bool concealed) {
  if (concealed_ == concealed) return;
  // The flag changes what rowCount returns, so it may change only inside a reset. Views lose their
  // current cell by this, and the selected line has to be placed again afterwards.
  beginResetModel();
  concealed_ = concealed;
  endResetModel();
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  if (section < 0 || section >= kListColumnCount) return QVariant();
  return ListColumns()[section].caption;
}

Qt::ItemFlags EventListModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void EventListModel::FillEventList() {
  context_.host.SetBusyPointer(true);
  const int count = context_.table.Count();
  // The vector grows but never shrinks. After a fill of 10 rows and then one of 7, it keeps 10
  // entries, of which lines_ counts the first 7.
  if (static_cast<int>(display_index_.size()) < count) {
    display_index_.resize(count);
  }

  // What the old list showed under its selection decides the new selection.
  const bool was_past_end = selected_line_ > lines_ - 1;
  int remembered_number = 0;
  if (selected_line_ >= 0 && selected_line_ < lines_) {
    remembered_number = display_index_[selected_line_].row;
  }

  beginResetModel();
  for (int k = 0; k < count; ++k) display_index_[k] = DisplayEntry{k, QString()};
  const int sort_index = SortColumn();
  if (sort_index != kSortTableOrder) {
    for (int k = 0; k < count; ++k) {
      // Each key is worked out once and stored, so the sort does not build the time text again for
      // every comparison.
      display_index_[k].key = SortKey(context_.table.rows[k], sort_index);
    }
    // Equal keys keep table order; Enable sorts descending so that "On" comes before "Off".
    const bool descending = sort_index == kSortEnable;
    // The range ends at count, not at end(), to keep leftover entries of a longer list out of the
    // sort.
    std::stable_sort(display_index_.begin(), display_index_.begin() + count,
                     [descending](const DisplayEntry& a, const DisplayEntry& b) {
                       int c = a.key.compare(b.key, Qt::CaseInsensitive);
                       // Descending turns the comparison round instead of reversing the result, so
                       // equal keys keep table order in both directions.
                       return descending ? c > 0 : c < 0;
                     });
  }
  lines_ = count;

  if (context_.first_load) {
    selected_line_ = 0;
  } else if (was_past_end) {
    // After Add on the last line: the line before the last.
    selected_line_ = count - 2;
  } else {
    int line = LineOfRow(remembered_number);
    if (line >= 0) selected_line_ = line;
  }
  // Every command acts on the selected line's row, so it must name an existing line.
  if (lines_ > 0) selected_line_ = std::clamp(selected_line_, 0, lines_ - 1);
  endResetModel();

  // Sent after the reset has ended, because the view answers by asking the model for an index on
  // the new lines.
  Q_EMIT SelectionPlaced(lines_ > 0 ? selected_line_ : -1);
  context_.host.SetBusyPointer(false);
}

void EventListModel::RewriteCell(int line, int screen_column) {
  if (concealed_ || line < 0 || line >= lines_) return;  // no lines to rewrite while concealed
  QModelIndex cell = index(line, screen_column);
  Q_EMIT dataChanged(cell, cell, {Qt::DisplayRole});
}

void EventListModel::RewriteLine(int line) {
  if (concealed_ || line < 0 || line >= lines_) return;
  Q_EMIT dataChanged(index(line, 0), index(line, kListColumnCount - 1), {Qt::DisplayRole});
}

void EventListModel::ToggleEnable(int line) {
  int row = RowOfLine(line);
  if (row < 0) return;
  Row& stored = context_.table.rows[row];
  // Any word not read as "On" counts as off, so the first toggle of an odd value switches the row
  // on.
  stored.Set(kSlotEnable, IsWord(WordReader::kMainWindow, stored[kSlotEnable], kEnableOn)
                              ? kEnableOff
                              : kEnableOn);
  context_.table.Changed();
  context_.unsaved_changes = true;
  RewriteCell(line, kColumnEnable);
}

void EventListModel::CycleType(int line) {
  int row = RowOfLine(line);
  if (row < 0) return;
  Row& stored = context_.table.rows[row];
  stored.Set(kSlotType, NextType(stored));
  context_.unsaved_changes = true;
  RewriteCell(line, kColumnType);
}

QString EventListModel::DescriptionOf(int row) const {
  return context_.table.Valid(row) ? context_.table.rows[row][kSlotDescription] : QString();
}

void EventListModel::SetDescription(int row, const QString& name) {
  if (!context_.table.Valid(row)) return;
  Row& stored = context_.table.rows[row];
  // Storing the same name again does not mark the table as changed.
  if (stored[kSlotDescription] == name) return;
  stored.Set(kSlotDescription, name);
  context_.unsaved_changes = true;
  // LineOfRow gives -1 for a row that is not listed, and RewriteCell ignores it.
  RewriteCell(LineOfRow(row), kColumnDescription);
}

void EventListModel::SetFocusColumn(int screen_column) {
  if (screen_column == focus_column_) return;
  int old = focus_column_;
  focus_column_ = screen_column;
  if (lines_ == 0) return;
  // The colour depends on the column alone, so the whole old column and the whole new one are
  // repainted. The value -1, meaning no column, is skipped.
  for (int c : {old, screen_column}) {
    if (c < 0 || c >= kListColumnCount) continue;
    Q_EMIT dataChanged(index(0, c), index(lines_ - 1, c), {Qt::ForegroundRole});
  }
}

}  // namespace pendulix
