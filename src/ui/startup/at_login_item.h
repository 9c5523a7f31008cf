#pragma once

class QMainWindow;

namespace pendulix {

class Context;

// Adds "At Login" under Normal and Minimized in the main window's Options > Startup menu: a
// check item that writes or removes the autostart entry. Its check mark shows whether the entry
// exists, looked at each time the menu opens. Does nothing when the window has no such menu.
void AddAtLoginItem(QMainWindow& window, Context& context);

}  // namespace pendulix
