// A GoogleTest main that creates the Qt application object first, so that tests can use timers,
// event loops and (for the gui flavour) widgets, and pins the locale that the system date and
// time texts come from, so that no test depends on the machine it runs on.
#include <gtest/gtest.h>

#include <QLocale>

#ifdef PENDULIX_TEST_GUI
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
  TestApplication app(argc, argv);
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
