#pragma once

// Included after the Qt headers by X11 sources only: Xlib's macros clash with Qt's names.
#include <X11/Xlib.h>

namespace pendulix {

// Sends an EWMH request about `window` to the window manager, the way pagers and taskbars do:
// a client message to the root window.
inline void SendEwmhRequest(Display* display, Window root, Window window, Atom message, long l0,
                            long l1, long l2, long l3 = 0) {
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
  XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace pendulix
