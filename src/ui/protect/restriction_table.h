#pragma once

#include <QList>
#include <QString>

#include "store/context.h"

namespace pendulix {

// One restriction of the protected state: the protection slot that holds it, the words that
// slot takes (`allowed` lifts it, anything else puts it in force), its check box in Password
// Options with the help that box shows, and the objectNames of the main window's commands it
// switches off. A new restriction is one more row here (and its slot in the protection row).
struct Restriction {
  int slot;
  QString allowed;
  QString restricted;
  QString caption;
  QString help;
  QList<const char*> commands;
};

// The seven restrictions, in the order Password Options shows them.
const QList<Restriction>& RestrictionTable();

// Protection at start-up: a check box of Password Options like the restrictions, but under
// OPTIONS, and it switches no command.
const Restriction& StartupProtectionOption();

// The restriction that holds `slot`; null for a slot that holds none.
const Restriction* RestrictionOfSlot(int slot);

// Whether a command of `slot`'s restriction is refused now: protection is active and the
// restriction is in force. Every command a restriction takes away asks this itself, so that
// no route (a shortcut, the accessibility interface, a disabled menu's item) gets past it.
bool RestrictionRefuses(const Context& context, int slot);

}  // namespace pendulix
