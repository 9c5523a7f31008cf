#include "ui/tray/bring_to_front.h"

#include <QWidget>

#include "protect/protection_row.h"
#include "store/context.h"

namespace pendulix {

bool MayBringToFront(const Context& context) {
  if (!context.protection_active) return true;
  return !RestrictionInForce(context.protection, kProtectIcon) &&
         !RestrictionInForce(context.protection, kProtectSize);
}

bool BringToFront(QWidget& window, const Context& context) {
  if (!MayBringToFront(context)) return false;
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
