#pragma once

#include "store/context.h"

class QWidget;

namespace pendulix {

// `ApplyRestrictions`: switches the main window's commands to what the protection row allows
// while protection is active, or back to everything while it is not. Run at the window's first
// activation and after every change of the protection-active flag. A control that cannot be
// found is passed over; the rest still switch.
void ApplyRestrictions(Context& context, QWidget* main_window);

// `HideMainWindow` / `ShowMainWindow`: take the main window off the screen (no keyboard or mouse
// route reaches it then; the scheduler goes on) and bring it back in its normal state. Both go
// through the window services and keep the context's window-hidden flag.
void HideMainWindow(Context& context, QWidget* main_window);
void ShowMainWindow(Context& context, QWidget* main_window);

}  // namespace pendulix
