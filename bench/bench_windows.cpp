// Enumerating the desktop's windows and reading their titles, as the window picker and every
// search by title do, with 100 windows open. Run under scripts/xsession (needs a window manager).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QString>
#include <string>
#include <vector>

#include "desktop/x11/x11_window_services.h"
#include "support/wait_until.h"

// Xlib last: its macros clash with Qt.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

constexpr int kWindowCount = 100;

// 100 mapped windows of this process, titled like ordinary programs (_NET_WM_NAME in UTF-8).
class HundredWindows {
 public:
  HundredWindows() {
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr) return;
    const Atom net_wm_name = XInternAtom(display_, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(display_, "UTF8_STRING", False);
    for (int i = 0; i < kWindowCount; ++i) {
      const Window window =
          XCreateSimpleWindow(display_, DefaultRootWindow(display_), i, i, 200, 100, 0, 0, 0);
      const QByteArray title = QStringLiteral("bench window %1 – ünïcødé").arg(i).toUtf8();
      XChangeProperty(display_, window, net_wm_name, utf8, 8, PropModeReplace,
                      reinterpret_cast<const unsigned char*>(title.constData()),
                      static_cast<int>(title.size()));
      XStoreName(display_, window, title.constData());
      XMapWindow(display_, window);
      windows_.push_back(window);
    }
    XSync(display_, False);
  }
  ~HundredWindows() {
    if (display_ == nullptr) return;
    for (Window window : windows_) XDestroyWindow(display_, window);
    XCloseDisplay(display_);
  }
  bool ok() const { return display_ != nullptr; }

  // Maps them again. A window manager that is still starting can lose the first map requests
  // (it announces itself before it manages), and a lost window would never be listed.
  void Remap() {
    for (Window window : windows_) {
      XUnmapWindow(display_, window);
      XMapWindow(display_, window);
    }
    XSync(display_, False);
  }

 private:
  Display* display_ = nullptr;
  std::vector<Window> windows_;
};

void BM_EnumerateWindowsAndTitles(benchmark::State& state) {
  HundredWindows windows;
  pendulix::X11WindowServices services;
  if (!windows.ok() || !services.IsConnected()) {
    state.SkipWithError("no X display");
    return;
  }
  // Wait until the window manager has taken them all on, mapping again what it missed.
  QDeadlineTimer remap(1000);
  const bool managed = pendulix::testing::WaitUntil(
      [&] {
        if (remap.hasExpired()) {
          windows.Remap();
          remap.setRemainingTime(1000);
        }
        return services.TopLevelWindows().size() >= static_cast<size_t>(kWindowCount);
      },
      20000, 10);
  if (!managed) {
    const std::string message = "the window manager listed only " +
                                std::to_string(services.TopLevelWindows().size()) + " windows";
    state.SkipWithError(message.c_str());
    return;
  }
  size_t titles = 0;
  for (auto _ : state) {
    for (pendulix::WindowHandle window : services.TopLevelWindows()) {
      const QString title = services.Title(window);
      titles += title.size();
      benchmark::DoNotOptimize(title);
    }
  }
  state.counters["windows"] = static_cast<double>(services.TopLevelWindows().size());
  benchmark::DoNotOptimize(titles);
}
BENCHMARK(BM_EnumerateWindowsAndTitles)->Unit(benchmark::kMillisecond);

}  // namespace
