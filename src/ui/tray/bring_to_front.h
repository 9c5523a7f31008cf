#pragma once

class QWidget;

namespace pendulix {

class Context;

// Whether protection keeps the main window off the screen ("Make Invisible", or the window
// taken off the screen for it and not yet given back): then nothing outside the window may
// show it or a trace of it, the tray icon included.
bool ProtectionHidesWindow(const Context& context);

// Whether the main window may be brought to the front from outside it (the tray icon, a second
// start): not while protection keeps it hidden or iconized ("Stay minimized"); those yield to
// the password alone.
bool MayBringToFront(const Context& context);

// Shows, restores and raises `window`, when MayBringToFront allows it. Returns whether it did.
bool BringToFront(QWidget& window, const Context& context);

}  // namespace pendulix
