// The main window: list interaction through real input, the lines, the menus and its frame.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "main_window_fixture.h"
#include "support/print_qstring.h"
#include "ui/editors/editor_opener.h"
#include "ui/forms/one_line_label.h"
#include "ui/forms/window_functions.h"
#include "ui/main_window/list/event_list_view.h"
#include "ui/main_window/main_window.h"
#include "ui/twips.h"

namespace pendulix::testing {
namespace {

TEST_F(MainWindowTest, LoadSelectsTheFirstLineAndShowsTheStoredState) {
  // The settings are filled before Load, because the window takes its file name and error line
  // from them while it starts.
  context_.settings.data_file_name = QStringLiteral("Work.dat");
  context_.settings.error_message = QStringLiteral(" Error #53 File not found In Sub Main");
  auto w = Load();
  EXPECT_EQ(w->objectName(), "frmEvent");
  EXPECT_EQ(w->windowTitle(), "Pendulix");
  EXPECT_EQ(w->ListView()->currentIndex().row(), 0);
  // The label adds a space after the name.
  EXPECT_EQ(Label(*w, "lblFileName")->text(), "Work.dat ");
  EXPECT_EQ(Label(*w, "Label4")->text(),
            " Error #53 File not found In Sub Main ->Double click to remove this message<-");
  EXPECT_FALSE(context_.first_load);  // cleared by the first activation
}

TEST_F(MainWindowTest, ErrorLineDoubleClickClearsTheStoredError) {
  auto w = Load();
  // ReportError leaves the report in the settings; the next line passes it on to the label. The
  // double click has to empty both places, or the error would be back when the stored text is
  // shown again.
  context_.ReportError(5, QStringLiteral("Bad call"), QStringLiteral("Sub Main"));
  w->SetErrorLine(context_.settings.error_message);
  QLabel* error = Label(*w, "Label4");
  ASSERT_TRUE(error->text().endsWith(" ->Double click to remove this message<-"));
  QTest::mouseDClick(error, Qt::LeftButton);
  EXPECT_EQ(error->text(), QString());
  EXPECT_EQ(context_.settings.error_message, QString());
}

// A report longer than the window is cut before the remove hint, which stays whole; the mouse and
// a screen reader get the whole report.
TEST_F(MainWindowTest, ErrorLineShowsALongReportCutWithItsHintWholeAndTheRestInItsTooltip) {
  auto w = Load();
  w->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
  // Found as a OneLineLabel and not a QLabel, since text() gives the whole report and ShownText()
  // the part that is painted.
  auto* error = w->findChild<OneLineLabel*>("Label4");
  ASSERT_TRUE(error);
  const QString hint = QStringLiteral(" ->Double click to remove this message<-");
  const QString short_report = QStringLiteral(" Error #53 File not found In Sub Main");
  // The 200 letters make the report too wide for the line, with the start and the end still
  // recognisable.
  const QString long_report = QStringLiteral(" Error #76 Path not found (/home/user/") +
                              QString(200, QLatin1Char('x')) +
                              QStringLiteral("/Event.dat) In Sub SaveEventFile");
  w->SetErrorLine(short_report);
  // A report that fits is shown in full, without an ellipsis.
  EXPECT_EQ(error->ShownText(), short_report + hint);
  w->SetErrorLine(long_report);
  EXPECT_EQ(error->text(), long_report + hint);
  EXPECT_EQ(error->toolTip(), long_report + hint);
  EXPECT_EQ(error->accessibleDescription(), long_report + hint);
  const QString shown = error->ShownText();
  EXPECT_TRUE(shown.startsWith(QStringLiteral(" Error #76 Path not found"))) << shown.toStdString();
  // The ellipsis stands directly before the hint, so the cut takes the end of the report and never
  // the instruction for removing it.
  EXPECT_TRUE(shown.endsWith(QStringLiteral("\u2026") + hint)) << shown.toStdString();
  // Measured in the label's own font, as the number of letters that fit changes with font and
  // scaling.
  EXPECT_LE(error->fontMetrics().horizontalAdvance(shown), error->contentsRect().width());
  // The long text must not push the window wider than the screen either.
  EXPECT_LE(w->width(), w->screen()->availableGeometry().width());
  QTest::mouseDClick(error, Qt::LeftButton);
  // Clearing the line takes the tooltip along, so a removed report does not linger under the
  // mouse.
  EXPECT_EQ(error->toolTip(), QString());
}

TEST_F(MainWindowTest, StopHelpHidesBothLinesAndGivesTheListTheirPlace) {
  auto normal = Load();
  // Both windows share one context. The first is loaded and measured before stop_help changes, and
  // keeps its lines afterwards, which makes it the yardstick for the second.
  const int normal_height = normal->findChild<QWidget*>("Picture2")->height();
  // Odd capitals on purpose: the word has to count as true whatever its letter case.
  context_.settings.stop_help = QStringLiteral("tRUE");
  auto stopped = Load();
  EXPECT_FALSE(Label(*stopped, "Label2")->isVisible());
  EXPECT_FALSE(Label(*stopped, "Label4")->isVisible());
  EXPECT_TRUE(Label(*normal, "Label2")->isVisible());
  // Compares the gain and not the height itself: the list area grows by 70 scaled pixels, the room
  // the two hidden lines gave up.
  EXPECT_EQ(stopped->findChild<QWidget*>("Picture2")->height() - normal_height,
            ScaledPixels(70, stopped.get()));
  // Texts still reach the hidden lines.
  stopped->SetStatusLine(QStringLiteral("kept"));
  EXPECT_EQ(Label(*stopped, "Label2")->text(), "kept");
}

TEST_F(MainWindowTest, WindowKeepsItsSizeAndIgnoresItsCloseBox) {
  auto w = Load();
  // A twip is 1/1440 inch, so at 96 pixels to the inch 6450 twips come to 430 pixels. The size is
  // that of the window with its frame.
  const QSize outer(TwipsToPixels(6450, w.get()), TwipsToPixels(6550, w.get()));
  EXPECT_EQ(w->frameGeometry().size(), outer);
  // resize sets the area inside the frame, so this asks for more than double; the outer size must
  // come out unchanged.
  w->resize(outer * 2);
  EXPECT_EQ(w->frameGeometry().size(), outer);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_EQ(AskedWindowFunctions(w.get()), WindowFunctions::kMoveAndMinimize);
  // close() returns false when the window refuses the close event. Leaving goes through the Exit
  // command instead.
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->isVisible());
}

TEST_F(MainWindowTest, DoubleClicksToggleEnableAndCycleTypeWithCaptions) {
  // Stored in small letters, to show that both words are recognised in any case and that the new
  // value is written with a capital: "on" becomes "Off", "task" becomes "Multi".
  context_.table.rows[2].Set(kSlotEnable, QStringLiteral("on"));
  context_.table.rows[2].Set(kSlotType, QStringLiteral("task"));
  auto w = Load();
  EventListView* view = w->ListView();
  auto* edit = w->findChild<QPushButton*>("Command1_0");
  auto* menu = w->findChild<QMenu*>("mnuEvent");

  DoubleClick(view, 2, kColumnEnable);
  EXPECT_EQ(context_.table.rows[2][kSlotEnable], "Off");
  // The model is asked as well as the table, so the list shows the new word without a reload.
  EXPECT_EQ(view->model()->index(2, kColumnEnable).data().toString(), "Off");

  DoubleClick(view, 2, kColumnType);  // task -> Multi
  EXPECT_EQ(context_.table.rows[2][kSlotType], "Multi");
  // Right after the change of type the button says "List"; a later click on the same line gives
  // "Multi", as checked below.
  EXPECT_EQ(edit->text(), "Edit List");
  EXPECT_EQ(menu->title(), "&List");

  // A click on a Multi line names it by its type word.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(view, 0, kColumnType));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(view, 2, kColumnType));
  EXPECT_EQ(edit->text(), "Edit Multi");

  // Enter on the Type column does what a double click does.
  QTest::keyClick(view, Qt::Key_Return);
  EXPECT_EQ(context_.table.rows[2][kSlotType], "Event");
  EXPECT_EQ(edit->text(), "Edit Event");
  EXPECT_EQ(menu->title(), "E&vent");

  // An unknown word: the caption takes it, the menu title stays.
  context_.table.rows[4].Set(kSlotType, QStringLiteral("Timer"));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(view, 4, kColumnType));
  EXPECT_EQ(edit->text(), "Edit Timer");
  EXPECT_EQ(menu->title(), "E&vent");
}

TEST_F(MainWindowTest, DoubleClicksOnOtherColumnsOpenTheirEditors) {
  auto w = Load();
  QStringList opened;
  const auto editor = [&](const char* name) {
    return [&opened, name](Context&, QWidget* parent) {
      auto dialog = std::make_unique<QDialog>(parent);
      QTimer::singleShot(0, dialog.get(), [&opened, name, d = dialog.get()] {
        opened << QString::fromUtf8(name) + ":" + d->windowTitle();
        d->reject();
      });
      return dialog;
    };
  };
  w->Editors().SetPropertiesEditor(ItemType::kEvent, editor("event"));
  w->Editors().SetTimeEditor(editor("time"));
  const auto before = context_.table.rows;
  DoubleClick(w->ListView(), 1, kColumnNumber);
  DoubleClick(w->ListView(), 1, kColumnDescription);
  DoubleClick(w->ListView(), 1, kColumnWhen);
  // Number and title open the properties editor, whose title is left empty here; the scheduled
  // time opens the time editor under its own title.
  EXPECT_EQ(opened, QStringList({"event:", "event:", "time:When to run this event"}));
  // A rejected editor leaves every row as it was.
  EXPECT_EQ(context_.table.rows, before);
}

TEST_F(MainWindowTest, LockedEditingAsksForThePasswordInstead) {
  auto w = Load();
  int asked = 0;
  QObject::connect(w.get(), &MainWindow::PasswordRequested, [&] { ++asked; });
  // Set after Load, so it replaces whatever rule the window began with.
  w->ListView()->SetEditAllowed([] { return false; });
  DoubleClick(w->ListView(), 1, kColumnEnable);
  QTest::keyClick(w->ListView(), Qt::Key_Space);
  // The double click and the Space key together lead to one request, and neither changes the row
  // nor opens the rename box.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(context_.table.rows[1][kSlotEnable], "On");
  EXPECT_FALSE(w->ListView()->RenameBox()->isVisible());
}

enum class RenameEnd { kEnter, kEscape, kFocusLoss, kDoubleClick };
struct RenameCase {
  const char* name;
  RenameEnd end;
  // The title expected afterwards, both in the table and in the list.
  QString stored;
};

// MainWindowTest is already a test fixture, so the parameter comes in through WithParamInterface
// and not through TestWithParam, which would bring a second test base.
class RenameTest : public MainWindowTest, public ::testing::WithParamInterface<RenameCase> {};

TEST_P(RenameTest, EndsAsTheUserLeftIt) {
  auto w = Load();
  EventListView* view = w->ListView();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(view, 3, kColumnEnable));
  // Space opens the rename box from the Enable column too; it does not need the title column to be
  // current.
  QTest::keyClick(view, Qt::Key_Space);
  QLineEdit* box = view->RenameBox();
  ASSERT_TRUE(box->isVisible());
  EXPECT_EQ(box->text(), "Gamma");
  // The cursor stands behind the five letters of "Gamma", so typing " ray" appends and gives
  // "Gamma ray".
  EXPECT_EQ(box->cursorPosition(), 5);
  QTest::keyClicks(box, QStringLiteral(" ray"));
  switch (GetParam().end) {
    case RenameEnd::kEnter:
      QTest::keyClick(box, Qt::Key_Return);
      break;
    case RenameEnd::kEscape:
      QTest::keyClick(box, Qt::Key_Escape);
      break;
    case RenameEnd::kFocusLoss:
      // The focus goes to another button, which ends the rename and stores the text as Enter does.
      w->findChild<QPushButton*>("Command1_1")->setFocus(Qt::TabFocusReason);
      break;
    case RenameEnd::kDoubleClick:
      QTest::mouseDClick(box, Qt::LeftButton);
      break;
  }
  EXPECT_FALSE(box->isVisible());
  EXPECT_EQ(context_.table.rows[3][kSlotDescription], GetParam().stored);
  EXPECT_EQ(view->model()->index(3, kColumnDescription).data().toString(), GetParam().stored);
  // The click was on the Enable column, but every way of ending leaves the title column of the
  // same line current.
  EXPECT_EQ(view->currentIndex(), view->model()->index(3, kColumnDescription));
  // After a loss of focus the list must not take it back from the control the user went to.
  if (GetParam().end != RenameEnd::kFocusLoss) {
    EXPECT_TRUE(view->hasFocus());
  }
}

// The first member becomes part of the test name, where GoogleTest allows no spaces, hence the
// joined words.
INSTANTIATE_TEST_SUITE_P(
    Ends, RenameTest,
    ::testing::Values(RenameCase{"EnterStores", RenameEnd::kEnter, "Gamma ray"},
                      RenameCase{"EscapeKeeps", RenameEnd::kEscape, "Gamma"},
                      RenameCase{"FocusLossStores", RenameEnd::kFocusLoss, "Gamma ray"},
                      RenameCase{"DoubleClickStores", RenameEnd::kDoubleClick, "Gamma ray"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, HeaderClickSortsStoresTheSettingAndKeepsTheEvent) {
  auto w = Load();
  EventListView* view = w->ListView();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(view, 2, kColumnNumber));
  QHeaderView* header = view->horizontalHeader();
  // Five pixels right of the section's left edge, in viewport coordinates, which is what the mouse
  // click expects.
  const QPoint type_header(header->sectionViewportPosition(kColumnType) + 5, header->height() / 2);
  QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, type_header);
  EXPECT_EQ(context_.settings.event_sort, kSortType);
  EXPECT_EQ(Numbers(*w->ListModel()), QStringList({"3", "1", "4", "2", "0"}));
  EXPECT_EQ(view->currentIndex(), view->model()->index(3, kColumnType));  // row 2, under it
  EXPECT_TRUE(view->hasFocus());
}

TEST_F(MainWindowTest, HelpTextsFollowTheMouseAndTheFocus) {
  auto w = Load();
  EventListView* view = w->ListView();
  QLabel* status = Label(*w, "Label2");
  QTest::mouseMove(view->viewport(), CellCentre(view, 1, kColumnEnable));
  EXPECT_EQ(status->text(), "Double click to Enable/Disable individual events.");
  QHeaderView* header = view->horizontalHeader();
  QTest::mouseMove(header->viewport(),
                   QPoint(header->sectionViewportPosition(kColumnWhen) + 5, header->height() / 2));
  EXPECT_EQ(status->text(), "Click here to sort list by Scheduled time");

  // The mouse still rests on the header, so the text that follows can come from the focus and the
  // current cell alone.
  view->setFocus();
  view->setCurrentIndex(view->model()->index(1, kColumnType));
  EXPECT_EQ(status->text(), "Double click to select \"Event\", \"Alarm\" or \"Task\".");
  EXPECT_EQ(w->ListModel()->FocusColumn(), kColumnType);
  w->findChild<QPushButton*>("Command1_2")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(status->text(), "Exit Application.");
  // -1 stands for no column: once the focus has left the list, the model marks none.
  EXPECT_EQ(w->ListModel()->FocusColumn(), -1);
}

struct StartupCase {
  const char* name;
  // The text as stored. "Normal" counts in any letter case, and an empty value checks the
  // Minimized item.
  QString window_style;
  bool normal_checked;
};

class StartupTest : public MainWindowTest, public ::testing::WithParamInterface<StartupCase> {};

TEST_P(StartupTest, ChecksOneItemAndPickingSetsTheStyle) {
  context_.settings.window_style = GetParam().window_style;
  auto w = Load();
  QAction* normal = Action(*w, "mnuNormal");
  QAction* minimized = Action(*w, "mnuMinimized");
  EXPECT_EQ(normal->isChecked(), GetParam().normal_checked);
  EXPECT_EQ(minimized->isChecked(), !GetParam().normal_checked);
  EXPECT_EQ(context_.settings.window_style, GetParam().window_style);  // untouched until picked
  // In the cases that begin with Minimized checked, this picks an item that is already on. It has
  // to stay checked and not toggle off.
  minimized->trigger();
  EXPECT_EQ(context_.settings.window_style, "Minimized");
  EXPECT_TRUE(minimized->isChecked());
  normal->trigger();
  // Picking writes the capitalised word, even where the setting began as "normal".
  EXPECT_EQ(context_.settings.window_style, "Normal");
  EXPECT_FALSE(minimized->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Styles, StartupTest,
                         ::testing::Values(StartupCase{"Normal", "Normal", true},
                                           StartupCase{"SmallNormal", "normal", true},
                                           StartupCase{"Minimized", "Minimized", false},
                                           StartupCase{"Empty", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, FileMenuRunsTheCommandsAndRefillsAfterOpen) {
  auto w = Load();
  QStringList ran;
  FileCommandSet commands;
  // Stands in for loading a file: five lines become three, and last_row_index is the index of the
  // last row, 2, not the count.
  commands.open = [&](Context& c) {
    ran << "open";
    c.table.rows = {ListRow("one", "Event", "On"), ListRow("two", "Alarm", "On"),
                    ListRow("three", "Task", "On")};
    c.table.last_row_index = 2;
    c.settings.data_file_name = QStringLiteral("Other.dat");
    return true;
  };
  // The comma operator notes the name first and then returns true; << binds tighter, so the two
  // need no brackets.
  commands.save = [&](Context&) { return ran << "save", true; };
  commands.save_as = [&](Context& c) {
    c.settings.data_file_name = QStringLiteral("Copy.dat");
    return ran << "save as", true;
  };
  // Returns false, which tells the window that the program goes on.
  commands.exit = [&](Context&) { return ran << "exit", false; };
  w->SetFileCommands(commands);
  EventListView* view = w->ListView();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, CellCentre(view, 2, kColumnType));

  // The keys go to the window itself, which tests the shortcuts without opening the menu.
  QTest::keyClick(w.get(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(w->ListModel()->rowCount(), 3);
  EXPECT_EQ(view->model()->index(0, kColumnDescription).data().toString(), "one");
  EXPECT_EQ(view->currentIndex().row(), 2);  // the line selected before
  EXPECT_EQ(Label(*w, "lblFileName")->text(), "Other.dat ");

  QTest::keyClick(w.get(), Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(w.get(), Qt::Key_A, Qt::ControlModifier);
  // The file name is shown anew after Save As, since the command may have changed it in the
  // settings.
  EXPECT_EQ(Label(*w, "lblFileName")->text(), "Copy.dat ");
  // The Exit button runs the same command as the menu item.
  QTest::mouseClick(w->findChild<QPushButton*>("Command1_2"), Qt::LeftButton);
  EXPECT_EQ(ran, QStringList({"open", "save", "save as", "exit"}));
  EXPECT_TRUE(w->isVisible());  // Exit said no
}

TEST_F(MainWindowTest, ExitThatEndsClosesTheWindow) {
  auto w = Load();
  // Starts from the full default set, so just the exit command differs.
  FileCommandSet commands = DefaultFileCommands();
  commands.exit = [](Context&) { return true; };
  w->SetFileCommands(commands);
  int unloaded = 0;
  QObject::connect(w.get(), &MainWindow::Unloading, [&] { ++unloaded; });
  Action(*w, "mnuExit")->trigger();
  // Here the window does close, though it refuses a plain close(). The unique_ptr still owns it,
  // so it can be asked after closing.
  EXPECT_FALSE(w->isVisible());
  // Exactly one signal and one request to the host: leaving must not run twice on its way from the
  // command to the closed window.
  EXPECT_EQ(unloaded, 1);
  EXPECT_EQ(host_.close_requests, 1);
}

}  // namespace
}  // namespace pendulix::testing
