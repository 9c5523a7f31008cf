#include "ui/forms/option_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QKeyEvent>

namespace pendulix {

OptionGroup::OptionGroup(QButtonGroup* group) : QObject(group), group_(group) {
  for (QAbstractButton* button : group->buttons()) button->installEventFilter(this);
  connect(group, &QButtonGroup::buttonToggled, this, [this] { FollowChoice(); });
  FollowChoice();
}

// Only the chosen button takes the Tab key's focus; the others still take a click's. With none
// chosen yet, the first one stands for the group.
void OptionGroup::FollowChoice() {
  const QList<QAbstractButton*> buttons = group_->buttons();
  QAbstractButton* stop = group_->checkedButton();
  if (!stop && !buttons.isEmpty()) stop = buttons.front();
  for (QAbstractButton* button : buttons) {
    button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
  }
}

bool OptionGroup::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<QKeyEvent*>(event)->key();
  int step = 0;
  if (key == Qt::Key_Down || key == Qt::Key_Right) step = 1;
  if (key == Qt::Key_Up || key == Qt::Key_Left) step = -1;
  if (step == 0) return false;
  const QList<QAbstractButton*> buttons = group_->buttons();
  const qsizetype count = buttons.size();
  const qsizetype at = buttons.indexOf(static_cast<QAbstractButton*>(watched));
  if (at < 0 || count == 0) return false;
  // The next one that can be chosen: a hidden or disabled button is passed over.
  for (qsizetype i = 1; i < count; ++i) {
    QAbstractButton* next = buttons[(at + step * i + count * count) % count];
    if (!next->isEnabled() || next->isHidden()) continue;
    next->click();
    next->setFocus(Qt::TabFocusReason);
    return true;
  }
  return true;
}

}  // namespace pendulix
