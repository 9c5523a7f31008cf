/*
 * Runs Xlib requests on windows that may vanish, turning X errors into recorded codes and empty or
 * false results. Traps register themselves in a list shared by the whole process, and the one
 * installed handler searches it by display connection. The property readers set up their own trap,
 * while the request sender sets up none and leaves that to its caller. The atom table has to be
 * interned on a connection before its entries name anything.
 */
#include "desktop/x11/xlib_support.h"

#include <algorithm>

namespace pendulix {
namespace {

// Indexed by AtomId, so the order must match the enum: kNetWmName is 2 and picks "_NET_WM_NAME". A
// name added in one place only shifts the later atoms or leaves a null pointer at the end.
constexpr std::array<const char*, kAtomCount> kAtomNames = {
    "_NET_CLIENT_LIST_STACKING",
    "_NET_CLIENT_LIST",
    "_NET_WM_NAME",
    "UTF8_STRING",
    "_NET_ACTIVE_WINDOW",
    "_NET_WM_PID",
    "_NET_WM_STATE",
    "_NET_WM_STATE_HIDDEN",
    "_NET_WM_STATE_ABOVE",
    "_NET_WM_STATE_DEMANDS_ATTENTION",
    "_NET_WM_STATE_MAXIMIZED_VERT",
    "_NET_WM_STATE_MAXIMIZED_HORZ",
    "WM_STATE",
    "_NET_CLOSE_WINDOW",
    "_NET_SUPPORTED",
    "WM_PROTOCOLS",
    "WM_DELETE_WINDOW",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_WINDOW_TYPE_DIALOG",
    "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_DOCK",
    "_NET_WM_WINDOW_TYPE_TOOLBAR",
    "_NET_WM_WINDOW_TYPE_MENU",
    "_NET_WM_WINDOW_TYPE_UTILITY",
    "_NET_WM_WINDOW_TYPE_SPLASH",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_MOTIF_WM_HINTS",
};

// Longest property we read, in 32-bit units: enough for any title or window list.
constexpr long kMaxPropertyLength = 1 << 20;

// The traps that stand, oldest first, and the handler the first of them replaced.
std::vector<ErrorTrap*> g_traps;
XErrorHandler g_previous_handler = nullptr;

}  // namespace

// The error goes to the newest trap on its connection; an error of a connection without a trap
// (Qt's, say) is none of ours.
int TrapHandler(Display* display, XErrorEvent* event) {
  // Searching backwards lets an inner trap take the error, so an outer one on the same connection
  // does not see it.
  for (auto it = g_traps.rbegin(); it != g_traps.rend(); ++it) {
    if ((*it)->display_ == display) {
      (*it)->error_ = event->error_code;
      return 0;
    }
  }
  return g_previous_handler ? g_previous_handler(display, event) : 0;
}

ErrorTrap::ErrorTrap(Display* display, bool sync) : display_(display), sync_(sync) {
  if (g_traps.empty()) g_previous_handler = XSetErrorHandler(TrapHandler);
  g_traps.push_back(this);
}

ErrorTrap::~ErrorTrap() {
  // This must come before the erase: errors read during the sync still need this trap in the list.
  if (sync_) XSync(display_, False);
  g_traps.erase(std::find(g_traps.begin(), g_traps.end(), this));
  if (g_traps.empty()) XSetErrorHandler(g_previous_handler);
}

bool ErrorTrap::Failed() {
  XSync(display_, False);
  // X error codes start at 1, so 0 can stand for no error.
  return error_ != 0;
}

std::vector<unsigned long> ReadLongs(Display* display, Window window, Atom property, Atom type) {
  std::vector<unsigned long> values;
  Atom actual_type = 0;
  int actual_format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  ErrorTrap trap(display, false);
  const int status = XGetWindowProperty(display, window, property, 0, kMaxPropertyLength, False,
                                        type, &actual_type, &actual_format, &count, &after, &data);
  // On a type mismatch the call still returns Success but delivers no items, hence the test of the
  // actual type as well.
  if (status == Success && data != nullptr && actual_type == type && actual_format == 32) {
    // Xlib hands format-32 items back as longs, whatever the size of long.
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    values.assign(items, items + count);
  }
  if (data != nullptr) XFree(data);
  return values;
}

bool ReadBytes(Display* display, Window window, Atom property, QByteArray* bytes, Atom* type) {
  Atom actual_type = 0;
  int actual_format = 0;
  unsigned long count = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  ErrorTrap trap(display, false);
  const int status =
      XGetWindowProperty(display, window, property, 0, kMaxPropertyLength, False, AnyPropertyType,
                         &actual_type, &actual_format, &count, &after, &data);
  // An existing but empty property counts as read: Xlib allocates a buffer even for zero items, so
  // the result is true with no bytes.
  const bool ok = status == Success && data != nullptr && actual_format == 8;
  if (ok) {
    *bytes = QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(count));
    *type = actual_type;
  }
  if (data != nullptr) XFree(data);
  return ok;
}

void SendEwmhRequest(Display* display, Window root, Window window, Atom message, long l0, long l1,
                     long l2, long l3) {
  // Zeroed first, so the fifth data item, which is not set below, goes out as 0.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.send_event = True;
  event.xclient.display = display;
  event.xclient.window = window;
  event.xclient.message_type = message;
  event.xclient.format = 32;
  event.xclient.data.l[0] = l0;
  event.xclient.data.l[1] = l1;
  event.xclient.data.l[2] = l2;
  event.xclient.data.l[3] = l3;
  // The event goes to the root, where the window manager listens with these masks; the window
  // concerned travels inside it. No reply comes back, so a caller's trap needs `sync`.
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void Atoms::Intern(Display* display) {
  XInternAtoms(display, const_cast<char**>(kAtomNames.data()), kAtomCount, False, atoms_.data());
}

}  // namespace pendulix
