#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <vector>

#include "store/context.h"
#include "ui/main_window/list/event_list_columns.h"

namespace pendulix {

// One line of the list: the table row it shows and the key it was sorted by.
struct DisplayEntry {
  int row = 0;
  QString key;
};

// The event list: the table's rows through the display index, in the order of the sort column,
// five columns in screen order. The texts are read from the table whenever they are painted;
// only the line order (and with it the "#" column) is fixed by the last FillEventList.
class EventListModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit EventListModel(Context& context, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // Rebuilds the whole list from the table, sorted by the EventSort setting, and places the
  // selection (announced by SelectionPlaced). Called on load, on a header click, after Add and
  // Remove and after a data file is opened.
  void FillEventList();

  // The EventSort setting (0..4, not a screen position).
  int SortColumn() const { return context_.settings.event_sort; }
  void SetSortColumn(int sort_index) { context_.settings.event_sort = sort_index; }

  // The selected line; may be set past the end (Add on the last line does), which the next
  // fill takes into account.
  int SelectedLine() const { return selected_line_; }
  void SetSelectedLine(int line) { selected_line_ = line; }
  // While concealed (the list is hidden by protection) the model has no lines to show, so that
  // no route (the accessibility interface, the keys that move the selection) shows an item's
  // name, schedule or type; the lines and the selected line are kept for the way back.
  void SetConcealed(bool concealed);
  bool Concealed() const { return concealed_; }
  // The table row under the selected line; -1 when the line shows no existing row.
  int SelectedRow() const { return RowOfLine(selected_line_); }
  int RowOfLine(int line) const;

  // The double-click edits of a line; none of them re-sorts the list.
  void ToggleEnable(int line);
  void CycleType(int line);
  // Slot 0 of `row`; empty for a row that does not exist.
  QString DescriptionOf(int row) const;
  // Stores a new description in `row` and rewrites its line.
  void SetDescription(int row, const QString& name);
  // Repaints every column of a line after its row changed elsewhere (an editor, the time editor).
  void RewriteLine(int line);

  // The screen column shown in the focus colour; -1 for none.
  void SetFocusColumn(int screen_column);
  int FocusColumn() const { return focus_column_; }

  // The line showing `row`, -1 when none does.
  int LineOfRow(int row) const;

 Q_SIGNALS:
  // FillEventList has chosen the selected line (-1: none); the view selects it.
  void SelectionPlaced(int line);

 private:
  QString CellText(int line, int screen_column) const;
  void RewriteCell(int line, int screen_column);

  bool concealed_ = false;
  Context& context_;
  std::vector<DisplayEntry> display_index_{DisplayEntry{}};
  int lines_ = 0;  // lines of the last fill
  int selected_line_ = 0;
  int focus_column_ = -1;
};

}  // namespace pendulix
