#pragma once

class QWidget;

namespace pendulix {

// Whether every pixel of `widget` is its own on its window: it is shown, no ancestor cuts it
// off or masks it, no other widget of the window is stacked over any part of it, and it has no
// native window of its own below the window's. What is drawn onto the window in its place then
// is what the user sees of it. Cheap enough for every second: a walk up the widget's ancestors
// and their younger siblings.
bool ShownWhole(const QWidget& widget);

}  // namespace pendulix
