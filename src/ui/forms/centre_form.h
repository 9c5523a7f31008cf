#pragma once

class QWidget;

namespace pendulix {

// `CentreForm`: puts a window in the normal state in the middle of its screen (never above or
// left of its top-left corner). Minimized and maximized windows stay where they are.
void CentreForm(QWidget* window);

}  // namespace pendulix
