// The multi-list editor over the edit buffer: conditions, members and the event picker.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QTest>

#include "run/multi_list.h"
#include "ui/editors/editor_fixture.h"

namespace pendulix::testing {
namespace {

// Drives the multi-list editor dialog over a four-row table and checks what it shows, what OK
// writes back to row 0 and that Cancel writes nothing. A test passes Edit a callback that works
// the controls while the dialog is open, and reads the row once Edit has returned. Dialogs opened
// from inside the editor are answered by a callback queued with InNextDialog before the step that
// opens them. Member lists are stored as text, a prefix and then table row numbers, each closed by
// kEnd, so the order of the fixture's rows gives those numbers their meaning.
const QChar kEnd(0xA4);

class MultiEditorTest : public EditorFixture {
 protected:
  // Slots that are not set here keep the numbered filler text of NumberedRow. That is why the
  // tests meet "s0" as the list's description and "s28" as its cancel title.
  MultiEditorTest() {
    Row multi = NumberedRow(kTypeMulti);
    multi.Set(kSlotStartKind, QStringLiteral("0"));
    multi.Set(kSlotStartTitle, QStringLiteral("Notepad"));
    multi.Set(kSlotStartOn, QStringLiteral("T"));
    // The two switches use different words. The start condition is on with "T" and off with "F",
    // while the cancel condition is on with "ExitWin" and off with "SendKey".
    multi.Set(kSlotCancelOn, QStringLiteral("ExitWin"));
    // The cancel kinds begin with an extra entry for event errors, so a kind stands one place
    // later than among the start kinds: physical memory is 4 here and 3 there.
    multi.Set(kSlotCancelKind, QStringLiteral("4"));
    multi.Set(kSlotCancelAmount, QStringLiteral("64"));
    multi.Set(kSlotCancelCompare, QStringLiteral("1"));
    // Row 2 and then row 1, so the editor must list Toast before Kettle. Table order would be the
    // reverse, which shows that the order comes from this slot.
    multi.Set(kSlotMembers, QStringLiteral("<ML>2") + kEnd + "1" + kEnd);
    Row first = NumberedRow(kTypeAlarm);
    first.Set(kSlotDescription, QStringLiteral("Kettle"));
    Row second = NumberedRow(kTypeAlarm);
    second.Set(kSlotDescription, QStringLiteral("Toast"));
    Row task = NumberedRow(kTypeTask);
    task.Set(kSlotDescription, QStringLiteral("Type"));
    task.Set(kSlotTaskFunction, kTaskSendKey);
    task.Set(kSlotTargetTitle, QStringLiteral("xterm"));
    // The positions matter: the list itself is row 0, Kettle 1, Toast 2 and the task 3. The
    // members slot and the event picker both use these numbers.
    SetRows({multi, first, second, task});
  }
  Row& Multi() { return context.table.rows[0]; }

  static QStringList Entries(QDialog& d) {
    QStringList entries;
    auto* list = Child<QListWidget>(d, "List1");
    for (int i = 0; i < list->count(); ++i) entries << list->item(i)->text();
    return entries;
  }
  // The placeholder keeps last() from being called on an empty list and makes a missing message
  // readable in a failed comparison.
  QString Status() const { return host.status.isEmpty() ? QString("<none>") : host.status.last(); }
};

TEST_F(MultiEditorTest, ShowsItsSlotsAndMembers) {
  Edit(0, [&](QDialog& d) {
    EXPECT_EQ(d.objectName(), "frmMacro");
    EXPECT_EQ(d.windowTitle(), "Multi-List Properties");
    EXPECT_EQ(Child<QLineEdit>(d, "Text1")->text(), "s0");
    EXPECT_TRUE(Child<QCheckBox>(d, "ckCond")->isChecked());
    EXPECT_TRUE(Child<QCheckBox>(d, "ckCncl")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(d, "Check3D1")->isChecked());
    EXPECT_EQ(Child<QComboBox>(d, "Combo1")->currentText(), "Window Exists");
    EXPECT_EQ(Child<QLabel>(d, "Label2(0)")->text(), "Window Title");
    EXPECT_EQ(Child<QLineEdit>(d, "Text2")->text(), "Notepad");
    EXPECT_EQ(Child<QComboBox>(d, "Combo2")->currentText(), "Phys Memory");
    EXPECT_EQ(Child<QLineEdit>(d, "Text3")->text(), "64");
    // The bar holds the negated amount, because its value falls when it moves up. An amount of 64
    // is -64 on the bar, and one step up gives -65, which is 65 in the box.
    EXPECT_EQ(Child<QScrollBar>(d, "VScroll1(1)")->value(), -64);
    EXPECT_EQ(Child<QComboBox>(d, "cmbmaxmin(1)")->currentText(), "At Most");
    EXPECT_EQ(Entries(d), (QStringList{"Toast", "Kettle"}));
    Child<QListWidget>(d, "List1")->setCurrentRow(0);
    EXPECT_EQ(Child<QLabel>(d, "Label3")->text(), "Alarm");
  });
}

// What every control stores when the user changes it, and that nothing else changes.
TEST_F(MultiEditorTest, OkStoresEveryEditedSlotAndOnlyThose) {
  const QString members = QStringLiteral("<ML>2") + kEnd + "1" + kEnd;
  // One user action and the complete difference it may make to the row. An empty map means that
  // the row must come back exactly as it was.
  struct Case {
    const char* what;
    std::function<void(QDialog&)> act;
    std::map<int, QString> changed;
  };
  const Case cases[] = {
      {"nothing", [](QDialog&) {}, {}},
      {"description",
       [](QDialog& d) { Child<QLineEdit>(d, "Text1")->setText("Breakfast"); },
       {{kSlotDescription, "Breakfast"}}},
      {"ask",
       [](QDialog& d) { Child<QCheckBox>(d, "Check3D1")->setChecked(true); },
       {{kSlotConfirm, "T"}}},
      {"start off",
       [](QDialog& d) { Child<QCheckBox>(d, "ckCond")->setChecked(false); },
       {{kSlotStartOn, "F"}}},
      {"cancel off",
       [](QDialog& d) { Child<QCheckBox>(d, "ckCncl")->setChecked(false); },
       {{kSlotCancelOn, "SendKey"}}},
      {"start title",
       [](QDialog& d) { Child<QLineEdit>(d, "Text2")->setText("xterm"); },
       {{kSlotStartTitle, "xterm"}}},
      {"cancel amount typed",
       [](QDialog& d) { Child<QLineEdit>(d, "Text3")->setText("128"); },
       {{kSlotCancelAmount, "128"}}},
      {"cancel amount too big",
       [](QDialog& d) { Child<QLineEdit>(d, "Text3")->setText("300"); },
       {{kSlotCancelAmount, "256"}}},
      {"cancel amount scrolled, the comparison kept",
       [](QDialog& d) { Child<QScrollBar>(d, "VScroll1(1)")->setValue(-70); },
       {{kSlotCancelAmount, "70"}}},
      {"cancel compare",
       [](QDialog& d) { Child<QComboBox>(d, "cmbmaxmin(1)")->setCurrentIndex(0); },
       {{kSlotCancelCompare, "0"}}},
      {"members reordered",
       [](QDialog& d) {
         // Takes Toast out and puts it back. The members go from 2,1 to 1 and then to 2,1 again,
         // so the slot must end with the text it began with.
         auto* list = Child<QListWidget>(d, "List1");
         list->setCurrentRow(0);
         Child<QPushButton>(d, "cmdList(1)")->click();  // Toast out: nothing selected then
         EXPECT_EQ(list->currentRow(), -1);
         // Queued before the click below, because the picker is opened and answered within that
         // click; the selection is checked straight after it.
         InNextDialog([](QDialog& picker) {
           // The picker lists the table's rows in table order, so entry 2 is row 2, Toast. The
           // list being edited takes up entry 0.
           Child<QListWidget>(picker, "List1")->setCurrentRow(2);
           Child<QPushButton>(picker, "cmdAdd")->click();
         });
         Child<QPushButton>(d, "cmdList(0)")->click();  // at the top, nothing being selected
         EXPECT_EQ(list->currentRow(), 0);
       },
       {{kSlotMembers, QStringLiteral("<ML>2") + kEnd + "1" + kEnd}}},
      {"every member removed",
       [](QDialog& d) {
         Child<QListWidget>(d, "List1")->setCurrentRow(1);
         Child<QPushButton>(d, "cmdList(1)")->click();
         EXPECT_EQ(Child<QListWidget>(d, "List1")->currentRow(), 0);  // the one before
         // This click relies on the selection having moved to the remaining member. With the last
         // one gone the slot becomes empty text, without even the prefix.
         Child<QPushButton>(d, "cmdList(1)")->click();
       },
       {{kSlotMembers, ""}}},
  };
  for (const Case& c : cases) {
    const std::vector<Row> before = context.table.rows;
    // Cleared for each case so that the check below proves this OK set it. OK marks the table as
    // changed even when nothing was edited.
    context.unsaved_changes = false;
    EXPECT_TRUE(Edit(0, c.act)) << c.what;
    // The whole row is compared and not just the edited slots, so a control that also wrote to
    // some other slot fails its case.
    Row expected = before[0];
    for (const auto& [slot, value] : c.changed) expected.Set(slot, value);
    EXPECT_EQ(Multi(), expected) << c.what;
    EXPECT_TRUE(context.unsaved_changes) << c.what;
    // The next case must start from the fixture's row, since the expected values assume its slots.
    context.table.rows = before;
  }
}

// Touches a text, both kinds, a switch and the members. An edit that went to the table instead of
// the edit buffer would show up when all rows are compared.
TEST_F(MultiEditorTest, CancelLeavesTheRowAsItWas) {
  const std::vector<Row> before = context.table.rows;
  EXPECT_FALSE(Edit(
      0,
      [](QDialog& d) {
        Child<QLineEdit>(d, "Text1")->setText("Breakfast");
        Child<QComboBox>(d, "Combo1")->setCurrentIndex(5);
        Child<QComboBox>(d, "Combo2")->setCurrentIndex(3);
        Child<QCheckBox>(d, "ckCncl")->setChecked(false);
        Child<QListWidget>(d, "List1")->setCurrentRow(0);
        Child<QPushButton>(d, "cmdList(1)")->click();
      },
      false));
  EXPECT_EQ(context.table.rows, before);
  EXPECT_FALSE(context.unsaved_changes);
}

// Each kind of each side: the code stored, the slot its value box writes and the help of its
// list and its value box.
TEST_F(MultiEditorTest, EveryConditionKindStoresItsFormAndExplainsItself) {
  processes.AddFile("/data/list.txt");
  // The kind is stored as the position in its list. The text typed and the text stored are
  // separate fields because amounts are brought into range, and an empty value_help marks a kind
  // that has no value box.
  struct Case {
    const char* kinds;
    const char* value;
    int position;
    int kind_slot;
    QString typed;
    int value_slot;
    QString stored;
    QString list_help;
    QString value_help;
  };
  const QString start = "Only run this event list if ";
  const QString cancel = "Cancel running this event list if ";
  const QString below = " as specified below.";
  // Each side has its own title, file and amount slots, and the kind decides which of them the
  // value box writes. Memory amounts are held between 1 and 256, so 300 is stored as 256 and 0 as
  // 1, and text that is no number, such as "q", also gives 1. Disk space has a higher ceiling:
  // 5000 is kept, while 99999 becomes 10000.
  const Case cases[] = {
      {"Combo1", "Text2", 0, kSlotStartKind, "Editor", kSlotStartTitle, "Editor",
       start + "Window Exists" + below,
       "Double-click to select Window Title from current running programs."},
      {"Combo1", "Text2", 1, kSlotStartKind, "a.txt", kSlotStartFile, "a.txt",
       start + "File Exists" + below, "Double-click to select program"},
      {"Combo1", "Text2", 2, kSlotStartKind, "b.txt", kSlotStartFile, "b.txt",
       start + "File Contains text " + below, "Double-click to select file"},
      {"Combo1", "Text2", 3, kSlotStartKind, "300", kSlotStartAmount, "256",
       start + "Phys Memory" + below, "Enter PHYSICAL memory amount minimum (in Megabytes)"},
      {"Combo1", "Text2", 4, kSlotStartKind, "0", kSlotStartAmount, "1",
       start + "Virt Memory" + below, "Enter VIRTUAL memory amount minimum (in Megabytes)"},
      {"Combo1", "Text2", 5, kSlotStartKind, "5000", kSlotStartAmount, "5000",
       start + "Disk Space" + below, "Enter disk space minimum (in Megabytes)"},
      {"Combo2", "Text3", 0, kSlotCancelKind, "x", kSlotCancelTitle, "s28",
       cancel + "any event error occurs.", ""},
      {"Combo2", "Text3", 1, kSlotCancelKind, "Editor", kSlotCancelTitle, "Editor",
       cancel + "Window Exists" + below,
       "Double-click to select Window Title from current running programs."},
      {"Combo2", "Text3", 2, kSlotCancelKind, "a.txt", kSlotCancelFile, "a.txt",
       cancel + "File Exists" + below, "Double-click to select program"},
      {"Combo2", "Text3", 3, kSlotCancelKind, "b.txt", kSlotCancelFile, "b.txt",
       cancel + "File Contains text" + below, "Double-click to select file"},
      {"Combo2", "Text3", 4, kSlotCancelKind, "q", kSlotCancelAmount, "1",
       cancel + "Phys Memory" + below, "Enter PHYSICAL memory amount maximum (in Megabytes)"},
      {"Combo2", "Text3", 5, kSlotCancelKind, "128", kSlotCancelAmount, "128",
       cancel + "Virt Memory" + below, "Enter VIRTUAL memory amount maximum (in Megabytes)"},
      {"Combo2", "Text3", 6, kSlotCancelKind, "99999", kSlotCancelAmount, "10000",
       cancel + "Disk Space" + below, "Enter disk space maximum (in Megabytes)"},
  };
  for (const Case& c : cases) {
    const std::string what = std::string(c.kinds) + " " + std::to_string(c.position);
    const std::vector<Row> before = context.table.rows;
    Edit(0, [&](QDialog& d) {
      // Qt gives keyboard focus only to widgets of the active window, and the help checked below
      // follows the focus, so the dialog has to be active first.
      d.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      auto* kinds = Child<QComboBox>(d, c.kinds);
      // The kind is chosen before the list gets the focus, so that the help read next is the one
      // for the new kind.
      kinds->setCurrentIndex(c.position);
      kinds->setFocus(Qt::TabFocusReason);
      EXPECT_EQ(Status(), c.list_help) << what;
      auto* value = Child<QLineEdit>(d, c.value);
      // The event-error kind hides its box, so "x" is never typed and the title slot must still
      // hold its filler, "s28".
      if (value->isVisible()) value->setText(c.typed);
      EXPECT_EQ(value->isVisible(), !c.value_help.isEmpty()) << what;
      value->setFocus(Qt::TabFocusReason);
      // A hidden box does not receive the focus, so the last status would still be the help of the
      // kind list.
      if (value->isVisible()) {
        EXPECT_EQ(Status(), c.value_help) << what;
      }
    });
    EXPECT_EQ(Multi()[c.kind_slot], QString::number(c.position)) << what;
    EXPECT_EQ(Multi()[c.value_slot], c.stored) << what;
    context.table.rows = before;
  }
}

// A file kind opened on a file that is gone shows no name and stores none; the path chooser
// and the window picker fill the value boxes.
TEST_F(MultiEditorTest, ValueBoxesPickFilesAndWindows) {
  Multi().Set(kSlotStartKind, "1");
  Multi().Set(kSlotStartFolder, "/data/");
  Multi().Set(kSlotStartFile, "gone.txt");
  Edit(0, [](QDialog& d) { EXPECT_EQ(Child<QLineEdit>(d, "Text2")->text(), ""); });
  // OK alone empties the name here, although the user touched nothing: the row stores what the box
  // shows.
  EXPECT_EQ(Multi()[kSlotStartFile], "");

  // The answer the path chooser will give. The double-click below takes both folder and name from
  // it, but the box shows only the name.
  host.choices = {PathChoice{"/data/", "list.txt"}};
  Edit(0, [](QDialog& d) {
    auto* box = Child<QLineEdit>(d, "Text2");
    QTest::mouseDClick(box, Qt::LeftButton);
    EXPECT_EQ(box->text(), "list.txt");
  });
  EXPECT_EQ(host.chooser_calls.value(0), "EF|/data/|");
  EXPECT_EQ(Multi()[kSlotStartFolder], "/data/");
  EXPECT_EQ(Multi()[kSlotStartFile], "list.txt");

  windows.AddWindow("Untitled - Editor", 42);
  windows.AddWindow("Mail", 43);
  Edit(0, [](QDialog& d) {
    // Entry 1 of the cancel kinds is the window condition, which makes Text3 a title box whose
    // picker lists windows rather than files.
    Child<QComboBox>(d, "Combo2")->setCurrentIndex(1);
    auto* box = Child<QLineEdit>(d, "Text3");
    InNextDialog([](QDialog& picker) {
      auto* list = picker.findChild<QListWidget*>();
      ASSERT_NE(list, nullptr);
      // Looked up by title, so the step does not depend on the order in which the picker lists the
      // two windows.
      const auto found = list->findItems("Mail", Qt::MatchExactly);
      ASSERT_EQ(found.size(), 1);
      list->setCurrentItem(found.front());
      // Setting the current item from code does not emit itemClicked as a real click would, so the
      // signal is sent by hand.
      Q_EMIT list->itemClicked(found.front());
      picker.accept();
    });
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);  // the keyboard's way to the picker
    EXPECT_EQ(box->text(), "Mail");
  });
  EXPECT_EQ(Multi()[kSlotCancelTitle], "Mail");
}

// The list written by the editor is the list the run runs, in the editor's order.
TEST_F(MultiEditorTest, TheRunRunsTheMembersInTheEditorsOrder) {
  // With the start condition on, the run would depend on a window titled Notepad. Both conditions
  // are switched off so that only the members decide what happens.
  Multi().Set(kSlotStartOn, "F");
  Multi().Set(kSlotCancelOn, "SendKey");
  Multi().Set(kSlotMembers, QString());
  Edit(0, [](QDialog& d) {
    // Row 2 is picked twice on purpose, since a list may hold the same event more than once. Each
    // new member becomes the selected one and the next goes in after it, which gives 2, 1, 2.
    for (const int row : {2, 1, 2}) {
      InNextDialog([row](QDialog& picker) {
        Child<QListWidget>(picker, "List1")->setCurrentRow(row);
        Child<QPushButton>(picker, "cmdAdd")->click();
      });
      Child<QPushButton>(d, "cmdList(0)")->click();  // after the one just added
    }
    EXPECT_EQ(Entries(d), (QStringList{"Toast", "Kettle", "Toast"}));
  });
  std::vector<int> shown;
  // Notes the table row of each alarm as it is shown, so the result can be compared directly with
  // the rows picked above.
  host.on_alarm = [&] { shown.push_back(context.alarm_row); };
  // DoMultiList is given no row of its own; the list to run is the one at current_row.
  context.current_row = 0;
  DoMultiList(context);
  EXPECT_EQ(shown, (std::vector<int>{2, 1, 2}));
}

// Add before any pick is no pick: nothing is added. A Multi is refused and the picker stays.
TEST_F(MultiEditorTest, ThePickerAddsOnlyWhatWasPickedAndNeverAList) {
  Edit(0, [&](QDialog& d) {
    InNextDialog([](QDialog& picker) { Child<QPushButton>(picker, "cmdAdd")->click(); });
    Child<QPushButton>(d, "cmdList(0)")->click();
    EXPECT_EQ(Entries(d), (QStringList{"Toast", "Kettle"}));

    InNextDialog([&](QDialog& picker) {
      EXPECT_EQ(picker.windowTitle(), "Add to Event List");
      Child<QListWidget>(picker, "List1")->setCurrentRow(0);  // the list itself
      Child<QPushButton>(picker, "cmdAdd")->click();
      EXPECT_TRUE(picker.isVisible());
      // The count also covers the first picker: pressing Add there with nothing picked asked no
      // question.
      ASSERT_EQ(host.questions.size(), 1u);
      EXPECT_EQ(host.questions[0].title, "Bad Idea");
      // Entry 3 is a task that could be added, and the label describes it by its function and
      // target window. Leaving by Cancel must still add nothing.
      Child<QListWidget>(picker, "List1")->setCurrentRow(3);
      EXPECT_EQ(Child<QLabel>(picker, "Label1")->text(), "SendKeys to xterm");
      Child<QPushButton>(picker, "cmdCancel")->click();
    });
    Child<QPushButton>(d, "cmdList(0)")->click();
    EXPECT_EQ(Entries(d), (QStringList{"Toast", "Kettle"}));
  });
}

// A member whose row has gone is shown as such and kept until it is removed.
TEST_F(MultiEditorTest, MembersOutsideTheTableAreShownAndKept) {
  // The table has rows 0 to 3, so 1 is a real member, 9 lies outside it and "x" is no number at
  // all.
  const QString members = QStringLiteral("<ML>1") + kEnd + "9" + kEnd + "x" + kEnd;
  Multi().Set(kSlotMembers, members);
  Edit(0, [](QDialog& d) {
    EXPECT_EQ(Entries(d), (QStringList{"Kettle", "#9 (missing)", "s0"}));  // "x" reads as 0
    Child<QListWidget>(d, "List1")->setCurrentRow(1);
    EXPECT_EQ(Child<QLabel>(d, "Label3")->text(), "");
  });
  // The number outside the table survives OK unchanged, but the unreadable entry is written back
  // as the 0 it was read as.
  EXPECT_EQ(Multi()[kSlotMembers], QStringLiteral("<ML>1") + kEnd + "9" + kEnd + "0" + kEnd);
}

TEST_F(MultiEditorTest, ControlsAreNamedForTheKeyboardAndScreenReaders) {
  Edit(0, [](QDialog& d) {
    EXPECT_EQ(Child<QLineEdit>(d, "Text1")->accessibleName(), "Description");
    EXPECT_EQ(Child<QComboBox>(d, "Combo1")->accessibleName(), "Only run if");
    // The two conditions' boxes are told apart by their condition.
    EXPECT_EQ(Child<QLineEdit>(d, "Text2")->accessibleName(), "Only run if Window Title");
    EXPECT_EQ(Child<QLineEdit>(d, "Text3")->accessibleName(), "Cancel if Phys Memory (MB)");
    EXPECT_EQ(Child<QListWidget>(d, "List1")->accessibleName(), "Run these events");
    // The up arrow raises the amount.
    auto* bar = Child<QScrollBar>(d, "VScroll1(1)");
    bar->setFocus();
    QTest::keyClick(bar, Qt::Key_Up);
    EXPECT_EQ(Child<QLineEdit>(d, "Text3")->text(), "65");
    // A fixed size puts the point clicked below, 3 pixels from the top, on the bar's upper arrow.
    bar->resize(20, 100);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(10, 3));  // the arrow at the top
    EXPECT_EQ(Child<QLineEdit>(d, "Text3")->text(), "66");
  });
}

}  // namespace
}  // namespace pendulix::testing
