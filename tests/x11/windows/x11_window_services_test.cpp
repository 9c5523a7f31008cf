// The real window services against a live X server with a window manager (Xvfb + openbox),
// driving window_probe programs and plain Xlib windows from outside.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>

#include "desktop/x11/x11_window_services.h"
#include "support/private_x_server.h"
#include "support/wait_until.h"

// Xlib last: its macros clash with Qt.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace pendulix {
namespace {

using ::testing::HasSubstr;

// Longest wait, in milliseconds, for a helper program to start, answer or end.
constexpr int kDeadlineMs = 10000;

using testing::PrivateXServer;
using testing::WaitUntil;

// The process id keeps runs side by side apart and the counter the windows within one run: the
// first call, with tag "min" in process 4242, gives "probe min 4242-1". Tests look windows up by
// title, so no two may share one.
QString UniqueTitle(const QString& tag) {
  static int counter = 0;
  return QStringLiteral("probe %1 %2-%3")
      .arg(tag)
      .arg(QCoreApplication::applicationPid())
      .arg(++counter);
}

// Reads a property through a separate X client, so a test sees what the server holds and not what
// the services under test believe.
QString Xprop(WindowHandle window, const QString& property) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), property});
  xprop.waitForFinished(kDeadlineMs);
  return QString::fromUtf8(xprop.readAllStandardOutput());
}

// A window_probe program with its own title and log.
class Probe {
 public:
  // Returns only when the window can be found by its title or the wait has run out. In the second
  // case window_ stays 0, which is why tests check window() before they rely on it.
  Probe(X11WindowServices& services, const QString& title, const QStringList& flags = {})
      : services_(services), title_(title) {
    log_path_ = dir_.filePath(QStringLiteral("probe.log"));
    process_.start(QStringLiteral(PENDULIX_HELPERS_DIR "/window_probe_app"),
                   QStringList{title, QStringLiteral("--log"), log_path_} + flags);
    process_.waitForStarted(kDeadlineMs);
    WaitUntil([&] { return (window_ = services_.FindWindow(title_)) != 0; });
  }
  // The test may have closed the program already. If not, it is killed and waited for, so that it
  // doesn't run on into the next test; its log directory is removed only after that.
  ~Probe() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(kDeadlineMs);
    }
  }

  WindowHandle window() const { return window_; }
  const QString& title() const { return title_; }
  QProcess& process() { return process_; }
  // The program writes while the test runs, so each call reads the whole log again. A log that
  // doesn't exist yet reads as empty, which lets callers poll from the start.
  QString LogText() const {
    QFile file(log_path_);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Matches a complete line: "text HeLllo" is not found by asking for "text HeL".
  bool Logged(const QString& line) const { return LogText().split(u'\n').contains(line); }

 private:
  // Only a reference, so the services must outlive the probe. In the tests they belong to the
  // fixture and the probes are locals.
  X11WindowServices& services_;
  QString title_;
  QTemporaryDir dir_;
  QString log_path_;
  QProcess process_;
  WindowHandle window_ = 0;
};

// A plain Xlib window on the test's own connection: no _NET_WM_NAME, no _NET_WM_PID, and a
// Latin-1 WM_NAME, like an old X program.
class RawWindow {
 public:
  explicit RawWindow(const QByteArray& latin1_name) {
    display_ = XOpenDisplay(nullptr);
    window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 10, 10, 120, 60, 0, 0, 0);
    // The name is set before the window is mapped, so the window manager finds it when it takes
    // the window on.
    XStoreName(display_, window_, latin1_name.constData());
    XMapWindow(display_, window_);
    // Xlib buffers requests; this sends them and waits until the server has handled them.
    XSync(display_, False);
  }
  ~RawWindow() {
    Destroy();
    XCloseDisplay(display_);
  }
  // Can be called early by a test and again by the destructor: the zeroed id makes the second call
  // do nothing. handle() gives 0 from then on.
  void Destroy() {
    if (window_ == 0) return;
    XDestroyWindow(display_, window_);
    XSync(display_, False);
    window_ = 0;
  }
  WindowHandle handle() const { return static_cast<WindowHandle>(window_); }
  // Mapping a window that is already mapped does nothing, so it is unmapped first to make a new
  // map request reach the window manager.
  void Remap() {
    XUnmapWindow(display_, window_);
    XMapWindow(display_, window_);
    XSync(display_, False);
  }

 private:
  Display* display_ = nullptr;
  Window window_ = 0;
};

// Position in the topmost-first list, so 0 is the front window and -1 means not listed. Comparing
// two results makes sense only while both windows are listed, since -1 is smaller than any real
// position.
int StackIndex(X11WindowServices& services, WindowHandle window) {
  const std::vector<WindowHandle> windows = services.TopLevelWindows();
  const auto it = std::find(windows.begin(), windows.end(), window);
  return it == windows.end() ? -1 : static_cast<int>(it - windows.begin());
}

// Calls every operation on `window` and checks that each fails softly.
void ExpectSoftFailure(X11WindowServices& services, WindowHandle window) {
  // Each question has to give its empty answer: false, 0 or an empty string.
  EXPECT_FALSE(services.Exists(window));
  EXPECT_EQ(services.Title(window), QString());
  EXPECT_EQ(services.Owner(window), 0u);
  EXPECT_EQ(services.NextWindow(window), 0u);
  EXPECT_EQ(services.ProcessId(window), 0);
  EXPECT_EQ(services.ProgramFile(window), QString());
  EXPECT_FALSE(services.IsMinimized(window));
  EXPECT_FALSE(services.SetForeground(window));
  EXPECT_FALSE(services.RequestClose(window));
  EXPECT_FALSE(services.CancelMode(window));
  // These return nothing to check. The point is that they come back at all: Xlib's default handler
  // ends the program on an error such as a bad window id.
  services.Restore(window);
  services.Show(window, false);
  services.Show(window, true);
  services.SetAlwaysOnTop(window, true);
  services.SetAlwaysOnTop(window, false);
  services.Flash(window);
  EXPECT_FALSE(services.SetWindowFunctions(window, WindowFunctions::kMoveOnly, false));
}

// A window manager that has only just started announces itself before it manages windows, and
// loses the map requests of that moment. Waits (once) until it takes on a window of ours.
bool WindowManagerIsManaging(X11WindowServices& services) {
  // Static, so only the first test that succeeds pays for the wait. A failure isn't remembered,
  // and the next test tries again.
  static bool managing = false;
  if (managing) return true;
  const QString title = UniqueTitle(QStringLiteral("sentinel"));
  RawWindow sentinel(title.toLatin1());
  // Up to ten rounds of one second each. A map request that was lost is never repeated by the
  // server, so after each miss the window is mapped anew. The sentinel is destroyed on return and
  // doesn't show up in the tests.
  for (int attempt = 0; attempt < 10 && !managing; ++attempt) {
    managing = WaitUntil([&] { return services.FindWindow(title) != 0; }, 1000);
    if (!managing) sentinel.Remap();
  }
  return managing;
}

class X11Windows : public ::testing::Test {
 protected:
  void SetUp() override {
    // The connection is checked first, because the window manager check already works through it.
    ASSERT_TRUE(services_.IsConnected()) << "needs an X display";
    ASSERT_TRUE(WindowManagerIsManaging(services_)) << "needs a window manager";
  }
  X11WindowServices services_;
};

TEST_F(X11Windows, ListsWindowsTopmostFirstWithUtf8Titles) {
  Probe a(services_, UniqueTitle(QStringLiteral("Ünïcødé ☃ äöü €")));
  Probe b(services_, UniqueTitle(QStringLiteral("plain")));
  ASSERT_NE(a.window(), 0u);
  ASSERT_NE(b.window(), 0u);
  EXPECT_EQ(services_.Title(a.window()), a.title());
  EXPECT_EQ(services_.FindWindow(a.title() + QStringLiteral(" more")), 0u);
  // Ten characters are "probe Ünïc", a true beginning of the title, which still must not match.
  EXPECT_EQ(services_.FindWindow(a.title().left(10)), 0u) << "titles match exactly";

  // Each window is brought to the front in turn, so the order can't merely be the one in which
  // they were created.
  ASSERT_TRUE(services_.SetForeground(a.window()));
  ASSERT_TRUE(WaitUntil(
      [&] { return StackIndex(services_, a.window()) < StackIndex(services_, b.window()); }));
  ASSERT_TRUE(services_.SetForeground(b.window()));
  ASSERT_TRUE(WaitUntil(
      [&] { return StackIndex(services_, b.window()) < StackIndex(services_, a.window()); }));

  // The walk by first/next gives the same order as the list, and an empty title the top one.
  const std::vector<WindowHandle> windows = services_.TopLevelWindows();
  std::vector<WindowHandle> walked;
  // NextWindow gives 0 after the last window, which ends the walk. Nothing may be raised between
  // reading the list and walking it, or the two would differ.
  for (WindowHandle w = services_.FirstWindow(); w != 0; w = services_.NextWindow(w)) {
    walked.push_back(w);
  }
  EXPECT_EQ(walked, windows);
  EXPECT_EQ(services_.FindWindow(QString()), windows.front());
}

TEST_F(X11Windows, ReadsLatin1WmNameOfAPlainXWindow) {
  const QString title = UniqueTitle(QStringLiteral("Café"));
  // In Latin-1 "é" is the single byte 0xE9, which is not valid UTF-8 on its own, so the title
  // comes out right only if WM_NAME is read as Latin-1.
  RawWindow raw(title.toLatin1());
  ASSERT_TRUE(WaitUntil([&] { return services_.FindWindow(title) == raw.handle(); }));
  EXPECT_EQ(services_.Title(raw.handle()), title);
  // It tells nothing of its process.
  EXPECT_EQ(services_.ProcessId(raw.handle()), 0);
  EXPECT_EQ(services_.ProgramFile(raw.handle()), QString());
  EXPECT_EQ(services_.Owner(raw.handle()), 0u);
}

TEST_F(X11Windows, OwnerProcessAndProgramFile) {
  Probe probe(services_, UniqueTitle(QStringLiteral("owner")), {QStringLiteral("--dialog")});
  ASSERT_NE(probe.window(), 0u);
  WindowHandle dialog = 0;
  // Probe waits for its main window only; the dialog may come up later and needs a wait of its
  // own.
  ASSERT_TRUE(WaitUntil([&] {
    return (dialog = services_.FindWindow(probe.title() + QStringLiteral(" - Dialog"))) != 0;
  }));
  EXPECT_EQ(services_.Owner(dialog), probe.window());
  EXPECT_EQ(services_.Owner(probe.window()), 0u);
  EXPECT_EQ(services_.ProcessId(probe.window()), probe.process().processId());
  EXPECT_EQ(services_.ProcessId(dialog), probe.process().processId());
  // The expected path is the canonical one, with symbolic links and ".." resolved, so the helpers
  // directory may be reached through a link.
  EXPECT_EQ(
      services_.ProgramFile(probe.window()),
      QFileInfo(QStringLiteral(PENDULIX_HELPERS_DIR "/window_probe_app")).canonicalFilePath());
}

TEST_F(X11Windows, SetForegroundActivatesAndFocuses) {
  Probe a(services_, UniqueTitle(QStringLiteral("focus-a")));
  Probe b(services_, UniqueTitle(QStringLiteral("focus-b")));
  // The first window comes round a second time, to show that one that has lost the foreground can
  // get it back.
  for (Probe* probe : {&a, &b, &a}) {
    ASSERT_TRUE(services_.SetForeground(probe->window()));
    EXPECT_TRUE(WaitUntil([&] { return services_.ForegroundWindow() == probe->window(); }))
        << probe->title().toStdString();
  }
  // The program itself saw the keyboard focus arrive.
  EXPECT_TRUE(WaitUntil([&] { return a.Logged(QStringLiteral("activated")); }));
  EXPECT_TRUE(WaitUntil([&] { return b.Logged(QStringLiteral("activated")); }));
}

TEST_F(X11Windows, CloseRequestIsHonoured) {
  Probe probe(services_, UniqueTitle(QStringLiteral("close")));
  ASSERT_NE(probe.window(), 0u);
  // Cancelling a mode must succeed and leave the window there for the close request that follows.
  EXPECT_TRUE(services_.CancelMode(probe.window()));
  ASSERT_TRUE(services_.RequestClose(probe.window()));
  EXPECT_TRUE(WaitUntil([&] { return !services_.Exists(probe.window()); }));
  // The window goes before the program has ended, so the two are waited for separately. Once the
  // process is gone its log is complete, and "closed" can be checked without waiting.
  EXPECT_TRUE(WaitUntil([&] { return probe.process().state() == QProcess::NotRunning; }));
  EXPECT_TRUE(probe.Logged(QStringLiteral("closed")));
  EXPECT_EQ(services_.FindWindow(probe.title()), 0u);
}

TEST_F(X11Windows, CloseRequestRefusedOrAnsweredWithAQuestion) {
  Probe refuser(services_, UniqueTitle(QStringLiteral("refuse")),
                {QStringLiteral("--refuse-close")});
  ASSERT_TRUE(services_.RequestClose(refuser.window()));
  // Waits until the program has answered. Without this the window might still exist only because
  // the request hadn't been handled yet.
  ASSERT_TRUE(WaitUntil([&] { return refuser.Logged(QStringLiteral("close-refused")); }));
  EXPECT_TRUE(services_.Exists(refuser.window()));
  EXPECT_EQ(services_.FindWindow(refuser.title()), refuser.window());

  // A program that asks "Save changes?": the question is a window owned by it, in front.
  Probe asker(services_, UniqueTitle(QStringLiteral("ask")), {QStringLiteral("--ask-save")});
  ASSERT_TRUE(services_.RequestClose(asker.window()));
  WindowHandle question = 0;
  ASSERT_TRUE(WaitUntil([&] {
    return (question = services_.FindWindow(asker.title() + QStringLiteral(" - Save"))) != 0;
  }));
  EXPECT_EQ(services_.Owner(question), asker.window());
  // The question can be found by its title before it has become the active window, hence a second
  // wait.
  EXPECT_TRUE(WaitUntil([&] { return services_.ForegroundWindow() == question; }));
  EXPECT_TRUE(services_.Exists(asker.window()));
  // Closing the question itself cancels it; the program stays.
  ASSERT_TRUE(services_.RequestClose(question));
  EXPECT_TRUE(WaitUntil([&] { return asker.Logged(QStringLiteral("answer cancel")); }));
  EXPECT_TRUE(WaitUntil([&] { return !services_.Exists(question); }));
  EXPECT_TRUE(services_.Exists(asker.window()));
}

TEST_F(X11Windows, MinimizedWindowIsSeenAndRestored) {
  Probe probe(services_, UniqueTitle(QStringLiteral("min")), {QStringLiteral("--minimized")});
  ASSERT_NE(probe.window(), 0u);
  // The window can be found before the window manager has minimized it, so the state is polled.
  ASSERT_TRUE(WaitUntil([&] { return services_.IsMinimized(probe.window()); }));
  services_.Restore(probe.window());
  EXPECT_TRUE(WaitUntil([&] { return !services_.IsMinimized(probe.window()); }));
  EXPECT_TRUE(WaitUntil([&] { return services_.ForegroundWindow() == probe.window(); }));
  EXPECT_THAT(Xprop(probe.window(), QStringLiteral("WM_STATE")).toStdString(), HasSubstr("Normal"));
}

TEST_F(X11Windows, StatesSeenFromOutside) {
  Probe back(services_, UniqueTitle(QStringLiteral("states")));
  Probe front(services_, UniqueTitle(QStringLiteral("front")));
  // Another window takes the foreground first, so that the window under test can reach index 0
  // below only by being kept above the active one.
  ASSERT_TRUE(services_.SetForeground(front.window()));
  ASSERT_TRUE(WaitUntil([&] { return services_.ForegroundWindow() == front.window(); }));
  const WindowHandle w = back.window();
  const QString state = QStringLiteral("_NET_WM_STATE");

  services_.SetAlwaysOnTop(w, true);
  EXPECT_TRUE(WaitUntil([&] { return Xprop(w, state).contains("_NET_WM_STATE_ABOVE"); }));
  EXPECT_TRUE(WaitUntil([&] { return StackIndex(services_, w) == 0; }))
      << "an always-on-top window is listed above the active one";
  services_.SetAlwaysOnTop(w, false);
  EXPECT_TRUE(WaitUntil([&] { return !Xprop(w, state).contains("_NET_WM_STATE_ABOVE"); }));

  services_.Flash(w);
  EXPECT_TRUE(
      WaitUntil([&] { return Xprop(w, state).contains("_NET_WM_STATE_DEMANDS_ATTENTION"); }));

  // Hidden: withdrawn from the desktop, yet still found by its title, and shown again.
  services_.Show(w, false);
  // A withdrawn window may have its WM_STATE changed or removed; in both cases "Normal" is gone
  // from what xprop prints.
  EXPECT_TRUE(WaitUntil([&] { return !Xprop(w, QStringLiteral("WM_STATE")).contains("Normal"); }));
  EXPECT_TRUE(services_.Exists(w));
  EXPECT_EQ(services_.FindWindow(back.title()), w);
  // Hidden and minimized are different states, and the services must not mix them up.
  EXPECT_FALSE(services_.IsMinimized(w));
  services_.Show(w, true);
  EXPECT_TRUE(WaitUntil([&] { return Xprop(w, QStringLiteral("WM_STATE")).contains("Normal"); }));
  EXPECT_EQ(services_.FindWindow(back.title()), w);
}

TEST_F(X11Windows, VanishedWindowFailsSoftly) {
  const QString title = UniqueTitle(QStringLiteral("vanish"));
  RawWindow raw(title.toLatin1());
  ASSERT_TRUE(WaitUntil([&] { return services_.FindWindow(title) != 0; }));
  // Copied before Destroy(), since handle() gives 0 afterwards and the test needs the old id.
  const WindowHandle stale = raw.handle();
  raw.Destroy();
  ExpectSoftFailure(services_, stale);
  // Ids no one ever had, and none.
  ExpectSoftFailure(services_, 0x7ffffff0u);
  ExpectSoftFailure(services_, 0);

  // A program that quits while we hold its handle.
  Probe probe(services_, UniqueTitle(QStringLiteral("quits")));
  ASSERT_NE(probe.window(), 0u);
  // The probe reads commands from its standard input; this one makes it end by itself, with no
  // close request from the services.
  probe.process().write("quit\n");
  ASSERT_TRUE(WaitUntil([&] { return probe.process().state() == QProcess::NotRunning; }));
  ExpectSoftFailure(services_, probe.window());

  // The connection is still good afterwards.
  EXPECT_TRUE(services_.IsConnected());
  Probe alive(services_, UniqueTitle(QStringLiteral("alive")));
  EXPECT_NE(alive.window(), 0u);
}

TEST_F(X11Windows, SendKeysTypesIntoTheForegroundWindow) {
  Probe probe(services_, UniqueTitle(QStringLiteral("keys")));
  ASSERT_TRUE(services_.SetForeground(probe.window()));
  // Keys go to whatever has the keyboard focus, so the test waits for the program's own word that
  // focus has arrived.
  ASSERT_TRUE(WaitUntil([&] { return probe.Logged(QStringLiteral("activated")); }));
  EXPECT_EQ(services_.SendKeys(QStringLiteral("{BOGUS}")), 5);
  // "He" as it stands, "+l" gives "L", "{l 2}" gives "ll", then "o": "HeLllo".
  EXPECT_EQ(services_.SendKeys(QStringLiteral("He+l{l 2}o")), 0);
  EXPECT_TRUE(WaitUntil([&] { return probe.Logged(QStringLiteral("text HeLllo")); }))
      << probe.LogText().toStdString();
  EXPECT_FALSE(probe.Logged(QStringLiteral("text {"))) << "the refused sequence typed nothing";
}

TEST_F(X11Windows, PointerPositionAndClip) {
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // With nothing confining the pointer, the clip is the whole screen.
  EXPECT_EQ(services_.PointerClip(), screen);
  // QRect::right() is the last column inside, 1279 on a screen 1280 wide from 0, so the points
  // include the top left corner and the right edge. Each position is read straight after the move,
  // with no wait.
  for (const QPoint& point : {QPoint(123, 45), QPoint(0, 0), QPoint(screen.right(), 7)}) {
    services_.MovePointer(point);
    EXPECT_EQ(services_.PointerPosition(), point);
  }
}

void ExpectDisconnectedServicesFailSoftly(X11WindowServices& services) {
  EXPECT_FALSE(services.IsConnected());
  EXPECT_EQ(services.XDisplay(), nullptr);
  EXPECT_TRUE(services.TopLevelWindows().empty());
  EXPECT_EQ(services.FindWindow(QString()), 0u);
  EXPECT_EQ(services.FindWindow(QStringLiteral("x")), 0u);
  EXPECT_EQ(services.FirstWindow(), 0u);
  EXPECT_EQ(services.ForegroundWindow(), 0u);
  EXPECT_EQ(services.PointerClip(), QRect());
  EXPECT_EQ(services.PointerPosition(), QPoint());
  services.MovePointer(QPoint(1, 1));
  // With no display a readable sequence still gives 0 and an unreadable one 5, so the notation is
  // judged even where nothing can be typed.
  EXPECT_EQ(services.SendKeys(QStringLiteral("abc")), 0);
  EXPECT_EQ(services.SendKeys(QStringLiteral("{NOSUCHKEY}")), 5);
  ExpectSoftFailure(services, 0x200001u);
}

TEST(X11WindowsWithoutDisplay, EveryOperationFailsSoftly) {
  {
    // Two ways to have no server: a display name nobody answers to, and no name at all.
    X11WindowServices bad_name(":987");  // no server there
    ExpectDisconnectedServicesFailSoftly(bad_name);
  }
  const QByteArray display = qgetenv("DISPLAY");
  qunsetenv("DISPLAY");
  X11WindowServices no_display;
  // Put back right after the constructor, so DISPLAY is missing only while it runs; later tests
  // and the programs they start need it.
  qputenv("DISPLAY", display);
  ExpectDisconnectedServicesFailSoftly(no_display);
}

// The X server going away under an open connection must not end the program (Xlib's default
// reaction would be exit()).
TEST(X11WindowsLostServer, ServerGoingAwayLeavesSoftFailures) {
  // A server of its own, so that stopping it leaves the display of the other tests alone.
  PrivateXServer xvfb;
  const QString name = xvfb.Display();
  ASSERT_FALSE(name.isEmpty());
  std::unique_ptr<X11WindowServices> services;
  ASSERT_TRUE(WaitUntil([&] {
    // The server may still be starting, so each try makes a new object and with it a new attempt
    // to connect.
    services = std::make_unique<X11WindowServices>(name.toLocal8Bit());
    return services->IsConnected();
  }));
  // Shows that the connection really works before the server is taken away.
  EXPECT_FALSE(services->PointerClip().isEmpty());
  xvfb.Stop();
  // The first calls meet the broken connection; from then on all fail softly.
  ExpectSoftFailure(*services, 0x200001u);
  // This check begins by expecting IsConnected() to be false, so it has to come after calls that
  // have already run into the lost connection.
  ExpectDisconnectedServicesFailSoftly(*services);
}

}  // namespace
}  // namespace pendulix
