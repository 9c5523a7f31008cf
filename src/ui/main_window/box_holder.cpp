#include "ui/main_window/box_holder.h"

#include <QLabel>
#include <QLayout>

namespace pendulix {
namespace {

// The holder's layout: it places nothing (the holder places its box) and takes no notice of the
// box's wishes for another size.
class QuietLayout final : public QLayout {
 public:
  explicit QuietLayout(QWidget* parent) : QLayout(parent) {
    setSizeConstraint(QLayout::SetNoConstraint);
    setContentsMargins(0, 0, 0, 0);
  }
  void addItem(QLayoutItem* item) override { delete item; }
  QLayoutItem* itemAt(int) const override { return nullptr; }
  QLayoutItem* takeAt(int) override { return nullptr; }
  int count() const override { return 0; }
  QSize sizeHint() const override { return QSize(); }
  void invalidate() override {}
};

}  // namespace

BoxHolder::BoxHolder(QLabel* box, QWidget* parent) : QWidget(parent), box_(box) {
  new QuietLayout(this);
  box_->setParent(this);
  setSizePolicy(box_->sizePolicy());
  setFixedHeight(box_->maximumHeight());
}

QSize BoxHolder::sizeHint() const { return box_->sizeHint(); }

QSize BoxHolder::minimumSizeHint() const { return box_->minimumSizeHint(); }

void BoxHolder::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  box_->setGeometry(rect());
}

}  // namespace pendulix
