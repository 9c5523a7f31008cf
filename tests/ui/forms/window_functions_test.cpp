// A window asks for its title bar's functions once; the keeper states them when it is shown and
// keeps a window that offers no minimising from staying minimised.
#include <gtest/gtest.h>

#include <QDialog>
#include <QTest>
#include <QWindow>

#include "desktop/fake/fake_window_services.h"
#include "support/wait_until.h"
#include "ui/forms/window_functions.h"

namespace pendulix::testing {
namespace {

constexpr Qt::WindowFlags kBoxes = Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
                                   Qt::WindowContextHelpButtonHint;

TEST(WindowFunctionsTest, EachSetIsAskedOfQtAndStatedWhenShown) {
  FakeWindowServices windows;
  WindowFunctionsKeeper keeper(windows);
  struct Case {
    WindowFunctions functions;
    Qt::WindowFlags boxes;
  };
  const Case cases[] = {
      {WindowFunctions::kMoveOnly, {}},
      {WindowFunctions::kMoveAndClose, Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint},
      {WindowFunctions::kMoveAndMinimize, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.functions));
    QDialog dialog;
    // Other hints and the window type stay as they were.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    SetWindowFunctions(&dialog, c.functions);
    EXPECT_EQ(dialog.windowFlags() & kBoxes, c.boxes);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowTitleHint);
    EXPECT_EQ(dialog.windowType(), Qt::Dialog);
    EXPECT_EQ(AskedWindowFunctions(&dialog), c.functions);

    // Stated on every showing: the window manager reads them each time the window is mapped.
    for (int showing = 0; showing < 2; ++showing) {
      const size_t before = windows.functions_requests().size();
      dialog.show();
      ASSERT_GT(windows.functions_requests().size(), before) << showing;
      EXPECT_EQ(windows.functions_requests().back().window, dialog.windowHandle()->winId());
      EXPECT_EQ(windows.functions_requests().back().functions, c.functions);
      // Resizing goes with a size that is not fixed.
      EXPECT_EQ(windows.functions_requests().back().resizable, showing == 0);
      dialog.hide();
      dialog.setFixedSize(dialog.size());
    }
  }
  // A window that asked for nothing is left to Qt.
  const size_t before = windows.functions_requests().size();
  QDialog plain;
  plain.show();
  EXPECT_FALSE(AskedWindowFunctions(&plain));
  EXPECT_EQ(windows.functions_requests().size(), before);
}

TEST(WindowFunctionsTest, OnlyAWindowThatOffersMinimisingStaysMinimised) {
  FakeWindowServices windows;
  WindowFunctionsKeeper keeper(windows);
  for (const WindowFunctions functions :
       {WindowFunctions::kMoveOnly, WindowFunctions::kMoveAndClose,
        WindowFunctions::kMoveAndMinimize}) {
    SCOPED_TRACE(static_cast<int>(functions));
    QDialog dialog;
    SetWindowFunctions(&dialog, functions);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // As a window manager that draws a minimise box anyway would do it.
    dialog.setWindowState(Qt::WindowMinimized);
    if (functions == WindowFunctions::kMoveAndMinimize) {
      QCoreApplication::processEvents();
      EXPECT_TRUE(dialog.isMinimized());
    } else {
      EXPECT_TRUE(WaitUntil([&] { return !dialog.isMinimized(); }, 2000));
      EXPECT_TRUE(dialog.isVisible());
    }
  }
  // A dialog minimised with its owner goes with it, whatever it offers.
  QWidget owner;
  owner.show();
  QDialog dialog(&owner);
  SetWindowFunctions(&dialog, WindowFunctions::kMoveOnly);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  owner.setWindowState(Qt::WindowMinimized);
  dialog.setWindowState(Qt::WindowMinimized);
  for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
  EXPECT_TRUE(dialog.isMinimized());
}

}  // namespace
}  // namespace pendulix::testing
