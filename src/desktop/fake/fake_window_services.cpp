/*
 * Keeps the desktop as a vector of window records and answers the window calls from it. Each
 * service call first passes through Tick, which counts it, turns it away when the desktop is
 * unreachable, and removes windows whose delayed close falls due, so it is the calls themselves
 * that make time pass. The scripting setters and Find bypass Tick and cost no call. Stacking is
 * the order of the vector, with always-on-top windows lifted when it is read; the foreground is a
 * separate handle.
 */
#include "desktop/fake/fake_window_services.h"

#include <algorithm>

#include "desktop/keys/send_keys.h"

namespace pendulix {

namespace {

// Whether the typist would accept `sequence`: the fake refuses exactly what the real one does.
bool SequenceIsReadable(const QString& sequence) { return ParseSendKeys(sequence).has_value(); }

}  // namespace

WindowHandle FakeWindowServices::AddWindow(const QString& title, qint64 pid, WindowHandle owner) {
  Window window;
  window.handle = next_handle_++;
  window.title = title;
  window.pid = pid;
  window.owner = owner;
  windows_.insert(windows_.begin(), window);
  foreground_ = window.handle;
  return window.handle;
}

void FakeWindowServices::RemoveWindow(WindowHandle window) {
  windows_.erase(std::remove_if(windows_.begin(), windows_.end(),
                                [window](const Window& w) { return w.handle == window; }),
                 windows_.end());
  if (foreground_ == window) {
    // Uses Order, not TopLevelWindows: Tick itself calls RemoveWindow, and a removal must not
    // count as another call or move other countdowns.
    const std::vector<WindowHandle> order = Order();
    foreground_ = order.empty() ? 0 : order.front();
  }
}

void FakeWindowServices::SetProgramFile(WindowHandle window, const QString& program_file) {
  if (Window* w = Get(window)) w->program_file = program_file;
}

void FakeWindowServices::SetProgramWindow(WindowHandle window, bool program_window) {
  if (Window* w = Get(window)) w->program_window = program_window;
}

void FakeWindowServices::SetOwner(WindowHandle window, WindowHandle owner) {
  if (Window* w = Get(window)) w->owner = owner;
}

void FakeWindowServices::SetMinimized(WindowHandle window, bool minimized) {
  if (Window* w = Get(window)) w->minimized = minimized;
}

void FakeWindowServices::SetClosePolicy(WindowHandle window, ClosePolicy policy, int calls) {
  if (Window* w = Get(window)) {
    w->close_policy = policy;
    // At least 1, because Tick acts only on countdowns above 0; a countdown started at 0 would
    // never close the window.
    w->close_after_calls = std::max(calls, 1);
  }
}

// Returns a copy, which does not follow later changes to the window.
std::optional<FakeWindowServices::Window> FakeWindowServices::Find(WindowHandle window) const {
  for (const Window& w : windows_) {
    if (w.handle == window) return w;
  }
  return std::nullopt;
}

// The pointer leads into the vector: adding, removing or raising a window can leave it dangling or
// on another record, so use it before such a step.
FakeWindowServices::Window* FakeWindowServices::Get(WindowHandle window) {
  for (Window& w : windows_) {
    if (w.handle == window) return &w;
  }
  return nullptr;
}

void FakeWindowServices::Raise(WindowHandle window) {
  auto it = std::find_if(windows_.begin(), windows_.end(),
                         [window](const Window& w) { return w.handle == window; });
  // Moves this one window to the front and keeps the order of the others: raising C in A, B, C
  // gives C, A, B.
  if (it != windows_.end()) std::rotate(windows_.begin(), it, it + 1);
}

bool FakeWindowServices::Tick() {
  ++call_count_;
  if (unreachable_) return false;
  std::vector<WindowHandle> gone;
  for (Window& w : windows_) {
    if (w.closing_in > 0 && --w.closing_in == 0) gone.push_back(w.handle);
  }
  // Removed after the loop, since erasing from the vector during it would break the iteration.
  for (WindowHandle handle : gone) RemoveWindow(handle);
  return true;
}

std::vector<WindowHandle> FakeWindowServices::TopLevelWindows() {
  if (!Tick()) return {};
  return Order();
}

// Two passes keep the relative order within both groups: with B and D on top, A, B, C, D is listed
// as B, D, A, C.
std::vector<WindowHandle> FakeWindowServices::Order() const {
  std::vector<WindowHandle> order;
  for (const Window& w : windows_) {
    if (w.on_top) order.push_back(w.handle);
  }
  for (const Window& w : windows_) {
    if (!w.on_top) order.push_back(w.handle);
  }
  return order;
}

WindowHandle FakeWindowServices::FindWindow(const QString& title) {
  const std::vector<WindowHandle> order = TopLevelWindows();
  if (order.empty()) return 0;
  if (title.isEmpty()) return order.front();
  for (WindowHandle handle : order) {
    // Get cannot give null here, as the handles were listed from the same records with no Tick in
    // between.
    if (Get(handle)->title == title) return handle;
  }
  return 0;
}

WindowHandle FakeWindowServices::FirstWindow() {
  const std::vector<WindowHandle> order = TopLevelWindows();
  return order.empty() ? 0 : order.front();
}

WindowHandle FakeWindowServices::NextWindow(WindowHandle window) {
  const std::vector<WindowHandle> order = TopLevelWindows();
  auto it = std::find(order.begin(), order.end(), window);
  // An unlisted window and the last one both give 0.
  if (it == order.end() || ++it == order.end()) return 0;
  return *it;
}

WindowHandle FakeWindowServices::Owner(WindowHandle window) {
  if (!Tick()) return 0;
  const Window* w = Get(window);
  // An owner that has since been removed counts as none.
  return w != nullptr && Get(w->owner) != nullptr ? w->owner : 0;
}

QString FakeWindowServices::Title(WindowHandle window) {
  if (!Tick()) return {};
  const Window* w = Get(window);
  return w != nullptr ? w->title : QString();
}

WindowHandle FakeWindowServices::ForegroundWindow() {
  if (!Tick()) return 0;
  return foreground_;
}

qint64 FakeWindowServices::ProcessId(WindowHandle window) {
  if (!Tick()) return 0;
  const Window* w = Get(window);
  return w != nullptr ? w->pid : 0;
}

QString FakeWindowServices::ProgramFile(WindowHandle window) {
  if (!Tick()) return {};
  const Window* w = Get(window);
  return w != nullptr ? w->program_file : QString();
}

bool FakeWindowServices::IsProgramWindow(WindowHandle window) {
  if (!Tick()) return false;
  const Window* w = Get(window);
  return w != nullptr && w->program_window;
}

bool FakeWindowServices::Exists(WindowHandle window) {
  if (!Tick()) return false;
  return Get(window) != nullptr;
}

bool FakeWindowServices::IsMinimized(WindowHandle window) {
  if (!Tick()) return false;
  const Window* w = Get(window);
  return w != nullptr && w->minimized;
}

void FakeWindowServices::Restore(WindowHandle window) {
  if (!Tick()) return;
  if (Window* w = Get(window)) {
    // Changed before Raise, which shifts the records and may leave w on another window.
    w->minimized = false;
    Raise(window);
    foreground_ = window;
  }
}

bool FakeWindowServices::SetForeground(WindowHandle window) {
  if (!Tick() || Get(window) == nullptr) return false;
  Raise(window);
  foreground_ = window;
  return true;
}

void FakeWindowServices::Show(WindowHandle window, bool visible) {
  if (!Tick()) return;
  if (Window* w = Get(window)) {
    w->hidden = !visible;
    if (visible) w->minimized = false;
  }
}

bool FakeWindowServices::RequestClose(WindowHandle window) {
  if (!Tick()) return false;
  Window* w = Get(window);
  if (w == nullptr) return false;
  close_requests_.push_back(window);
  switch (w->close_policy) {
    case ClosePolicy::kCloseAtOnce:
      // Erases the record, so w must not be used from here on.
      RemoveWindow(window);
      return true;
    case ClosePolicy::kRefuse:
      return true;
    case ClosePolicy::kCloseAfterCalls:
      // Only the first request starts the countdown; repeated ones are recorded but do not put off
      // the close.
      if (w->closing_in < 0) w->closing_in = w->close_after_calls;
      return true;
    case ClosePolicy::kRequestFails:
      return false;
  }
  return false;
}

bool FakeWindowServices::CancelMode(WindowHandle window) {
  if (!Tick() || Get(window) == nullptr) return false;
  cancel_mode_requests_.push_back(window);
  return true;
}

void FakeWindowServices::SetAlwaysOnTop(WindowHandle window, bool on_top) {
  if (!Tick()) return;
  if (Window* w = Get(window)) w->on_top = on_top;
}

void FakeWindowServices::Flash(WindowHandle window) {
  if (!Tick()) return;
  if (Window* w = Get(window)) ++w->flashes;
}

bool FakeWindowServices::SetWindowFunctions(WindowHandle window, WindowFunctions functions,
                                            bool resizable) {
  if (!Tick() || window == 0) return false;
  functions_requests_.push_back({window, functions, resizable});
  return true;
}

QRect FakeWindowServices::PointerClip() {
  if (!Tick()) return {};
  return pointer_clip_;
}

QPoint FakeWindowServices::PointerPosition() {
  if (!Tick()) return {};
  return pointer_;
}

void FakeWindowServices::MovePointer(const QPoint& position) {
  if (!Tick()) return;
  // Records the position asked for, not the one reached: with the default clip a move to x 2000 is
  // listed as 2000, while the pointer stops at 1279.
  pointer_moves_.push_back(position);
  // Like the real pointer, it cannot leave its confinement.
  pointer_ = QPoint(std::clamp(position.x(), pointer_clip_.left(), pointer_clip_.right()),
                    std::clamp(position.y(), pointer_clip_.top(), pointer_clip_.bottom()));
}

int FakeWindowServices::SendKeys(const QString& sequence) {
  // An unreachable desktop also answers 0, the value for success, but records nothing as typed.
  if (!Tick()) return 0;
  // Checked before anything is recorded as typed, so a refused sequence never reaches the key
  // handler.
  if (!SequenceIsReadable(sequence)) {
    refused_.push_back(sequence);
    return kErrorInvalidCall;
  }
  typed_.push_back({sequence, foreground_});
  if (on_keys_) on_keys_(typed_.back());
  return 0;
}

}  // namespace pendulix
