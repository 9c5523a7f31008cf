#include "ui/forms/dialog_setup.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>
#include <QStyle>
#include <QTimer>

#include "ui/forms/centre_form.h"
#include "ui/forms/window_functions.h"

namespace pendulix {
namespace {

// Centres a dialog when it is shown: only then is its size known. It watches the dialog to its
// end, through ~QWidget, where events still come but the object is no QDialog any more: it holds
// the dialog as a plain widget, so that no cast to QDialog is made of what is left of it.
class CentreOnShow final : public QObject {
 public:
  CentreOnShow(QDialog* dialog, Placement placement)
      : QObject(dialog), dialog_(dialog), placement_(placement) {
    dialog->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == dialog_ && event->type() == QEvent::Show) {
      QWidget* owner = dialog_->parentWidget() ? dialog_->parentWidget()->window() : nullptr;
      if (placement_ == Placement::kOverOwner && owner) {
        CentreOver(dialog_, owner);
      } else {
        CentreForm(dialog_);
      }
      KeepHelpLinesInSight(dialog_);
      // Once the window manager has framed it, its true height is known.
      QTimer::singleShot(0, this, [this] {
        if (dialog_ && dialog_->isVisible()) KeepHelpLinesInSight(dialog_);
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> dialog_;
  Placement placement_;
};

}  // namespace

void SetUpDialog(QDialog* dialog, QWidget* owner, Placement placement) {
  if (!dialog) return;
  QWidget* main = owner ? owner->window() : nullptr;
  if (main && dialog->parentWidget() != main) {
    // setParent resets the flags; a dialog keeps being one.
    dialog->setParent(main, dialog->windowFlags() | Qt::Dialog);
  }
  dialog->setModal(true);
  // A modal dialog minimised on its own would leave the main window blocked with nothing to
  // show for it: a dialog offers closing (its Cancel) unless it asked for less.
  if (!AskedWindowFunctions(dialog)) SetWindowFunctions(dialog, WindowFunctions::kMoveAndClose);
  dialog->setWindowIcon(main ? main->windowIcon() : QApplication::windowIcon());
  new CentreOnShow(dialog, placement);
}

void KeepHelpLinesInSight(QWidget* dialog) {
  if (!dialog) return;
  QWidget* owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
  if (!owner || !owner->isVisible() || owner->isMinimized()) return;
  const QWidget* lines = owner->findChild<QWidget*>(kHelpLinesName);
  if (!lines || !lines->isVisible()) return;
  const QRect help(lines->mapToGlobal(QPoint(0, 0)), lines->size());
  QRect frame = dialog->frameGeometry();
  // Not framed yet: the title bar it is about to get counts too.
  if (frame == dialog->geometry()) {
    frame.setTop(frame.top() - dialog->style()->pixelMetric(QStyle::PM_TitleBarHeight));
  }
  if (!frame.intersects(help)) return;
  const QScreen* screen = dialog->screen() ? dialog->screen() : owner->screen();
  const QRect area = screen ? screen->availableGeometry() : QRect();
  // Above the lines, below them, right or left of them: the first place that leaves them
  // whole, kept on the screen; on a screen too small for any, the one that covers the least.
  QRect best = frame;
  qint64 least = -1;
  for (int side = 0; side < 4; ++side) {
    QRect place = frame;
    if (side == 0) place.moveBottom(help.top() - 1);
    if (side == 1) place.moveTop(help.bottom() + 1);
    if (side == 2) place.moveLeft(help.right() + 1);
    if (side == 3) place.moveRight(help.left() - 1);
    if (!area.isEmpty()) {
      place.moveLeft(
          qBound(area.left(), place.left(), qMax(area.left(), area.right() - place.width() + 1)));
      place.moveTop(
          qBound(area.top(), place.top(), qMax(area.top(), area.bottom() - place.height() + 1)));
    }
    const QRect covered = place.intersected(help);
    const qint64 overlap = covered.isEmpty() ? 0 : qint64(covered.width()) * covered.height();
    if (least < 0 || overlap < least) {
      least = overlap;
      best = place;
    }
    if (overlap == 0) break;
  }
  dialog->move(best.topLeft());
}

void CentreOver(QWidget* window, const QWidget* owner) {
  if (!window || !owner) return;
  const QRect over = owner->frameGeometry();
  QRect frame = window->frameGeometry();
  frame.moveCenter(over.center());
  if (QScreen* screen = owner->screen()) {
    const QRect area = screen->availableGeometry();
    frame.moveLeft(
        qBound(area.left(), frame.left(), qMax(area.left(), area.right() - frame.width())));
    frame.moveTop(
        qBound(area.top(), frame.top(), qMax(area.top(), area.bottom() - frame.height())));
  }
  window->move(frame.topLeft());
}

}  // namespace pendulix
