// The time editor operated as a user would: lists, typed values and their checks, the modes'
// own repetitions, Ctrl+N, and what OK and Cancel leave in the row.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "support/accessible_text.h"
#include "support/core_fixture.h"
#include "support/modal.h"
#include "ui/editors/editor_opener.h"
#include "ui/editors/register_editors.h"
#include "ui/editors/time_editor.h"

namespace pendulix::testing {
namespace {

// Drives the time editor through its real widgets and reads back what it leaves behind. Open()
// puts a row into context_.edit_buffer and shows an editor on it; the helpers then type, choose
// and read by object name, and the tests compare the buffer afterwards. Warnings end up in
// host_.questions, which a test with several cases has to clear between them. Two tests go through
// EditorOpener instead, because what OK and Cancel do to the table row shows only there.
class TimeEditorTest : public CoreFixture {
 protected:
  // An editor on `row`, shown and active so that focus moves as with a user.
  std::unique_ptr<TimeEditor> Open(const Row& row) {
    // The editor is handed only the context, so the row must be in the edit buffer before the
    // constructor runs.
    context_.edit_buffer = row;
    auto editor = std::make_unique<TimeEditor>(context_, nullptr);
    editor->setWindowTitle(QStringLiteral("When to run this ") + row[kSlotType]);
    editor->show();
    // These waits are EXPECT and not ASSERT because ASSERT returns without a value, which a
    // function returning a pointer cannot do. Typing and focus changes need the window exposed and
    // active first.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
    editor->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    return editor;
  }

  template <typename T>
  static T* Get(QWidget* editor, const char* name) {
    // The lookup matches both the object name and the type T, so a right name with a wrong type
    // also gives null. The callers use the result unchecked, and the message here tells which name
    // failed.
    T* child = editor->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }

  // Types into a field and leaves it for the mode list, which is where its check runs.
  static void TypeAndLeave(QWidget* editor, QWidget* field, const QString& text) {
    QLineEdit* box = qobject_cast<QLineEdit*>(field);
    // A drop-down takes its keys in the line edit inside it, so that is where the text goes. A
    // list that is not editable has none and stops at the assertion below.
    if (auto* list = qobject_cast<QComboBox*>(field)) box = list->lineEdit();
    ASSERT_NE(box, nullptr);
    box->setFocus(Qt::TabFocusReason);
    // With the old text selected, the first key replaces it; otherwise "23" would be added to the
    // "07" already there.
    box->selectAll();
    QTest::keyClicks(box, text);
    Get<QComboBox>(editor, "Combo9")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  // For an editable list, currentText() is the text in its typing box, so a value that is no entry
  // of the list, such as "ab", is seen too.
  static QString Shown(QWidget* field) {
    if (auto* list = qobject_cast<QComboBox*>(field)) return list->currentText();
    return qobject_cast<QLineEdit*>(field)->text();
  }

  static void ChooseMode(QWidget* editor, const QString& mode) {
    auto* list = Get<QComboBox>(editor, "Combo9");
    const int index = list->findText(mode);
    list->setCurrentIndex(index);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand after the index is set.
    Q_EMIT list->activated(index);
  }

  static QStringList Entries(QComboBox* list) {
    QStringList entries;
    for (int i = 0; i < list->count(); ++i) entries << list->itemText(i);
    return entries;
  }

  QStringList Messages() const {
    QStringList texts;
    for (const Question& q : host_.questions) texts << q.text;
    return texts;
  }

  // A row that repeats in both modes, each its own way.
  static Row RepeatingRow() {
    Row row = MakeAddedRow();
    // Read from the left: day 3 (Wednesday), "*", "+" for repeating, count 05, unit 0 (Minutes),
    // interval 15. A "-" in place of the "+" means that the rule does not repeat.
    row.Set(kSlotDayRule, QStringLiteral("3*+05015"));
    // The same layout behind a date: July 4, 2027, repeating with count 02, unit 3 (Weeks) and
    // interval 03. No part of the repetition equals that of the day rule, so a mix-up of the two
    // modes shows.
    row.Set(kSlotDateRule, QStringLiteral("07-04-2027*+02303"));
    // One digit here, while the editor shows "07". After a refused hour the buffer holds "07" as
    // well, not this "7".
    row.Set(kSlotHour, QStringLiteral("7"));
    row.Set(kSlotMinute, QStringLiteral("30"));
    row.Set(kSlotSecond, QStringLiteral("05"));
    row.Set(kSlotMaxLength, QStringLiteral("15"));
    row.Set(kSlotMode, QStringLiteral("By Day"));
    return row;
  }
};

TEST_F(TimeEditorTest, ARowMadeByAddShowsNeverAndOkWritesTheNeutralSchedule) {
  const Row added = MakeAddedRow();
  // last_row_index is the index of the last row and not a count, so a table of one row has 0.
  context_.table.rows = {added};
  context_.table.last_row_index = 0;
  EditorOpener opener(context_);
  RegisterEditors(opener);
  // The callback must be in place before OpenTime(), which returns only once the dialog is closed.
  // The click on cmdOK at the end of the callback is what closes it.
  OnNextModal([](QWidget* editor) {
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("When to run this Event"));
    EXPECT_EQ(Get<QComboBox>(editor, "Combo9")->currentText(), QStringLiteral("By Day"));
    EXPECT_EQ(Get<QComboBox>(editor, "Combo1")->currentText(), QStringLiteral("Never"));
    EXPECT_TRUE(Get<QComboBox>(editor, "Combo1")->isVisible());
    EXPECT_FALSE(Get<QLineEdit>(editor, "Text7")->isVisible());
    EXPECT_EQ(Get<QLabel>(editor, "Panel3D5")->text(), QStringLiteral("Event Day"));
    for (const char* name : {"Combo2", "Combo3", "Combo8", "Combo4"}) {
      EXPECT_EQ(Get<QComboBox>(editor, name)->currentText(), QStringLiteral("00")) << name;
    }
    EXPECT_FALSE(Get<QCheckBox>(editor, "Check3D2")->isChecked());
    EXPECT_EQ(Get<QCheckBox>(editor, "Check3D2")->text(), QStringLiteral(" Repeat this Event"));
    EXPECT_FALSE(Get<QLineEdit>(editor, "Text8")->isEnabled());
    Get<QPushButton>(editor, "cmdOK")->click();
  });
  ASSERT_TRUE(opener.OpenTime(0, nullptr));
  Row expected = added;
  // Day 9 is "Never", and "*-01001" is a repetition switched off, with count 01, unit 0 and
  // interval 01.
  expected.Set(kSlotDayRule, QStringLiteral("9*-01001"));
  expected.Set(kSlotDateRule, QStringLiteral("12-21-2026*-01001"));  // today
  expected.Set(kSlotMode, QStringLiteral("By Day"));
  for (int slot : {kSlotHour, kSlotMinute, kSlotMaxLength, kSlotSecond}) {
    expected.Set(slot, QStringLiteral("00"));
  }
  // Comparing whole rows also catches a slot that OK should have left alone, not just the ones set
  // above.
  EXPECT_EQ(context_.table.rows[0], expected);
  EXPECT_TRUE(context_.unsaved_changes);
}

TEST_F(TimeEditorTest, CancelAfterChangesLeavesTheRowByteForByte) {
  const Row row = RepeatingRow();
  context_.table.rows = {row};
  context_.table.last_row_index = 0;
  EditorOpener opener(context_);
  RegisterEditors(opener);
  // Choosing a mode writes to the edit buffer at once, before OK or Cancel. The row in the table
  // must therefore stay apart from the buffer until OK, and this test fails if Cancel copies the
  // buffer back.
  OnNextModal([](QWidget* editor) {
    ChooseMode(editor, QStringLiteral("By Date"));
    Get<QCheckBox>(editor, "Check3D2")->click();
    Get<QComboBox>(editor, "Combo2")->setCurrentIndex(3);
    Q_EMIT Get<QComboBox>(editor, "Combo2")->activated(3);
    Get<QPushButton>(editor, "cmdCancel")->click();
  });
  EXPECT_FALSE(opener.OpenTime(0, nullptr));
  EXPECT_EQ(context_.table.rows[0], row);
  EXPECT_FALSE(context_.unsaved_changes);
}

TEST_F(TimeEditorTest, TypedValuesAreCheckedAsTheirFieldIsLeft) {
  struct Case {
    const char* field;
    const char* typed;
    const char* message;  // "" accepted
    const char* shown;    // what the field shows afterwards
    int slot;             // where an accepted value went (-1: the day rule's repetition)
    const char* stored;
  };
  // The row starts at 07:30:05 with count 05 and interval 15, and a refused value brings the
  // former one back. Repetition numbers are padded: a typed "9" becomes "09" and turns the rule
  // into 3*+09015. Times are not: the minute "7" stays "7".
  const Case cases[] = {
      {"Combo2", "24", "Hour must be between 0 and 23", "07", kSlotHour, "07"},
      {"Combo2", "23", "", "23", kSlotHour, "23"},
      {"Combo2", "ab", "", "ab", kSlotHour, "ab"},  // no number counts as 0: never due
      {"Combo2", "-1", "Hour must be between 0 and 23", "07", kSlotHour, "07"},
      {"Combo3", "60", "Minute must be between 0 and 59", "30", kSlotMinute, "30"},
      {"Combo3", "7", "", "7", kSlotMinute, "7"},  // stored as typed
      {"Combo8", "75", "Second must be between 0 and 59", "05", kSlotSecond, "05"},
      {"Text8", "5", "", "05", -1, "3*+05015"},
      {"Text8", "9", "", "09", -1, "3*+09015"},
      {"Text8", "0", "Repetition must be a number from 1 to 99", "05", -1, "3*+05015"},
      {"Text8", "100", "Repetition must be a number from 1 to 99", "05", -1, "3*+05015"},
      {"Text8", "x", "Repetition must be a number from 1 to 99", "05", -1, "3*+05015"},
      {"Text9", "59", "", "59", -1, "3*+05059"},
      {"Text9", "60", "Interval must be a number from 1 to 59", "15", -1, "3*+05015"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.field) + " " + c.typed);
    // The host lives as long as the fixture, so messages of the previous case would otherwise be
    // counted here.
    host_.questions.clear();
    auto editor = Open(RepeatingRow());
    // Asked for as a plain QWidget because the table names both drop-downs and line edits;
    // TypeAndLeave() and Shown() sort out which it is.
    QWidget* field = Get<QWidget>(editor.get(), c.field);
    TypeAndLeave(editor.get(), field, QString::fromLatin1(c.typed));
    const QString message = QString::fromLatin1(c.message);
    EXPECT_EQ(Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
      EXPECT_EQ(host_.questions.front().title, QStringLiteral("Pendulix " PENDULIX_VERSION));
      QApplication::processEvents();
      // For a drop-down, the focus may be on the list or on the typing box inside it, so either
      // counts.
      EXPECT_TRUE(field->hasFocus() || field->isAncestorOf(QApplication::focusWidget()))
          << "the field gets the focus back";
    }
    EXPECT_EQ(Shown(field), QString::fromLatin1(c.shown));
    // The repetition is looked at only after accept(), which writes it into the rule. After a
    // refusal this also proves that the former value is what gets stored.
    editor->accept();
    // The count and the interval have no slots of their own. They are digits inside the rule, and
    // the row is in By Day mode, so the day rule is the one to look at.
    const int slot = c.slot >= 0 ? c.slot : kSlotDayRule;
    EXPECT_EQ(context_.edit_buffer[slot], QString::fromLatin1(c.stored));
  }
}

TEST_F(TimeEditorTest, DatesAreReadInTheShortFormWithTwoDigitYearsNearToday) {
  struct Case {
    const char* typed;
    const char* message;
    const char* date_rule;
  };
  // Today is 12-21-2026 in this fixture, so the year 26 is read as 2026 and 12/23/26 is stored as
  // 12-23-2026. February 30 does not exist, so July 4 stays. The repetition *+02303 behind the
  // date must survive in each case.
  const Case cases[] = {
      {"12/23/26", "", "12-23-2026*+02303"},
      {"1/5/2031", "", "01-05-2031*+02303"},
      {"2/30/2026", "Invalid Date.  Please enter a different date.", "07-04-2027*+02303"},
      {"", "", "07-04-2027*+02303"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    host_.questions.clear();
    Row row = RepeatingRow();
    // The mode has to be in the row before the editor opens, since the date box is visible only in
    // By Date.
    row.Set(kSlotMode, QStringLiteral("By Date"));
    auto editor = Open(row);
    auto* box = Get<QLineEdit>(editor.get(), "Text7");
    EXPECT_EQ(Get<QLabel>(editor.get(), "Panel3D5")->text(), QStringLiteral("Event Date"));
    ASSERT_TRUE(box->isVisible());
    TypeAndLeave(editor.get(), box, QString::fromLatin1(c.typed));
    const QString message = QString::fromLatin1(c.message);
    EXPECT_EQ(Messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
      // The box shows the date in the short form without leading zeros, although the rule holds it
      // as 07-04-2027.
      EXPECT_EQ(box->text(), QStringLiteral("7/4/2027"));
    }
    editor->accept();
    EXPECT_EQ(context_.edit_buffer[kSlotDateRule], QString::fromLatin1(c.date_rule));
  }
}

// Return in a field presses OK while the focus stays where it is, so the check that runs on
// leaving a field has not run yet. OK has to run it itself and must not close on a refusal.
TEST_F(TimeEditorTest, AValueStillBeingTypedIsCheckedByOk) {
  auto editor = Open(RepeatingRow());
  auto* hour = Get<QComboBox>(editor.get(), "Combo2");
  hour->lineEdit()->setFocus(Qt::TabFocusReason);
  hour->lineEdit()->selectAll();
  QTest::keyClicks(hour->lineEdit(), QStringLiteral("24"));
  QTest::keyClick(hour->lineEdit(), Qt::Key_Return);  // the default button, focus stays
  EXPECT_EQ(Messages(), QStringList{"Hour must be between 0 and 23"});
  EXPECT_TRUE(editor->isVisible()) << "a bad value keeps the editor open";
  EXPECT_EQ(context_.edit_buffer[kSlotHour], QStringLiteral("07"));
  hour->lineEdit()->selectAll();
  QTest::keyClicks(hour->lineEdit(), QStringLiteral("9"));
  QTest::keyClick(hour->lineEdit(), Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  // Stored as typed, with no zero put in front.
  EXPECT_EQ(context_.edit_buffer[kSlotHour], QStringLiteral("9"));
}

// Typed 2, Tab, 5, Tab, 3, Enter: each list stores the digit as typed, never an entry that
// begins with it ("20", "50", "30"), and the one Enter presses OK.
TEST_F(TimeEditorTest, ADigitTypedIntoATimeListIsStoredAsTypedAndOneEnterIsOk) {
  auto editor = Open(RepeatingRow());
  const struct {
    const char* field;
    const char* typed;
    int slot;
  } parts[] = {
      {"Combo2", "2", kSlotHour}, {"Combo3", "5", kSlotMinute}, {"Combo8", "3", kSlotSecond}};
  // Kept outside the loop because Return is pressed in the field typed last, the seconds, with no
  // focus change after it.
  QLineEdit* box = nullptr;
  for (const auto& part : parts) {
    SCOPED_TRACE(part.field);
    box = Get<QComboBox>(editor.get(), part.field)->lineEdit();
    box->setFocus(Qt::TabFocusReason);
    box->selectAll();
    QTest::keyClicks(box, QString::fromLatin1(part.typed));
    // The box must hold just the typed digit: a completion to a list entry would show here before
    // it could be stored.
    EXPECT_EQ(box->text(), QString::fromLatin1(part.typed));
  }
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_FALSE(editor->isVisible());
  EXPECT_EQ(editor->result(), QDialog::Accepted);
  EXPECT_TRUE(Messages().isEmpty());
  for (const auto& part : parts) {
    EXPECT_EQ(context_.edit_buffer[part.slot], QString::fromLatin1(part.typed)) << part.field;
  }
}

// A value set without typing (a dictation tool through the accessibility interface) is checked
// and stored by OK as a typed one is, and a bad one is refused in the same way.
TEST_F(TimeEditorTest, ValuesSetFromOutsideAreCheckedAndStored) {
  struct Case {
    const char* field;
    const char* text;
    int slot;
    const char* stored;  // empty: refused, the editor stays open
  };
  const Case cases[] = {
      {"Combo2", "21", kSlotHour, "21"},   {"Combo3", "45", kSlotMinute, "45"},
      {"Combo8", "59", kSlotSecond, "59"}, {"Text8", "7", kSlotDayRule, "3*+07015"},
      {"Combo2", "24", kSlotHour, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field + std::string(" ") + c.text);
    host_.questions.clear();
    auto editor = Open(RepeatingRow());
    QWidget* field = Get<QWidget>(editor.get(), c.field);
    // The text belongs to the typing box inside the list, not to the list itself.
    if (auto* list = qobject_cast<QComboBox*>(field)) field = list->lineEdit();
    ASSERT_TRUE(SetTextFromOutside(field, QString::fromLatin1(c.text)));
    // click() does not move the focus, so the field is not left and the check has to come from OK.
    Get<QPushButton>(editor.get(), "cmdOK")->click();
    // An empty C string starts with its terminating zero, which marks the refused case. Exactly
    // one message is expected there, so the same value must not be reported twice.
    if (*c.stored == 0) {
      EXPECT_TRUE(editor->isVisible());
      EXPECT_EQ(host_.questions.size(), 1u);
      continue;
    }
    EXPECT_FALSE(editor->isVisible());
    EXPECT_TRUE(host_.questions.empty());
    EXPECT_EQ(context_.edit_buffer[c.slot], QString::fromLatin1(c.stored));
  }
}

TEST_F(TimeEditorTest, EachModeKeepsItsOwnRepetitionAndOkWritesBothRules) {
  auto editor = Open(RepeatingRow());
  auto* units = Get<QComboBox>(editor.get(), "Combo10");
  auto* count = Get<QLineEdit>(editor.get(), "Text8");
  auto* interval = Get<QLineEdit>(editor.get(), "Text9");
  EXPECT_EQ(Entries(units), (QStringList{"Minutes", "Hours"}));
  EXPECT_EQ(units->currentText(), QStringLiteral("Minutes"));
  EXPECT_EQ(count->text(), QStringLiteral("05"));
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo1")->currentText(), QStringLiteral("Wednesday"));
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo2")->currentText(), QStringLiteral("07"));

  // The switch writes the mode to the buffer at once and swaps the day list for the date box. The
  // unit list grows from two entries to five, and the count, unit and interval now come from the
  // date rule.
  ChooseMode(editor.get(), QStringLiteral("By Date"));
  EXPECT_EQ(context_.edit_buffer[kSlotMode], QStringLiteral("By Date"));
  EXPECT_FALSE(Get<QComboBox>(editor.get(), "Combo1")->isVisible());
  EXPECT_TRUE(Get<QLineEdit>(editor.get(), "Text7")->isVisible());
  EXPECT_EQ(Entries(units), (QStringList{"Minutes", "Hours", "Days", "Weeks", "Months"}));
  EXPECT_EQ(units->currentText(), QStringLiteral("Weeks"));
  EXPECT_EQ(count->text(), QStringLiteral("02"));
  EXPECT_EQ(interval->text(), QStringLiteral("03"));
  // These two edits belong to By Date alone. The switch back below must bring up 05 and Minutes
  // again, while 09 and unit 4 (Months) wait until OK writes both rules.
  TypeAndLeave(editor.get(), count, QStringLiteral("9"));
  units->setCurrentIndex(4);
  Q_EMIT units->activated(4);

  ChooseMode(editor.get(), QStringLiteral("By Day"));
  EXPECT_EQ(count->text(), QStringLiteral("05"));
  EXPECT_EQ(interval->text(), QStringLiteral("15"));
  EXPECT_EQ(units->currentText(), QStringLiteral("Minutes"));
  Get<QCheckBox>(editor.get(), "Check3D2")->click();  // this mode stops repeating
  EXPECT_FALSE(count->isEnabled());
  EXPECT_FALSE(units->isEnabled());

  editor->accept();
  // Switching the repetition off changes only the sign: count 05, unit 0 and interval 15 stay in
  // the rule.
  EXPECT_EQ(context_.edit_buffer[kSlotDayRule], QStringLiteral("3*-05015"));
  // 09 is the typed count, 4 the unit Months and 03 the untouched interval. This rule is written
  // even though the editor was closed in By Day.
  EXPECT_EQ(context_.edit_buffer[kSlotDateRule], QStringLiteral("07-04-2027*+09403"));
  EXPECT_EQ(context_.edit_buffer[kSlotMode], QStringLiteral("By Day"));
}

TEST_F(TimeEditorTest, AUnitCodeBeyondTheModesListSelectsNoUnit) {
  Row row = RepeatingRow();
  // The digit after the count is the unit. By Day has entries only for 0 and 1, so 3 leaves the
  // list without a selection, and OK must keep the 3 and not write the missing index over it.
  row.Set(kSlotDayRule, QStringLiteral("3*+05315"));  // weeks, which By Day does not offer
  auto editor = Open(row);
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo10")->currentIndex(), -1);
  editor->accept();
  EXPECT_EQ(context_.edit_buffer[kSlotDayRule], QStringLiteral("3*+05315"));
}

TEST_F(TimeEditorTest, ATaskHasNoMaximumLength) {
  // The type is compared with its case: "Task" disables the length and its label, while "task" is
  // treated like an event.
  for (const char* type : {"Task", "Event", "task"}) {
    Row row = RepeatingRow();
    row.Set(kSlotType, QString::fromLatin1(type));
    auto editor = Open(row);
    const bool task = QString::fromLatin1(type) == QStringLiteral("Task");
    EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo4")->isEnabled(), !task) << type;
    EXPECT_EQ(Get<QLabel>(editor.get(), "Panel3D7")->isEnabled(), !task) << type;
  }
}

TEST_F(TimeEditorTest, CtrlNSetsTodayAndNowInEitherMode) {
  clock_.SetNow(QDateTime(QDate(2026, 12, 24), QTime(14, 5, 9)));  // a Thursday
  for (const char* mode : {"By Date", "By Day"}) {
    SCOPED_TRACE(mode);
    Row row = RepeatingRow();
    row.Set(kSlotMode, QString::fromLatin1(mode));
    auto editor = Open(row);
    // The key goes to Combo4, which is not one of the fields that change, so the shortcut does not
    // depend on the focus being in the day or the time.
    QTest::keyClick(Get<QComboBox>(editor.get(), "Combo4"), Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo2")->currentText(), QStringLiteral("14"));
    EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo3")->currentText(), QStringLiteral("05"));
    EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo8")->currentText(), QStringLiteral("09"));
    if (row[kSlotMode] == QStringLiteral("By Date")) {
      EXPECT_EQ(Get<QLineEdit>(editor.get(), "Text7")->text(), QStringLiteral("12/24/2026"));
    } else {
      EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo1")->currentText(), QStringLiteral("Thursday"));
    }
    editor->accept();
    EXPECT_EQ(context_.edit_buffer[kSlotHour], QStringLiteral("14"));
    EXPECT_EQ(context_.edit_buffer[kSlotMinute], QStringLiteral("05"));
    EXPECT_EQ(context_.edit_buffer[kSlotSecond], QStringLiteral("09"));
    // Only the rule of the current mode takes the new date or day, and its repetition stays. By
    // Date gives 12-24-2026*+02303 and leaves the day rule alone; By Day gives 4*+05015, 4 being
    // Thursday, and leaves the date rule alone.
    EXPECT_EQ(context_.edit_buffer[kSlotDateRule], row[kSlotMode] == QStringLiteral("By Date")
                                                       ? QStringLiteral("12-24-2026*+02303")
                                                       : row[kSlotDateRule]);
    EXPECT_EQ(context_.edit_buffer[kSlotDayRule], row[kSlotMode] == QStringLiteral("By Day")
                                                      ? QStringLiteral("4*+05015")
                                                      : row[kSlotDayRule]);
  }
  // The keypad's decimal key with Ctrl does the same.
  auto editor = Open(RepeatingRow());
  // The clock still stands at 14:05:09, so an hour of 14 in place of the row's 07 proves that the
  // key was taken.
  QTest::keyClick(Get<QComboBox>(editor.get(), "Combo1"), Qt::Key_Period,
                  Qt::ControlModifier | Qt::KeypadModifier);
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo2")->currentText(), QStringLiteral("14"));
}

TEST_F(TimeEditorTest, DoubleClickingTheLabelsSetsTodayOrNow) {
  clock_.SetNow(QDateTime(QDate(2026, 12, 27), QTime(8, 0, 1)));  // a Sunday
  auto editor = Open(RepeatingRow());
  QTest::mouseDClick(Get<QLabel>(editor.get(), "Panel3D5"), Qt::LeftButton);
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo1")->currentText(), QStringLiteral("Sunday"));
  // The day label sets the day only, so the hour must still be the row's. The time label below
  // sets the time.
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo2")->currentText(), QStringLiteral("07"));
  QTest::mouseDClick(Get<QLabel>(editor.get(), "Panel3D18"), Qt::LeftButton);
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo2")->currentText(), QStringLiteral("08"));
  // The double click writes to the buffer at once; no accept() has run here.
  EXPECT_EQ(context_.edit_buffer[kSlotSecond], QStringLiteral("01"));
}

TEST_F(TimeEditorTest, ItsLabelsAndButtonsExplainThemselves) {
  Row row = RepeatingRow();
  // The row is an Alarm, yet the help texts and the day caption checked below still say "event",
  // so they do not follow the item's type.
  row.Set(kSlotType, QStringLiteral("Alarm"));
  auto editor = Open(row);
  const std::pair<const char*, const char*> cases[] = {
      {"cmdOK", "Exit Time editor (save changes) and return to main screen."},
      {"cmdCancel", "Exit Time editor (don't save changes) and return to main screen."},
      {"Panel3D18",
       "Sets the hour, minute and second you want this event to execute.  Uses a 24 hour "
       "clock.  Double click here to set to current time.  Press \"CTRL-N\" to set time and "
       "date to NOW."},
      {"Text9",
       "Interval at which to repeat this event.  Note that hour and minute intervals apply only "
       "to the same day! (i.e. an event scheduled for 11PM and set to repeat every 2 hours won't "
       "repeat at all."},
  };
  for (const auto& [name, help] : cases) {
    // Cleared so that the text of the previous control cannot pass for this one's.
    host_.status.clear();
    QTest::mouseMove(Get<QWidget>(editor.get(), name), QPoint(3, 3));
    EXPECT_EQ(host_.status.value(0), QString::fromLatin1(help)) << name;
  }
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo9")->accessibleName(), QStringLiteral("Schd Mode"));
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo3")->accessibleName(), QStringLiteral("Run Time"));
  // The typing box is a widget of its own, so it needs the name as well as the list around it.
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo3")->lineEdit()->accessibleName(),
            QStringLiteral("Run Time"));
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo4")->accessibleName(), QStringLiteral("Max Length"));
  // The day list and the date box share the day/date label, which names them both.
  EXPECT_EQ(Get<QComboBox>(editor.get(), "Combo1")->accessibleName(), QStringLiteral("Event Day"));
  EXPECT_EQ(Get<QLineEdit>(editor.get(), "Text7")->accessibleName(), QStringLiteral("Event Day"));
  // The caption of the focused field turns navy.
  Get<QComboBox>(editor.get(), "Combo3")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Get<QLabel>(editor.get(), "Panel3D18")->palette().color(QPalette::WindowText),
            QColor(0, 0, 128));
  Get<QLineEdit>(editor.get(), "Text8")->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(Get<QCheckBox>(editor.get(), "Check3D2")->palette().color(QPalette::WindowText),
            QColor(0, 0, 128));
  // The highlight moves with the focus: once the count has it, the run time's caption must have
  // lost the navy again.
  EXPECT_NE(Get<QLabel>(editor.get(), "Panel3D18")->palette().color(QPalette::WindowText),
            QColor(0, 0, 128));
}

}  // namespace
}  // namespace pendulix::testing
