#pragma once

#include <QWidget>

class QLabel;

namespace pendulix {

// Holds a box apart from the window's layout. Each new text of a label tells its parent that the
// label may want another size: a parent with a layout lays out again, one without is sent a
// layout request, a wake of the event loop. The holder lets both pass, so that a box whose text
// changes every second costs neither. It stands in the window's layout with the box's size
// hints; the window asks for them again (updateGeometry on the holder) when the box's text
// changed in more than its digits.
class BoxHolder final : public QWidget {
 public:
  // Takes `box` as its child, of the box's size policy and fixed height.
  BoxHolder(QLabel* box, QWidget* parent);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QLabel* box_;
};

}  // namespace pendulix
