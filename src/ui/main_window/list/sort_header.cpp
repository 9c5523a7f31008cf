/*
 * Keeps one section index as the header's keyboard position. Taking the focus or moving the index
 * repaints the viewport and emits FocusSectionShown, and paintSection draws the frame from the
 * same index.
 */
#include "ui/main_window/list/sort_header.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace pendulix {

SortHeader::SortHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
  // Tab reaches it; a click does not take the focus away from the list.
  setFocusPolicy(Qt::TabFocus);
  setAccessibleName(kSortHeaderName);
}

void SortHeader::focusInEvent(QFocusEvent* event) {
  QHeaderView::focusInEvent(event);
  // The number of sections may have shrunk since the last focus: index 4 with three sections
  // becomes 2. With none, the inner qMax keeps the upper bound at 0, not -1.
  focus_section_ = qBound(0, focus_section_, qMax(0, count() - 1));
  viewport()->update();
  Q_EMIT FocusSectionShown(focus_section_);
}

void SortHeader::focusOutEvent(QFocusEvent* event) {
  QHeaderView::focusOutEvent(event);
  viewport()->update();
}

void SortHeader::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Left:
      MoveFocusSection(-1);
      break;
    case Qt::Key_Right:
      MoveFocusSection(1);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // The base class's own signal, so a key press reaches the same slots as a mouse click.
      Q_EMIT sectionClicked(focus_section_);
      break;
    default:
      QHeaderView::keyPressEvent(event);
      return;
  }
  event->accept();
}

void SortHeader::MoveFocusSection(int step) {
  const int next = focus_section_ + step;
  // Stops at either end without wrapping, and announces nothing then.
  if (next < 0 || next >= count()) return;
  focus_section_ = next;
  viewport()->update();
  Q_EMIT FocusSectionShown(focus_section_);
}

void SortHeader::paintSection(QPainter* painter, const QRect& rect, int logical_index) const {
  QHeaderView::paintSection(painter, rect, logical_index);
  if (!hasFocus() || logical_index != focus_section_) return;
  QStyleOptionFocusRect focus;
  focus.initFrom(this);
  focus.rect = rect.adjusted(2, 2, -2, -2);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
}

}  // namespace pendulix
