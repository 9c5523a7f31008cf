#pragma once

// The Xlib toolkit of the X11 desktop layer: one error trap, the property readers, the atoms
// we ask about and the EWMH request to the window manager. Included by X11 sources only, after
// their Qt headers: Xlib's macros (None, Bool, Status) clash with Qt's names.

#include <QByteArray>
#include <array>
#include <vector>

#include <X11/Xlib.h>

namespace pendulix {

// EWMH: how a client message to the window manager says who asks. We act for the user, like a
// pager or taskbar, so the window manager's focus-stealing prevention does not apply.
inline constexpr long kSourceApplication = 1;
inline constexpr long kSourcePager = 2;
// EWMH _NET_WM_STATE actions.
inline constexpr long kStateRemove = 0;
inline constexpr long kStateAdd = 1;

// The default Xlib error handler ends the process, and any request about another program's
// window can fail with BadWindow (or BadMatch, BadValue) when that window goes away between two
// calls. So every such request runs inside an ErrorTrap, which swallows the errors of the
// trapped connection and forwards those of any other connection to the handler that was there
// before. Traps nest and may end in any order, on one connection or several: the handler is
// installed by the first trap and put back by the last, so two traps never restore each other's.
class ErrorTrap {
 public:
  // A trap around requests that have replies needs no XSync at its end: Xlib reads every error
  // of earlier requests before it hands back a reply. Requests without replies (sending events,
  // mapping, focus) need `sync` so that their errors arrive while the trap still stands.
  ErrorTrap(Display* display, bool sync);
  ~ErrorTrap();
  ErrorTrap(const ErrorTrap&) = delete;
  ErrorTrap& operator=(const ErrorTrap&) = delete;

  // True when any request of this trap failed so far (syncs first, so that it counts them all).
  bool Failed();

 private:
  friend int TrapHandler(Display* display, XErrorEvent* event);

  Display* display_;
  bool sync_;
  int error_ = 0;
};

// Reads a property of 32-bit items (CARDINAL, WINDOW, ATOM) of `type`. Empty when absent, of
// another type or on error (the window may have gone).
std::vector<unsigned long> ReadLongs(Display* display, Window window, Atom property, Atom type);
// Reads an 8-bit property of any type as bytes, and its type; false when absent or on error.
bool ReadBytes(Display* display, Window window, Atom property, QByteArray* bytes, Atom* type);

// Sends an EWMH request about `window` to the window manager, the way pagers and taskbars do:
// a client message to the root window.
void SendEwmhRequest(Display* display, Window root, Window window, Atom message, long l0, long l1,
                     long l2, long l3 = 0);

// The atoms the X11 layer asks about, interned in one round trip.
enum AtomId {
  kNetClientListStacking,
  kNetClientList,
  kNetWmName,
  kUtf8String,
  kNetActiveWindow,
  kNetWmPid,
  kNetWmState,
  kNetWmStateHidden,
  kNetWmStateAbove,
  kNetWmStateDemandsAttention,
  kNetWmStateMaximizedVert,
  kNetWmStateMaximizedHorz,
  kWmState,
  kNetCloseWindow,
  kNetSupported,
  kWmProtocols,
  kWmDeleteWindow,
  kNetWmWindowType,
  kNetWmWindowTypeNormal,
  kNetWmWindowTypeDialog,
  kNetWmWindowTypeDesktop,
  kNetWmWindowTypeDock,
  kNetWmWindowTypeToolbar,
  kNetWmWindowTypeMenu,
  kNetWmWindowTypeUtility,
  kNetWmWindowTypeSplash,
  kNetWmStateSkipTaskbar,
  kMotifWmHints,
  kAtomCount
};

class Atoms {
 public:
  void Intern(Display* display);
  Atom operator[](AtomId id) const { return atoms_[id]; }

 private:
  std::array<Atom, kAtomCount> atoms_{};
};

}  // namespace pendulix
