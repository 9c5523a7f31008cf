// Every dialog is modal, owned by the main window, takes its icon and opens centred.
#include <gtest/gtest.h>

#include <QDialog>
#include <QGuiApplication>
#include <QMainWindow>
#include <QPixmap>
#include <QScreen>
#include <QTest>

#include "ui/forms/dialog_setup.h"

namespace pendulix::testing {
namespace {

QIcon RedIcon() {
  QPixmap red(16, 16);
  red.fill(Qt::red);
  return QIcon(red);
}

TEST(DialogSetupTest, ModalOwnedWithTheMainWindowsIconAndCentred) {
  QMainWindow main;
  main.setWindowIcon(RedIcon());
  main.setGeometry(10, 10, 300, 200);
  main.show();
  struct Case {
    Placement placement;
    bool over_owner;
  };
  for (const Case c : {Case{Placement::kScreen, false}, Case{Placement::kOverOwner, true}}) {
    auto* dialog = new QDialog;  // made without a parent, as a factory might
    dialog->resize(120, 80);
    SetUpDialog(dialog, main.centralWidget() ? main.centralWidget() : &main, c.placement);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_EQ(dialog->parentWidget(), &main);
    EXPECT_TRUE(dialog->isWindow());
    EXPECT_EQ(dialog->windowIcon().cacheKey(), main.windowIcon().cacheKey());
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    const QPoint centre = dialog->frameGeometry().center();
    const QPoint expected =
        c.over_owner ? main.frameGeometry().center() : dialog->screen()->geometry().center();
    EXPECT_LE((centre - expected).manhattanLength(), 2) << c.over_owner;
    dialog->hide();
    // Shown again after a move, it is centred again.
    dialog->move(0, 0);
    dialog->show();
    EXPECT_LE((dialog->frameGeometry().center() - expected).manhattanLength(), 2);
    delete dialog;
  }
}

}  // namespace
}  // namespace pendulix::testing
