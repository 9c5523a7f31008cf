#pragma once

#include <QAbstractTableModel>
#include <QDateTime>
#include <QDialog>
#include <QString>
#include <vector>

#include "schedule/next_runs.h"

class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace pendulix {

class Context;

inline const QString kNextRunsCaption = QStringLiteral("Next Runs");

// The "Next Runs" table over the event table: every item that will run, soonest first, with
// the columns Next, Left, #, Type and Description. The moments are found again when the table
// changes and when the soonest one has come; the Left texts follow the clock at every refresh.
// Under protection with the list hidden it holds no line.
class NextRunsModel final : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { kNext, kLeft, kNumber, kType, kDescription, kColumnCount };

  explicit NextRunsModel(Context& context, QObject* parent = nullptr);

  // Called every second while the window shows, and when the event list changes.
  void Refresh();
  // The table row a line shows; -1 for none.
  int RowOfLine(int line) const;
  QString CellText(int line, int column) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  struct Shape {
    quint64 generation = 0;
    const void* data = nullptr;
    int count = -1;
    int last_row = -1;
    bool hidden = false;
    bool operator==(const Shape&) const = default;
  };
  Shape TableShape() const;

  Context& context_;
  std::vector<NextRunLine> lines_;
  QDateTime now_;
  Shape shape_;
  QDateTime found_at_;
};

// The "Next Runs" window (frmNextRuns), opened from Options > Next Runs and the tray menu. It
// shows the table, refreshed every second while it is on the screen; Enter or a double click
// on a line selects that item in the main list. It waits for nothing: the main window goes on
// taking commands beside it.
class NextRunsWindow final : public QDialog {
  Q_OBJECT

 public:
  NextRunsWindow(Context& context, QWidget* main_window = nullptr);

  NextRunsModel* Model() const { return model_; }
  QTableView* View() const { return view_; }
  // Picks the item of the current line, as Enter and a double click do.
  void ChooseCurrentLine();

 Q_SIGNALS:
  // The user chose the item of table row `row`.
  void ItemChosen(int row);

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  NextRunsModel* model_ = nullptr;
  QTableView* view_ = nullptr;
  QLabel* caption_ = nullptr;
  QPushButton* close_ = nullptr;
  QTimer* timer_ = nullptr;
};

}  // namespace pendulix
