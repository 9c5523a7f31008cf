#include <gtest/gtest.h>

#include <memory>

// It brings Xlib, after its Qt headers.
#include "desktop/x11/xlib_support.h"

namespace pendulix {
namespace {

// The handler that was there before any trap (Qt's, in the program); it counts what reaches it.
int g_outside_errors = 0;
int CountOutside(Display*, XErrorEvent*) {
  ++g_outside_errors;
  return 0;
}

struct DisplayCloser {
  void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

// A request that fails at once: there is no such window.
void AskAboutNoWindow(Display* display) {
  XWindowAttributes attributes;
  XGetWindowAttributes(display, 0x1fffffff, &attributes);
}

class ErrorTrapTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!a_ || !b_) GTEST_SKIP() << "needs an X display";
    g_outside_errors = 0;
    saved_ = XSetErrorHandler(CountOutside);
  }
  void TearDown() override {
    if (a_ && b_) XSetErrorHandler(saved_);
  }

  Connection a_{XOpenDisplay(nullptr)};
  Connection b_{XOpenDisplay(nullptr)};
  XErrorHandler saved_ = nullptr;
};

TEST_F(ErrorTrapTest, SwallowsTheErrorsOfItsConnectionAndPassesOnThoseOfAnother) {
  {
    ErrorTrap trap(a_.get(), false);
    AskAboutNoWindow(a_.get());
    EXPECT_TRUE(trap.Failed());
    AskAboutNoWindow(b_.get());
    XSync(b_.get(), False);
    EXPECT_EQ(g_outside_errors, 1) << "an error of an untrapped connection was swallowed";
  }
  AskAboutNoWindow(a_.get());
  XSync(a_.get(), False);
  EXPECT_EQ(g_outside_errors, 2) << "the handler of before was not put back";
}

// Two traps that end in the order they began (not nested) must neither put back each other's
// handler nor tell each other's failures.
TEST_F(ErrorTrapTest, TwoTrapsEndingInAnyOrderLeaveTheHandlerOfBefore) {
  auto first = std::make_unique<ErrorTrap>(a_.get(), false);
  auto second = std::make_unique<ErrorTrap>(b_.get(), false);
  AskAboutNoWindow(b_.get());
  EXPECT_TRUE(second->Failed());
  EXPECT_FALSE(first->Failed()) << "an error of the other connection counted here";
  first.reset();
  AskAboutNoWindow(b_.get());
  XSync(b_.get(), False);
  EXPECT_EQ(g_outside_errors, 0) << "the trap still standing lost its errors";
  second.reset();
  AskAboutNoWindow(a_.get());
  XSync(a_.get(), False);
  EXPECT_EQ(g_outside_errors, 1);
}

TEST_F(ErrorTrapTest, PropertyReadersGiveNothingForAWindowThatIsNotThere) {
  Atoms atoms;
  atoms.Intern(a_.get());
  QByteArray bytes;
  Atom type = 0;
  EXPECT_TRUE(ReadLongs(a_.get(), 0x1fffffff, atoms[kNetWmPid], 6 /* CARDINAL */).empty());
  EXPECT_FALSE(ReadBytes(a_.get(), 0x1fffffff, atoms[kNetWmName], &bytes, &type));
  XSync(a_.get(), False);
  EXPECT_EQ(g_outside_errors, 0);
}

}  // namespace
}  // namespace pendulix
