/*
 * Opens the main window over the table held by the list fixture, then finds its labels and actions
 * by object name and clicks cells of its list, so every helper but Load needs a window already
 * loaded.
 */
#pragma once

#include <QAction>
#include <QLabel>
#include <QTest>
#include <memory>

#include "ui/main_window/list/event_list_view.h"
#include "ui/main_window/list/list_fixture.h"
#include "ui/main_window/main_window.h"

namespace pendulix::testing {

class MainWindowTest : public ListFixture {
 protected:
  // Loads the window over the fixture's table and shows it, active, as after start-up.
  std::unique_ptr<MainWindow> Load() {
    auto window = std::make_unique<MainWindow>(context_);
    window->show();
    window->activateWindow();
    // An EXPECT, as ASSERT needs a function that returns void; the focus checks in the tests
    // depend on an active window.
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    return window;
  }

  static QLabel* Label(MainWindow& w, const char* name) {
    return w.findChild<QLabel*>(QLatin1String(name));
  }
  static QAction* Action(MainWindow& w, const char* name) {
    return w.findChild<QAction*>(QLatin1String(name));
  }
  static QPoint CellCentre(EventListView* view, int line, int column) {
    return view->visualRect(view->model()->index(line, column)).center();
  }
  static void DoubleClick(EventListView* view, int line, int column) {
    // Taken once, before the first click, so both clicks hit the same pixel.
    const QPoint at = CellCentre(view, line, column);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  }
};

}  // namespace pendulix::testing
