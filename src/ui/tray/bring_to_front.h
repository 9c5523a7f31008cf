#pragma once

class QWidget;

namespace pendulix {

class Context;

// Whether the main window may be brought to the front from outside it (the tray icon, a second
// start): not while protection keeps it hidden ("Make Invisible") or iconized ("Stay
// minimized"); those yield to the password alone.
bool MayBringToFront(const Context& context);

// Shows, restores and raises `window`, when MayBringToFront allows it. Returns whether it did.
bool BringToFront(QWidget& window, const Context& context);

}  // namespace pendulix
