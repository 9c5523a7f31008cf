// The Next Runs window: what it lists and in which order, the Left texts as the clock runs, how
// it follows changes to the table and the moments that come, the hidden list, and choosing a
// line.
#include "ui/windows/next_runs_window.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

#include "protect/protection_row.h"
#include "store/row_words.h"
#include "support/core_fixture.h"
#include "ui/main_window/list/event_list_model.h"
#include "ui/main_window/main_window.h"

namespace pendulix::testing {
namespace {

Row Daily(const QString& description, const QString& time, const QString& type = kTypeEvent) {
  Row row = MakeAddedRow();
  row.Set(kSlotDescription, description);
  row.Set(kSlotType, type);
  row.Set(kSlotEnable, kEnableOn);
  row.Set(kSlotMode, kModeByDay);
  row.Set(kSlotDayRule, QStringLiteral("7*-01001"));
  const QStringList at = time.split(u':');
  row.Set(kSlotHour, at[0]);
  row.Set(kSlotMinute, at[1]);
  row.Set(kSlotSecond, at[2]);
  return row;
}

class NextRunsWindowTest : public CoreFixture {
 protected:
  NextRunsWindowTest() : CoreFixture(QDateTime(QDate(2026, 12, 21), QTime(12, 0, 0))) {
    context_.protection = DefaultProtectionRow();
    Row off = Daily("Switched off", "12:00:30");
    off.Set(kSlotEnable, kEnableOff);
    SetRows({Daily("Lunch", "12:30:00", kTypeAlarm), off, Daily("Soon", "12:00:45", kTypeTask),
             Daily("Morning", "08:00:00", kTypeMulti), Daily("Same second", "12:00:45")});
  }
  void SetRows(std::vector<Row> rows) {
    context_.table.rows = std::move(rows);
    context_.table.last_row_index = context_.table.Count() - 1;
    context_.table.Changed();
  }
  // Each line as "# Left Description".
  static QStringList Lines(const NextRunsModel& model) {
    QStringList lines;
    for (int line = 0; line < model.rowCount(); ++line) {
      lines << model.CellText(line, NextRunsModel::kNumber) + " " +
                   model.CellText(line, NextRunsModel::kLeft) + " " +
                   model.CellText(line, NextRunsModel::kDescription);
    }
    return lines;
  }
};

TEST_F(NextRunsWindowTest, ListsWhatWillRunSoonestFirstWithWhatIsLeft) {
  NextRunsWindow window(context_);
  EXPECT_EQ(window.objectName(), "frmNextRuns");
  EXPECT_EQ(window.windowTitle(), "Next Runs");
  NextRunsModel& model = *window.Model();
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  const QStringList captions = {"Next", "Left", "#", "Type", "Description"};
  for (int c = 0; c < captions.size(); ++c) {
    EXPECT_EQ(model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), captions[c]);
  }
  EXPECT_EQ(Lines(model), (QStringList{"2 45 s Soon", "4 45 s Same second", "0 30 min 00 s Lunch",
                                       "3 20 h 00 min Morning"}));
  EXPECT_EQ(model.CellText(0, NextRunsModel::kNext), "Mon 2026-12-21 12:00:45");
  EXPECT_EQ(model.CellText(0, NextRunsModel::kType), "Task");
  EXPECT_EQ(model.CellText(3, NextRunsModel::kNext), "Tue 2026-12-22 08:00:00");

  // The clock runs on: only the Left texts change.
  clock_.Advance(15'000);
  model.Refresh();
  EXPECT_EQ(Lines(model), (QStringList{"2 30 s Soon", "4 30 s Same second", "0 29 min 45 s Lunch",
                                       "3 19 h 59 min Morning"}));

  // Their second has come: the two go to tomorrow, behind the others, and the lines are those a
  // fresh look at the table gives.
  clock_.Advance(30'000);
  model.Refresh();
  EXPECT_EQ(Lines(model), (QStringList{"0 29 min 15 s Lunch", "3 19 h 59 min Morning",
                                       "2 1 d 00 h Soon", "4 1 d 00 h Same second"}));
  NextRunsWindow fresh(context_);
  EXPECT_EQ(Lines(*fresh.Model()), Lines(model));
}

// An edit, an added and a removed row are shown at the next refresh, which the main list's
// changes and the window's second both bring.
TEST_F(NextRunsWindowTest, FollowsEveryChangeToTheTable) {
  NextRunsWindow window(context_);
  NextRunsModel& model = *window.Model();
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  context_.table.rows[0].Set(kSlotMinute, QStringLiteral("00"));
  context_.table.rows[0].Set(kSlotSecond, QStringLiteral("10"));  // Lunch now at 12:00:10
  context_.table.Changed();
  model.Refresh();
  EXPECT_EQ(Lines(model).value(0), "0 10 s Lunch");

  context_.table.rows.push_back(Daily("Added", "12:00:01"));
  context_.table.last_row_index = context_.table.Count() - 1;
  context_.table.Changed();
  model.Refresh();
  EXPECT_EQ(Lines(model).value(0), "5 1 s Added");

  context_.table.rows.erase(context_.table.rows.begin());  // Remove the first row
  context_.table.last_row_index = context_.table.Count() - 1;
  context_.table.Changed();
  model.Refresh();
  EXPECT_EQ(Lines(model), (QStringList{"4 1 s Added", "1 45 s Soon", "3 45 s Same second",
                                       "2 20 h 00 min Morning"}));

  // A change the table was not told of is still found within ten minutes.
  context_.table.rows[3].Set(kSlotEnable, kEnableOff);
  clock_.Advance(600'000);
  model.Refresh();
  EXPECT_EQ(Lines(model),
            (QStringList{"2 19 h 50 min Morning", "4 23 h 50 min Added", "1 23 h 50 min Soon"}));
}

// While protection hides the event list, the window shows no item either.
TEST_F(NextRunsWindowTest, AHiddenListShowsNoItem) {
  NextRunsWindow window(context_);
  NextRunsModel& model = *window.Model();
  ASSERT_EQ(model.rowCount(), 4);
  context_.protection[kProtectList] = protect_words::kHideList;
  context_.protection_active = true;
  model.Refresh();
  EXPECT_EQ(model.rowCount(), 0);
  context_.protection_active = false;
  model.Refresh();
  EXPECT_EQ(model.rowCount(), 4);
}

// Enter and a double click on a line select its item in the main list.
TEST_F(NextRunsWindowTest, EnterOrADoubleClickSelectsTheItemInTheMainList) {
  MainWindow main(context_);
  main.show();
  main.NextRuns();
  NextRunsWindow* window = main.NextRunsView();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
  EXPECT_EQ(main.NextRunsView(), window) << "one window for the main window's life";
  QTableView* view = window->View();
  QSignalSpy chosen(window, &NextRunsWindow::ItemChosen);

  view->setFocus();
  view->setCurrentIndex(window->Model()->index(2, NextRunsModel::kDescription));  // Lunch
  QTest::keyClick(view, Qt::Key_Return);
  ASSERT_EQ(chosen.count(), 1);
  EXPECT_EQ(chosen.takeFirst().at(0).toInt(), 0);
  EXPECT_EQ(main.ListModel()->SelectedRow(), 0);

  const QPoint at = view->visualRect(window->Model()->index(3, NextRunsModel::kNext)).center();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
  QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
  ASSERT_GE(chosen.count(), 1);
  EXPECT_EQ(main.ListModel()->SelectedRow(), 3);

  // An edit in the main list reaches the window at once.
  main.ListModel()->SetDescription(3, QStringLiteral("Renamed"));
  EXPECT_EQ(window->Model()->CellText(3, NextRunsModel::kDescription), "Renamed");
}

TEST_F(NextRunsWindowTest, TheMainWindowTitleSaysPaused) {
  MainWindow main(context_);
  main.ShowPaused(true);
  EXPECT_EQ(main.windowTitle(), "Pendulix (paused)");
  main.ShowPaused(false);
  EXPECT_EQ(main.windowTitle(), "Pendulix");
}

}  // namespace
}  // namespace pendulix::testing
