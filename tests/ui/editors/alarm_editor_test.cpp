// The alarm editor over the edit buffer: what it shows, what it stores, and nothing more.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "ui/editors/alarm_editor.h"
#include "ui/editors/editor_fixture.h"

namespace pendulix::testing {
namespace {

// Row 0 is a plain Event and row 1 the alarm under test, so an edit that reaches the wrong row
// shows up in row 0. Each test hands Edit a function that works the controls of the open dialog,
// and then looks at the row, the sound events or the chooser calls left behind. Slots the
// constructor does not set keep their "s<number>" text from NumberedRow.
class AlarmEditorTest : public EditorFixture {
 protected:
  AlarmEditorTest() {
    Row alarm = NumberedRow(kTypeAlarm);
    alarm.Set(kSlotStyle, QStringLiteral("7"));
    alarm.Set(kSlotPlayWave, QStringLiteral("T"));
    alarm.Set(kSlotWaveFolder, QStringLiteral("/sounds/"));
    alarm.Set(kSlotWaveFile, QStringLiteral("bell.wav"));
    SetRows({NumberedRow(kTypeEvent), alarm});
  }
  // Call this again after each edit instead of keeping the reference: assigning the rows vector
  // can move or replace the row it points to.
  Row& Alarm() { return context.table.rows[1]; }
};

TEST_F(AlarmEditorTest, ShowsTheSlotsItEdits) {
  Edit(1, [&](QDialog& d) {
    EXPECT_EQ(d.objectName(), "frmAlarm");
    EXPECT_EQ(d.windowTitle(), "Alarm Properties");
    // "s0" and "s16" come from NumberedRow, so they prove which slot each box reads: slot 0 for
    // the description and slot 16 for the message.
    EXPECT_EQ(Child<QLineEdit>(d, "Text1")->text(), "s0");
    EXPECT_EQ(Child<QPlainTextEdit>(d, "Text2")->toPlainText(), "s16");
    // Code 7 is the fourth entry, not the eighth.
    EXPECT_EQ(Child<QComboBox>(d, "Combo5")->currentText(), "Flash/Loop Wave");
    EXPECT_TRUE(Child<QCheckBox>(d, "Check3D1")->isChecked());
    EXPECT_EQ(Child<QLabel>(d, "Label7")->text(), "bell.wav");
  });
}

// Each control writes its own slot; OK changes those slots of the row and no other.
TEST_F(AlarmEditorTest, OkStoresEveryEditedSlotAndOnlyThose) {
  // `changed` maps a slot to the value it must hold after OK. A slot that is not listed must keep
  // its old value, so an empty map means that the row stays the same.
  struct Case {
    const char* what;
    std::function<void(QDialog&)> act;
    std::map<int, QString> changed;
  };
  // There is one answer for two "set" cases. The first takes it and the second gets none, which
  // counts as a cancelled chooser, so the order of those two cases matters.
  host.choices = {PathChoice{"/waves/", "ring.wav"}};
  const Case cases[] = {
      {"description",
       [](QDialog& d) { Child<QLineEdit>(d, "Text1")->setText("Tea"); },
       {{kSlotDescription, "Tea"}}},
      {"text",
       [](QDialog& d) { Child<QPlainTextEdit>(d, "Text2")->setPlainText("Brew it"); },
       {{kSlotMessage, "Brew it"}}},
      {"style on top",
       [](QDialog& d) { Child<QComboBox>(d, "Combo5")->setCurrentIndex(4); },
       {{kSlotStyle, "0"}}},
      {"style simple",
       [](QDialog& d) { Child<QComboBox>(d, "Combo5")->setCurrentIndex(0); },
       {{kSlotStyle, "1"}}},
      {"play wave off",
       [](QDialog& d) { Child<QCheckBox>(d, "Check3D1")->setChecked(false); },
       {{kSlotPlayWave, "F"}}},
      {"set",
       [](QDialog& d) { Child<QPushButton>(d, "Command2")->click(); },
       {{kSlotWaveFolder, "/waves/"}, {kSlotWaveFile, "ring.wav"}}},
      {"set, chooser cancelled",
       [](QDialog& d) { Child<QPushButton>(d, "Command2")->click(); },
       {}},
      {"clear",
       [](QDialog& d) { Child<QPushButton>(d, "Command5")->click(); },
       {{kSlotWaveFolder, ""}, {kSlotWaveFile, ""}}},
  };
  for (const Case& c : cases) {
    // Taken anew for each case and put back at its end, so that every case starts from the same
    // alarm. The chooser calls checked after the loop rely on this: both must still start from
    // /sounds/ and bell.wav.
    const std::vector<Row> before = context.table.rows;
    // An earlier case has already set this flag, so without the reset the check below would pass
    // whatever OK did.
    context.unsaved_changes = false;
    EXPECT_TRUE(Edit(1, c.act)) << c.what;
    Row expected = before[1];
    // For "style on top" the expected row is the old one with only the style slot changed, to "0".
    // Combo entry 4 stores "0" and entry 0 stores "1", so an entry's position is not its code.
    for (const auto& [slot, value] : c.changed) expected.Set(slot, value);
    EXPECT_EQ(Alarm(), expected) << c.what;
    EXPECT_EQ(context.table.rows[0], before[0]) << c.what;
    // OK marks the table as changed even when no slot differs, as in the cancelled chooser case.
    EXPECT_TRUE(context.unsaved_changes) << c.what;
    context.table.rows = before;
  }
  // Two calls for the two "set" cases, each given the folder and file stored in the row; "clear"
  // asks nothing.
  EXPECT_EQ(host.chooser_calls, (QStringList{"WF|/sounds/|bell.wav", "WF|/sounds/|bell.wav"}));
}

TEST_F(AlarmEditorTest, CancelLeavesTheRowAsItWas) {
  // With an answer ready, the click on Command2 really picks another wave, so Cancel has that
  // change to drop as well.
  host.choices = {PathChoice{"/waves/", "ring.wav"}};
  const std::vector<Row> before = context.table.rows;
  // The last argument, false, makes Edit press cmdCancel, and the opener then returns false.
  EXPECT_FALSE(Edit(
      1,
      [](QDialog& d) {
        Child<QLineEdit>(d, "Text1")->setText("Tea");
        Child<QPlainTextEdit>(d, "Text2")->setPlainText("Brew it");
        Child<QComboBox>(d, "Combo5")->setCurrentIndex(5);
        Child<QCheckBox>(d, "Check3D1")->setChecked(false);
        Child<QPushButton>(d, "Command2")->click();
      },
      false));
  EXPECT_EQ(context.table.rows, before);
  EXPECT_FALSE(context.unsaved_changes);
}

// An Alarm whose style was never set shows "Simple" and is stored so.
TEST_F(AlarmEditorTest, AnUnknownStyleIsStoredAsSimple) {
  for (const QString style : {"", "9", "x"}) {
    Alarm().Set(kSlotStyle, style);
    // The function only looks. Pressing OK with nothing touched is enough to turn the unknown code
    // into "1", the code of "Simple".
    Edit(1, [](QDialog& d) { EXPECT_EQ(Child<QComboBox>(d, "Combo5")->currentText(), "Simple"); });
    EXPECT_EQ(Alarm()[kSlotStyle], "1") << style.toStdString();
  }
}

// Typing stops at the limit; a longer text that was already stored is kept.
TEST_F(AlarmEditorTest, TheAlarmTextKeepsItsLimit) {
  // One character below the limit of 250, so of the three typed keys only "b" fits.
  Alarm().Set(kSlotMessage, QString(249, 'a'));
  Edit(1, [](QDialog& d) {
    auto* text = Child<QPlainTextEdit>(d, "Text2");
    // A text edit opens with its cursor at the start, where the typed "b" would land before the
    // stored text and fail the comparison.
    text->moveCursor(QTextCursor::End);
    QTest::keyClicks(text, "bcd");
  });
  EXPECT_EQ(Alarm()[kSlotMessage], QString(249, 'a') + "b");
  Alarm().Set(kSlotMessage, QString(300, 'a'));
  // Only the description changes here. The 300 characters go through the box and back without
  // being cut to 250.
  Edit(1, [](QDialog& d) { Child<QLineEdit>(d, "Text1")->setText("x"); });
  EXPECT_EQ(Alarm()[kSlotMessage].size(), 300);
}

// The chosen wave is heard through the sound service, and stops with the editor.
TEST_F(AlarmEditorTest, ListenPlaysTheChosenWave) {
  Edit(1, [](QDialog& d) { Child<QPushButton>(d, "cmdListen")->click(); });
  // One Stop comes before the Play and the other when the editor closes.
  EXPECT_EQ(processes.sound_events, (QStringList{"Stop", "Play /sounds/bell.wav", "Stop"}));
  // Without this the events of the first editor would be counted with those of the second.
  processes.sound_events.clear();
  // The file name is still stored, but without a folder the button only beeps. Nothing was played,
  // so no Stop follows on closing.
  Alarm().Set(kSlotWaveFolder, QString());
  Edit(1, [](QDialog& d) { Child<QPushButton>(d, "cmdListen")->click(); });
  EXPECT_EQ(processes.sound_events, QStringList{"Beep"});
}

TEST_F(AlarmEditorTest, ControlsExplainThemselvesAndAreNamed) {
  Edit(1, [&](QDialog& d) {
    // Focus events reach the controls only in an active window, so the test waits for that before
    // it moves the focus. If the wait fails, the assertion leaves just this function and Edit
    // still closes the dialog.
    d.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct Case {
      const char* control;
      QString help;
    };
    const Case cases[] = {
        {"Text1", "Assigns a descriptive name to this Alarm"},
        {"Text2",
         "Enter the message you want to display for this Alarm.  Maximum of 250 "
         "charachters."},
        {"Combo5", "Sets the message and wave playback options."},
        {"Check3D1", "Selects whether or not this alarm will play a wave file."},
        {"Command2", "Selects a wave file to be played when this alarm goes off."},
        {"Command5", "Clear selection"},
        {"cmdOK", "Exit Alarm editor (save changes) and return to main screen."},
        {"cmdCancel", "Exit Alarm editor (don't save changes) and return to main screen."},
    };
    for (const Case& c : cases) {
      auto* control = Child<QWidget>(d, c.control);
      control->setFocus(Qt::TabFocusReason);
      // Each focus change adds a status text, so the last entry belongs to the control just
      // focused.
      EXPECT_EQ(host.status.value(host.status.size() - 1), c.help) << c.control;
    }
    EXPECT_EQ(Child<QLineEdit>(d, "Text1")->accessibleName(), "Description");
    EXPECT_EQ(Child<QPlainTextEdit>(d, "Text2")->accessibleName(), "Alarm Text");
    EXPECT_EQ(Child<QComboBox>(d, "Combo5")->accessibleName(), "Style");
  });
}

}  // namespace
}  // namespace pendulix::testing
