#include "ui/main_window/shown_whole.h"

#include <QWidget>

namespace pendulix {

bool ShownWhole(const QWidget& widget) {
  if (!widget.isVisible() || widget.isWindow()) return false;
  // The widget's area in the coordinates of `at`, one ancestor after another.
  QRect area = widget.rect();
  for (const QWidget* at = &widget; !at->isWindow(); at = at->parentWidget()) {
    // A widget of its own on the server, a drawing of its own (an effect) or a mask: what is
    // drawn onto the window there is not what shows.
    if (at->internalWinId() || at->graphicsEffect() || !at->mask().isEmpty()) return false;
    const QWidget* parent = at->parentWidget();
    area.translate(at->pos());
    if (!parent->rect().contains(area)) return false;
    // The children after `at` are stacked over it.
    const QObjectList& siblings = parent->children();
    for (qsizetype i = siblings.indexOf(at) + 1; i < siblings.size(); ++i) {
      if (!siblings[i]->isWidgetType()) continue;
      const auto* sibling = static_cast<const QWidget*>(siblings[i]);
      if (!sibling->isWindow() && sibling->isVisible() && sibling->geometry().intersects(area))
        return false;
    }
  }
  const QWidget* window = widget.window();
  return window->graphicsEffect() == nullptr && window->mask().isEmpty();
}

}  // namespace pendulix
