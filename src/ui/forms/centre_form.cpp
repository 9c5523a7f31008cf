/*
 * Centres a window by its outer frame on the full screen area, falling back to the primary screen.
 */
#include "ui/forms/centre_form.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace pendulix {

void CentreForm(QWidget* window) {
  if (!window || window->isMinimized() || window->isMaximized()) return;
  QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->geometry();
  const QSize size = window->frameGeometry().size();
  int left = std::max(0, (area.width() - size.width()) / 2);
  int top = std::max(0, (area.height() - size.height()) / 2);
  // The screen's own origin is added because a second screen need not start at 0,0.
  window->move(area.left() + left, area.top() + top);
}

}  // namespace pendulix
