/*
 * Keeps the coming runs sorted by moment and shows them in a table that counts down. The window's
 * timer, which runs only while the window shows, calls Refresh. That reads the clock once and does
 * the least that is needed: a whole search, new moments for the passed lines alone, or a repaint
 * of the countdown column. The first two go out as a model reset, around which the window
 * remembers the current item by its table row and finds it again. Choosing a line emits that table
 * row, not the line number.
 */
#include "ui/windows/next_runs_window.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "protect/protection_row.h"
#include "store/context.h"
#include "ui/protect/restriction_table.h"
#include "ui/twips.h"

namespace pendulix {
namespace {

const QString kFormName = QStringLiteral("frmNextRuns");
const QString kTableName = QStringLiteral("grdNextRuns");
const QString kTableAccessibleName = QStringLiteral("Next runs");
const QString kCloseButton = QStringLiteral("&Close");
const QString kCloseButtonName = QStringLiteral("cmdClose");

constexpr int kRefreshMs = 1000;
// Rows changed without the table being told are found within this many seconds. Every writer
// tells it, so this is a safety net: a whole look costs about 12 microseconds a row (0.12 s for
// 10,000 rows), too much to repeat often while the window shows.
constexpr qint64 kFullLookSeconds = 600;
constexpr int kWidthTwips = 9000;
constexpr int kHeightTwips = 4500;

// Equal moments fall back to the table row, so two items due at 07:30:00 keep one fixed order.
// Both moments are dereferenced, so a line without one must not get here.
bool Sooner(const NextRunLine& a, const NextRunLine& b) {
  return *a.next != *b.next ? *a.next < *b.next : a.row < b.row;
}

}  // namespace

NextRunsModel::NextRunsModel(Context& context, QObject* parent)
    : QAbstractTableModel(parent), context_(context) {
  Refresh();
}

// Gathers what Refresh compares to notice a changed table without walking its rows. The data
// address is only compared, and the hidden flag is included so that a change of protection also
// forces a whole look.
NextRunsModel::Shape NextRunsModel::TableShape() const {
  const EventTable& table = context_.table;
  return {table.generation, table.rows.data(), table.Count(), table.last_row_index,
          RestrictionRefuses(context_, kProtectList)};
}

void NextRunsModel::Refresh() {
  now_ = context_.clock.Now();
  const Shape shape = TableShape();
  // The first call has no valid found_at_ and so looks at all rows. A clock set back does too,
  // since runs between the new time and the kept moments would be missing. Partial updates leave
  // found_at_ alone and do not put off the time limit.
  const bool look_at_all = shape != shape_ || !found_at_.isValid() || now_ < found_at_ ||
                           found_at_.secsTo(now_) >= kFullLookSeconds;
  // The lines are sorted, so the first moment after now_ ends the passed ones. A moment equal to
  // now_ counts as passed: at 10:00:00, lines for 09:59:58, 10:00:00 and 10:05:00 give the third.
  const auto passed = std::find_if(lines_.begin(), lines_.end(),
                                   [this](const NextRunLine& l) { return *l.next > now_; });
  if (look_at_all) {
    // The reset begins before lines_ changes, because the window's handler still asks RowOfLine
    // about the old lines.
    beginResetModel();
    lines_ = shape.hidden ? std::vector<NextRunLine>() : NextRunLines(context_.table, now_);
    shape_ = shape;
    found_at_ = now_;
    endResetModel();
  } else if (passed != lines_.begin()) {
    // Only the items whose moment has come need their next one; the rest keep theirs.
    beginResetModel();
    std::vector<NextRunLine> again(lines_.begin(), passed);
    lines_.erase(lines_.begin(), passed);
    EventTable one;
    for (NextRunLine& line : again) {
      // A table of this one row keeps the search to a single item. Its row numbers belong to the
      // small table, so only the moment is taken over and line.row stays.
      one.rows.assign(1, context_.table.rows[line.row]);
      std::vector<NextRunLine> found = NextRunLines(one, now_);
      if (found.empty()) continue;
      line.next = found.front().next;
      // Goes back in its sorted place, which the search for passed lines relies on: with 10:05 and
      // 11:00 left, an item now due at 10:30 lands between them.
      lines_.insert(std::upper_bound(lines_.begin(), lines_.end(), line, Sooner), line);
    }
    endResetModel();
  } else if (!lines_.empty()) {
    // No moment has come, so only the countdown texts differ. An empty list is skipped because its
    // last line would be -1.
    Q_EMIT dataChanged(index(0, kLeft), index(static_cast<int>(lines_.size()) - 1, kLeft),
                       {Qt::DisplayRole});
  }
}

int NextRunsModel::RowOfLine(int line) const {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return -1;
  return lines_[line].row;
}

QString NextRunsModel::CellText(int line, int column) const {
  if (line < 0 || line >= static_cast<int>(lines_.size())) return QString();
  const NextRunLine& l = lines_[line];
  switch (column) {
    case kNext:
      return NextText(*l.next);
    case kLeft:
      return LeftText(now_.secsTo(*l.next));
    case kNumber:
      return QString::number(l.row);
    // Read from the row itself: a rename changes no moment, and the table is not told of it.
    case kType:
      return context_.table.Valid(l.row) ? context_.table.rows[l.row][kSlotType] : l.type;
    case kDescription:
      return context_.table.Valid(l.row) ? context_.table.rows[l.row][kSlotDescription]
                                         : l.description;
    default:
      return QString();
  }
}

int NextRunsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int NextRunsModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QVariant NextRunsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) {
    return QVariant();
  }
  if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
    return CellText(index.row(), index.column());
  }
  if (role == Qt::TextAlignmentRole && index.column() == kNumber) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return QVariant();
}

QVariant NextRunsModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return QVariant();
  // Must follow the order of the Column enum. A column added there without a caption here would
  // leave a null pointer to be dereferenced below.
  static const QString* const kCaptions[kColumnCount] = {
      &kNextRunsNext, &kNextRunsLeft, &kNextRunsNumber, &kNextRunsType, &kNextRunsDescription};
  return section >= 0 && section < kColumnCount ? *kCaptions[section] : QString();
}

NextRunsWindow::NextRunsWindow(Context& context, QWidget* main_window) : QDialog(main_window) {
  setObjectName(kFormName);
  setWindowTitle(kNextRunsCaption);
  setModal(false);
  if (main_window) setWindowIcon(main_window->window()->windowIcon());

  model_ = new NextRunsModel(context, this);
  view_ = new QTableView(this);
  view_->setObjectName(kTableName);
  view_->setAccessibleName(kTableAccessibleName);
  view_->setModel(model_);
  view_->setSelectionBehavior(QAbstractItemView::SelectRows);
  view_->setSelectionMode(QAbstractItemView::SingleSelection);
  view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // Tab leaves the table for the button, as in every window of ours.
  view_->setTabKeyNavigation(false);
  view_->verticalHeader()->hide();
  view_->horizontalHeader()->setStretchLastSection(true);
  // This sets the mode of all columns, so the exception for Description has to come after it. That
  // call names a column, which exists only once the model is set.
  view_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  view_->horizontalHeader()->setSectionResizeMode(NextRunsModel::kDescription,
                                                  QHeaderView::Stretch);
  view_->installEventFilter(this);
  connect(view_, &QTableView::doubleClicked, this, [this] { ChooseCurrentLine(); });

  // A refresh that finds the moments again starts the lines afresh: the item the user is on
  // stays the current one.
  auto remembered = std::make_shared<int>(-1);
  connect(model_, &QAbstractItemModel::modelAboutToBeReset, this,
          [this, remembered] { *remembered = model_->RowOfLine(view_->currentIndex().row()); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this, remembered] {
    for (int line = 0; line < model_->rowCount(); ++line) {
      if (model_->RowOfLine(line) == *remembered) {
        view_->setCurrentIndex(model_->index(line, NextRunsModel::kDescription));
        return;
      }
    }
  });

  close_ = new QPushButton(kCloseButton, this);
  close_->setObjectName(kCloseButtonName);
  close_->setAutoDefault(false);
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(view_, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  timer_ = new QTimer(this);
  timer_->setInterval(kRefreshMs);
  connect(timer_, &QTimer::timeout, model_, &NextRunsModel::Refresh);
  resize(TwipsToPixels(kWidthTwips, this), TwipsToPixels(kHeightTwips, this));
}

void NextRunsWindow::ChooseCurrentLine() {
  const int row = model_->RowOfLine(view_->currentIndex().row());
  if (row >= 0) Q_EMIT ItemChosen(row);
}

void NextRunsWindow::showEvent(QShowEvent* event) {
  // The timer stood still while the window was hidden and its first tick is a second away, so the
  // lines are brought up to date first.
  model_->Refresh();
  timer_->start();
  QDialog::showEvent(event);
}

void NextRunsWindow::hideEvent(QHideEvent* event) {
  timer_->stop();
  QDialog::hideEvent(event);
}

bool NextRunsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == view_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      ChooseCurrentLine();
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace pendulix
