#pragma once

#include <QPointer>
#include <QTableView>
#include <functional>

class QLineEdit;

namespace pendulix {

class EventListModel;

// The event list: one line per event, five columns. The column holding the current index is
// the one "with the focus": it is drawn in navy while the list has the keyboard focus and its
// help goes to the status line. Double clicks (and Enter) act on the column; Space starts the
// in-place rename of the description.
class EventListView final : public QTableView {
  Q_OBJECT

 public:
  explicit EventListView(EventListModel* model, QWidget* parent = nullptr);

  EventListModel* Model() const { return model_; }
  // The rename box over the Description column (hidden unless a rename is under way).
  QLineEdit* RenameBox() const { return rename_box_; }
  bool Renaming() const { return renaming_; }

  // Rebuilds the list from the table and selects the line the refill chose.
  void Refill();
  // Selects `line` in every column, keeping the column of the current index.
  void SelectLine(int line);
  // Selects `line` with the current index in `screen_column`.
  void SelectLineIn(int line, int screen_column);

  // The double-click action of a column at the selected line, as Enter does it.
  void ActivateColumn(int screen_column);
  // The in-place rename of the selected line's description.
  void StartRename();

  // While this answers false, editing from the list is locked: double clicks ask for the
  // password instead (PasswordRequested) and Space starts no rename.
  void SetEditAllowed(std::function<bool()> allowed) { edit_allowed_ = std::move(allowed); }

  // Hides the lines (the header buttons stay) and conceals what the cells hold, or shows them
  // again: the "Hide event list" restriction.
  void SetConcealed(bool concealed);
  bool Concealed() const;

 Q_SIGNALS:
  void StatusText(const QString& text);
  // The user chose a line: a click on a line (also on the one already selected) or a key that
  // moved the selection. A refill's selection is no choice.
  void LineChosen(int line);
  // The right mouse button on the "#" or Description column, or the menu key there: the
  // popup belongs at this global position.
  void PopupRequested(const QPoint& global_position);
  // The type of the selected line was stepped by a double click.
  void TypeCycled(int line);
  // Hooks for the editors opened from the list.
  void PropertiesRequested();
  void TimeEditorRequested();
  void PasswordRequested();
  // The lines were hidden or shown again.
  void ConcealedChanged(bool concealed);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool EditAllowed() const { return !edit_allowed_ || edit_allowed_(); }
  void OnHeaderClicked(int screen_column);
  void OnDoubleClicked(const QModelIndex& index);
  void FocusDescription();
  void CommitRename();
  void CancelRename();
  void LeaveRename();

  EventListModel* model_;
  QLineEdit* rename_box_;
  QString pending_name_;
  int rename_row_ = -1;
  bool renaming_ = false;
  bool placing_ = false;  // the program, not the user, is moving the selection
  int last_column_;
  std::function<bool()> edit_allowed_;
};

}  // namespace pendulix
