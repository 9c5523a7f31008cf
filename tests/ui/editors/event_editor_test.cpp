// The event editor operated as a user would: every slot in and out, the choosers and where they
// start, the window picker with the reload program it offers, and the keystroke editor.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "support/accessible_text.h"
#include "support/core_fixture.h"
#include "support/modal.h"
#include "ui/dialogs/keystroke_editor.h"
#include "ui/editors/editor_opener.h"
#include "ui/editors/event_editor.h"
#include "ui/editors/event_editor_rules.h"
#include "ui/editors/register_editors.h"

namespace pendulix::testing {
namespace {

// Runs the event editor on a one-row table and checks what its controls show, what the row holds
// afterwards, and where its choosers start. A test builds a Row, hands it to Edit with a lambda
// that works the controls by object name, then reads the result through Stored(). The lambda has
// to close the dialog with cmdOK or cmdCancel, because Edit returns only after that. The table,
// the recorded chooser calls and the queued answers live in the fixture's members, so loops that
// open the editor several times reset what they compare.
class EventEditorTest : public CoreFixture {
 protected:
  // The base class is built first, so Folder() can be used here, and opener_ is already
  // initialized when the body registers the editors in it. The empty file "editor" must really
  // exist on disk: the editor shows a program's name only when its file is found.
  EventEditorTest() {
    program_folder_ = Folder() + QStringLiteral("bin/");
    QDir().mkpath(program_folder_);
    QFile file(program_folder_ + QStringLiteral("editor"));
    // EXPECT and not ASSERT, because a fatal googletest assertion returns from its function and so
    // cannot be used in a constructor.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    RegisterEditors(opener_);
  }

  // A row with every slot of an Event set to a value the editor keeps.
  Row FullRow() const {
    Row row = MakeAddedRow();
    row.Set(kSlotDescription, QStringLiteral("Morning mail"));
    // The real folder made by the constructor, so that Label7 has a name to show. The folder
    // values in this row end in a slash, the form in which the editor stores a chosen folder.
    row.Set(kSlotProgramFolder, program_folder_);
    row.Set(kSlotProgramFile, QStringLiteral("editor"));
    row.Set(kSlotParameters, QStringLiteral("--new /tmp/notes.txt"));
    row.Set(kSlotKeys, QStringLiteral("%FO,notes~,"));
    row.Set(kSlotDayRule, QStringLiteral("3*+05015"));
    row.Set(kSlotHour, QStringLiteral("08"));
    row.Set(kSlotMinute, QStringLiteral("30"));
    row.Set(kSlotMaxLength, QStringLiteral("15"));
    row.Set(kSlotEnable, QStringLiteral("On"));
    row.Set(kSlotCloseTitle, QStringLiteral("Old Mail"));
    row.Set(kSlotReloadFile, QStringLiteral("mailer"));
    row.Set(kSlotReloadFolder, QStringLiteral("/usr/bin/"));
    row.Set(kSlotKeyDelay, QStringLiteral("960"));
    row.Set(kSlotStyle, QStringLiteral("7"));
    // The "kept" texts differ from one another, so a slot that is lost or swapped with another
    // shows up when whole rows are compared.
    row.Set(kSlotMessage, QStringLiteral("kept 16"));
    row.Set(kSlotPlayWave, QStringLiteral("kept 17"));
    row.Set(kSlotWaveFile, QStringLiteral("kept 18"));
    row.Set(kSlotWaveFolder, QStringLiteral("kept 19"));
    row.Set(kSlotExitKeys, QStringLiteral("{TAB}~"));
    row.Set(kSlotReloadDelay, QStringLiteral("45"));
    row.Set(kSlotSecond, QStringLiteral("05"));
    row.Set(kSlotWorkingFolder, QStringLiteral("/home/user/"));
    row.Set(kSlotMode, QStringLiteral("By Day"));
    row.Set(kSlotDateRule, QStringLiteral("03-30-1967*-01001"));
    row.Set(kSlotTaskFunction, QStringLiteral("kept 26"));
    row.Set(kSlotTaskArgument, QStringLiteral("kept 27"));
    row.Set(kSlotTargetTitle, QStringLiteral("kept 28"));
    row.Set(kSlotConfirm, QStringLiteral("T"));
    return row;
  }

  // Opens the editor through the opener on `row` as row 0, runs `act` in it and returns
  // whether it closed with OK.
  bool Edit(const Row& row, std::function<void(EventEditor*)> act) {
    context_.table.rows = {row};
    context_.table.last_row_index = 0;
    // Queued before the editor opens, since OpenProperties does not return while the dialog is up.
    // The lambda holds its own copy of `act`.
    OnNextModal([act](QWidget* w) { act(qobject_cast<EventEditor*>(w)); });
    return opener_.OpenProperties(0, nullptr);
  }

  // Finds a child by object name and type; a child of another type counts as missing. A fatal
  // assertion cannot be used in a function that returns a value, so the failure is recorded with
  // the name and the null pointer is still returned.
  template <typename T>
  static T* Get(QWidget* editor, const char* name) {
    T* child = editor->findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
  }
  static void Click(QWidget* editor, const char* name) { Get<QPushButton>(editor, name)->click(); }
  // Selects a line by its exact text. The ASSERT leaves only this helper, so the calling lambda
  // goes on and can still close the dialog.
  static void Choose(QWidget* editor, const char* list, const char* line) {
    auto* combo = Get<QComboBox>(editor, list);
    const int index = combo->findText(QString::fromLatin1(line));
    ASSERT_GE(index, 0) << line;
    combo->setCurrentIndex(index);
    // Qt emits activated() only for a choice made by the user, not for setCurrentIndex(), so it is
    // sent by hand to reach handlers connected to either signal.
    Q_EMIT combo->activated(index);
  }
  // Reads what a control shows, whatever its kind, so that one table of names and texts can cover
  // them all. A ticked check box reads "checked" and an unticked one reads as empty. A kind not
  // handled here gives "?", which matches none of the expected texts.
  static QString Text(QWidget* editor, const char* name) {
    QWidget* w = Get<QWidget>(editor, name);
    if (auto* box = qobject_cast<QLineEdit*>(w)) return box->text();
    if (auto* box = qobject_cast<QPlainTextEdit*>(w)) return box->toPlainText();
    if (auto* label = qobject_cast<QLabel*>(w)) return label->text();
    if (auto* list = qobject_cast<QComboBox*>(w)) return list->currentText();
    if (auto* check = qobject_cast<QCheckBox*>(w)) return check->isChecked() ? "checked" : "";
    return QStringLiteral("?");
  }

  // Refers into the table itself. Edit replaces the rows, so read it anew after each Edit and do
  // not hold the reference across one.
  const Row& Stored() const { return context_.table.rows[0]; }

  QString program_folder_;
  // context_ belongs to the base class, so it is built before the opener and destroyed after it.
  EditorOpener opener_{context_};
};

TEST_F(EventEditorTest, OpensOnEverySlotAndOkWithoutChangesKeepsTheRow) {
  const Row row = FullRow();
  ASSERT_TRUE(Edit(row, [](EventEditor* e) {
    EXPECT_EQ(e->windowTitle(), QStringLiteral("Event Properties"));
    // Lists show a line that need not equal the stored value: style "7" appears as "Background",
    // while the delays "960" and "45" appear as they are stored.
    const std::pair<const char*, const char*> shown[] = {
        {"Text1", "Morning mail"}, {"Label7", "editor"},     {"Text2", "--new /tmp/notes.txt"},
        {"Text6", "/home/user/"},  {"Text4", "%FO,notes~,"}, {"Combo5", "960"},
        {"Combo6", "Background"},  {"Check3D1", "checked"},  {"Text3", "Old Mail"},
        {"Text5", "{TAB}~"},       {"Label12", "mailer"},    {"Combo7", "45"},
    };
    for (const auto& [name, text] : shown)
      EXPECT_EQ(Text(e, name), QString::fromUtf8(text)) << name;
    Click(e, "cmdOK");
  }));
  // The whole row is compared, which also covers the slots that have no entry in the table above.
  // OK marks the table as changed even though the row came back equal.
  EXPECT_EQ(Stored(), row);
  EXPECT_TRUE(context_.unsaved_changes);
}

// Each case changes one control on a fresh FullRow and compares the complete row, so a control
// that also touched some other slot would fail.
TEST_F(EventEditorTest, EachControlWritesItsSlot) {
  struct Case {
    const char* name;
    std::function<void(EventEditor*)> change;
    int slot;
    const char* stored;
  };
  // Builds a change that empties the box and types the new text as key events. Only pointers to
  // string literals are captured, so the returned lambda can outlive this call.
  auto type_into = [](const char* name, const char* text) {
    return [=](EventEditor* e) {
      QWidget* w = Get<QWidget>(e, name);
      w->setFocus();
      if (auto* box = qobject_cast<QLineEdit*>(w)) box->clear();
      if (auto* box = qobject_cast<QPlainTextEdit*>(w)) box->clear();
      QTest::keyClicks(w, QString::fromUtf8(text));
    };
  };
  // The check box starts ticked because FullRow stores "T", so a single click gives "F". The style
  // list stores a code instead of its text: "Invisible" becomes "0".
  const Case cases[] = {
      {"description", type_into("Text1", "Évening"), kSlotDescription, "Évening"},
      {"command line", type_into("Text2", "-x"), kSlotParameters, "-x"},
      {"window to close", type_into("Text3", "Calc"), kSlotCloseTitle, "Calc"},
      {"keystrokes", type_into("Text4", "^s"), kSlotKeys, "^s"},
      {"exit keystrokes", type_into("Text5", "~"), kSlotExitKeys, "~"},
      {"working folder", type_into("Text6", "/srv"), kSlotWorkingFolder, "/srv"},
      {"ask off", [](EventEditor* e) { Get<QCheckBox>(e, "Check3D1")->click(); }, kSlotConfirm,
       "F"},
      {"delay", [](EventEditor* e) { Choose(e, "Combo5", "02"); }, kSlotKeyDelay, "02"},
      {"style", [](EventEditor* e) { Choose(e, "Combo6", "Invisible"); }, kSlotStyle, "0"},
      {"reload delay", [](EventEditor* e) { Choose(e, "Combo7", "60"); }, kSlotReloadDelay, "60"},
      {"program cleared", [](EventEditor* e) { Click(e, "Command2"); }, kSlotProgramFile, ""},
      {"title cleared", [](EventEditor* e) { Click(e, "Command5"); }, kSlotCloseTitle, ""},
      {"reload cleared", [](EventEditor* e) { Click(e, "Command3"); }, kSlotReloadFolder, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row expected = FullRow();
    expected.Set(c.slot, QString::fromUtf8(c.stored));
    // A program is a folder and a file in two slots, and its clear button empties both. The case
    // names one slot of the pair; the other is added here, and likewise for the reload program
    // below.
    if (c.slot == kSlotProgramFile) expected.Set(kSlotProgramFolder, QString());
    if (c.slot == kSlotReloadFolder) expected.Set(kSlotReloadFile, QString());
    ASSERT_TRUE(Edit(FullRow(), [&](EventEditor* e) {
      c.change(e);
      Click(e, "cmdOK");
    }));
    EXPECT_EQ(Stored(), expected);
  }
}

// A text set without typing (a dictation tool through the accessibility interface, a paste, a
// program) is stored as a typed one is.
TEST_F(EventEditorTest, TextsSetFromOutsideReachTheRow) {
  const std::pair<const char*, int> fields[] = {
      {"Text1", kSlotDescription}, {"Text2", kSlotParameters}, {"Text3", kSlotCloseTitle},
      {"Text4", kSlotKeys},        {"Text5", kSlotExitKeys},   {"Text6", kSlotWorkingFolder},
  };
  for (const auto& [name, slot] : fields) {
    SCOPED_TRACE(name);
    Row expected = FullRow();
    // The text carries the control's name, so a text that lands in another box's slot cannot pass
    // as the right one.
    expected.Set(slot, QStringLiteral("dictated ") + QLatin1String(name));
    ASSERT_TRUE(Edit(FullRow(), [&](EventEditor* e) {
      ASSERT_TRUE(SetTextFromOutside(Get<QWidget>(e, name), expected[slot]));
      Click(e, "cmdOK");
    }));
    EXPECT_EQ(Stored(), expected);
  }
}

TEST_F(EventEditorTest, CancelLeavesTheRowAsItWas) {
  Row row = FullRow();
  row.Set(kSlotKeyDelay, QString());  // would become "01" on OK
  EXPECT_FALSE(Edit(row, [](EventEditor* e) {
    QTest::keyClicks(Get<QLineEdit>(e, "Text1"), QStringLiteral("x"));
    // Clears the program before cancelling, so the test covers a button's change as well as typed
    // text.
    Click(e, "Command2");
    Click(e, "cmdCancel");
  }));
  EXPECT_EQ(Stored(), row);
  EXPECT_FALSE(context_.unsaved_changes);
}

TEST_F(EventEditorTest, ListsOpenedOnAValueTheyDoNotHoldStoreTheirFirstLine) {
  struct Case {
    const char* delay;
    const char* style;
    const char* reload;
    const char* delay_stored;
    const char* style_stored;
    const char* reload_stored;
  };
  // The first two cases use values the lists lack, the third uses values they hold, which must
  // come back unchanged. The first line of the style list stores "1", not the "0" of "Invisible",
  // so a fallback to code zero would fail.
  const Case cases[] = {
      {"", "", "", "01", "1", "01"},
      {"07", "9", "90", "01", "1", "01"},  // 90 is a keystroke delay, no reload delay
      {"90", "3", "05", "90", "3", "05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.delay);
    Row row = FullRow();
    row.Set(kSlotKeyDelay, QString::fromLatin1(c.delay));
    row.Set(kSlotStyle, QString::fromLatin1(c.style));
    row.Set(kSlotReloadDelay, QString::fromLatin1(c.reload));
    ASSERT_TRUE(Edit(row, [](EventEditor* e) { Click(e, "cmdOK"); }));
    EXPECT_EQ(Stored()[kSlotKeyDelay], QString::fromLatin1(c.delay_stored));
    EXPECT_EQ(Stored()[kSlotStyle], QString::fromLatin1(c.style_stored));
    EXPECT_EQ(Stored()[kSlotReloadDelay], QString::fromLatin1(c.reload_stored));
  }
}

// The label is only a display: when "gone" is not found in the folder it stays empty, yet OK must
// not write that emptiness back to the slots.
TEST_F(EventEditorTest, AMissingProgramShowsNoNameButKeepsItsSlots) {
  Row row = FullRow();
  row.Set(kSlotProgramFile, QStringLiteral("gone"));
  ASSERT_TRUE(Edit(row, [](EventEditor* e) {
    EXPECT_EQ(Text(e, "Label7"), QString());
    Click(e, "cmdOK");
  }));
  EXPECT_EQ(Stored()[kSlotProgramFile], QStringLiteral("gone"));
  EXPECT_EQ(Stored()[kSlotProgramFolder], program_folder_);
  // The name is matched without regard to case, as the program's file lookup does.
  row.Set(kSlotProgramFile, QStringLiteral("EDITOR"));
  ASSERT_TRUE(Edit(row, [](EventEditor* e) {
    // The label shows the slot's spelling, "EDITOR", and not that of the file on disk, "editor".
    EXPECT_EQ(Text(e, "Label7"), QStringLiteral("EDITOR"));
    Click(e, "cmdOK");
  }));
}

TEST_F(EventEditorTest, AListOfItemsInTheKeystrokesIsNotShownAndKept) {
  Row row = FullRow();
  // The literal is split because a hex escape takes all the hex digits that follow it: unsplit,
  // \xa45 would be one character instead of \xa4 followed by 5.
  row.Set(kSlotKeys, QStringLiteral("<ML>3\xa4"
                                    "5"));
  ASSERT_TRUE(Edit(row, [](EventEditor* e) {
    EXPECT_EQ(Text(e, "Text4"), QString());
    // An edit in another field must not cause the empty keystroke box to be stored over the list.
    // Only typing in that box replaces it, and then as a whole: "abc" is all that remains.
    QTest::keyClicks(Get<QLineEdit>(e, "Text1"), QStringLiteral("!"));
    Click(e, "cmdOK");
  }));
  EXPECT_EQ(Stored()[kSlotKeys], row[kSlotKeys]);
  ASSERT_TRUE(Edit(row, [](EventEditor* e) {
    QTest::keyClicks(Get<QPlainTextEdit>(e, "Text4"), QStringLiteral("abc"));
    Click(e, "cmdOK");
  }));
  EXPECT_EQ(Stored()[kSlotKeys], QStringLiteral("abc"));
}

TEST_F(EventEditorTest, TheCommandLineChooserStartsAtTheFileOrFolderItNames) {
  struct Case {
    const char* command_line;
    const char* folder;
    const char* file;
  };
  // Arguments around the path are dropped, whether they stand before or after it. A last part with
  // an extension is the file, and the folder keeps its slash. "/docs/archive" has no extension, so
  // all of it is taken as the folder and the file stays empty.
  const Case cases[] = {
      {"/docs/letter.txt /p", "/docs/", "letter.txt"},
      {"-p /docs/letter.txt", "/docs/", "letter.txt"},
      {"/docs/archive", "/docs/archive", ""},
      {"letter.txt", "", ""},                           // no folder: the chooser stays where it is
      {"/home/u/notes.text", "/home/u/", "notes.tex"},  // the extension's first three letters
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command_line);
    const PathChoice start = CommandLineChooserStart(QString::fromLatin1(c.command_line));
    EXPECT_EQ(start.folder, QString::fromLatin1(c.folder));
    EXPECT_EQ(start.file, QString::fromLatin1(c.file));
  }
  // Through the editor: the chooser's answer replaces the whole command line, with the file
  // when it exists, else the folder alone.
  struct Answer {
    std::optional<PathChoice> choice;
    QString stored;
  };
  const QString bin = program_folder_;
  // The first answer names the file made by the constructor, so the full path is stored. The
  // second comes without its final slash and names no existing file, so the folder alone is
  // stored, with the slash put back. An empty optional stands for a cancelled chooser and leaves
  // the command line alone.
  const Answer answers[] = {
      {PathChoice{bin, QStringLiteral("editor")}, bin + QStringLiteral("editor")},
      {PathChoice{bin.chopped(1), QStringLiteral("none")}, bin},
      {std::nullopt, QStringLiteral("/docs/letter.txt /p")},
  };
  for (const Answer& a : answers) {
    SCOPED_TRACE(a.stored.toStdString());
    host_.chooser_calls.clear();
    // One answer for the one chooser this pass opens. The calls recorded in the pass before are
    // cleared too, since the check below expects exactly one.
    host_.choices = {a.choice};
    Row row = FullRow();
    row.Set(kSlotParameters, QStringLiteral("/docs/letter.txt /p"));
    ASSERT_TRUE(Edit(row, [](EventEditor* e) {
      QTest::mouseDClick(Get<QLineEdit>(e, "Text2"), Qt::LeftButton);
      Click(e, "cmdOK");
    }));
    EXPECT_EQ(host_.chooser_calls, QStringList{"CL|/docs/|letter.txt"});
    EXPECT_EQ(Stored()[kSlotParameters], a.stored);
  }
}

TEST_F(EventEditorTest, ProgramReloadAndWorkingFolderChoosersStartAtTheirSlots) {
  struct Case {
    const char* name;
    std::function<void(EventEditor*)> open;
    // Null stands for start_program, whose folder is known only at run time and so cannot be a
    // literal in this table.
    const char* call;
    std::vector<std::pair<int, const char*>> stored;  // after choosing ("/opt/x", "run")
  };
  const QString start_program = QStringLiteral("SP|") + program_folder_ + QStringLiteral("|editor");
  // The chosen folder "/opt/x" is stored with a slash added. The working folder has no file slot,
  // so the "run" in the same answer must leave no trace in the row.
  const Case cases[] = {
      {"program",
       [](EventEditor* e) { Click(e, "Command1"); },
       nullptr,
       {{kSlotProgramFolder, "/opt/x/"}, {kSlotProgramFile, "run"}}},
      {"reload",
       [](EventEditor* e) { Click(e, "Command4"); },
       "RP|/usr/bin/|mailer",
       {{kSlotReloadFolder, "/opt/x/"}, {kSlotReloadFile, "run"}}},
      {"working folder, double click",
       [](EventEditor* e) { QTest::mouseDClick(Get<QLineEdit>(e, "Text6"), Qt::LeftButton); },
       "WD|/home/user/|",
       {{kSlotWorkingFolder, "/opt/x/"}}},
      {"working folder, Enter",
       [](EventEditor* e) { QTest::keyClick(Get<QLineEdit>(e, "Text6"), Qt::Key_Return); },
       "WD|/home/user/|",
       {{kSlotWorkingFolder, "/opt/x/"}}},
  };
  for (const Case& c : cases) {
    // Both passes expect the same single chooser call; after a cancel the row must equal FullRow,
    // so a chooser that emptied its slots on cancel would fail.
    for (bool cancel : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (cancel ? " cancelled" : ""));
      host_.chooser_calls.clear();
      host_.choices = {cancel ? std::nullopt
                              : std::optional<PathChoice>(
                                    PathChoice{QStringLiteral("/opt/x"), QStringLiteral("run")})};
      ASSERT_TRUE(Edit(FullRow(), [&](EventEditor* e) {
        c.open(e);
        EXPECT_TRUE(e->isVisible()) << "Enter opens the chooser, not OK";
        Click(e, "cmdOK");
      }));
      EXPECT_EQ(host_.chooser_calls,
                QStringList{c.call ? QString::fromLatin1(c.call) : start_program});
      Row expected = FullRow();
      if (!cancel) {
        for (const auto& [slot, value] : c.stored) expected.Set(slot, QString::fromLatin1(value));
      }
      EXPECT_EQ(Stored(), expected);
    }
  }
}

TEST_F(EventEditorTest, PickingTheWindowToCloseOffersItsProgramForReloadWhenNoneIsSet) {
  const WindowHandle mail = windows_.AddWindow(QStringLiteral("Inbox - Mail"), 42);
  // The offer splits this path at its last slash: "MailApp" goes to the reload file slot and
  // "/opt/Mail/bin/" to its folder slot.
  windows_.SetProgramFile(mail, QStringLiteral("/opt/Mail/bin/MailApp"));
  struct Case {
    const char* name;
    const char* reload_file;
    const char* reload_folder;
    bool ok;
    const char* title;
    const char* file_after;
    const char* folder_after;
  };
  // The program is offered only when both reload slots are empty; a folder alone is enough to hold
  // it back. The title is taken from any confirmed pick, whatever the reload slots hold.
  const Case cases[] = {
      {"both reload slots empty", "", "", true, "Inbox - Mail", "MailApp", "/opt/Mail/bin/"},
      {"a reload program set", "mailer", "/usr/bin/", true, "Inbox - Mail", "mailer", "/usr/bin/"},
      {"only its folder set", "", "/usr/bin/", true, "Inbox - Mail", "", "/usr/bin/"},
      {"the pick cancelled", "", "", false, "Old Mail", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Row row = FullRow();
    row.Set(kSlotReloadFile, QString::fromLatin1(c.reload_file));
    row.Set(kSlotReloadFolder, QString::fromLatin1(c.reload_folder));
    ASSERT_TRUE(Edit(row, [&](EventEditor* e) {
      // Queued from inside the editor's own action, because the next modal is the picker only once
      // the editor is open.
      OnNextModal([&](QWidget* picker) {
        auto* list = Get<QListWidget>(picker, "List1");
        ASSERT_EQ(list->count(), 1);
        list->setCurrentRow(0);
        Click(picker, c.ok ? "cmdOK" : "cmdCancel");
      });
      // Returns after the picker has closed, so the checks below see the editor with the pick
      // already applied or cancelled.
      Click(e, "Command6");
      EXPECT_EQ(Text(e, "Text3"), QString::fromLatin1(c.title));
      EXPECT_EQ(Text(e, "Label12"), QString::fromLatin1(c.file_after));
      Click(e, "cmdOK");
    }));
    EXPECT_EQ(Stored()[kSlotCloseTitle], QString::fromLatin1(c.title));
    EXPECT_EQ(Stored()[kSlotReloadFile], QString::fromLatin1(c.file_after));
    EXPECT_EQ(Stored()[kSlotReloadFolder], QString::fromLatin1(c.folder_after));
  }
  // The program of a line picked in an earlier opening (of this picker or another editor's) is
  // not offered by a picker closed with Cancel: Cancel changes nothing.
  context_.picked_program_file = QStringLiteral("/opt/Mail/bin/MailApp");
  // Both slots are emptied so that nothing but the cancel can hold back the program left in the
  // context.
  Row no_reload = FullRow();
  no_reload.Set(kSlotReloadFile, QString());
  no_reload.Set(kSlotReloadFolder, QString());
  ASSERT_TRUE(Edit(no_reload, [&](EventEditor* e) {
    OnNextModal([&](QWidget* picker) { Click(picker, "cmdCancel"); });
    Click(e, "Command6");
    EXPECT_EQ(Text(e, "Label12"), QString());
    Click(e, "cmdOK");
  }));
  EXPECT_EQ(Stored()[kSlotReloadFile], QString());
  EXPECT_EQ(Stored()[kSlotReloadFolder], QString());
  // The rule is called directly, without a dialog: a name without a folder part and an empty path
  // both give no offer.
  Row row;
  EXPECT_FALSE(OfferReloadProgram(row, QStringLiteral("no-folder")));
  EXPECT_FALSE(OfferReloadProgram(row, QString()));
}

// The keystroke editor opens on the text in the box, and its result returns to the box first; the
// row receives it only when the event editor closes with OK. Both ways of opening must lead to the
// same result.
TEST_F(EventEditorTest, TheKeystrokeBoxOpensTheKeystrokeEditorOnItsSlot) {
  for (bool by_enter : {false, true}) {
    SCOPED_TRACE(by_enter ? "Enter" : "double click");
    ASSERT_TRUE(Edit(FullRow(), [&](EventEditor* e) {
      OnNextModal([](QWidget* w) {
        auto* editor = qobject_cast<KeystrokeEditor*>(w);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->TextBox()->toPlainText(), QStringLiteral("%FO,notes~,"));
        // Typed keys go in at the cursor, so it is moved to the end to make "{F2}" follow the
        // existing keystrokes.
        editor->TextBox()->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor->TextBox(), QStringLiteral("{F2}"));
        editor->SaveAndExit();
      });
      auto* box = Get<QPlainTextEdit>(e, "Text4");
      if (by_enter) {
        QTest::keyClick(box, Qt::Key_Return);
      } else {
        // A QPlainTextEdit receives mouse events on its viewport, while keys go to the widget
        // itself. The single-line boxes in the other tests have no viewport and are double-clicked
        // directly.
        QTest::mouseDClick(box->viewport(), Qt::LeftButton);
      }
      EXPECT_EQ(box->toPlainText(), QStringLiteral("%FO,notes~,{F2}"));
      Click(e, "cmdOK");
    }));
    EXPECT_EQ(Stored()[kSlotKeys], QStringLiteral("%FO,notes~,{F2}"));
  }
}

// The help is read from the status texts the host records as the mouse moves over a control. The
// dialog is left with Cancel, so Edit returns false.
TEST_F(EventEditorTest, ItsControlsExplainThemselvesAndNameTheirFields) {
  EXPECT_FALSE(Edit(FullRow(), [this](EventEditor* e) {
    const std::pair<const char*, const char*> cases[] = {
        {"Text1", "Assigns a descriptive name to this Event"},
        {"Command1", "Select program to launch with this Event."},
        {"Command3", "Clear selection"},
        {"Text4",
         "Keystrokes to send to the selected program after it loads.  Double-click here to open "
         "an enlarged editing window."},
        {"Frame1", "This area specifies a program to be terminated before this event begins."},
        {"Command4", "Selects a program to be loaded after this event is finished."},
        {"cmdCancel", "Exit Event editor (don't save changes) and return to main screen."},
    };
    for (const auto& [name, help] : cases) {
      // Emptied before each move so that a text left by the previous control cannot pass for this
      // one's. value(0) gives an empty string if nothing was recorded, which makes the comparison
      // fail instead of reading past the end.
      host_.status.clear();
      QTest::mouseMove(Get<QWidget>(e, name), QPoint(2, 2));
      EXPECT_EQ(host_.status.value(0), QString::fromLatin1(help)) << name;
    }
    EXPECT_EQ(Get<QLineEdit>(e, "Text1")->accessibleName(), QStringLiteral("Description"));
    EXPECT_EQ(Get<QLineEdit>(e, "Text6")->accessibleName(), QStringLiteral("Work Dir"));
    EXPECT_EQ(Get<QComboBox>(e, "Combo7")->accessibleName(), QStringLiteral("Delay Time"));
    EXPECT_EQ(Get<QLineEdit>(e, "Text3")->accessibleName(), QStringLiteral("Title"));
    Click(e, "cmdCancel");
  }));
}

}  // namespace
}  // namespace pendulix::testing
