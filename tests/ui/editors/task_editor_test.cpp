// The task editor over the edit buffer: the three functions, their lists and their help.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

#include "run/task_run.h"
#include "ui/editors/editor_fixture.h"
#include "ui/editors/task_editor.h"

namespace pendulix::testing {
namespace {

// Opens the task editor on row 1 of a two-row table and checks its controls, the help it sends to
// the status line and what OK stores. Inside the Edit callback a change can be seen in
// context.edit_buffer; it reaches the table row, read through Task(), after the dialog is
// accepted. Choose switches the task's function, which shows other controls and can rewrite slots
// that the functions share. Tests that loop over several dialogs therefore set or restore the row
// for each case.
class TaskEditorTest : public EditorFixture {
 protected:
  TaskEditorTest() {
    // Has to be registered before the first Edit. The opener gets a factory rather than an editor,
    // so a dialog can be built over the current context whenever one is opened.
    opener.SetPropertiesEditor(ItemType::kTask, [](Context& c, QWidget* parent) {
      return std::make_unique<TaskEditor>(c, parent);
    });
    Row task = NumberedRow(kTypeTask);
    task.Set(kSlotTaskFunction, kTaskSendKey);
    // This slot has two uses: the delay in seconds for SendKey and the tab number for RunCPLA.
    // "05" is one of the delays offered, written with its leading zero.
    task.Set(kSlotKeyDelay, QStringLiteral("05"));
    task.Set(kSlotTargetTitle, QStringLiteral("xterm"));
    task.Set(kSlotKeys, QStringLiteral("abc"));
    task.Set(kSlotConfirm, QStringLiteral("T"));
    SetRows({NumberedRow(kTypeEvent), task});
  }
  Row& Task() { return context.table.rows[1]; }
  QString Status() const { return host.status.isEmpty() ? QString("<none>") : host.status.last(); }

  // Option 0 is ExitWin, 1 is SendKey and 2 is RunCPLA. It clicks the button as a user would
  // instead of setting its state.
  static void Choose(QDialog& d, int option) {
    Child<QRadioButton>(d, QString("Option3D1(%1)").arg(option))->click();
  }
};

TEST_F(TaskEditorTest, ShowsTheSlotsItEdits) {
  Edit(1, [](QDialog& d) {
    EXPECT_EQ(d.objectName(), "frmOther");
    EXPECT_EQ(d.windowTitle(), "Task Properties");
    EXPECT_EQ(Child<QLineEdit>(d, "Text1")->text(), "s0");
    EXPECT_TRUE(Child<QCheckBox>(d, "Check3D1")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(d, "Option3D1(1)")->isChecked());
    EXPECT_EQ(Child<QComboBox>(d, "Combo5")->currentText(), "05");
    EXPECT_EQ(Child<QLineEdit>(d, "Text6")->text(), "xterm");
    EXPECT_EQ(Child<QLineEdit>(d, "Text4")->text(), "abc");
  });
}

// Which controls each function shows, with which captions, and the help that follows it.
TEST_F(TaskEditorTest, EachFunctionShowsItsControlsAndHelp) {
  const QString tab_label_end = "use keystrokes to change the tab.";
  // The four flags say which controls are visible. Where a flag is false the caption and help are
  // left empty and are not compared.
  struct Case {
    int option;
    QString function;
    bool choice, delay, window, keys;
    QString choice_caption, delay_caption;
    QString choice_help, delay_list_help, keys_box_help, keys_label_help;
  };
  const QString applet_keys = "Keystrokes to send to the settings panel selected above";
  const Case cases[] = {
      {0, "ExitWin", true, false, false, false, "Exit Mode", "", "Exit Method", "", "", ""},
      {1, "SendKey", false, true, true, true, "", "Delay                   Seconds", "",
       "Delay before sending the keystrokes specified above.  Can give the program time to "
       "finish doing something before sending it keystrokes.  Values range from 1 second to 16 "
       "minutes.",
       "Keystrokes to send to the selected window after it loads.  Double-click here to open an "
       "enlarged editing window.",
       "Keystrokes to send to the selected window after it loads.  Click here to open a "
       "keystroke reference."},
      {2, "RunCPLA", true, true, false, true, "Settings Panel", "Tab #", "Settings panel to open",
       "Tab to open the selected settings panel at.  Desktops differ, so actual tab names are not "
       "shown here.  NOTE: A tab the panel does not have opens the panel at its first page.",
       applet_keys + ". Double click for an enlarged keystroke editing window.", applet_keys},
  };
  Edit(1, [&](QDialog& d) {
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    // All functions are tried in one open dialog, so each case also proves that the controls of
    // the previous function were hidden again.
    for (const Case& c : cases) {
      Choose(d, c.option);
      EXPECT_EQ(context.edit_buffer[kSlotTaskFunction], c.function);
      auto* choice = Child<QComboBox>(d, "Combo6");
      // The same list serves as delay list and as tab list, so its caption and its help have to
      // change with the function.
      auto* delay = Child<QComboBox>(d, "Combo5");
      auto* window = Child<QLineEdit>(d, "Text6");
      auto* keys = Child<QLineEdit>(d, "Text4");
      EXPECT_EQ(choice->isVisible(), c.choice) << c.option;
      EXPECT_EQ(Child<QLabel>(d, "Panel3D8")->isVisible(), c.choice) << c.option;
      EXPECT_EQ(delay->isVisible(), c.delay) << c.option;
      EXPECT_EQ(window->isVisible(), c.window) << c.option;
      EXPECT_EQ(Child<QLabel>(d, "Panel3D19")->isVisible(), c.window) << c.option;
      EXPECT_EQ(keys->isVisible(), c.keys) << c.option;
      if (c.choice) {
        EXPECT_EQ(Child<QLabel>(d, "Panel3D8")->text(), c.choice_caption) << c.option;
        EXPECT_EQ(choice->accessibleName(), c.choice_caption) << c.option;
        choice->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Status(), c.choice_help) << c.option;
      }
      if (c.delay) {
        EXPECT_EQ(Child<QLabel>(d, "Panel3D12")->text(), c.delay_caption) << c.option;
        delay->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Status(), c.delay_list_help) << c.option;
      }
      if (c.keys) {
        // The keystroke box and its label explain themselves differently, the box on focus and the
        // label on mouse movement, so each is triggered in its own way.
        keys->setFocus(Qt::TabFocusReason);
        EXPECT_EQ(Status(), c.keys_box_help) << c.option;
        auto* label = Child<QLabel>(d, "Panel3D2");
        QTest::mouseMove(&d, QPoint(1, 1));  // a move, also when the label has not moved
        QTest::mouseMove(label, label->rect().center());
        EXPECT_EQ(Status(), c.keys_label_help) << c.option;
      }
      auto* button = Child<QRadioButton>(d, QString("Option3D1(%1)").arg(c.option));
      button->setFocus(Qt::TabFocusReason);
      EXPECT_TRUE(Status().startsWith("Task function : ")) << c.option;
    }
    // The window title and the keystrokes stayed in the buffer through every function.
    EXPECT_EQ(context.edit_buffer[kSlotTargetTitle], "xterm");
    EXPECT_EQ(context.edit_buffer[kSlotKeys], "abc");
  });
}

// What each control stores, and that nothing else changes. A function stores what its lists
// show, so the delay or tab and the exit mode or applet change with it.
TEST_F(TaskEditorTest, OkStoresEveryEditedSlotAndOnlyThose) {
  // The map holds the complete difference from the original row. Choosing ExitWin, for example,
  // changes the function and its argument but leaves the delay at "05", since its list is hidden
  // then.
  struct Case {
    const char* what;
    std::function<void(QDialog&)> act;
    std::map<int, QString> changed;
  };
  const Case cases[] = {
      {"nothing", [](QDialog&) {}, {}},
      {"description",
       [](QDialog& d) { Child<QLineEdit>(d, "Text1")->setText("Type it"); },
       {{kSlotDescription, "Type it"}}},
      {"ask",
       [](QDialog& d) { Child<QCheckBox>(d, "Check3D1")->setChecked(false); },
       {{kSlotConfirm, "F"}}},
      {"keys",
       [](QDialog& d) { Child<QLineEdit>(d, "Text4")->setText("{ENTER}"); },
       {{kSlotKeys, "{ENTER}"}}},
      {"window",
       [](QDialog& d) { Child<QLineEdit>(d, "Text6")->setText("Mail"); },
       {{kSlotTargetTitle, "Mail"}}},
      {"delay",
       [](QDialog& d) { Child<QComboBox>(d, "Combo5")->setCurrentText("960"); },
       {{kSlotKeyDelay, "960"}}},
      {"exit: a new exit task ends Pendulix, not the session",
       [](QDialog& d) { Choose(d, 0); },
       {{kSlotTaskFunction, "ExitWin"}, {kSlotTaskArgument, "Exit Pendulix"}}},
      {"shut down, shown as itself here and stored as the data file's word",
       [](QDialog& d) {
         // The function comes first, because Combo6 holds the exit modes only after ExitWin has
         // been chosen.
         Choose(d, 0);
         Child<QComboBox>(d, "Combo6")->setCurrentText("Shut Down");
       },
       {{kSlotTaskFunction, "ExitWin"}, {kSlotTaskArgument, "Shut Down Windows"}}},
      {"settings page: the delay becomes its tab",
       [](QDialog& d) {
         // The delay "05" is taken over as tab 5. The tab list writes its numbers without a
         // leading zero, so the stored text changes too, although the user never touched this
         // list.
         Choose(d, 2);
         EXPECT_EQ(Child<QComboBox>(d, "Combo5")->currentText(), "5");
         Child<QComboBox>(d, "Combo6")->setCurrentText("Displays");
       },
       {{kSlotTaskFunction, "RunCPLA"},
        {kSlotTaskArgument, "Display Properties"},
        {kSlotKeyDelay, "5"}}},
  };
  for (const Case& c : cases) {
    const std::vector<Row> before = context.table.rows;
    // Cleared so that the check below proves this OK set it, even in the case where nothing was
    // edited.
    context.unsaved_changes = false;
    EXPECT_TRUE(Edit(1, c.act)) << c.what;
    // Comparing the whole row catches a function switch that disturbs a slot it should leave
    // alone, such as the window title or the keystrokes.
    Row expected = before[1];
    for (const auto& [slot, value] : c.changed) expected.Set(slot, value);
    EXPECT_EQ(Task(), expected) << c.what;
    EXPECT_TRUE(context.unsaved_changes) << c.what;
    context.table.rows = before;
  }
}

// What a row holds that the lists do not offer is stored as what they show.
TEST_F(TaskEditorTest, ValuesTheListsDoNotHoldAreStoredAsTheyShow) {
  struct Case {
    const char* what;
    QString function, argument, delay;
    std::function<void(QDialog&)> act;
    QString stored_function, stored_argument, stored_delay;
  };
  const auto none = [](QDialog&) {};
  // An empty function opens as RunCPLA with its first panel and the default tab. The delay "07" is
  // not offered and falls back to "01". An exit mode is found whatever its case and stored in the
  // list's spelling. A delay of 960 is no tab, so it becomes "Default", and tab 20 is no delay, so
  // it becomes "01". Slots whose list is hidden keep their text: "s13" under ExitWin and "Mouse
  // Properties" under SendKey.
  const Case cases[] = {
      {"no function", "", "s27", "", none, "RunCPLA", "Control Panel", "Default"},
      {"delay not offered", "SendKey", "s27", "07", none, "SendKey", "s27", "01"},
      {"exit mode in another case", "ExitWin", "exit pendulix", "s13", none, "ExitWin",
       "Exit Pendulix", "s13"},
      {"delay 960 as a tab", "SendKey", "s27", "960", [](QDialog& d) { Choose(d, 2); }, "RunCPLA",
       "Control Panel", "Default"},
      {"tab back to a delay", "RunCPLA", "Mouse Properties", "20", [](QDialog& d) { Choose(d, 1); },
       "SendKey", "Mouse Properties", "01"},
  };
  for (const Case& c : cases) {
    // All three slots the cases depend on are set anew each time, so nothing has to be restored
    // between them.
    Task().Set(kSlotTaskFunction, c.function);
    Task().Set(kSlotTaskArgument, c.argument);
    Task().Set(kSlotKeyDelay, c.delay);
    Edit(1, c.act);
    EXPECT_EQ(Task()[kSlotTaskFunction], c.stored_function) << c.what;
    EXPECT_EQ(Task()[kSlotTaskArgument], c.stored_argument) << c.what;
    EXPECT_EQ(Task()[kSlotKeyDelay], c.stored_delay) << c.what;
  }
}

TEST_F(TaskEditorTest, CancelLeavesTheRowAsItWas) {
  const std::vector<Row> before = context.table.rows;
  EXPECT_FALSE(Edit(
      1,
      [](QDialog& d) {
        Child<QLineEdit>(d, "Text1")->setText("Type it");
        Child<QLineEdit>(d, "Text4")->setText("x");
        // Each switch rewrites the function and its argument in the edit buffer. The comparison
        // below shows that none of this reached the table.
        Choose(d, 2);
        Choose(d, 0);
      },
      false));
  EXPECT_EQ(context.table.rows, before);
  EXPECT_FALSE(context.unsaved_changes);
}

// The lists hold every exit mode and every panel whatever this desktop offers, show what each is
// called here and keep the stored word: opening a task and pressing OK never changes what it
// does (a mode the session manager refuses is logged when the task runs).
TEST_F(TaskEditorTest, ListsHoldEveryEntryAndOkKeepsTheStoredWord) {
  // Marks every way of ending the session as unavailable. The list must offer all of them all the
  // same, or a stored mode could not be shown and OK would replace it.
  processes.unavailable_session_ends = {kLogOff, kShutDown, kReboot, kPowerOff};
  const QStringList every_mode{"Log Out", "Shut Down", "Restart", "Power Off", "Exit Pendulix"};
  // Only the first entries are compared by name, with the count standing for the rest: two names
  // are checked out of 14 panels.
  struct Case {
    QString function, argument;
    QStringList first_entries;
    int count;
    QString shown;
  };
  const Case cases[] = {
      {"ExitWin", "Shut Down Windows", every_mode, 5, "Shut Down"},
      {"ExitWin", "Power Off System", every_mode, 5, "Power Off"},
      {"ExitWin", "Log Off Windows", every_mode, 5, "Log Out"},
      // No settings program is installed here: the panels are there all the same.
      {"RunCPLA", "Add/Remove Programs", {"Settings", "Region & Language"}, 14, "Applications"},
      {"RunCPLA", "Control Panel", {"Settings", "Region & Language"}, 14, "Settings"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argument.toStdString());
    Task().Set(kSlotTaskFunction, c.function);
    Task().Set(kSlotTaskArgument, c.argument);
    EXPECT_TRUE(Edit(1, [&](QDialog& d) {
      auto* list = Child<QComboBox>(d, "Combo6");
      // Stops here on a wrong count, since the entries read below would not be the ones meant.
      ASSERT_EQ(list->count(), c.count);
      for (int i = 0; i < c.first_entries.size(); ++i) {
        EXPECT_EQ(list->itemText(i), c.first_entries[i]);
      }
      EXPECT_EQ(list->currentText(), c.shown);
    }));
    EXPECT_EQ(Task()[kSlotTaskFunction], c.function);
    // The stored word and the shown one differ, as with "Shut Down Windows" and "Shut Down".
    // Storing the shown text would fail here.
    EXPECT_EQ(Task()[kSlotTaskArgument], c.argument);
  }
}

// Each exit mode explains itself by its own sentence, wherever it stands in the list.
TEST_F(TaskEditorTest, EachExitModeGivesItsOwnHelpOnKeyRelease) {
  Task().Set(kSlotTaskFunction, kTaskExitWin);
  Task().Set(kSlotTaskArgument, kExitPendulix);
  Edit(
      1,
      [this](QDialog& d) {
        auto* list = Child<QComboBox>(d, "Combo6");
        list->setFocus();
        // The index is the place in the list, and the visits are out of order, so help that merely
        // followed the sequence of key presses would not match.
        const std::pair<int, const char*> cases[] = {
            {4, "\"Exit Pendulix\" exits Pendulix."},
            {1, "\"Shut Down\" shuts the system down and halts it (not switched off)."},
            {3, "\"Power Off\" shuts the system down and switches your computer off."},
        };
        for (const auto& [index, help] : cases) {
          list->setCurrentIndex(index);
          // Only the release is sent. A full key click would also move the selection away from the
          // index just set.
          QTest::keyRelease(list, Qt::Key_Down);
          EXPECT_EQ(Status(), help);
        }
      },
      false);
}

// The three options are one control: one Tab stop, on the chosen option, and the arrow keys
// choose, round the ends.
TEST_F(TaskEditorTest, TheOptionsAreOneTabStopAndTheArrowKeysChoose) {
  Edit(1, [this](QDialog& d) {
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    const auto option = [&d](int i) {
      return Child<QRadioButton>(d, QString("Option3D1(%1)").arg(i));
    };
    // Sends the key to whichever widget has the focus at that moment, so each step depends on
    // where the one before it ended.
    const auto key = [](Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
      QTest::keyClick(QApplication::focusWidget(), k, m);
    };
    // Starts on the control just before the options in the Tab order, so that one Tab must land on
    // the chosen option and not on the first.
    Child<QCheckBox>(d, "Check3D1")->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), option(1));  // "Send Keystrokes", as stored
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), Child<QLineEdit>(d, "Text6"));  // past the group
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), option(1));
    // Starting from option 1, Down goes to 2 and wraps to 0, Right goes to 1, Up goes back to 0
    // and Left wraps to 2.
    const std::pair<Qt::Key, int> moves[] = {
        {Qt::Key_Down, 2}, {Qt::Key_Down, 0}, {Qt::Key_Right, 1},
        {Qt::Key_Up, 0},   {Qt::Key_Left, 2},
    };
    for (const auto& [k, chosen] : moves) {
      key(k);
      EXPECT_TRUE(option(chosen)->isChecked()) << chosen;
      EXPECT_EQ(QApplication::focusWidget(), option(chosen)) << chosen;
      // The button numbers and the TaskOption values run in step, which makes the cast valid. An
      // arrow key must store the function and not just move the mark.
      EXPECT_EQ(context.edit_buffer[kSlotTaskFunction],
                FunctionWord(static_cast<TaskOption>(chosen)));
    }
    key(Qt::Key_Tab);
    // The last move left RunCPLA chosen. Its window box is hidden, so the next stop after the
    // group is now the panel list.
    EXPECT_EQ(QApplication::focusWidget(), Child<QComboBox>(d, "Combo6"));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), option(2));
    key(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), Child<QCheckBox>(d, "Check3D1"));
  });
}

// The window box and the keystroke box open their pickers by keyboard and mouse.
TEST_F(TaskEditorTest, TheBoxesOpenTheWindowPickerAndTheKeystrokeEditor) {
  windows.AddWindow("Untitled - Editor", 42);
  Edit(1, [](QDialog& d) {
    auto* window = Child<QLineEdit>(d, "Text6");
    InNextDialog([](QDialog& picker) {
      EXPECT_EQ(picker.objectName(), "frmTasks");
      auto* list = picker.findChild<QListWidget*>();
      ASSERT_NE(list, nullptr);
      ASSERT_EQ(list->count(), 1);
      list->setCurrentRow(0);
      // Selecting a row from code does not emit itemClicked, so the click is reported to the
      // picker by hand.
      Q_EMIT list->itemClicked(list->item(0));
      picker.accept();
    });
    window->setFocus();
    QTest::keyClick(window, Qt::Key_Return);
    EXPECT_EQ(window->text(), "Untitled - Editor");

    auto* keys = Child<QLineEdit>(d, "Text4");
    InNextDialog([](QDialog& editor) {
      EXPECT_EQ(editor.objectName(), "frmKeyEdit");
      auto* text = editor.findChild<QPlainTextEdit*>("Text1");
      ASSERT_NE(text, nullptr);
      text->setPlainText("{F5}");
      for (QAction* action : editor.findChildren<QAction*>()) {
        // The action is found by its text, in which the ampersand marks the shortcut letter and
        // has to be matched as well.
        if (action->text() == "&Save") action->trigger();
      }
      // Closed by reject after saving, so the keystrokes must have been handed over by Save and
      // not by the way the editor closes.
      editor.reject();
    });
    QTest::mouseDClick(keys, Qt::LeftButton);
    EXPECT_EQ(keys->text(), "{F5}");
  });
  // Text set by a picker and not typed must also pass through the edit buffer and reach the row on
  // OK.
  EXPECT_EQ(Task()[kSlotTargetTitle], "Untitled - Editor");
  EXPECT_EQ(Task()[kSlotKeys], "{F5}");
}

}  // namespace
}  // namespace pendulix::testing
