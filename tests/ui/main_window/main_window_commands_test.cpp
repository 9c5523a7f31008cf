// The main window's commands through its menus, keys, buttons, popup and pictures.
#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>

#include "main_window_fixture.h"
#include "protect/protection_row.h"
#include "schedule/runners.h"
#include "support/print_qstring.h"
#include "ui/editors/editor_opener.h"
#include "ui/main_window/commands/list_commands.h"
#include "ui/main_window/list/event_list_model.h"
#include "ui/main_window/main_window_names.h"
#include "ui/main_window/toolbar/picture_bar.h"

namespace pendulix::testing {
namespace {

// Records the runner calls with the state of the window at that moment.
class WindowRunners : public Runners {
 public:
  // The context is kept by reference, because Record reads the current row at the time of the call
  // and not at construction.
  explicit WindowRunners(Context& context) : context_(context) {}
  void DoEvent() override { Record("DoEvent"); }
  void DoTask() override { Record("DoTask"); }
  void DoMultiList() override { Record("DoMultiList"); }
  void ShowAlarm() override { Record("ShowAlarm"); }
  QStringList calls;
  // Returns an empty string until a test replaces it. It is called inside the runner, so it
  // describes the window during the run and not after it.
  std::function<QString()> state = [] { return QString(); };

 private:
  void Record(const char* name) {
    // Gives entries such as "ShowAlarm 3 held". The state text brings its own leading space, so an
    // empty one leaves just "ShowAlarm 3".
    calls << QLatin1String(name) + QLatin1Char(' ') + QString::number(context_.current_row) +
                 state();
  }
  Context& context_;
};

class CommandsTest : public MainWindowTest {
 protected:
  // The window gets a pointer to the fixture's runners. A test holds the window in a local
  // variable, which is destroyed before the fixture's members, so the pointer stays valid for the
  // window's whole life.
  std::unique_ptr<MainWindow> LoadWithRunners() {
    auto w = Load();
    w->SetRunners(&runners);
    return w;
  }
  static void Click(MainWindow& w, int line, int column = kColumnDescription) {
    // Sent to the viewport, because a Qt item view takes its mouse events there and not on its
    // frame.
    QTest::mouseClick(w.ListView()->viewport(), Qt::LeftButton, {},
                      CellCentre(w.ListView(), line, column));
  }
  static QString Cell(MainWindow& w, int line, int column) {
    return w.ListModel()->index(line, column).data().toString();
  }
  // Reads the table and not the model, so a test can tell a changed row from a line that was
  // merely redrawn.
  QStringList Descriptions() const {
    QStringList names;
    for (const Row& row : context_.table.rows) names << row[kSlotDescription];
    return names;
  }
  // An editor that notes its opening and closes with Cancel.
  EditorFactory NotingEditor(const QString& name) {
    return [this, name](Context&, QWidget* parent) {
      auto dialog = std::make_unique<QDialog>(parent);
      // The timer fires once the dialog's event loop runs, so an entry shows that the dialog was
      // really run and not just built. Rejecting it ends that loop, which would otherwise wait for
      // a user. With the dialog as context object, the timer is dropped if the dialog is destroyed
      // first.
      QTimer::singleShot(0, dialog.get(), [this, name, d = dialog.get()] {
        opened << name;
        d->reject();
      });
      return dialog;
    };
  }

  WindowRunners runners{context_};
  QStringList opened;
};

// An empty shortcut is a check too: the item must have none.
struct ItemCase {
  const char* name;
  const char* text;
  QKeySequence shortcut;
};

TEST_F(CommandsTest, MenuItemsHaveTheirCaptionsAndShortcuts) {
  auto w = Load();
  // The popup repeats commands of the Event menu but without their keys. Qt triggers neither
  // action when two in one window share a shortcut, so giving the popup's Copy a Ctrl+C as well
  // would break the key.
  const ItemCase items[] = {
      {names::kOpen, "&Open", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {names::kSave, "&Save", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {names::kSaveAs, "Save &As", QKeySequence(Qt::CTRL | Qt::Key_A)},
      {names::kExit, "E&xit", {}},
      {names::kProperties, "&Properties", QKeySequence(Qt::CTRL | Qt::Key_P)},
      {names::kTime, "&Time", {}},
      {names::kRun, "&Run", QKeySequence(Qt::CTRL | Qt::Key_R)},
      {names::kCopy, "&Copy", QKeySequence(Qt::CTRL | Qt::Key_C)},
      {names::kPaste, "&Paste", QKeySequence(Qt::CTRL | Qt::Key_V)},
      {names::kAdd, "&Add", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
      {names::kRemove, "&Remove", QKeySequence(Qt::Key_Delete)},
      {names::kClear, "Clear", QKeySequence(Qt::CTRL | Qt::Key_X)},
      {names::kTimer, "Timer", {}},
      {names::kEnterPassword, "Enter Password", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4)},
      {names::kPasswordOptions, "Password Options", {}},
      {names::kSecure, "Secure", {}},
      {names::kOverview, "Overview", {}},
      {names::kPopProperties, "&Properties", {}},
      {names::kPopEditName, "Edit &Name", {}},
      {names::kPopRunNow, "Run &Now", {}},
      {names::kPopAdd, "Add", {}},
      {names::kPopRemove, "Remove", {}},
      {names::kPopCopy, "Copy", {}},
      {names::kPopPaste, "Paste", {}},
  };
  for (const ItemCase& item : items) {
    QAction* action = Action(*w, item.name);
    // Stops the test here, since the next line would read through a null pointer.
    ASSERT_TRUE(action) << item.name;
    EXPECT_EQ(action->text(), QString::fromUtf8(item.text)) << item.name;
    EXPECT_EQ(action->shortcut(), item.shortcut) << item.name;
  }
  QStringList titles;
  for (QAction* menu : w->menuBar()->actions()) titles << menu->text();
  EXPECT_EQ(titles, QStringList({"&File", "E&vent", "&Options", "&Password", "&Help"}));
  auto* popup = w->findChild<QMenu*>(names::kPopup);
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->title(), "EPop");
  EXPECT_EQ(popup->defaultAction(), Action(*w, names::kPopProperties));
  // The popup is a child of the window but must not show up as a sixth title in the menu bar.
  EXPECT_FALSE(w->menuBar()->actions().contains(popup->menuAction()));
}

// The first fill's selection once replaced the caption, and with it the access key.
TEST_F(CommandsTest, FirstButtonKeepsItsAccessKeyUntilALineIsClicked) {
  auto w = Load();
  w->Editors().SetPropertiesEditor(ItemType::kTask, NotingEditor("task"));
  auto* edit = w->findChild<QPushButton*>(names::kEditButton);
  // The first fill has already selected a line by now. The ampersand must still be there, or Alt+E
  // would reach nothing.
  EXPECT_EQ(edit->text(), "&Edit Event");
  QTest::keyClick(w.get(), Qt::Key_E, Qt::AltModifier);
  // An access key presses the button visibly: the click follows a moment later.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 2000));
  EXPECT_EQ(opened, QStringList({"task"}));  // line 0 holds a Task
  // The first click on a line replaces the caption by one made from the type, and that one has no
  // access key.
  Click(*w, 0);
  EXPECT_EQ(edit->text(), "Edit Task");
}

// Only a change of line used to set them, so a click on the same line kept "Edit List".
TEST_F(CommandsTest, EveryClickOnALineSetsTheCaptions) {
  auto w = Load();
  auto* edit = w->findChild<QPushButton*>(names::kEditButton);
  auto* menu = w->findChild<QMenu*>(names::kEventMenu);
  // The double click steps the type and sets "Edit List", while the plain click on the same line
  // afterwards sets "Edit Multi". The two paths word a Multi differently, and the later one wins.
  DoubleClick(w->ListView(), 0, kColumnType);  // Task -> Multi
  EXPECT_EQ(edit->text(), "Edit List");
  Click(*w, 0, kColumnType);
  EXPECT_EQ(edit->text(), "Edit Multi");
  EXPECT_EQ(menu->title(), "&List");
  // Changed straight in the table, with no refill and no change of line. The click has to read the
  // row again, and it shows the stored "alarm" with a capital.
  context_.table.rows[0].Set(kSlotType, QStringLiteral("alarm"));
  Click(*w, 0);
  EXPECT_EQ(edit->text(), "Edit Alarm");
  EXPECT_EQ(menu->title(), "&Alarm");
}

TEST_F(CommandsTest, ShiftInsertAddsAfterTheSelectionInTheMiddleAndAtTheEnd) {
  auto w = Load();
  Click(*w, 2);
  QTest::keyClick(w->ListView(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(Descriptions(), QStringList({"beta", "Alpha", "alpha", "New Event", "Gamma", "beta"}));
  EXPECT_EQ(w->ListModel()->rowCount(), 6);
  EXPECT_EQ(w->ListView()->currentIndex().row(), 3);  // the new row
  EXPECT_EQ(Cell(*w, 3, kColumnNumber), "3");
  EXPECT_EQ(Cell(*w, 3, kColumnEnable), "Off");
  EXPECT_TRUE(context_.unsaved_changes);

  Click(*w, 5);
  QTest::keyClick(w->ListView(), Qt::Key_Insert, Qt::ShiftModifier);
  EXPECT_EQ(context_.table.rows[6][kSlotDescription], "New Event");
  EXPECT_EQ(w->ListModel()->rowCount(), 7);
  EXPECT_EQ(w->ListView()->currentIndex().row(), 5);  // after the last line: the one before
}

// The keyboard started on the first button, so a keyboard user's Ctrl+End after Shift+Insert
// did nothing and Ctrl+P opened the line before the new one.
TEST_F(CommandsTest, KeysFromStartUpReachTheListSoTheAddedLastRowCanBeOpened) {
  auto w = Load();
  w->Editors().SetPropertiesEditor(ItemType::kEvent, NotingEditor("event"));
  // Sends the key to whatever widget has the focus, as a real keyboard would, so a wrong focus at
  // the start isn't hidden by naming the list. A failed ASSERT leaves only this lambda, not the
  // test.
  const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
  };
  EXPECT_EQ(QApplication::focusWidget(), w->ListView());
  press(Qt::Key_End, Qt::ControlModifier);
  press(Qt::Key_Insert, Qt::ShiftModifier);
  ASSERT_EQ(context_.table.rows[5][kSlotDescription], "New Event");
  EXPECT_EQ(w->ListView()->currentIndex().row(), 4) << "after the last line: the one before";
  press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(w->ListModel()->SelectedRow(), 5);
  press(Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(opened, QStringList({"event"}));
  // Opening the editor has to load the selected row into the edit buffer, so its name shows which
  // row was opened and not just which type of editor.
  EXPECT_EQ(context_.edit_buffer[kSlotDescription], "New Event");
}

TEST_F(CommandsTest, DeleteRemovesAfterYesAndTheSelectionStaysInTheList) {
  auto w = Load();
  Click(*w, 4);
  host_.answers = {Answer::kNo, Answer::kYes};
  QTest::keyClick(w->ListView(), Qt::Key_Delete);
  EXPECT_EQ(context_.table.Count(), 5);
  EXPECT_FALSE(context_.unsaved_changes);
  QTest::keyClick(w->ListView(), Qt::Key_Delete);
  EXPECT_EQ(Descriptions(), QStringList({"beta", "Alpha", "alpha", "Gamma"}));
  EXPECT_EQ(host_.questions.back().title, "Delete List Item");
  EXPECT_EQ(w->ListModel()->rowCount(), 4);
  EXPECT_EQ(w->ListView()->currentIndex().row(), 3);
  EXPECT_TRUE(context_.unsaved_changes);

  SetRows({ListRow("only", "Event", "On")});
  // SetRows changes only the table. Without the refill the view would still show the four old
  // lines when Delete is pressed.
  w->RefillList();
  host_.answers = {Answer::kYes};
  QTest::keyClick(w->ListView(), Qt::Key_Delete);
  // The Yes is accepted, but the last row stays, so the list can't become empty.
  EXPECT_EQ(Descriptions(), QStringList({"only"}));
  EXPECT_EQ(w->ListModel()->rowCount(), 1);
}

TEST_F(CommandsTest, PasteAndClearRewriteTheLineAndSelectItsDescription) {
  auto w = Load();
  // The clicks land on Type, Enable and When on purpose. The current cell can then only be in the
  // Description column if the command moved it there.
  Click(*w, 2, kColumnType);
  QTest::keyClick(w->ListView(), Qt::Key_C, Qt::ControlModifier);
  Click(*w, 4, kColumnEnable);
  host_.answers = {Answer::kYes};
  QTest::keyClick(w->ListView(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(host_.questions.back().text, "Are you sure you want to paste alpha into beta");
  EXPECT_EQ(Cell(*w, 4, kColumnDescription), "alpha");
  EXPECT_EQ(Cell(*w, 4, kColumnType), "Multi");
  EXPECT_EQ(Cell(*w, 4, kColumnEnable), "Off");  // "off" is not "On"
  EXPECT_EQ(Cell(*w, 4, kColumnNumber), "4");
  // The line stays where the paste was made and only the column changes, which leaves the new name
  // selected.
  EXPECT_EQ(w->ListView()->currentIndex(), w->ListModel()->index(4, kColumnDescription));

  Click(*w, 1, kColumnWhen);
  host_.answers = {Answer::kYes};
  QTest::keyClick(w->ListView(), Qt::Key_X, Qt::ControlModifier);  // not a cut: a clear
  EXPECT_EQ(host_.questions.back().title, "Clear Selected Event");
  EXPECT_EQ(Cell(*w, 1, kColumnDescription), QString());
  // Row 1 was "event" and "On" before. Clear writes the type afresh with a capital and switches
  // the row off.
  EXPECT_EQ(Cell(*w, 1, kColumnType), "Event");
  EXPECT_EQ(Cell(*w, 1, kColumnEnable), "Off");
  EXPECT_EQ(w->ListView()->currentIndex(), w->ListModel()->index(1, kColumnDescription));
}

TEST_F(CommandsTest, RunNowHoldsTheWindowWhileTheItemRuns) {
  auto w = LoadWithRunners();
  MainWindow* window = w.get();
  // Asked from inside the runner, where the window has to be disabled so that the user can't
  // change the table under a running item.
  runners.state = [window] {
    return window->isEnabled() ? QStringLiteral(" enabled") : QStringLiteral(" held");
  };
  Click(*w, 3);
  // One answer for each way in: the key gets Yes, the button No and the menu item Yes. Two calls
  // are therefore expected, and the refused one must leave the window enabled for the next.
  host_.answers = {Answer::kYes, Answer::kNo, Answer::kYes};
  QTest::keyClick(w->ListView(), Qt::Key_R, Qt::ControlModifier);
  QTest::mouseClick(w->findChild<QPushButton*>(names::kRunNowButton), Qt::LeftButton);
  Action(*w, names::kRun)->trigger();
  EXPECT_EQ(runners.calls, QStringList({"ShowAlarm 3 held", "ShowAlarm 3 held"}));
  EXPECT_EQ(host_.questions[0].text, "Are you sure you want to run: Gamma");
  EXPECT_EQ(host_.questions[0].title, "Run Selected Alarm");
  // Set along with the current row, which is the 3 in the recorded calls.
  EXPECT_EQ(context_.alarm_row, 3);
  EXPECT_TRUE(w->isEnabled());
  EXPECT_FALSE(context_.scheduler_busy);
}

TEST_F(CommandsTest, PopupRunNowRunsOnlyAfterThePopupHasClosed) {
  auto w = LoadWithRunners();
  auto* popup = w->findChild<QMenu*>(names::kPopup);
  // Read at the moment the runner is called, so the recorded text proves the order: first the
  // popup closes, then the item runs.
  runners.state = [popup] {
    return popup->isVisible() ? QStringLiteral(" popup open") : QStringLiteral(" popup closed");
  };
  Click(*w, 1);
  // Set before the press, because it has to fire while the popup is open. Triggering Run Now must
  // only note the choice; the list of calls is still empty until the popup has closed.
  QTimer::singleShot(0, popup, [&] {
    Action(*w, names::kPopRunNow)->trigger();
    EXPECT_TRUE(runners.calls.isEmpty());
    popup->close();
  });
  host_.answers = {Answer::kYes};
  // The right button on the Description column opens it.
  QTest::mousePress(w->ListView()->viewport(), Qt::RightButton, {},
                    CellCentre(w->ListView(), 1, kColumnDescription));
  // Checked straight after the press without any wait, so the item has to run before the handling
  // of the press returns.
  EXPECT_EQ(runners.calls, QStringList({"DoEvent 1 popup closed"}));

  // Closed without choosing Run Now, it runs nothing; other columns have no popup.
  QTimer::singleShot(0, popup, [popup] { popup->close(); });
  QTest::mousePress(w->ListView()->viewport(), Qt::RightButton, {},
                    CellCentre(w->ListView(), 1, kColumnNumber));
  // Set by the timer and only if the popup is visible when it fires. Closing it there keeps a
  // wrongly opened popup from blocking the test.
  bool opened_elsewhere = false;
  QTimer::singleShot(0, popup, [&] { opened_elsewhere = popup->isVisible(), popup->close(); });
  QTest::mousePress(w->ListView()->viewport(), Qt::RightButton, {},
                    CellCentre(w->ListView(), 1, kColumnType));
  // With no popup there is no event loop of its own to run the timer. Without this wait the flag
  // would stay false just because nobody had looked.
  QTest::qWait(1);
  EXPECT_FALSE(opened_elsewhere);
  EXPECT_EQ(runners.calls.size(), 1);
}

// runs covers two things at once: the picture sinks while pressed, and its command is carried out.
// Both depend on the same permission and may not drift apart.
struct PictureCase {
  const char* name;
  bool protection_active;
  QString file_word, edit_word;
  const char* picture;
  bool runs;
};

TEST_F(CommandsTest, PicturesSinkAndRunOnlyWhileTheirCommandIsAllowed) {
  // Copy, Paste and Clear follow the edit word, Open and Save the file word, and Help neither. The
  // locked cases allow the other word, so a check of the wrong one would fail. Case doesn't matter
  // ("alwedit"), and without protection "DisEdit" locks nothing.
  const PictureCase cases[] = {
      {"CopyFree", false, "DisFile", "DisEdit", names::kCopyPicture, true},
      {"CopyEditAllowed", true, "DisFile", "alwedit", names::kCopyPicture, true},
      {"CopyEditLocked", true, "AlwFile", "DisEdit", names::kCopyPicture, false},
      {"PasteEditLocked", true, "AlwFile", "DisEdit", names::kPastePicture, false},
      {"ClearEditLocked", true, "AlwFile", "DisEdit", names::kClearPicture, false},
      {"OpenFileLocked", true, "DisFile", "AlwEdit", names::kOpenPicture, false},
      {"SaveFileAllowed", true, "AlwFile", "DisEdit", names::kSavePicture, true},
      {"HelpAlways", true, "DisFile", "DisEdit", names::kHelpPicture, true},
  };
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new window for each case, so that its copy buffer can't still hold the row copied in the
    // case before.
    auto w = Load();
    QStringList ran;
    FileCommandSet files;
    // The comma appends the name first and then returns false, which fits the bool result in one
    // expression.
    files.open = [&](Context&) { return ran << "open", false; };
    files.save_as = [&](Context&) { return ran << "save as", false; };
    w->SetFileCommands(files);
    w->SetManualOpener([&](const QString&) { ran << "manual"; });
    // Paste and Clear ask their question and then stop at the No. The question alone shows that
    // they ran, and the table stays unchanged.
    host_.answers = {Answer::kNo};
    context_.protection_active = c.protection_active;
    context_.protection = DefaultProtectionRow();
    context_.protection[kProtectFile] = c.file_word;
    context_.protection[kProtectEdit] = c.edit_word;
    // A name that no other row has, so the copy buffer can be told apart from an empty one.
    context_.table.rows[1].Set(kSlotDescription, QStringLiteral("copied"));
    Click(*w, 1);

    auto* picture = w->findChild<ToolbarPicture*>(c.picture);
    ASSERT_TRUE(picture);
    // Press and release are sent apart, since the sunken state exists only between them. The
    // command has run by the time the release returns.
    QTest::mousePress(picture, Qt::LeftButton);
    EXPECT_EQ(picture->Sunken(), c.runs);
    QTest::mouseRelease(picture, Qt::LeftButton);
    EXPECT_FALSE(picture->Sunken());
    const QString name = QString::fromUtf8(c.picture);
    const bool question_asked = !host_.questions.empty();
    // Each kind of command leaves a different trace: Copy fills the buffer, Paste and Clear ask,
    // and the others add an entry to ran.
    if (name == names::kCopyPicture) {
      EXPECT_EQ(w->Commands().CopyBuffer()[kSlotDescription] == "copied", c.runs);
    } else if (name == names::kPastePicture || name == names::kClearPicture) {
      EXPECT_EQ(question_asked, c.runs);
    } else {
      EXPECT_EQ(ran.size(), c.runs ? 1 : 0) << ran.join(',').toStdString();
    }
    // The host and the context live on through the loop. A leftover question would look like a
    // command that ran, and the next window is to load without protection.
    host_.questions.clear();
    context_.protection_active = false;
  }
}

TEST_F(CommandsTest, OpeningAMenuShowsItsSummary) {
  auto w = Load();
  struct MenuCase {
    const char* menu;
    QString summary;
  };
  const MenuCase cases[] = {
      {names::kFileMenu,
       "\"Open\" opens a previously saved event data file.\r\n\"Save\" saves the current event "
       "data file.\r\n\"Save As\" saves the current event data file with a new name.\r\n"
       "\"Exit\" does just that."},
      {names::kEventMenu,
       "EDIT opens selected event for editing.  RUN immediately runs selected event.  COPY "
       "copies selected event into a buffer.  PASTE replaces selected event with last copy.  ADD "
       "puts a new blank event in the list.  REMOVE deletes selected event.  CLEAR initializes "
       "selected event."},
      {names::kOptionsMenu,
       "STARTUP selects the way Pendulix Loads.  LOG FILE allows you to record and view an "
       "event log."},
  };
  QLabel* status = Label(*w, "Label2");
  for (const MenuCase& c : cases) {
    auto* menu = w->findChild<QMenu*>(c.menu);
    // Emptied before each menu, so that the summary of the menu before can't satisfy the check.
    w->SetStatusLine(QString());
    // popup() returns at once, unlike exec(), so the status line can be read while the menu is
    // still open.
    menu->popup(w->mapToGlobal(QPoint(10, 10)));
    EXPECT_EQ(status->text(), c.summary) << c.menu;
    menu->close();
  }
}

TEST_F(CommandsTest, TimeUnderTheEditRestrictionAsksForThePassword) {
  auto w = Load();
  w->Editors().SetTimeEditor(NotingEditor("time"));
  int asked = 0;
  QObject::connect(w.get(), &MainWindow::PasswordRequested, [&] { ++asked; });
  Action(*w, names::kTime)->trigger();
  // The Time command goes by the state of the Properties item, so disabling that one is enough to
  // bring on the restriction. The Time item itself stays enabled: a disabled action would ignore
  // the trigger, and nobody would be asked for the password.
  Action(*w, names::kProperties)->setEnabled(false);
  Action(*w, names::kTime)->trigger();
  // Of the two triggers the first opened the editor and the second only asked, so each list and
  // counter stands at one.
  EXPECT_EQ(opened, QStringList({"time"}));
  EXPECT_EQ(asked, 1);
}

}  // namespace
}  // namespace pendulix::testing
