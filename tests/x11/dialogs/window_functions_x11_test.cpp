// The functions our windows offer, as the window manager reads them: the Motif hints on a real
// Qt window under Xvfb with openbox, read from outside with xprop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QWindow>

#include "desktop/x11/x11_window_services.h"
#include "support/print_qstring.h"
#include "support/wait_until.h"
#include "ui/forms/window_functions.h"

namespace pendulix {
namespace {

using testing::WaitUntil;

QString Xprop(WId window, const QString& property) {
  QProcess xprop;
  xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), property});
  xprop.waitForFinished(10000);
  return QString::fromUtf8(xprop.readAllStandardOutput()).trimmed();
}

// Flags, functions, decorations, as xprop prints them.
QString MotifHints(WId window) {
  const QString text = Xprop(window, QStringLiteral("_MOTIF_WM_HINTS"));
  return text.mid(text.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool WmStateIs(WId window, const char* state) {
  return Xprop(window, QStringLiteral("WM_STATE")).contains(QLatin1String(state));
}

TEST(X11WindowFunctions, TheWindowManagerReadsExactlyTheAskedSet) {
  X11WindowServices services;
  ASSERT_TRUE(services.IsConnected()) << "needs an X display";
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  ASSERT_NE(x11, nullptr) << "needs Qt on X11";
  services.SetToolkitDisplay(x11->display());
  WindowFunctionsKeeper keeper(services);
  struct Case {
    WindowFunctions functions;
    bool fixed_size;
    // Functions and decorations both stated; moving only, or with closing (and the window
    // menu), or with minimising and the window menu; resizing (and its handle) only where the
    // size is not fixed; never maximising.
    const char* hints;
  };
  const Case cases[] = {
      {WindowFunctions::kMoveOnly, true, "0x3, 0x4, 0xa, 0x0, 0x0"},
      {WindowFunctions::kMoveOnly, false, "0x3, 0x6, 0xe, 0x0, 0x0"},
      {WindowFunctions::kMoveAndClose, true, "0x3, 0x24, 0x1a, 0x0, 0x0"},
      {WindowFunctions::kMoveAndMinimize, true, "0x3, 0xc, 0x3a, 0x0, 0x0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hints);
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("functions %1").arg(c.hints));
    if (c.fixed_size) dialog.setFixedSize(240, 80);
    SetWindowFunctions(&dialog, c.functions);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(MotifHints(dialog.windowHandle()->winId()), QLatin1String(c.hints));
    // A change of flags makes Qt write its own hints again, here into a new native window that
    // it makes and maps within the showing; ours follow.
    dialog.hide();
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(WaitUntil([&] {
      return MotifHints(dialog.windowHandle()->winId()) == QLatin1String(c.hints);
    })) << MotifHints(dialog.windowHandle()->winId()).toStdString();
  }
}

TEST(X11WindowFunctions, AWindowWithoutMinimisingIsGivenBackWhenMinimised) {
  X11WindowServices services;
  ASSERT_TRUE(services.IsConnected()) << "needs an X display";
  WindowFunctionsKeeper keeper(services);
  QDialog dialog;
  dialog.setWindowTitle(QStringLiteral("functions minimised"));
  dialog.setFixedSize(240, 80);
  SetWindowFunctions(&dialog, WindowFunctions::kMoveOnly);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  ASSERT_TRUE(WaitUntil([&] { return WmStateIs(dialog.windowHandle()->winId(), "Normal"); }));
  // From outside, as the window manager's own minimise box does it.
  QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowminimize"),
                                                QString::number(dialog.windowHandle()->winId())});
  EXPECT_TRUE(WaitUntil([&] { return dialog.isVisible() && !dialog.isMinimized(); }));
  EXPECT_TRUE(WaitUntil([&] { return WmStateIs(dialog.windowHandle()->winId(), "Normal"); }));
}

}  // namespace
}  // namespace pendulix
