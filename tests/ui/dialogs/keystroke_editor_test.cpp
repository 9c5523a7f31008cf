/*
 * Checks that the keystroke editor and the typist's parser agree on one notation: what a pressed
 * key inserts, and what the reference window and its examples show, must be text that
 * ParseSendKeys reads. The editor tests put values into the fixture's context_.settings before
 * building a KeystrokeEditor, send key events to its text box or trigger its menu items, then
 * compare the text, the settings or the string given back to the caller. Modal windows are driven
 * by a callback registered with OnNextModal before the call that opens them. The remaining tests
 * cover the font menu's split and the reference texts, and need no context.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "desktop/keys/send_keys.h"
#include "store/context.h"
#include "support/core_fixture.h"
#include "support/modal.h"
#include "support/print_qstring.h"
#include "ui/dialogs/key_translation.h"
#include "ui/dialogs/keystroke_editor.h"
#include "ui/dialogs/keystroke_reference.h"
#include "ui/manual/manual_window.h"

namespace pendulix {
namespace {

using testing::CoreFixture;
using testing::OnNextModal;

class KeystrokeEditorTest : public CoreFixture {
 protected:
  // Finds a menu item by its exact text, mnemonic ampersand included, so "E&xit" matches and
  // "Exit" does not. The search descends through submenus and the first match wins.
  static QAction* Item(QWidget& window, const QString& text) {
    for (QAction* action : window.findChildren<QAction*>()) {
      if (action->text() == text) return action;
    }
    // A fatal ASSERT cannot be used in a function that returns a value, so the failure is recorded
    // here and the caller gets null.
    ADD_FAILURE() << "no item " << text.toStdString();
    return nullptr;
  }
};

// Every key the editor translates, pressed alone into an empty box; a modifier's sign is
// followed by a letter, as a user would go on. The text must be what the typist reads.
TEST_F(KeystrokeEditorTest, TranslatedKeysInsertTheirCodeWhichTheTypistReads) {
  // One pressed key, the text it must insert, and the single action the parser must make of that
  // text.
  struct Case {
    Qt::Key key;
    const char* inserted;
    KeyAction typed;
  };
  // The three flags are Shift, Ctrl and Alt in that order, as the "+", "^" and "%" rows below
  // show.
  const KeyAction a_with_shift = KeyAction::Char('a', {true, false, false});
  const Case cases[] = {
      {Qt::Key_Backspace, "{BS}", KeyAction::Key(KeyName::kBackspace)},
      {Qt::Key_Tab, "{TAB}", KeyAction::Key(KeyName::kTab)},
      {Qt::Key_Return, "~", KeyAction::Key(KeyName::kEnter)},
      {Qt::Key_Enter, "~", KeyAction::Key(KeyName::kEnter)},
      {Qt::Key_Shift, "+", a_with_shift},
      {Qt::Key_Control, "^", KeyAction::Char('a', {false, true, false})},
      {Qt::Key_Alt, "%", KeyAction::Char('a', {false, false, true})},
      {Qt::Key_CapsLock, "{CAPSLOCK}", KeyAction::Key(KeyName::kCapsLock)},
      {Qt::Key_Escape, "{ESC}", KeyAction::Key(KeyName::kEscape)},
      {Qt::Key_PageUp, "{PGUP}", KeyAction::Key(KeyName::kPageUp)},
      {Qt::Key_PageDown, "{PGDN}", KeyAction::Key(KeyName::kPageDown)},
      {Qt::Key_End, "{END}", KeyAction::Key(KeyName::kEnd)},
      {Qt::Key_Home, "{HOME}", KeyAction::Key(KeyName::kHome)},
      {Qt::Key_Left, "{LEFT}", KeyAction::Key(KeyName::kLeft)},
      {Qt::Key_Up, "{UP}", KeyAction::Key(KeyName::kUp)},
      {Qt::Key_Right, "{RIGHT}", KeyAction::Key(KeyName::kRight)},
      {Qt::Key_Down, "{DOWN}", KeyAction::Key(KeyName::kDown)},
      {Qt::Key_Insert, "{INSERT}", KeyAction::Key(KeyName::kInsert)},
      {Qt::Key_Delete, "{DEL}", KeyAction::Key(KeyName::kDelete)},
      {Qt::Key_F1, "{F1}", KeyAction::Key(KeyName::kF1)},
      {Qt::Key_F5, "{F5}", KeyAction::Key(KeyName::kF5)},
      {Qt::Key_F12, "{F12}", KeyAction::Key(KeyName::kF12)},
  };
  // The setting holds -1 for translation on and 0 for off, the values the On and Off items store.
  context_.settings.key_translate = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.inserted);
    // A fresh editor for each case starts with an empty box, so the text found afterwards comes
    // from this one key.
    KeystrokeEditor editor(context_, QString());
    editor.show();
    QPlainTextEdit* box = editor.TextBox();
    box->setFocus();
    // A click is a press and a release, so the comparison below also shows that the release adds
    // no second code.
    QTest::keyClick(box, c.key);
    const QString inserted = box->toPlainText();
    EXPECT_EQ(inserted, QString::fromLatin1(c.inserted));
    EXPECT_TRUE(editor.isVisible()) << "the key did nothing else";
    // A modifier's sign means nothing without a key after it: Shift inserts "+", and "+a" is then
    // parsed as one "a" with Shift held.
    const QString sequence = IsModifierKey(c.key) ? inserted + u'a' : inserted;
    // The parser returns an optional, so text it cannot read fails here too, as does text that
    // gives more than one action.
    EXPECT_EQ(ParseSendKeys(sequence), std::vector<KeyAction>{c.typed});
  }
  // Every key of the F row, not only the ones above, gives a name the typist knows.
  for (int key = Qt::Key_F1; key <= Qt::Key_F12; ++key) {
    // The loop relies on Qt numbering F1 to F12 consecutively. The code is asserted to exist
    // before it is dereferenced.
    std::optional<QString> code = TranslatedKey(key);
    ASSERT_TRUE(code.has_value());
    EXPECT_TRUE(ParseSendKeys(*code).has_value()) << code->toStdString();
  }
}

// The program's F1 key opens the manual from every window, but while the editor translates keys
// the editor owns F1 as it owns every key it translates: it inserts "{F1}" and nothing else.
TEST_F(KeystrokeEditorTest, F1WithTranslationOnIsTheEditorsAndOtherwiseOpensTheManual) {
  // Without the program-wide key in place, the first row would not show that the editor wins F1
  // over the manual.
  InstallManualKey();
  const struct {
    int translate;
    Qt::Key key;
    const char* inserted;
    bool manual;
  } cases[] = {
      {-1, Qt::Key_F1, "{F1}", false},
      {-1, Qt::Key_F2, "{F2}", false},
      {0, Qt::Key_F1, "", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.translate) + " " + std::to_string(c.key));
    context_.settings.key_translate = c.translate;
    KeystrokeEditor editor(context_, QString());
    editor.show();
    QPlainTextEdit* box = editor.TextBox();
    box->setFocus();
    QTest::keyClick(box, c.key);
    EXPECT_EQ(box->toPlainText(), QString::fromLatin1(c.inserted));
    auto* manual = editor.findChild<ManualWindow*>();
    // A manual that was never created and one that exists but is hidden both count as not opened.
    // It is looked up among the editor's children, so a manual with another parent would not be
    // found.
    EXPECT_EQ(manual != nullptr && manual->isVisible(), c.manual);
    if (manual) manual->close();
  }
}

TEST_F(KeystrokeEditorTest, TranslationReplacesTheSelectionAndNeitherDeletesNorMoves) {
  context_.settings.key_translate = -1;
  KeystrokeEditor editor(context_, QStringLiteral("abc"));
  editor.show();
  QPlainTextEdit* box = editor.TextBox();
  QTextCursor cursor = box->textCursor();
  // The cursor stands between "a" and "b", where an untranslated Delete would remove "b" and an
  // untranslated Left would move before "a". Instead {DEL} goes in at that point and {LEFT} right
  // after it.
  cursor.setPosition(1);
  box->setTextCursor(cursor);
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClick(box, Qt::Key_Left);
  EXPECT_EQ(box->toPlainText(), QStringLiteral("a{DEL}{LEFT}bc"));
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(box->toPlainText(), QStringLiteral("~"));
  // Shift, then a letter typed with it held; a held Shift's repeats add nothing.
  box->clear();
  // The events are built by hand because QTest::keyClick offers no way to set the auto-repeat
  // flag, which is what tells a held Shift from a second press.
  auto press = [box](Qt::Key key, const QString& text, bool repeat) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::ShiftModifier, text, repeat);
    QCoreApplication::sendEvent(box, &event);
  };
  // The first press inserts "+", the repeat nothing, and the letter arrives as its own text "A",
  // which gives "+A".
  press(Qt::Key_Shift, QString(), false);
  press(Qt::Key_Shift, QString(), true);
  press(Qt::Key_A, QStringLiteral("A"), false);
  EXPECT_EQ(box->toPlainText(), QStringLiteral("+A"));
}

TEST_F(KeystrokeEditorTest, WithTranslationOffKeysTypeAndEditAsUsual) {
  context_.settings.key_translate = 0;
  KeystrokeEditor editor(context_, QStringLiteral("abc"));
  editor.show();
  QPlainTextEdit* box = editor.TextBox();
  // From the end of "abc", Backspace leaves "ab", Return adds a line break, Escape changes nothing
  // and "x" lands on the new line.
  box->moveCursor(QTextCursor::End);
  QTest::keyClick(box, Qt::Key_Backspace);
  QTest::keyClick(box, Qt::Key_Return);
  QTest::keyClick(box, Qt::Key_Escape);  // no Cancel here: Esc must not lose the text
  QTest::keyClicks(box, QStringLiteral("x"));
  EXPECT_EQ(box->toPlainText(), QStringLiteral("ab\nx"));
  EXPECT_TRUE(editor.isVisible());
}

// Exit hands back the text as it stands, saved or not. The close box hands back the last saved
// text, or the text opened with if nothing was saved.
TEST_F(KeystrokeEditorTest, SaveRestoreExitAndCloseBoxDecideWhatTheCallerGetsBack) {
  struct Case {
    const char* name;
    std::function<void(KeystrokeEditor*)> act;
    const char* expected;
  };
  // Moving to the end first makes the typed text follow "keys", wherever the cursor stood.
  auto type = [](KeystrokeEditor* e, const char* text) {
    e->TextBox()->moveCursor(QTextCursor::End);
    QTest::keyClicks(e->TextBox(), QString::fromLatin1(text));
  };
  // A failed ASSERT leaves this lambda but not the case that called it, so the steps after it
  // still run.
  auto item = [](KeystrokeEditor* e, const char* text) {
    QAction* action = Item(*e, QString::fromLatin1(text));
    ASSERT_NE(action, nullptr);
    ASSERT_TRUE(action->isEnabled()) << text;
    action->trigger();
  };
  const Case cases[] = {
      {"typing, then the close box",
       [&](KeystrokeEditor* e) {
         type(e, "xyz");
         e->close();
       },
       "keys"},
      {"typing, then Exit",
       [&](KeystrokeEditor* e) {
         type(e, "1");
         item(e, "E&xit");
       },
       "keys1"},
      {"Save, more typing, Restore, close box",
       [&](KeystrokeEditor* e) {
         // The text goes from "keys" to "keys1", which is saved, then to "keys12", and Restore
         // brings back "keys1". Closing then returns that saved text, not the "keys" the editor
         // was opened with.
         type(e, "1");
         item(e, "&Save");
         type(e, "2");
         item(e, "&Restore");
         EXPECT_EQ(e->TextBox()->toPlainText(), QStringLiteral("keys1"))
             << "the saved text, not the text opened with";
         e->close();
       },
       "keys1"},
      {"Ctrl+S, Ctrl+E",
       [&](KeystrokeEditor* e) {
         type(e, "%F");
         QTest::keyClick(e->TextBox(), Qt::Key_S, Qt::ControlModifier);
         type(e, "x");
         // The "x" is typed after the save, so its presence in the result shows that Ctrl+E
         // returns unsaved text as Exit does.
         QTest::keyClick(e->TextBox(), Qt::Key_E, Qt::ControlModifier);
       },
       "keys%Fx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The callback must be registered before EditKeystrokes, which gives its result once the
    // window is closed. Each case therefore has to end by closing the editor, through Exit, Ctrl+E
    // or the close box.
    OnNextModal([&](QWidget* w) { c.act(qobject_cast<KeystrokeEditor*>(w)); });
    EXPECT_EQ(EditKeystrokes(context_, nullptr, QStringLiteral("keys")),
              QString::fromLatin1(c.expected));
  }
}

TEST_F(KeystrokeEditorTest, SaveAndRestoreWaitForTheFirstChangeAndCutCopyForASelection) {
  KeystrokeEditor editor(context_, QStringLiteral("abc"));
  editor.show();
  QAction* save = Item(editor, QStringLiteral("&Save"));
  QAction* restore = Item(editor, QStringLiteral("&Restore"));
  EXPECT_FALSE(save->isEnabled());
  EXPECT_FALSE(restore->isEnabled());
  editor.TextBox()->moveCursor(QTextCursor::End);
  QTest::keyClicks(editor.TextBox(), QStringLiteral("d"));
  EXPECT_TRUE(save->isEnabled());
  EXPECT_TRUE(restore->isEnabled());
  save->trigger();
  EXPECT_TRUE(save->isEnabled()) << "never disabled again";

  QMenu* edit = nullptr;
  // The menu itself is needed, not just its items, because its aboutToShow signal is emitted by
  // hand below.
  for (QMenu* menu : editor.findChildren<QMenu*>()) {
    if (menu->title() == QStringLiteral("&Edit")) edit = menu;
  }
  ASSERT_NE(edit, nullptr);
  QAction* cut = Item(editor, QStringLiteral("Cut"));
  QAction* copy = Item(editor, QStringLiteral("&Copy"));
  QAction* paste = Item(editor, QStringLiteral("&Paste"));
  editor.TextBox()->moveCursor(QTextCursor::End);
  // Cut and Copy are brought up to date when the menu is about to open, so the signal stands in
  // for opening it. It has to be emitted again after the selection changes.
  Q_EMIT edit->aboutToShow();
  EXPECT_FALSE(cut->isEnabled());
  EXPECT_FALSE(copy->isEnabled());
  EXPECT_TRUE(paste->isEnabled());
  editor.TextBox()->selectAll();
  Q_EMIT edit->aboutToShow();
  EXPECT_TRUE(cut->isEnabled());
  EXPECT_TRUE(copy->isEnabled());
  // Copy comes before Cut because it leaves the text and the selection in place for Cut to remove.
  copy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abcd"));
  cut->trigger();
  EXPECT_EQ(editor.TextBox()->toPlainText(), QString());
  // A text other than the "abcd" already on the clipboard shows that Paste takes the current
  // contents, and that a code is pasted as plain text.
  QApplication::clipboard()->setText(QStringLiteral("{F2}"));
  paste->trigger();
  EXPECT_EQ(editor.TextBox()->toPlainText(), QStringLiteral("{F2}"));
}

TEST_F(KeystrokeEditorTest, OptionsChangeTheSettingsAtOnce) {
  context_.settings.key_translate = 0;
  context_.settings.edit_font_size = QStringLiteral("14");
  KeystrokeEditor editor(context_, QString());
  EXPECT_NEAR(editor.TextBox()->font().pointSizeF(), 14.0, 0.01);
  QAction* on = Item(editor, QStringLiteral("On"));
  QAction* off = Item(editor, QStringLiteral("Off"));
  EXPECT_TRUE(off->isChecked());
  // The setting changes as the item is triggered, with no save step, and the two items exclude
  // each other.
  on->trigger();
  EXPECT_EQ(context_.settings.key_translate, -1);
  EXPECT_TRUE(on->isChecked());
  EXPECT_FALSE(off->isChecked());
  off->trigger();
  EXPECT_EQ(context_.settings.key_translate, 0);

  Item(editor, QStringLiteral("24"))->trigger();
  // What is stored is the size the font really resolved to, not the number on the menu. The system
  // may not have exactly 24 points, hence the tolerance of half a point below.
  EXPECT_EQ(context_.settings.edit_font_size.toDouble(),
            QFontInfo(editor.TextBox()->font()).pointSizeF());
  EXPECT_NEAR(context_.settings.edit_font_size.toDouble(), 24.0, 0.5);
  // Using the family already resolved on this machine keeps the test from depending on a
  // particular installed font.
  const QString family = QFontInfo(editor.TextBox()->font()).family();
  editor.SetTextFont(family);
  EXPECT_EQ(context_.settings.edit_font_name, family);
}

TEST_F(KeystrokeEditorTest, AFontSizeThatIsNoSizeLeavesTheDefault) {
  // Zero, a negative number, a word, a size far too large and an empty text must all fall back to
  // 9.75 points.
  for (const char* size : {"0", "-3", "x", "99999", ""}) {
    SCOPED_TRACE(size);
    context_.settings.edit_font_size = QString::fromLatin1(size);
    KeystrokeEditor editor(context_, QString());
    EXPECT_NEAR(editor.TextBox()->font().pointSizeF(), 9.75, 0.01);
  }
}

TEST(FontMenu, TwentySevenNamesAMenuSortedWithoutRegardToCase) {
  QStringList names;
  // The names are made in descending order, with a capital for even numbers and a small letter for
  // odd ones. A case-sensitive sort would put "Font 02" before "font 01", which the checks below
  // would catch.
  for (int i = 59; i >= 0; --i) {
    // Padding to two digits makes the alphabetical order the numeric one, so "09" comes before
    // "10".
    names << (i % 2 ? QStringLiteral("font %1") : QStringLiteral("Font %1"))
                 .arg(i, 2, 10, QChar(u'0'));
  }
  const FontMenuParts parts = SplitFontNames(names);
  // Sixty names fill two menus of 27 and leave 6 for the rest.
  EXPECT_EQ(parts.first.size(), 27);
  EXPECT_EQ(parts.more.size(), 27);
  EXPECT_EQ(parts.rest.size(), 6);
  EXPECT_EQ(parts.first.front(), QStringLiteral("Font 00"));
  EXPECT_EQ(parts.first[1], QStringLiteral("font 01"));
  EXPECT_EQ(parts.rest.back(), QStringLiteral("font 59"));
  // Exactly 27 names still fit the first menu, so the second stays empty.
  EXPECT_TRUE(SplitFontNames(names.mid(0, 27)).more.isEmpty());
}

// What the reference tells users to write must type what it says.
TEST(KeystrokeReference, EveryCodeItShowsIsReadByTheTypist) {
  std::vector<KeyReferenceEntry> keys = KeyReferenceLeftColumn();
  for (const KeyReferenceEntry& e : KeyReferenceRightColumn()) keys.push_back(e);
  for (const KeyReferenceEntry& entry : keys) {
    // An entry may have a second spelling, which is empty when there is none.
    for (const QString& code : {entry.code, entry.other_code}) {
      if (code.isEmpty()) continue;
      SCOPED_TRACE(code.toStdString());
      // This entry stands for a family of keys and is no code in itself, so the twelve real codes
      // are tried in its place.
      if (code == QStringLiteral("{F#}")) {
        for (int f = 1; f <= 12; ++f) EXPECT_TRUE(ParseSendKeys(QStringLiteral("{F%1}").arg(f)));
        continue;
      }
      std::optional<std::vector<KeyAction>> actions = ParseSendKeys(code);
      ASSERT_TRUE(actions.has_value());
      EXPECT_EQ(actions->size(), 1u);
    }
  }
  for (const KeyReferenceEntry& modifier : KeyReferenceModifiers()) {
    // A modifier needs a key to act on, so a letter is added before parsing.
    EXPECT_TRUE(ParseSendKeys(modifier.code + QStringLiteral("x"))) << modifier.code.toStdString();
  }
  // A repeat count stays inside one action with count 10 and does not become ten actions.
  EXPECT_EQ(ParseSendKeys(QStringLiteral("{BS 10}")),
            std::vector<KeyAction>{KeyAction::Key(KeyName::kBackspace, {}, 10)});
  // In braces these signs are plain characters, one action each. The empty fallback turns
  // unreadable text into a size of 0, so the check fails without dereferencing an empty optional.
  EXPECT_EQ(
      ParseSendKeys(QStringLiteral("{+}{^}{%}{~}{(}{)}")).value_or(std::vector<KeyAction>{}).size(),
      6u);
}

// The examples are meant to be pasted into items; every piece of each must be typeable, and the
// keypad code of the first paragraph must be the key it promises.
TEST(KeystrokeReference, TheExamplesAreTypeable) {
  const QString text = KeycodeExamplesText();
  // The count covers just the part before the first comma or semicolon. "&FS" gives 3 because "&"
  // is an action of its own, followed by "F" and "S".
  struct Case {
    const char* sequence;
    size_t actions_in_first_piece;
  };
  const Case cases[] = {
      {"{12}", 1},
      {"&FS", 3},
      {"{F2}", 1},
      {"&FO,myfile.dat~~,", 3},
      {"&FO,c:\\files\\myfile.dat~~,", 3},
      {"&,M,R,~,", 1},
      {"&,M,{Down 7},~,~,", 1},
      {"^X", 1},
      {"&ET", 3},
      {"^C", 1},
      {"&EC", 3},
      {"^V", 1},
      {"&EP", 3},
      {"&FP,~,", 3},
  };
  for (const Case& c : cases) {
    const QString sequence = QString::fromLatin1(c.sequence);
    SCOPED_TRACE(c.sequence);
    // The sequence must appear literally in the examples text, so rewording an example means
    // changing its row here too.
    EXPECT_TRUE(text.contains(sequence));
    // Empty pieces are kept: "&FO,myfile.dat~~," splits into "&FO", "myfile.dat~~" and an empty
    // text, and the parser must accept that last one as well.
    const QStringList pieces = sequence.split(QRegularExpression(QStringLiteral("[,;]")));
    for (const QString& piece : pieces) EXPECT_TRUE(ParseSendKeys(piece)) << piece.toStdString();
    EXPECT_EQ(ParseSendKeys(pieces.front())->size(), c.actions_in_first_piece);
  }
  // A number alone in braces names a key, here kClear, unlike the number after a name in "{BS
  // 10}", which is a count.
  EXPECT_EQ(ParseSendKeys(QStringLiteral("{12}")),
            std::vector<KeyAction>{KeyAction::Key(KeyName::kClear)});
}

TEST(KeystrokeReference, ExamplesWindowShowsEveryParagraphWithAnEmptyLineBetween) {
  const std::vector<QString>& paragraphs = KeycodeExampleParagraphs();
  ASSERT_EQ(paragraphs.size(), 13u);
  const QString text = KeycodeExamplesText();
  // Two line ends between paragraphs make the empty line, while the last paragraph is followed by
  // a single one.
  EXPECT_TRUE(text.startsWith(paragraphs[0] + QStringLiteral("\r\n\r\n") + paragraphs[1]));
  EXPECT_TRUE(text.endsWith(paragraphs[12] + QStringLiteral("\r\n")));
  EXPECT_TRUE(paragraphs[2].startsWith(QStringLiteral("DELAYS\r\nThe program")));

  KeystrokeReference reference;
  // The callback is set before the click below, because that click opens the examples window, and
  // pressing its OK button inside the callback dismisses it.
  OnNextModal([](QWidget* examples) {
    EXPECT_EQ(examples->objectName(), QStringLiteral("frmKeyExmpl"));
    EXPECT_EQ(examples->windowTitle(), QStringLiteral("Keycode Examples"));
    auto* box = examples->findChild<QPlainTextEdit*>();
    ASSERT_NE(box, nullptr);
    // The text box shows the paragraphs; line ends are its own.
    EXPECT_EQ(box->toPlainText().count(QStringLiteral("\n")), 26);
    QTest::keyClicks(box, QStringLiteral("typed"));
    examples->findChild<QPushButton*>(QStringLiteral("cmdOK"))->click();
  });
  reference.findChild<QPushButton*>(QStringLiteral("cmdExamples"))->click();
  EXPECT_EQ(reference.windowTitle(), QStringLiteral("Keystroke Formatting Reference"));
}

}  // namespace
}  // namespace pendulix
