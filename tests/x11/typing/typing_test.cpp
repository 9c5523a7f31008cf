/*
 * Types key sequences through XTestTypist on a live X server and compares what a focused window
 * received, character for character, with what the sequence stands for. All tests but the terminal
 * one start a KeyProbe, wait until it has the focus and go through ExpectArrives, which drops
 * earlier input, types, and polls for the exact text. The fixture's display connection serves both
 * the typist and the helpers that set or read locks, groups and held keys. Layout, locks and
 * pressed keys belong to the whole server, not to one connection, so TearDown has to put them back
 * before the next test.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include <algorithm>
#include <memory>
#include <random>

#include "desktop/keys/send_keys.h"
#include "desktop/x11/xtest_typist.h"
#include "key_probe_client.h"
#include "support/command_output.h"
#include "support/wait_until.h"

// X11 headers last: their macros would break the Qt headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace pendulix {
namespace {

// The first eight hex digits of a random UUID keep a window left over from another test or run
// from being taken for this one.
QString UniqueTitle(const char* what) {
  return QStringLiteral("typing %1 %2")
      .arg(QString::fromLatin1(what), QUuid::createUuid().toString(QUuid::Id128).left(8));
}

// Blocks until setxkbmap has ended. A program that can't be started or crashes gives a negative
// code, so that counts as false too.
bool SetLayout(const QStringList& args) {
  return QProcess::execute(QStringLiteral("setxkbmap"), args) == 0;
}

class TypingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr) << "no X display";
    typist_ = std::make_unique<XTestTypist>(display_);
  }

  void TearDown() override {
    // Leave the server as the next test expects it: the default layout, no lock, no key down.
    XkbLockGroup(display_, XkbUseCoreKbd, 0);
    // The first mask names the locks to touch and the 0 switches them off; other modifiers stay as
    // they are.
    XkbLockModifiers(display_, XkbUseCoreKbd, LockMask | NumLockMask(), 0);
    XSync(display_, False);
    if (layout_changed_) SetLayout({QStringLiteral("us")});
    // The typist was built on display_, so it has to go before the connection is closed.
    typist_.reset();
    XCloseDisplay(display_);
  }

  std::unique_ptr<KeyProbe> StartProbe(const char* what) {
    auto probe = std::make_unique<KeyProbe>(UniqueTitle(what));
    // An ASSERT can't be used in a function that returns a value, so a probe without focus is
    // reported here and the test runs on.
    EXPECT_TRUE(probe->WaitReady()) << "the key probe did not get the focus";
    return probe;
  }

  // Types `sequence` and checks that exactly `expected` arrives.
  void ExpectArrives(KeyProbe& probe, const QString& sequence, const QString& expected) {
    // WaitFor compares everything since the last Forget(), so text of an earlier round would make
    // this one fail.
    probe.Forget();
    // ASSERT leaves only this helper; the calling test goes on with its next sequence.
    ASSERT_EQ(typist_->Type(sequence), 0) << sequence.toStdString();
    EXPECT_TRUE(probe.WaitFor(expected))
        << "typed " << sequence.toStdString() << "\nexpected " << expected.toStdString()
        << "\nreceived " << probe.Received().toStdString();
  }

  // Asks the server for the current state and keeps only Caps Lock and Num Lock, so that other
  // locked modifiers can't disturb a comparison.
  unsigned LockedMods() {
    XkbStateRec state;
    XkbGetState(display_, XkbUseCoreKbd, &state);
    return state.locked_mods & (LockMask | NumLockMask());
  }

  // Which modifier bit Num Lock sits on depends on the keymap, so it is looked up each time rather
  // than assumed.
  unsigned NumLockMask() { return XkbKeysymToModifiers(display_, XK_Num_Lock); }

  // The server answers with 256 bits, one per keycode, lowest bit first: keycode 50 is bit 2 of
  // byte 6. A keysym that no key carries gives keycode 0, which is never down, so the answer is
  // then false.
  bool KeyDown(KeySym sym) {
    char keys[32];
    XQueryKeymap(display_, keys);
    KeyCode code = XKeysymToKeycode(display_, sym);
    return (keys[code / 8] >> (code % 8)) & 1;
  }

  // True when some key of the server's current map carries `sym`.
  bool MapHolds(KeySym sym) {
    int min_code = 0, max_code = 0, per_code = 0;
    XDisplayKeycodes(display_, &min_code, &max_code);
    // This asks the server itself, so keys remapped a moment ago are seen. The result is one flat
    // array with per_code keysyms for each keycode: keycodes 8 to 255 with 7 each make 1736
    // entries, and the search covers them all. The array must be freed with XFree.
    KeySym* map = XGetKeyboardMapping(display_, min_code, max_code - min_code + 1, &per_code);
    bool found = std::find(map, map + (max_code - min_code + 1) * per_code, sym) !=
                 map + (max_code - min_code + 1) * per_code;
    XFree(map);
    return found;
  }

  Display* display_ = nullptr;
  std::unique_ptr<XTestTypist> typist_;
  // Tells TearDown to go back to the us layout; tests that leave the layout alone save themselves
  // the setxkbmap run.
  bool layout_changed_ = false;
};

// One row of the table: what is typed and how KeyProbe shows it. Both are null-terminated UTF-16,
// so rows can hold characters outside ASCII.
struct Arrival {
  const char16_t* sequence;
  const char16_t* expected;
};

// What the notation's features deliver to a real window. Keys the window manager takes for
// itself (Print, Alt+Tab, Alt+F4...) are left out.
const Arrival kNotation[] = {
    {u"abc XYZ 123", u"abc XYZ 123"},
    {u"+a+(bc)d", u"ABCd"},
    {u"+1+(23)", u"!@#"},
    {u"^a%f^+b", u"<Ctrl+A><Alt+F><Ctrl+Shift+B>"},
    {u"^(ab)", u"<Ctrl+A><Ctrl+B>"},
    {u"~+~{ENTER}", u"<Return><Shift+Return><Return>"},
    {u"{TAB}+{TAB}{Tab 2}", u"<Tab><Shift+Backtab><Tab><Tab>"},
    {u"{BS}{BACKSPACE}{bksp 2}", u"<Backspace><Backspace><Backspace><Backspace>"},
    {u"{DEL}{DELETE}{INSERT}{INS}", u"<Del><Del><Ins><Ins>"},
    {u"{HOME}{END}{PGUP}{PGDN}", u"<Home><End><PgUp><PgDown>"},
    {u"{LEFT}{UP}{RIGHT}{Down 3}", u"<Left><Up><Right><Down><Down><Down>"},
    {u"+{LEFT}^{HOME}", u"<Shift+Left><Ctrl+Home>"},
    {u"{ESC}{Escape}", u"<Esc><Esc>"},
    {u"{F1}{F5}{f12}{F13}{F16}", u"<F1><F5><F12><F13><F16>"},
    {u"{ADD}{SUBTRACT}{MULTIPLY}{DIVIDE}", u"+-*/"},
    {u"{+}{^}{%}{~}{(}{)}{{}{}}{[}{]}", u"+^%~(){}[]"},
    {u"{ }{a 3}{} 2}{~ 2}", u" aaa}}~~"},
    {u"[x]!\"#$&'*,-./:;<=>?@\\_`|", u"[x]!\"#$&'*,-./:;<=>?@\\_`|"},
    {u"{NUMLOCK}{NUMLOCK}{SCROLLLOCK}{SCROLLLOCK}", u"<NumLock><NumLock><ScrollLock><ScrollLock>"},
    {u"{BREAK}{HELP}{CLEAR}", u"<Ctrl+Break><Help><Num+Clear>"},
    {u"one\r\ntwo\tthree", u"one<Return>two<Tab>three"},
    {u"Grüße ÄÖÜ ñ é", u"Grüße ÄÖÜ ñ é"},
};

// All rows go to one probe window, so a key or modifier left down by one row would also spoil the
// next.
TEST_F(TypingTest, EveryNotationFeatureArrivesExactly) {
  auto probe = StartProbe("notation");
  for (const Arrival& arrival : kNotation) {
    ExpectArrives(*probe, QString::fromUtf16(arrival.sequence),
                  QString::fromUtf16(arrival.expected));
  }
}

TEST_F(TypingTest, AnUnreadableSequenceTypesNothing) {
  auto probe = StartProbe("unreadable");
  // In turn: an unknown key name, a brace never closed, a modifier with nothing to act on, and a
  // group never closed. The "z" afterwards shows that the typist still works after refusing them.
  for (const char16_t* bad : {u"ab{NOSUCHKEY}", u"ab{TAB", u"ab+", u"(ab"}) {
    EXPECT_EQ(typist_->Type(QString::fromUtf16(bad)), kErrorInvalidCall);
  }
  ExpectArrives(*probe, QStringLiteral("z"), QStringLiteral("z"));
}

// A long text with every printable ASCII character, the notation's signs in braces.
std::pair<QString, QString> LongText(int length) {
  const QString plain = QStringLiteral(
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 !\"#$&'*,-./:;<=>?@\\_`|");
  const QString signs = QStringLiteral("+^%~(){}[]");
  // The seed is fixed and the generator's output is set by the C++ standard, so a failure can be
  // repeated with the same text.
  std::mt19937 random(2024);
  QString sequence, expected;
  for (int i = 0; i < length; ++i) {
    // 85 plain characters and 10 signs make the 95 printable ASCII characters. A pick of 87 is
    // signs[2], so "{%}" goes into the sequence and "%" into the expected text.
    int pick = random() % (plain.size() + signs.size());
    if (pick < plain.size()) {
      sequence += plain[pick];
      expected += plain[pick];
    } else {
      QChar sign = signs[pick - plain.size()];
      sequence += u'{' + QString(sign) + u'}';
      expected += sign;
    }
  }
  return {sequence, expected};
}

TEST_F(TypingTest, ALongTextArrivesWholeAndInOrder) {
  auto probe = StartProbe("long");
  auto [sequence, expected] = LongText(2000);
  ExpectArrives(*probe, sequence, expected);
}

TEST_F(TypingTest, CharactersOffTheKeymapArrive) {
  auto probe = StartProbe("offmap");
  ExpectArrives(*probe, QStringLiteral("ł€ŝΩ"), QStringLiteral("ł€ŝΩ"));
  // Characters from the map and off it take turns here, so changing the map for one must not spoil
  // or overtake its neighbours.
  ExpectArrives(*probe, QStringLiteral("a€b€c"), QStringLiteral("a€b€c"));
  ExpectArrives(*probe, QStringLiteral("x"), QStringLiteral("x"));
  // The spare keys soon go back to having no keysym.
  testing::WaitUntil([this] { return !MapHolds(XK_EuroSign); });
  // The result of the wait is dropped, so the map is read again here and a timeout shows up as a
  // failure.
  EXPECT_FALSE(MapHolds(XK_EuroSign));
  EXPECT_FALSE(MapHolds(XK_lstroke));
}

TEST_F(TypingTest, OtherLayoutsTypeTheSameText) {
  auto probe = StartProbe("layouts");
  auto [sequence, expected] = LongText(300);
  const QString specials = QStringLiteral("yzYZ@€äöüß{{}{}}[]\\|{~}<>łΩ");
  const QString specials_text = QStringLiteral("yzYZ@€äöüß{}[]\\|~<>łΩ");
  for (const QStringList& layout :
       {QStringList{QStringLiteral("de")}, QStringList{QStringLiteral("fr")}}) {
    // Set before the call, so that TearDown restores the layout even if SetLayout fails halfway.
    layout_changed_ = true;
    ASSERT_TRUE(SetLayout(layout));
    ExpectArrives(*probe, sequence, expected);
    ExpectArrives(*probe, specials, specials_text);
  }
  // Two layouts, the second one in use: the keys of the current group count.
  ASSERT_TRUE(SetLayout({QStringLiteral("-layout"), QStringLiteral("us,de")}));
  // Groups count from zero, so 1 selects de.
  XkbLockGroup(display_, XkbUseCoreKbd, 1);
  XSync(display_, False);
  ExpectArrives(*probe, specials, specials_text);
  ExpectArrives(*probe, QStringLiteral("+y^z"), QStringLiteral("Y<Ctrl+Z>"));
}

TEST_F(TypingTest, LocksChangeNothingAndStayAsTheyWere) {
  auto probe = StartProbe("locks");
  XkbLockModifiers(display_, XkbUseCoreKbd, LockMask | NumLockMask(), LockMask | NumLockMask());
  XSync(display_, False);
  // Caps Lock would turn the case of the letters round and Num Lock changes what keypad keys mean,
  // so both must be kept out of the typing and still be on afterwards.
  ExpectArrives(*probe, QStringLiteral("aB1+x+(yz)äÄ{CLEAR}{ADD}"),
                QStringLiteral("aB1XYZäÄ<Num+Clear>+"));
  EXPECT_EQ(LockedMods(), LockMask | NumLockMask());
  // A lock key in the sequence is passed on and leaves its lock switched; what follows is still
  // typed as written.
  ExpectArrives(*probe, QStringLiteral("{CAPSLOCK}ab"), QStringLiteral("<CapsLock>ab"));
  EXPECT_EQ(LockedMods(), NumLockMask());
  // Only Num Lock is on at this point. The sequence switches it off and Caps Lock on, so LockMask
  // alone remains, and "cD" must keep its case all the same.
  ExpectArrives(*probe, QStringLiteral("{NUMLOCK}{CAPSLOCK}cD{CLEAR}"),
                QStringLiteral("<NumLock><CapsLock>cD<Num+Clear>"));
  EXPECT_EQ(LockedMods(), LockMask);
}

TEST_F(TypingTest, ModifiersTheUserHoldsAreLetGo) {
  auto probe = StartProbe("held");
  // Each key is pressed with no release, as if a user held it. The typist has to let it go, or
  // "ab" would arrive as shortcuts or capitals, and must not press it again afterwards.
  for (KeySym held : {XK_Shift_L, XK_Control_L, XK_Alt_L}) {
    XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, held), True, CurrentTime);
    XSync(display_, False);
    ExpectArrives(*probe, QStringLiteral("ab"), QStringLiteral("ab"));
    EXPECT_FALSE(KeyDown(held));
  }
  // Nothing the typist pressed stays down.
  ExpectArrives(*probe, QStringLiteral("+^(a)%b€"), QStringLiteral("<Ctrl+Shift+A><Alt+B>€"));
  for (KeySym modifier : {XK_Shift_L, XK_Control_L, XK_Alt_L, XK_ISO_Level3_Shift}) {
    EXPECT_FALSE(KeyDown(modifier));
  }
}

TEST_F(TypingTest, TypesIntoATerminal) {
  QTemporaryDir dir;
  QString file = dir.filePath(QStringLiteral("typed.txt"));
  QString title = UniqueTitle("xterm");
  QProcess xterm;
  xterm.start(QStringLiteral("xterm"),
              {QStringLiteral("-T"), title, QStringLiteral("-e"), QStringLiteral("sh"),
               QStringLiteral("-c"), QStringLiteral("cat > '%1'").arg(file)});
  // Wait until the terminal is the active window.
  const bool active = testing::WaitUntil(
      [&] {
        // xdotool ends its output with a newline, hence trimmed().
        return testing::Output(QStringLiteral("xdotool"),
                               {QStringLiteral("getactivewindow"), QStringLiteral("getwindowname")})
                   .trimmed() == title;
      },
      15000);
  ASSERT_TRUE(active) << "xterm did not come up";
  // "+(x)" gives "X", each "~" is Return, which the terminal turns into a newline, and
  // "{(}1{+}2{)}" gives "(1+2)". The terminal hands cat its input line by line, so the closing "~"
  // is needed for the second line to reach the file.
  ASSERT_EQ(typist_->Type(QStringLiteral("hello, World +(x)!~{(}1{+}2{)}~")), 0);
  const QByteArray expected = "hello, World X!\n(1+2)\n";
  QByteArray got;
  testing::WaitUntil(
      [&] {
        // The file may not exist yet and grows while keys arrive, so each poll opens it afresh and
        // reads it whole.
        QFile typed(file);
        if (typed.open(QIODevice::ReadOnly)) got = typed.readAll();
        return got == expected;
      },
      15000);
  EXPECT_EQ(got.toStdString(), expected.toStdString());
  // cat would go on waiting for input, so the terminal has to be killed.
  xterm.kill();
  xterm.waitForFinished(5000);
}

}  // namespace
}  // namespace pendulix
