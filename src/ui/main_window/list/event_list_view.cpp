/*
 * Turns mouse, keyboard and header actions on the event list into signals or into edits made
 * through the model. The selected line is kept in the model: currentChanged copies it there from
 * the view's current cell, while last_column_ remembers the column, so that a refill can put the
 * cursor back. Double click and Enter meet in ActivateColumn, which asks EditAllowed before
 * anything is edited. Renaming uses one edit box laid over the Description cell; renaming_,
 * rename_row_ and pending_name_ carry its state from StartRename to CommitRename, CancelRename or
 * LeaveRename.
 */
#include "ui/main_window/list/event_list_view.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include "ui/main_window/list/event_list_model.h"
#include "ui/main_window/list/sort_header.h"

namespace pendulix {
namespace {

const QColor kRenameTextColour(0, 0, 255);

QString ColumnHelp(int screen_column) {
  if (screen_column < 0 || screen_column >= kListColumnCount) return QString();
  return ListColumns()[screen_column].help_text;
}

}  // namespace

EventListView::EventListView(EventListModel* model, QWidget* parent)
    : QTableView(parent), model_(model), last_column_(kColumnDescription) {
  setObjectName(QStringLiteral("List1"));
  // The list has no caption of its own; a screen reader names it by what it holds.
  setAccessibleName(QStringLiteral("Events"));
  auto* sort_header = new SortHeader(this);
  setHorizontalHeader(sort_header);
  connect(sort_header, &SortHeader::FocusSectionShown, this,
          [this](int section) { Q_EMIT StatusText(HeaderFocusHelp(section)); });
  viewport()->setObjectName(QStringLiteral("picList"));
  verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));
  horizontalHeader()->setObjectName(QStringLiteral("lstbtn"));
  setModel(model_);

  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setShowGrid(false);
  setWordWrap(false);
  setTabKeyNavigation(false);
  // Move events must arrive with no button held, or the status line help would not follow the
  // mouse.
  setMouseTracking(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

  // Every line is as tall as 1.1 times a line of the list's font, in all five columns alike.
  QHeaderView* lines = verticalHeader();
  lines->hide();
  lines->setSectionResizeMode(QHeaderView::Fixed);
  lines->setMinimumSectionSize(1);
  lines->setDefaultSectionSize(qRound(1.1 * fontMetrics().height()));

  QHeaderView* header = horizontalHeader();
  header->setSectionsClickable(true);
  header->setHighlightSections(false);
  // Qt's own sort arrow stays off; the order is made by FillEventList from the sort setting.
  header->setSortIndicatorShown(false);
  header->setSectionsMovable(false);
  header->setMouseTracking(true);
  // Mouse moves over the header go to its viewport, so the filter has to sit there.
  header->viewport()->installEventFilter(this);
  connect(header, &QHeaderView::sectionClicked, this, &EventListView::OnHeaderClicked);

  connect(this, &QAbstractItemView::doubleClicked, this, &EventListView::OnDoubleClicked);
  connect(model_, &EventListModel::SelectionPlaced, this, &EventListView::SelectLine);

  // A child of the viewport, so that the rectangle from visualRect can be used as its geometry
  // unchanged.
  rename_box_ = new QLineEdit(viewport());
  rename_box_->setObjectName(QStringLiteral("Text1"));
  QPalette palette = rename_box_->palette();
  palette.setColor(QPalette::Text, kRenameTextColour);
  rename_box_->setPalette(palette);
  rename_box_->hide();
  rename_box_->installEventFilter(this);
  connect(rename_box_, &QLineEdit::textChanged, this,
          [this](const QString& text) { pending_name_ = text; });
}

void EventListView::Refill() { model_->FillEventList(); }

void EventListView::SelectLine(int line) { SelectLineIn(line, last_column_); }

void EventListView::SelectLineIn(int line, int screen_column) {
  // While the list is concealed rowCount is 0, so no line can be selected. A line of -1, sent for
  // an empty table, is dropped here too.
  if (line < 0 || line >= model_->rowCount()) return;
  if (screen_column < 0 || screen_column >= kListColumnCount) return;
  last_column_ = screen_column;
  QModelIndex target = model_->index(line, screen_column);
  // placing_ tells currentChanged that the program moves the selection, so LineChosen is not sent.
  // The earlier value is restored, not cleared, so a nested call does not end the guard of the
  // outer one.
  const bool was_placing = placing_;
  placing_ = true;
  selectionModel()->setCurrentIndex(
      target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  placing_ = was_placing;
  scrollTo(target, QAbstractItemView::EnsureVisible);
}

void EventListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!current.isValid()) return;  // a refill is under way
  // Both old values are read before they are overwritten, because the tests below compare against
  // them.
  const int old_line = model_->SelectedLine();
  const int old_column = last_column_;
  last_column_ = current.column();
  model_->SetSelectedLine(current.row());
  if (hasFocus()) {
    model_->SetFocusColumn(current.column());
    if (current.column() != old_column) Q_EMIT StatusText(ColumnHelp(current.column()));
  }
  // A move along the same line is no new choice. With no previous cell, as after a reset, the line
  // counts as new even if its number is the same.
  if (current.row() != old_line || !previous.isValid()) {
    if (!placing_) Q_EMIT LineChosen(current.row());
  }
}

void EventListView::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::RightButton) {
    // The popup works on the selected line; a right click does not move the selection.
    const int column = columnAt(qRound(event->position().x()));
    if (column == kColumnNumber || column == kColumnDescription) {
      Q_EMIT PopupRequested(event->globalPosition().toPoint());
    }
    event->accept();
    return;
  }
  QTableView::mousePressEvent(event);
  if (event->button() == Qt::LeftButton) {
    const QModelIndex at = indexAt(event->position().toPoint());
    // Also reports a press on the line that is already selected, for which currentChanged sends
    // nothing.
    if (at.isValid()) Q_EMIT LineChosen(at.row());
  }
}

void EventListView::contextMenuEvent(QContextMenuEvent* event) {
  // The menu key reaches the popup from the keyboard, where the mouse would.
  if (event->reason() != QContextMenuEvent::Mouse) {
    // A mouse request is left out because mousePressEvent has already asked for the popup. From
    // the keyboard it opens at the middle of the current cell, and only in the two columns where a
    // right click would open it.
    const QModelIndex current = currentIndex();
    if (current.isValid() &&
        (current.column() == kColumnNumber || current.column() == kColumnDescription)) {
      Q_EMIT PopupRequested(viewport()->mapToGlobal(visualRect(current).center()));
    }
  }
  event->accept();
}

void EventListView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // With no current cell, the column last used takes the focus colour.
  const int column = currentIndex().isValid() ? currentIndex().column() : last_column_;
  model_->SetFocusColumn(column);
  Q_EMIT StatusText(ColumnHelp(column));
}

void EventListView::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  model_->SetFocusColumn(-1);
}

void EventListView::mouseMoveEvent(QMouseEvent* event) {
  QTableView::mouseMoveEvent(event);
  const int column = columnAt(qRound(event->position().x()));
  if (column >= 0) Q_EMIT StatusText(ColumnHelp(column));
}

void EventListView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (currentIndex().isValid()) ActivateColumn(currentIndex().column());
      // Accepted even when no cell is current, so the key does not travel on to the parent window.
      event->accept();
      return;
    case Qt::Key_Space:
      StartRename();
      event->accept();
      return;
    default:
      QTableView::keyPressEvent(event);
  }
}

void EventListView::OnDoubleClicked(const QModelIndex& index) {
  if (!index.isValid()) return;
  ActivateColumn(index.column());
}

void EventListView::ActivateColumn(int screen_column) {
  if (screen_column < 0 || screen_column >= kListColumnCount) return;
  // The line comes from the model, not from the clicked cell, so mouse and keyboard act on the
  // same selected line.
  const int line = model_->SelectedLine();
  if (model_->RowOfLine(line) < 0) return;
  // The request for a password replaces the action, which is not carried out afterwards from here.
  if (!EditAllowed()) {
    Q_EMIT PasswordRequested();
    return;
  }
  switch (ListColumns()[screen_column].action) {
    case LineAction::kProperties:
      Q_EMIT PropertiesRequested();
      break;
    case LineAction::kTimeEditor:
      Q_EMIT TimeEditorRequested();
      break;
    case LineAction::kToggleEnable:
      model_->ToggleEnable(line);
      break;
    case LineAction::kCycleType:
      model_->CycleType(line);
      Q_EMIT TypeCycled(line);
      break;
  }
}

void EventListView::OnHeaderClicked(int screen_column) {
  if (screen_column < 0 || screen_column >= kListColumnCount) return;
  model_->SetSortColumn(ListColumns()[screen_column].sort_index);
  // Set before Refill, because the fill announces the selected line and SelectLine then places the
  // cursor in this column.
  last_column_ = screen_column;
  Refill();
  // The column under the header takes the keyboard focus.
  if (isVisible()) setFocus(Qt::MouseFocusReason);
  SelectLine(model_->SelectedLine());
}

bool EventListView::eventFilter(QObject* watched, QEvent* event) {
  if (watched == horizontalHeader()->viewport()) {
    if (event->type() == QEvent::MouseMove) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int section = horizontalHeader()->logicalIndexAt(mouse->position().toPoint());
      if (section >= 0) Q_EMIT StatusText(HeaderMouseHelp(section));
    }
    // The filter only watches the header; false lets the event go on, so clicks still sort.
    return false;
  }
  if (watched == rename_box_) {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
          CommitRename();
          // True keeps the key from the edit box, which has nothing left to do once the rename has
          // ended.
          return true;
        }
        if (key->key() == Qt::Key_Escape) {
          CancelRename();
          return true;
        }
        break;
      }
      case QEvent::MouseButtonDblClick:
        CommitRename();
        return true;
      case QEvent::FocusOut: {
        // Switching to another program or opening the box's own menu keeps the rename going.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
          LeaveRename();
        }
        // The event still goes on to the edit box, which needs it to finish its own loss of focus.
        break;
      }
      default:
        break;
    }
  }
  return QTableView::eventFilter(watched, event);
}

void EventListView::SetConcealed(bool concealed) {
  // Done before the test for a change, so the viewport is brought into line even when the model
  // already has the wanted state.
  viewport()->setVisible(!concealed);
  if (model_->Concealed() == concealed) return;
  // An open rename ends while the model still has lines, because FocusDescription selects one of
  // them.
  if (concealed && renaming_) CancelRename();
  model_->SetConcealed(concealed);
  // The model's reset dropped the current cell, so the line it kept is selected again.
  if (!concealed && model_->rowCount() > 0) SelectLine(model_->SelectedLine());
  Q_EMIT ConcealedChanged(concealed);
}

bool EventListView::Concealed() const { return model_->Concealed(); }

void EventListView::StartRename() {
  if (renaming_ || !EditAllowed() || Concealed()) return;
  QCoreApplication::processEvents();
  // Read after the pending events, which may have moved the selection or refilled the list.
  const int line = model_->SelectedLine();
  const int row = model_->RowOfLine(line);
  if (row < 0) return;
  // The table row is kept, not the line, so a re-sort during the rename does not send the name to
  // another row.
  rename_row_ = row;
  rename_box_->setGeometry(visualRect(model_->index(line, kColumnDescription)));
  // Set directly, because textChanged is not sent when the box already holds the same text from an
  // earlier rename.
  pending_name_ = model_->DescriptionOf(row);
  rename_box_->setText(pending_name_);
  rename_box_->end(false);
  renaming_ = true;
  rename_box_->show();
  rename_box_->setFocus(Qt::OtherFocusReason);
}

void EventListView::FocusDescription() {
  last_column_ = kColumnDescription;
  // If the row is no longer listed, LineOfRow gives -1 and SelectLine leaves the selection alone.
  SelectLine(model_->LineOfRow(rename_row_));
  setFocus(Qt::OtherFocusReason);
}

void EventListView::CommitRename() {
  if (!renaming_) return;
  // Cleared before the box is hidden: hiding it takes its focus away, and the FocusOut would
  // otherwise enter LeaveRename and store the name a second time.
  renaming_ = false;
  model_->SetDescription(rename_row_, pending_name_);
  rename_box_->hide();
  FocusDescription();
}

void EventListView::CancelRename() {
  if (!renaming_) return;
  // The order matters even more here, since a FocusOut with renaming_ still true would make
  // LeaveRename store the very name being dropped.
  renaming_ = false;
  rename_box_->hide();
  FocusDescription();
}

// Stores the name as CommitRename does, but leaves the keyboard focus where the user has moved it.
void EventListView::LeaveRename() {
  if (!renaming_) return;
  renaming_ = false;
  model_->SetDescription(rename_row_, pending_name_);
  rename_box_->hide();
  last_column_ = kColumnDescription;
  SelectLine(model_->LineOfRow(rename_row_));
}

}  // namespace pendulix
