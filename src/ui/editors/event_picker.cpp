/*
 * Shows the table's rows in a modal list and remembers which one the user selected. Each selection
 * updates the remembered row and its summary; accepting checks that row's type before the dialog
 * closes, and rejecting forgets it. The caller runs the dialog and then reads the pick.
 */
#include "ui/editors/event_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "store/context.h"
#include "ui/editors/multi_editor_rules.h"
#include "ui/forms/form_kit.h"
#include "ui/forms/window_functions.h"

namespace pendulix {

EventPicker::EventPicker(Context& context, QWidget* parent) : QDialog(parent), context_(context) {
  setObjectName(kEventPickerName);
  setWindowTitle(kEventPickerCaption);
  setModal(true);
  SetWindowFunctions(this, WindowFunctions::kMoveAndClose);
  list_ = new QListWidget;
  list_->setObjectName(QStringLiteral("List1"));
  list_->setAccessibleName(kEventPickerCaption);
  // Every row gets an entry, even one with an empty description; skipping one would break the
  // match between list position and row index.
  for (const Row& row : context_.table.rows) list_->addItem(row[kSlotDescription]);
  // Nothing is picked until the user picks it.
  list_->setCurrentRow(-1);
  summary_ = new QLabel;
  summary_->setObjectName(QStringLiteral("Label1"));
  summary_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  add_ = new QPushButton(kEventPickerAddCaption);
  add_->setObjectName(QStringLiteral("cmdAdd"));
  add_->setDefault(true);
  cancel_ = new QPushButton(kCancelCaption);
  cancel_->setObjectName(QStringLiteral("cmdCancel"));
  cancel_->setAutoDefault(false);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_);
  layout->addWidget(summary_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(add_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);

  // The focus alone makes an entry current without selecting it; only a selection is a pick.
  connect(list_, &QListWidget::itemSelectionChanged, this,
          [this] { OnCurrentRowChanged(list_->currentRow()); });
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
  connect(add_, &QPushButton::clicked, this, &EventPicker::accept);
  connect(cancel_, &QPushButton::clicked, this, &EventPicker::reject);
}

void EventPicker::OnCurrentRowChanged(int row) {
  // The range check comes first because with no current entry the row is -1 and item() would
  // return null.
  if (!context_.table.Valid(row) || !list_->item(row)->isSelected()) return;
  pick_ = row;
  if (const std::optional<QString> summary = ItemSummary(context_.table.rows[row])) {
    summary_->setText(*summary);
  }
}

void EventPicker::accept() {
  // With no pick the type test is skipped and the dialog closes with -1. A refused Multi stays in
  // pick_ until another entry is selected or the dialog is cancelled.
  if (context_.table.Valid(pick_) &&
      TypeOf(context_.table.rows[pick_], WordReader::kEditor) == ItemType::kMulti) {
    context_.host.Ask({kBadIdeaText, kBadIdeaTitle, Buttons::kOk, Icon::kCritical});
    return;
  }
  QDialog::accept();
}

void EventPicker::reject() {
  // Escape and the window's close button also end here, so a row selected earlier is not returned
  // by them.
  pick_ = -1;
  QDialog::reject();
}

}  // namespace pendulix
