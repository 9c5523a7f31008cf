#include "ui/forms/dialog_setup.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QScreen>

#include "ui/forms/window_functions.h"
#include "ui/windows/centre_form.h"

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
