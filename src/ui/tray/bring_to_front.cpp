/*
 * Decides from the protection state whether the main window may be shown from outside it, and does
 * so if allowed; the checks build on each other, so a hidden window is also barred from being
 * raised.
 */
#include "ui/tray/bring_to_front.h"

#include <QWidget>

#include "protect/protection_row.h"
#include "store/context.h"

namespace pendulix {

bool ProtectionHidesWindow(const Context& context) {
  // The flag stays set until lifting the protection has put the window back.
  if (context.window_hidden) return true;
  return context.protection_active && RestrictionInForce(context.protection, kProtectIcon);
}

bool MayBringToFront(const Context& context) {
  if (ProtectionHidesWindow(context)) return false;
  return !context.protection_active || !RestrictionInForce(context.protection, kProtectSize);
}

bool BringToFront(QWidget& window, const Context& context) {
  if (!MayBringToFront(context)) return false;
  // show() alone would leave a minimized window minimized.
  if (window.isMinimized()) {
    window.showNormal();
  } else {
    window.show();
  }
  window.raise();
  window.activateWindow();
  return true;
}

}  // namespace pendulix
