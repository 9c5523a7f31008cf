#include "desktop/x11/x11_window_services.h"

#include <unistd.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <array>
#include <set>

#include "desktop/keys/send_keys.h"
#include "desktop/x11/xtest_typist.h"

// Xlib last: its macros (None, Bool, Status, ...) would break the Qt headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "desktop/x11/xlib_support.h"

namespace pendulix {

struct X11WindowServices::State {
  Display* display = nullptr;
  Display* toolkit = nullptr;  // Qt's connection, for our own windows
  Window root = 0;
  bool lost = false;
  Atoms atoms;
  // Windows this program hid. The window manager forgets a withdrawn window, but callers still
  // expect to find it (by title) and show it again, so we keep listing it while it exists.
  std::set<Window> hidden;
  std::unique_ptr<XTestTypist> typist;

  bool Usable() const { return display != nullptr && !lost; }

  // --- A lost connection ---
  //
  // When the server goes away, Xlib calls the process-wide I/O error handler and then the
  // connection's exit handler, and both would end the process by default. For our connection
  // the handlers only mark it lost and return, so that every later operation fails softly;
  // connections of others (Qt's) still go to the handler we replaced. The program's own reaction
  // to a lost display comes from Qt's connection, not from this one.
  static std::vector<State*>& Watched() {
    static std::vector<State*> watched;
    return watched;
  }
  static XIOErrorHandler& PreviousIoHandler() {
    static XIOErrorHandler previous = nullptr;
    return previous;
  }
  static int OnIoError(Display* lost_display) {
    for (State* state : Watched()) {
      if (state->display == lost_display) {
        state->lost = true;
        return 0;
      }
    }
    return PreviousIoHandler() ? PreviousIoHandler()(lost_display) : 0;
  }
  static void WatchConnection(State* state) {
    if (PreviousIoHandler() == nullptr) PreviousIoHandler() = XSetIOErrorHandler(OnIoError);
    Watched().push_back(state);
    XSetIOErrorExitHandler(
        state->display, [](Display*, void* data) { static_cast<State*>(data)->lost = true; },
        state);
  }
  static void UnwatchConnection(State* state) {
    auto& watched = Watched();
    watched.erase(std::remove(watched.begin(), watched.end(), state), watched.end());
  }
  Atom A(AtomId id) const { return atoms[id]; }

  std::vector<unsigned long> ReadLongs(Window window, Atom property, Atom type) {
    return pendulix::ReadLongs(display, window, property, type);
  }
  bool ReadBytes(Window window, Atom property, QByteArray* bytes, Atom* type) {
    return pendulix::ReadBytes(display, window, property, bytes, type);
  }

  bool WindowExists(Window window) {
    if (!Usable() || window == 0) return false;
    XWindowAttributes attributes;
    ErrorTrap trap(display, false);
    return XGetWindowAttributes(display, window, &attributes) != 0 && !trap.Failed();
  }

  bool WindowIsViewable(Window window) {
    XWindowAttributes attributes;
    ErrorTrap trap(display, false);
    return XGetWindowAttributes(display, window, &attributes) != 0 && !trap.Failed() &&
           attributes.map_state == IsViewable;
  }

  bool WmSupports(Atom atom) {
    const std::vector<unsigned long> supported = ReadLongs(root, A(kNetSupported), XA_ATOM);
    return std::find(supported.begin(), supported.end(), atom) != supported.end();
  }

  bool HasNetState(Window window, Atom state) {
    const std::vector<unsigned long> states = ReadLongs(window, A(kNetWmState), XA_ATOM);
    return std::find(states.begin(), states.end(), state) != states.end();
  }

  // Sends an EWMH request about `window` to the window manager. True when it went out.
  bool SendToWm(Window window, Atom message, long l0, long l1, long l2, long l3 = 0) {
    ErrorTrap trap(display, true);
    SendEwmhRequest(display, root, window, message, l0, l1, l2, l3);
    return !trap.Failed();
  }

  // Changes one _NET_WM_STATE flag. A mapped window asks the window manager; a withdrawn one
  // (which the window manager does not look after) gets its property edited, as EWMH asks
  // clients to do before they map a window.
  void ChangeNetState(Window window, Atom state, bool add) {
    if (!WindowExists(window)) return;
    if (WindowIsViewable(window)) {
      SendToWm(window, A(kNetWmState), add ? kStateAdd : kStateRemove, static_cast<long>(state), 0,
               kSourcePager);
      return;
    }
    std::vector<unsigned long> states = ReadLongs(window, A(kNetWmState), XA_ATOM);
    states.erase(std::remove(states.begin(), states.end(), state), states.end());
    if (add) states.push_back(state);
    ErrorTrap trap(display, true);
    XChangeProperty(display, window, A(kNetWmState), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()),
                    static_cast<int>(states.size()));
  }

  // The managed top-level windows, topmost first.
  std::vector<WindowHandle> TopLevel() {
    std::vector<WindowHandle> windows;
    if (!Usable()) return windows;
    std::vector<unsigned long> stacking =
        ReadLongs(root, A(kNetClientListStacking), XA_WINDOW);  // bottom to top
    if (stacking.empty()) stacking = ReadLongs(root, A(kNetClientList), XA_WINDOW);
    if (stacking.empty()) stacking = MappedRootChildren();
    for (auto it = stacking.rbegin(); it != stacking.rend(); ++it) {
      windows.push_back(static_cast<WindowHandle>(*it));
    }
    // Our hidden windows last, as long as they still exist and are still hidden.
    for (auto it = hidden.begin(); it != hidden.end();) {
      const Window window = *it;
      const bool listed = std::find(windows.begin(), windows.end(),
                                    static_cast<WindowHandle>(window)) != windows.end();
      if (listed || !WindowExists(window) || WindowIsViewable(window)) {
        it = hidden.erase(it);
        continue;
      }
      windows.push_back(static_cast<WindowHandle>(window));
      ++it;
    }
    return windows;
  }

  // Without an EWMH window manager: the mapped, ordinary children of the root window, bottom to
  // top as the server stacks them.
  std::vector<unsigned long> MappedRootChildren() {
    std::vector<unsigned long> result;
    Window root_return = 0;
    Window parent_return = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    {
      ErrorTrap trap(display, false);
      if (XQueryTree(display, root, &root_return, &parent_return, &children, &count) == 0) {
        return result;
      }
    }
    for (unsigned int i = 0; i < count; ++i) {
      XWindowAttributes attributes;
      ErrorTrap trap(display, false);
      if (XGetWindowAttributes(display, children[i], &attributes) != 0 && !trap.Failed() &&
          attributes.map_state == IsViewable && !attributes.override_redirect &&
          attributes.c_class == InputOutput) {
        result.push_back(children[i]);
      }
    }
    if (children != nullptr) XFree(children);
    return result;
  }

  QString ReadTitle(Window window) {
    QByteArray bytes;
    Atom type = 0;
    if (ReadBytes(window, A(kNetWmName), &bytes, &type) && type == A(kUtf8String)) {
      return QString::fromUtf8(bytes);
    }
    if (!ReadBytes(window, XA_WM_NAME, &bytes, &type)) return {};
    if (type == XA_STRING) return QString::fromLatin1(bytes);
    if (type == A(kUtf8String)) return QString::fromUtf8(bytes);
    // COMPOUND_TEXT and other encodings: let Xlib convert.
    XTextProperty property;
    property.value = reinterpret_cast<unsigned char*>(bytes.data());
    property.encoding = type;
    property.format = 8;
    property.nitems = static_cast<unsigned long>(bytes.size());
    char** list = nullptr;
    int count = 0;
    QString title;
    if (Xutf8TextPropertyToTextList(display, &property, &list, &count) >= Success && list) {
      if (count > 0 && list[0] != nullptr) title = QString::fromUtf8(list[0]);
      XFreeStringList(list);
    } else {
      title = QString::fromLatin1(bytes);
    }
    return title;
  }

  bool IsIconic(Window window) {
    if (HasNetState(window, A(kNetWmStateHidden))) return true;
    const std::vector<unsigned long> wm_state = ReadLongs(window, A(kWmState), A(kWmState));
    return !wm_state.empty() && wm_state[0] == IconicState;
  }

  Window ActiveWindow() {
    const std::vector<unsigned long> active = ReadLongs(root, A(kNetActiveWindow), XA_WINDOW);
    if (!active.empty()) return active[0];
    // No EWMH window manager: the window with the input focus.
    Window focus = 0;
    int revert = 0;
    ErrorTrap trap(display, false);
    XGetInputFocus(display, &focus, &revert);
    return focus == PointerRoot || focus == root ? 0 : focus;
  }

  void Activate(Window window) {
    SendToWm(window, A(kNetActiveWindow), kSourcePager, CurrentTime,
             static_cast<long>(ActiveWindow()));
    // The window manager gives the focus when it has raised the window; setting it here as well
    // covers a desktop without one. An unmapped (for example still iconic) window cannot take it:
    // that BadMatch is swallowed.
    if (WindowIsViewable(window)) {
      ErrorTrap trap(display, true);
      XSetInputFocus(display, window, RevertToParent, CurrentTime);
    }
  }
};

X11WindowServices::X11WindowServices(const QByteArray& display_name)
    : state_(std::make_unique<State>()) {
  state_->display = XOpenDisplay(display_name.isEmpty() ? nullptr : display_name.constData());
  if (state_->display == nullptr) return;
  state_->root = DefaultRootWindow(state_->display);
  State::WatchConnection(state_.get());
  state_->atoms.Intern(state_->display);
  state_->typist = std::make_unique<XTestTypist>(state_->display);
}

X11WindowServices::~X11WindowServices() {
  state_->typist.reset();  // it uses the connection
  if (state_->display == nullptr) return;
  State::UnwatchConnection(state_.get());
  XCloseDisplay(state_->display);
}

bool X11WindowServices::IsConnected() const { return state_->Usable(); }

_XDisplay* X11WindowServices::XDisplay() const {
  return state_->Usable() ? state_->display : nullptr;
}

void X11WindowServices::SetToolkitDisplay(_XDisplay* toolkit) { state_->toolkit = toolkit; }

std::vector<WindowHandle> X11WindowServices::TopLevelWindows() { return state_->TopLevel(); }

WindowHandle X11WindowServices::FindWindow(const QString& title) {
  const std::vector<WindowHandle> windows = state_->TopLevel();
  if (windows.empty()) return 0;
  if (title.isEmpty()) return windows.front();
  for (WindowHandle window : windows) {
    if (state_->ReadTitle(window) == title) return window;
  }
  return 0;
}

WindowHandle X11WindowServices::FirstWindow() {
  const std::vector<WindowHandle> windows = state_->TopLevel();
  return windows.empty() ? 0 : windows.front();
}

WindowHandle X11WindowServices::NextWindow(WindowHandle window) {
  const std::vector<WindowHandle> windows = state_->TopLevel();
  auto it = std::find(windows.begin(), windows.end(), window);
  if (window == 0 || it == windows.end() || ++it == windows.end()) return 0;
  return *it;
}

WindowHandle X11WindowServices::Owner(WindowHandle window) {
  if (!state_->WindowExists(window)) return 0;
  Window owner = 0;
  {
    ErrorTrap trap(state_->display, false);
    if (XGetTransientForHint(state_->display, window, &owner) == 0 || trap.Failed()) return 0;
  }
  if (owner == 0 || owner == state_->root || owner == window) return 0;
  // Toolkits make a dialog without a parent transient for their hidden group leader window;
  // that is no owner a caller could show or name, so only a listed top-level window counts.
  const std::vector<WindowHandle> windows = state_->TopLevel();
  const auto handle = static_cast<WindowHandle>(owner);
  return std::find(windows.begin(), windows.end(), handle) != windows.end() ? handle : 0;
}

QString X11WindowServices::Title(WindowHandle window) {
  if (!state_->Usable() || window == 0) return {};
  return state_->ReadTitle(window);
}

WindowHandle X11WindowServices::ForegroundWindow() {
  if (!state_->Usable()) return 0;
  return static_cast<WindowHandle>(state_->ActiveWindow());
}

qint64 X11WindowServices::ProcessId(WindowHandle window) {
  if (!state_->Usable() || window == 0) return 0;
  const std::vector<unsigned long> pid =
      state_->ReadLongs(window, state_->A(kNetWmPid), XA_CARDINAL);
  return pid.empty() ? 0 : static_cast<qint64>(pid[0]);
}

QString X11WindowServices::ProgramFile(WindowHandle window) {
  const qint64 pid = ProcessId(window);
  if (pid <= 0) return {};
  const QByteArray link = "/proc/" + QByteArray::number(pid) + "/exe";
  std::array<char, 4096> target{};
  const ssize_t length = readlink(link.constData(), target.data(), target.size() - 1);
  if (length <= 0) return {};
  return QString::fromLocal8Bit(target.data(), static_cast<qsizetype>(length));
}

bool X11WindowServices::IsProgramWindow(WindowHandle window) {
  if (!state_->WindowExists(window)) return false;
  if (state_->HasNetState(window, state_->A(kNetWmStateSkipTaskbar))) return false;
  // The first type in the list that we know decides, as EWMH asks; a window without one is a
  // normal window (or a dialog, when it is transient for another).
  const std::vector<unsigned long> types =
      state_->ReadLongs(window, state_->A(kNetWmWindowType), XA_ATOM);
  for (unsigned long type : types) {
    if (type == state_->A(kNetWmWindowTypeNormal) || type == state_->A(kNetWmWindowTypeDialog)) {
      return true;
    }
    for (AtomId other : {kNetWmWindowTypeDesktop, kNetWmWindowTypeDock, kNetWmWindowTypeToolbar,
                         kNetWmWindowTypeMenu, kNetWmWindowTypeUtility, kNetWmWindowTypeSplash}) {
      if (type == state_->A(other)) return false;
    }
  }
  return true;
}

bool X11WindowServices::Exists(WindowHandle window) { return state_->WindowExists(window); }

bool X11WindowServices::IsMinimized(WindowHandle window) {
  if (!state_->WindowExists(window)) return false;
  return state_->IsIconic(window);
}

void X11WindowServices::Restore(WindowHandle window) {
  if (!state_->WindowExists(window)) return;
  // An activation request de-iconifies the window in every EWMH window manager.
  state_->Activate(window);
}

bool X11WindowServices::SetForeground(WindowHandle window) {
  if (!state_->WindowExists(window)) return false;
  state_->Activate(window);
  return true;
}

void X11WindowServices::Show(WindowHandle window, bool visible) {
  if (!state_->WindowExists(window)) return;
  const int screen = DefaultScreen(state_->display);
  if (!visible) {
    {
      // Withdraw rather than only unmap, so that the window manager also forgets an iconic one.
      ErrorTrap trap(state_->display, true);
      XWithdrawWindow(state_->display, window, screen);
      if (trap.Failed()) return;
    }
    state_->hidden.insert(window);
    return;
  }
  state_->hidden.erase(window);
  const bool iconic = state_->IsIconic(window);
  {
    ErrorTrap trap(state_->display, true);
    XMapWindow(state_->display, window);
  }
  // "Show normal" also undoes a minimize.
  if (iconic) state_->Activate(window);
}

bool X11WindowServices::RequestClose(WindowHandle window) {
  if (!state_->WindowExists(window)) return false;
  const Atom net_close = state_->A(kNetCloseWindow);
  if (state_->WmSupports(net_close)) {
    return state_->SendToWm(window, net_close, CurrentTime, kSourcePager, 0);
  }
  // No window manager to ask: ask the client itself, if it takes such requests.
  const std::vector<unsigned long> protocols =
      state_->ReadLongs(window, state_->A(kWmProtocols), XA_ATOM);
  const Atom delete_window = state_->A(kWmDeleteWindow);
  if (std::find(protocols.begin(), protocols.end(), delete_window) == protocols.end()) {
    return false;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.send_event = True;
  event.xclient.display = state_->display;
  event.xclient.window = window;
  event.xclient.message_type = state_->A(kWmProtocols);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(delete_window);
  event.xclient.data.l[1] = CurrentTime;
  ErrorTrap trap(state_->display, true);
  XSendEvent(state_->display, window, False, NoEventMask, &event);
  return !trap.Failed();
}

bool X11WindowServices::CancelMode(WindowHandle window) {
  // On X11 a menu or a drag is a pointer and keyboard grab held by the program itself; no other
  // client can end it, and the close request that callers send next reaches the program anyway
  // (the window manager's request is an event the program reads even inside its modal loop).
  // So there is nothing to send: it "is sent" whenever the window exists.
  return state_->WindowExists(window);
}

void X11WindowServices::SetAlwaysOnTop(WindowHandle window, bool on_top) {
  if (!state_->Usable()) return;
  state_->ChangeNetState(window, state_->A(kNetWmStateAbove), on_top);
}

void X11WindowServices::Flash(WindowHandle window) {
  if (!state_->Usable()) return;
  // The window manager clears the flag itself once the user has turned to the window.
  state_->ChangeNetState(window, state_->A(kNetWmStateDemandsAttention), true);
}

bool X11WindowServices::SetWindowFunctions(WindowHandle window, WindowFunctions functions,
                                           bool resizable) {
  if (!state_->Usable()) return false;
  // Everything the toolkit has asked for so far (the window itself, its own hints) is done
  // before ours are written, so the window exists and ours are the last word.
  if (state_->toolkit != nullptr) XSync(state_->toolkit, False);
  if (!state_->WindowExists(window)) return false;
  // The Motif hints, which window managers read for the functions they offer and the boxes they
  // draw. Qt writes them too, but always offers resizing and, for a title bar without boxes,
  // leaves the decorations to the window manager; ours are stated in full, resizing only for a
  // window whose size is not fixed. Written before the
  // window is mapped (the caller's show), and synced, so that the window manager finds them when
  // it takes the window on.
  constexpr long kHintsFunctions = 1L << 0;
  constexpr long kHintsDecorations = 1L << 1;
  constexpr long kFunctionResize = 1L << 1;
  constexpr long kFunctionMove = 1L << 2;
  constexpr long kFunctionMinimize = 1L << 3;
  constexpr long kFunctionClose = 1L << 5;
  constexpr long kDecorationBorder = 1L << 1;
  constexpr long kDecorationResizeHandle = 1L << 2;
  constexpr long kDecorationTitle = 1L << 3;
  constexpr long kDecorationMenu = 1L << 4;
  constexpr long kDecorationMinimize = 1L << 5;
  long offered = kFunctionMove;
  long drawn = kDecorationBorder | kDecorationTitle;
  if (resizable) {
    offered |= kFunctionResize;
    drawn |= kDecorationResizeHandle;
  }
  switch (functions) {
    case WindowFunctions::kMoveOnly:
      break;
    case WindowFunctions::kMoveAndClose:
      offered |= kFunctionClose;
      drawn |= kDecorationMenu;
      break;
    case WindowFunctions::kMoveAndMinimize:
      offered |= kFunctionMinimize;
      drawn |= kDecorationMenu | kDecorationMinimize;
      break;
  }
  // Flags, functions, decorations, input mode, status: the layout every reader expects.
  const long hints[5] = {kHintsFunctions | kHintsDecorations, offered, drawn, 0, 0};
  const Atom property = state_->A(kMotifWmHints);
  ErrorTrap trap(state_->display, true);
  XChangeProperty(state_->display, window, property, property, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(hints), 5);
  return !trap.Failed();
}

QRect X11WindowServices::PointerClip() {
  if (!state_->Usable()) return {};
  // X has no confinement of the pointer by another program: it roams the whole screen.
  const int screen = DefaultScreen(state_->display);
  return QRect(0, 0, DisplayWidth(state_->display, screen), DisplayHeight(state_->display, screen));
}

QPoint X11WindowServices::PointerPosition() {
  if (!state_->Usable()) return {};
  Window root_return = 0;
  Window child_return = 0;
  int root_x = 0;
  int root_y = 0;
  int window_x = 0;
  int window_y = 0;
  unsigned int mask = 0;
  ErrorTrap trap(state_->display, false);
  if (XQueryPointer(state_->display, state_->root, &root_return, &child_return, &root_x, &root_y,
                    &window_x, &window_y, &mask) == 0) {
    return {};  // the pointer is on another screen
  }
  return QPoint(root_x, root_y);
}

void X11WindowServices::MovePointer(const QPoint& position) {
  if (!state_->Usable()) return;
  ErrorTrap trap(state_->display, true);
  XWarpPointer(state_->display, None, state_->root, 0, 0, 0, 0, position.x(), position.y());
}

int X11WindowServices::SendKeys(const QString& sequence) {
  // Without a display nothing can be typed, but an unreadable sequence is still reported as
  // such, so the caller's log tells the same story as with one.
  if (!state_->Usable() || !state_->typist) {
    return ParseSendKeys(sequence).has_value() ? 0 : kErrorInvalidCall;
  }
  ErrorTrap trap(state_->display, true);
  return state_->typist->Type(sequence);
}

}  // namespace pendulix
