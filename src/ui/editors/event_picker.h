#pragma once

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace pendulix {

class Context;

inline const QString kEventPickerName = QStringLiteral("frmEList");

// The event picker (`frmEList`) of the multi-list editor: every item of the table in table
// order, so that an entry's position is its row index. A list may not hold another list, so a
// Multi is refused and the picker stays open. Pick() is the row picked in this opening, or -1
// after Cancel and when nothing was picked (Add before any pick adds nothing).
class EventPicker : public QDialog {
  Q_OBJECT

 public:
  EventPicker(Context& context, QWidget* parent = nullptr);

  int Pick() const { return pick_; }

  // Add, or a double click on an entry.
  void accept() override;
  // Cancel.
  void reject() override;

 private:
  void OnCurrentRowChanged(int row);

  Context& context_;
  int pick_ = -1;
  QListWidget* list_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* add_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

}  // namespace pendulix
