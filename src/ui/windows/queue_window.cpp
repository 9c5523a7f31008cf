/*
 * Shows the termination queue as a list that is emptied and filled again on each tick, on
 * activation and after a command. Rebuild fills the list and line_entries_ in step, so that a line
 * number leads to its queue entry. The two commands get that entry from SelectedEntry, pass it to
 * the queue's functions and rebuild without waiting for the next tick. The popup menu is another
 * way to the same queue, and ShowQueueWindow runs the dialog until it closes.
 */
#include "ui/windows/queue_window.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "run/termination_queue.h"
#include "store/context.h"
#include "ui/forms/centre_form.h"
#include "ui/forms/field_caption.h"
#include "ui/forms/window_functions.h"
#include "ui/twips.h"

namespace pendulix {
namespace {

const QString kFormName = QStringLiteral("frmQued");
const QString kListName = QStringLiteral("List1");
const QString kTimerName = QStringLiteral("Timer1");
const QString kClearButton = QStringLiteral("Clear");
const QString kClearButtonName = QStringLiteral("cmdClear");
const QString kEndNowButton = QStringLiteral("End Now");
const QString kEndNowButtonName = QStringLiteral("cmdEndNow");
const QString kCloseButton = QStringLiteral("Close");
const QString kCloseButtonName = QStringLiteral("cmdClose");
const QString kEmptyQueueLine = QStringLiteral("No Events in the Que");

const QString kQueueMenuName = QStringLiteral("mnuQue");
const QString kViewQueueItem = QStringLiteral("View Event Que");
const QString kViewQueueItemName = QStringLiteral("mnuViewQue");
const QString kClearQueueItemName = QStringLiteral("mnuClearQue");

constexpr int kRefreshMs = 750;
constexpr int kMinWidthTwips = 3250;
constexpr int kMinHeightTwips = 2000;

}  // namespace

QueueWindow::QueueWindow(Context& context, QWidget* main_window)
    : QDialog(main_window), context_(context) {
  setObjectName(kFormName);
  setWindowTitle(kQueueWindowCaption);
  if (main_window) setWindowIcon(main_window->window()->windowIcon());
  SetWindowFunctions(this, WindowFunctions::kMoveAndClose);
  setMinimumSize(TwipsToPixels(kMinWidthTwips, this), TwipsToPixels(kMinHeightTwips, this));

  auto* layout = new QVBoxLayout(this);
  list_ = new QListWidget(this);
  list_->setObjectName(kListName);
  // The list has no caption of its own: it is named after the window's.
  NameControl(list_, kQueueWindowCaption);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  layout->addWidget(list_, 1);

  auto* buttons = new QHBoxLayout;
  clear_ = new QPushButton(kClearButton, this);
  clear_->setObjectName(kClearButtonName);
  end_now_ = new QPushButton(kEndNowButton, this);
  end_now_->setObjectName(kEndNowButtonName);
  close_ = new QPushButton(kCloseButton, this);
  close_->setObjectName(kCloseButtonName);
  for (QPushButton* b : {clear_, end_now_, close_}) b->setAutoDefault(false);
  buttons->addWidget(clear_);
  buttons->addStretch();
  buttons->addWidget(end_now_);
  buttons->addStretch();
  buttons->addWidget(close_);
  layout->addLayout(buttons);

  // Esc closes the dialog through reject(), as Close does.
  connect(close_, &QPushButton::clicked, this, &QDialog::reject);
  connect(clear_, &QPushButton::clicked, this, &QueueWindow::ClearSelected);
  connect(end_now_, &QPushButton::clicked, this, &QueueWindow::EndSelectedNow);
  // A line the user picks can be acted on at once, not only after the next refresh.
  connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
    // While the placeholder line shows, line_entries_ is empty, so even row 0 fails this check and
    // the buttons stay off. Row -1 means that no line is current.
    if (row < 0 || row >= static_cast<int>(line_entries_.size())) return;
    clear_->setEnabled(true);
    end_now_->setEnabled(true);
  });

  timer_ = new QTimer(this);
  timer_->setObjectName(kTimerName);
  timer_->setInterval(kRefreshMs);
  connect(timer_, &QTimer::timeout, this, &QueueWindow::Rebuild);
  timer_->start();

  resize(minimumSize().expandedTo(QSize(TwipsToPixels(6000, this), TwipsToPixels(3000, this))));
  // Comes last because it uses the list and both command buttons, and fills the window before the
  // first tick.
  Rebuild();
}

bool QueueWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) Rebuild();
  return QDialog::event(event);
}

// The longest form that is narrower than the list; the shortest when none is.
QString QueueWindow::FittingLine(const QStringList& forms) const {
  // The viewport leaves out the frame and scroll bar. With 200 pixels here, forms 300, 220 and 150
  // wide give the third. The list of forms must not be empty, as back() is the fallback.
  const int width = list_->viewport()->width();
  const QFontMetrics metrics(list_->font());
  for (const QString& form : forms) {
    if (metrics.horizontalAdvance(form) < width) return form;
  }
  return forms.back();
}

void QueueWindow::Rebuild() {
  // Read before clear(), which leaves no current row.
  const int remembered = list_->currentRow();
  list_->clear();
  line_entries_.clear();
  if (context_.termination_queue.InUseCount() == 0) {
    // This line gets no entry in line_entries_, so SelectedEntry returns -1 for it and the
    // commands do nothing.
    list_->addItem(kEmptyQueueLine);
    clear_->setEnabled(false);
    end_now_->setEnabled(false);
    return;
  }
  for (const QueueListing& listing : ListQueue(context_)) {
    // One entry is stored for each line added, in the same order; SelectedEntry indexes
    // line_entries_ by row and depends on it.
    list_->addItem(FittingLine(QueueLineForms(listing)));
    line_entries_.push_back(listing.entry);
  }
  const bool keep = remembered < list_->count();
  if (keep && remembered >= 0) list_->setCurrentRow(remembered);
  clear_->setEnabled(keep);
  end_now_->setEnabled(keep);
}

int QueueWindow::SelectedEntry() const {
  const int row = list_->currentRow();
  if (row < 0 || row >= static_cast<int>(line_entries_.size())) return -1;
  // A line can be current without being selected, for example after a Ctrl+click on it. The
  // commands must then find no entry.
  if (!list_->currentItem() || !list_->currentItem()->isSelected()) return -1;
  return line_entries_[row];
}

void QueueWindow::ClearSelected() {
  const int entry = SelectedEntry();
  if (entry < 0) return;
  ClearQueueEntry(context_, entry);
  Rebuild();
}

void QueueWindow::EndSelectedNow() {
  const int entry = SelectedEntry();
  if (entry < 0) return;
  EndQueueEntryNow(context_, entry);
  Rebuild();
}

void ShowQueueWindow(Context& context, QWidget* main_window) {
  // The dialog is a child of the main window and may be destroyed with it inside exec(). The
  // QPointer is then null, and the delete does nothing instead of freeing it twice.
  QPointer<QueueWindow> window = new QueueWindow(context, main_window);
  CentreForm(window);
  window->exec();
  // The program may have ended from a tick while the window was open.
  delete window.data();
}

// The handlers keep a reference to the context and the bare main window pointer, so both must
// outlive the menu. The menu is also the receiver of the connections, which end with it.
QMenu* MakeQueueMenu(Context& context, QWidget* main_window, QWidget* parent) {
  auto* menu = new QMenu(parent);
  menu->setObjectName(kQueueMenuName);
  QAction* view = menu->addAction(kViewQueueItem);
  view->setObjectName(kViewQueueItemName);
  QAction* clear = menu->addAction(kClearEventQueTitle);
  clear->setObjectName(kClearQueueItemName);
  QObject::connect(menu, &QMenu::aboutToShow, menu, [&context, clear] {
    clear->setEnabled(context.termination_queue.InUseCount() > 0);
  });
  QObject::connect(view, &QAction::triggered, menu,
                   [&context, main_window] { ShowQueueWindow(context, main_window); });
  QObject::connect(clear, &QAction::triggered, menu, [&context] { ClearEventQue(context); });
  // Sets the state once now, since aboutToShow has not fired yet.
  clear->setEnabled(context.termination_queue.InUseCount() > 0);
  return menu;
}

}  // namespace pendulix
