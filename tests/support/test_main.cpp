// A GoogleTest main that creates the Qt application object first, so that tests can use timers,
// event loops and (for the gui flavour) widgets.
#include <gtest/gtest.h>

#ifdef PENDULIX_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  TestApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
