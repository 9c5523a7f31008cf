#pragma once

#include <QDialog>
#include <QString>
#include <vector>

class QListWidget;
class QMenu;
class QPushButton;
class QTimer;

namespace pendulix {

class Context;

inline const QString kQueueWindowCaption = QStringLiteral("Event Termination Que");

// The queue window ("frmQued"): lists the programs waiting to be closed with the time each has
// left, refreshed every 750 ms, and lets the user clear an entry or end its program now.
class QueueWindow : public QDialog {
  Q_OBJECT

 public:
  QueueWindow(Context& context, QWidget* main_window = nullptr);

  // Rebuilds the list from the queue, keeping the selected line. Called when the window is
  // activated and by its timer.
  void Rebuild();
  // The queue entry shown by each line (empty while "No Events in the Que" shows).
  const std::vector<int>& line_entries() const { return line_entries_; }

  // The buttons' commands, on the entry of the selected line.
  void ClearSelected();
  void EndSelectedNow();

 protected:
  bool event(QEvent* event) override;

 private:
  int SelectedEntry() const;
  QString FittingLine(const QStringList& forms) const;

  Context& context_;
  QListWidget* list_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* end_now_ = nullptr;
  QPushButton* close_ = nullptr;
  QTimer* timer_ = nullptr;
  std::vector<int> line_entries_;
};

// Opens the queue window modally over the main window; it is discarded when it closes.
void ShowQueueWindow(Context& context, QWidget* main_window);

// The activity line's popup menu ("mnuQue"): "View Event Que" and "Clear Event Que", the latter
// enabled only while an entry is in use (checked each time the menu opens). The main window
// pops it up on a right click of its activity line and opens the queue window on a double click.
QMenu* MakeQueueMenu(Context& context, QWidget* main_window, QWidget* parent = nullptr);

}  // namespace pendulix
