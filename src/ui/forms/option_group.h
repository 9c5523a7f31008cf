#pragma once

#include <QObject>

class QAbstractButton;
class QButtonGroup;

namespace pendulix {

// Makes the buttons of `group` (option buttons, one of them chosen) act as one control, as a
// desktop's option groups do: Tab stops once, on the chosen button; the arrow keys choose the
// next or previous button (round the ends) as a click does, and move the focus with it. The
// object is a child of the group.
class OptionGroup final : public QObject {
 public:
  explicit OptionGroup(QButtonGroup* group);

  // Called after the chosen button changed by any route (a click, a key, the program).
  void FollowChoice();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QButtonGroup* group_;
};

}  // namespace pendulix
