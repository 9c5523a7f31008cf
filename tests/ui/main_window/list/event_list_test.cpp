// The event list model on its own: fill order, selection across refills, line edits.
#include <QAbstractItemModelTester>
#include <QColor>

#include "ui/main_window/list/list_fixture.h"

namespace pendulix::testing {
namespace {

using EventListTest = ListFixture;

TEST_F(EventListTest, PassesTheModelTesterThroughFillsAndEdits) {
  EventListModel model(context_);
  // Attached before the first fill, so that it sees the signals of every later step. In Fatal mode
  // the first broken rule of the model protocol ends the program, which makes the tester the main
  // check here.
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
  model.FillEventList();
  model.SetSortColumn(kSortDescription);
  model.FillEventList();
  model.ToggleEnable(0);
  model.CycleType(1);
  model.SetDescription(2, QStringLiteral("renamed"));
  model.SetFocusColumn(kColumnEnable);
  model.SetFocusColumn(kColumnType);
  // The rows shrink from five to two and later grow to seven, so the refills have to both drop and
  // add lines. The test leaves last_row_index alone: the line count must follow the rows
  // themselves.
  context_.table.rows.resize(2);
  model.FillEventList();
  context_.table.rows.resize(7, ListRow("new", "Event", "On"));
  model.FillEventList();
  EXPECT_EQ(model.rowCount(), 7);
}

struct SortCase {
  const char* name;
  int sort_index;
  QStringList numbers;  // the "#" column after the fill
};

class SortTest : public ListFixture, public ::testing::WithParamInterface<SortCase> {};

// Each expected list names table rows from top to bottom. Rows with equal keys must come out with
// the lower index first, so the sort has to be stable.
TEST_P(SortTest, OrdersLinesAndKeepsTiesInTableOrder) {
  EventListModel model(context_);
  model.SetSortColumn(GetParam().sort_index);
  model.FillEventList();
  EXPECT_EQ(Numbers(model), GetParam().numbers);
}

// The rows differ in time only by their hour, so "When" gives 1 and 3 (06), then 0 and 4 (12),
// then 2 (18). The lambda turns each name into part of the test's name, so names have to be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Columns, SortTest,
    ::testing::Values(SortCase{"TableOrder", kSortTableOrder, {"0", "1", "2", "3", "4"}},
                      // "Alpha"/"alpha" and "beta"/"beta" tie without regard to case.
                      SortCase{"Description", kSortDescription, {"1", "2", "0", "4", "3"}},
                      // Only the first letter counts: "event" and "Exotic" tie.
                      SortCase{"TypeFirstLetter", kSortType, {"3", "1", "4", "2", "0"}},
                      // "On" in any case before "Off" in any case.
                      SortCase{"EnableDescending", kSortEnable, {"1", "3", "4", "0", "2"}},
                      SortCase{"When", kSortWhen, {"1", "3", "0", "4", "2"}},
                      SortCase{"UnknownSettingKeepsTableOrder", 9, {"0", "1", "2", "3", "4"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventListTest, CellsShowTheirSlotsInScreenOrder) {
  EventListModel model(context_);
  model.SetSortColumn(kSortType);
  model.FillEventList();
  EXPECT_EQ(model.headerData(kColumnNumber, Qt::Horizontal).toString(), "#");
  EXPECT_EQ(model.headerData(kColumnEnable, Qt::Horizontal).toString(), "Enable");
  // Line 0 is row 3, "Gamma".
  EXPECT_EQ(model.index(0, kColumnNumber).data().toString(), "3");
  EXPECT_EQ(model.index(0, kColumnDescription).data().toString(), "Gamma");
  EXPECT_EQ(model.index(0, kColumnType).data().toString(), "Alarm");
  EXPECT_EQ(model.index(0, kColumnEnable).data().toString(), "ON");
  EXPECT_EQ(model.RowOfLine(0), 3);
}

TEST_F(EventListTest, RefillKeepsTheSelectedRowWhenTheSortChanges) {
  EventListModel model(context_);
  model.FillEventList();
  model.SetSelectedLine(2);  // row 2, "alpha"
  model.SetSortColumn(kSortDescription);
  model.FillEventList();
  EXPECT_EQ(model.SelectedLine(), 1);
  EXPECT_EQ(model.SelectedRow(), 2);
  model.SetSortColumn(kSortEnable);
  model.FillEventList();
  EXPECT_EQ(model.SelectedRow(), 2);
  EXPECT_EQ(model.SelectedLine(), 4);
}

// selected_before is a line and may lie one or more past the end, as it does right after a row is
// added.
struct SelectionCase {
  const char* name;
  bool first_load;
  int rows_after;  // rows in the table at the refill
  int selected_before;
  int expected_line;
};

class SelectionTest : public ListFixture, public ::testing::WithParamInterface<SelectionCase> {};

TEST_P(SelectionTest, PlacesTheSelection) {
  const SelectionCase& c = GetParam();
  EventListModel model(context_);
  model.FillEventList();  // five lines
  // Cuts rows off the end or appends copies of "added". The model still has its five old lines
  // until the refill.
  context_.table.rows.resize(c.rows_after, ListRow("added", "Event", "On"));
  context_.table.last_row_index = c.rows_after - 1;
  context_.first_load = c.first_load;
  // Set after the table has changed but before the refill, so a 5 names a line that the model
  // doesn't have yet. The refill has to settle such a value.
  model.SetSelectedLine(c.selected_before);
  model.FillEventList();
  EXPECT_EQ(model.SelectedLine(), c.expected_line);
  EXPECT_GE(model.SelectedRow(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, SelectionTest,
    ::testing::Values(
        // After Add on the last line: the line before the last, not the new last line.
        SelectionCase{"PastTheEndTakesTheLineBeforeTheLast", false, 6, 5, 4},
        SelectionCase{"FirstLoadTakesTheFirstLine", true, 5, 3, 0},
        SelectionCase{"FirstLoadWinsOverPastTheEnd", true, 6, 5, 0},
        // The selected row was removed: no line shows it, and the old line is gone too.
        SelectionCase{"VanishedLastRowTakesTheNewLastLine", false, 4, 4, 3},
        // With one row left "the line before the last" does not exist.
        SelectionCase{"PastTheEndOfASingleRowTakesIt", false, 1, 5, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Shared by the enable and the type tests: the word stored before the edit and the exact spelling
// expected after it.
struct WordCase {
  const char* name;
  QString before;
  QString after;
};

class EnableTest : public ListFixture, public ::testing::WithParamInterface<WordCase> {};

TEST_P(EnableTest, TogglesOnAndOff) {
  context_.table.rows[0].Set(kSlotEnable, GetParam().before);
  EventListModel model(context_);
  model.FillEventList();
  model.ToggleEnable(0);
  EXPECT_EQ(context_.table.rows[0][kSlotEnable], GetParam().after);
  EXPECT_TRUE(context_.unsaved_changes);
}

// Only "on", in any case, is switched off. Everything else here, an odd or empty word included,
// becomes "On", and the result has a capital whatever the old spelling was.
INSTANTIATE_TEST_SUITE_P(Words, EnableTest,
                         ::testing::Values(WordCase{"SmallOn", "on", "Off"},
                                           WordCase{"On", "On", "Off"},
                                           WordCase{"CapitalOff", "OFF", "On"},
                                           WordCase{"OddWord", "maybe", "On"},
                                           WordCase{"Empty", "", "On"}),
                         [](const auto& info) { return std::string(info.param.name); });

class TypeTest : public ListFixture, public ::testing::WithParamInterface<WordCase> {};

TEST_P(TypeTest, StepsAlongTheTypes) {
  context_.table.rows[0].Set(kSlotType, GetParam().before);
  // A copy of the whole row from before the edit. Only its type is changed for the comparison, so
  // a step that also touched the hour or the name would fail.
  const Row before = context_.table.rows[0];
  EventListModel model(context_);
  model.FillEventList();
  model.CycleType(0);
  Row expected = before;
  expected.Set(kSlotType, GetParam().after);
  EXPECT_EQ(context_.table.rows[0], expected);  // no other slot changes
}

// The steps form a ring: Event, Alarm, Task, Multi and back to Event. A word outside the ring, or
// none, enters it at Event.
INSTANTIATE_TEST_SUITE_P(
    Words, TypeTest,
    ::testing::Values(WordCase{"Event", "event", "Alarm"}, WordCase{"Alarm", "ALARM", "Task"},
                      WordCase{"Task", "Task", "Multi"}, WordCase{"Multi", "multi", "Event"},
                      WordCase{"OddWord", "Timer", "Event"}, WordCase{"Empty", "", "Event"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EventListTest, EditsRewriteOnlyTheirLineAndKeepTheOrder) {
  EventListModel model(context_);
  model.SetSortColumn(kSortEnable);
  model.FillEventList();
  const QStringList order = Numbers(model);
  std::vector<std::pair<QModelIndex, QModelIndex>> changes;
  // Connected after the fill, so that only the signals of the edit are counted.
  QObject::connect(&model, &QAbstractItemModel::dataChanged,
                   [&](const QModelIndex& a, const QModelIndex& b) {
                     changes.push_back({a, b});
                   });
  model.ToggleEnable(0);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].first, model.index(0, kColumnEnable));
  EXPECT_EQ(changes[0].second, model.index(0, kColumnEnable));
  EXPECT_EQ(Numbers(model), order);
  EXPECT_EQ(model.index(0, kColumnEnable).data().toString(), "Off");
}

TEST_F(EventListTest, FocusedColumnIsNavy) {
  EventListModel model(context_);
  model.FillEventList();
  model.SetFocusColumn(kColumnWhen);
  EXPECT_EQ(model.index(3, kColumnWhen).data(Qt::ForegroundRole).value<QColor>(),
            QColor(0, 0, 128));
  EXPECT_EQ(model.index(3, kColumnType).data(Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::black));
  model.SetFocusColumn(-1);
  EXPECT_EQ(model.index(3, kColumnWhen).data(Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::black));
}

TEST_F(EventListTest, RowsThatVanishedBeforeTheRefillShowNothing) {
  EventListModel model(context_);
  model.FillEventList();
  context_.table.rows.resize(2);  // changed behind the list's back
  EXPECT_EQ(model.index(4, kColumnDescription).data().toString(), QString());
  EXPECT_EQ(model.RowOfLine(4), -1);
  model.ToggleEnable(4);  // must not touch a row that is not there
  EXPECT_EQ(context_.table.Count(), 2);
}

}  // namespace
}  // namespace pendulix::testing
