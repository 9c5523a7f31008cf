#include "desktop/keys/send_keys.h"

#include <gtest/gtest.h>

#include "desktop/keys/keysym_unicode.h"

namespace pendulix {

void PrintTo(const KeyAction& action, std::ostream* os) {
  *os << FormatKeyAction(action).toStdString();
}

namespace {

constexpr Modifiers kNone{};
constexpr Modifiers kShift{true, false, false};
constexpr Modifiers kCtrl{false, true, false};
constexpr Modifiers kAlt{false, false, true};
constexpr Modifiers kCtrlAlt{false, true, true};
constexpr Modifiers kAll{true, true, true};

KeyAction Ch(char32_t c, Modifiers mods = kNone, int count = 1) {
  return KeyAction::Char(c, mods, count);
}
KeyAction Key(KeyName key, Modifiers mods = kNone, int count = 1) {
  return KeyAction::Key(key, mods, count);
}

struct ParseCase {
  const char16_t* sequence;
  std::vector<KeyAction> expected;
};

TEST(ParseSendKeys, ReadsTheNotation) {
  const ParseCase cases[] = {
      {u"", {}},
      {u"aZ 9", {Ch('a'), Ch('Z'), Ch(' '), Ch('9')}},
      // Modifiers hold for the next key only, and stack.
      {u"+ab", {Ch('a', kShift), Ch('b')}},
      {u"^c%f", {Ch('c', kCtrl), Ch('f', kAlt)}},
      {u"+^%x", {Ch('x', kAll)}},
      {u"%^x", {Ch('x', kCtrlAlt)}},
      // A group holds its modifiers for every key inside, and nests.
      {u"+(ab)c", {Ch('a', kShift), Ch('b', kShift), Ch('c')}},
      {u"^(a%(b)c)", {Ch('a', kCtrl), Ch('b', kCtrlAlt), Ch('c', kCtrl)}},
      {u"+(a+b)", {Ch('a', kShift), Ch('b', kShift)}},
      {u"(ab)", {Ch('a'), Ch('b')}},
      {u"+()x", {Ch('x')}},
      // Enter, and modifiers on named keys.
      {u"~+~", {Key(KeyName::kEnter), Key(KeyName::kEnter, kShift)}},
      {u"+{TAB}^{F5}", {Key(KeyName::kTab, kShift), Key(KeyName::kF5, kCtrl)}},
      // Names in any case, with their aliases and a repeat count.
      {u"{bs}{Backspace}{BKSP 2}",
       {Key(KeyName::kBackspace), Key(KeyName::kBackspace), Key(KeyName::kBackspace, kNone, 2)}},
      {u"{Down 7}", {Key(KeyName::kDown, kNone, 7)}},
      {u"{DEL}{delete}{INS}{insert}",
       {Key(KeyName::kDelete), Key(KeyName::kDelete), Key(KeyName::kInsert),
        Key(KeyName::kInsert)}},
      {u"{ESC}{Escape}{PGUP}{PGDN}{HOME}{END}",
       {Key(KeyName::kEscape), Key(KeyName::kEscape), Key(KeyName::kPageUp),
        Key(KeyName::kPageDown), Key(KeyName::kHome), Key(KeyName::kEnd)}},
      {u"{LEFT}{UP}{RIGHT}{DOWN}",
       {Key(KeyName::kLeft), Key(KeyName::kUp), Key(KeyName::kRight), Key(KeyName::kDown)}},
      {u"{CAPSLOCK}{NUMLOCK}{SCROLLLOCK}{BREAK}{CLEAR}{HELP}{PRTSC}{ENTER}",
       {Key(KeyName::kCapsLock), Key(KeyName::kNumLock), Key(KeyName::kScrollLock),
        Key(KeyName::kBreak), Key(KeyName::kClear), Key(KeyName::kHelp), Key(KeyName::kPrintScreen),
        Key(KeyName::kEnter)}},
      {u"{F1}{f12}{F16}", {Key(KeyName::kF1), Key(KeyName::kF12), Key(KeyName::kF16)}},
      {u"{ADD}{SUBTRACT}{MULTIPLY}{DIVIDE}",
       {Key(KeyName::kAdd), Key(KeyName::kSubtract), Key(KeyName::kMultiply),
        Key(KeyName::kDivide)}},
      // Braces type the notation's own signs, blanks and single characters literally.
      {u"{+}{^}{%}{~}{(}{)}{{}{}}{[}{]}",
       {Ch('+'), Ch('^'), Ch('%'), Ch('~'), Ch('('), Ch(')'), Ch('{'), Ch('}'), Ch('['), Ch(']')}},
      {u"{ }{a}{} 3}{  2}{~ 4}",
       {Ch(' '), Ch('a'), Ch('}', kNone, 3), Ch(' ', kNone, 2), Ch('~', kNone, 4)}},
      {u"+{a}^{{}", {Ch('a', kShift), Ch('{', kCtrl)}},
      {u"{TAB 0}{X 10000}", {Key(KeyName::kTab, kNone, 0), Ch('X', kNone, 10000)}},
      // Square brackets need no braces; neither do other characters.
      {u"[x]", {Ch('['), Ch('x'), Ch(']')}},
      {u"zł€ä😀", {Ch('z'), Ch(U'ł'), Ch(U'€'), Ch(U'ä'), Ch(U'😀')}},
      // Line breaks and tabs of a multi-line text are their keys; CR LF is one Enter.
      {u"a\r\nb\nc\rd\te",
       {Ch('a'), Key(KeyName::kEnter), Ch('b'), Key(KeyName::kEnter), Ch('c'), Key(KeyName::kEnter),
        Ch('d'), Key(KeyName::kTab), Ch('e')}},
      {u"+\t", {Key(KeyName::kTab, kShift)}},
      // Character codes: printable ones type their character, the PC's key codes of Backspace,
      // Tab, Enter and Esc their keys, and 12 the keypad's 5 without Num Lock.
      {u"{65}{097}{32}{233 2}", {Ch('A'), Ch('a'), Ch(' '), Ch(U'é', kNone, 2)}},
      {u"{08}{09}{13}{27}",
       {Key(KeyName::kBackspace), Key(KeyName::kTab), Key(KeyName::kEnter), Key(KeyName::kEscape)}},
      {u"+{12}{12 3}", {Key(KeyName::kClear, kShift), Key(KeyName::kClear, kNone, 3)}},
  };
  for (const ParseCase& c : cases) {
    QString sequence = QString::fromUtf16(c.sequence);
    std::optional<std::vector<KeyAction>> actions = ParseSendKeys(sequence);
    ASSERT_TRUE(actions.has_value()) << sequence.toStdString();
    EXPECT_EQ(*actions, c.expected) << sequence.toStdString();
  }
}

TEST(ParseSendKeys, RejectsWhatItCannotRead) {
  const char16_t* const cases[] = {
      // Braces.
      u"{",
      u"}",
      u"a}",
      u"{TAB",
      u"{}",
      u"{TAB}}",
      u"{{TAB}",
      u"{}x{a}",
      // Names and counts.
      u"{TABS}",
      u"{F0}",
      u"{F17}",
      u"{F 1 2}",
      u"{ENTER x}",
      u"{ENTER -1}",
      u"{ENTER }",
      u"{ENTER 10001}",
      u"{ENTER 99999999999999999999}",
      u"{ 3}",
      u"{ab}",
      u"{ŝcrolllock}",
      u"{NOVERIFYW}",
      // Character codes that no key types, or beyond the 8-bit range.
      u"{00}",
      u"{127}",
      u"{150}",
      u"{256}",
      u"{0065}",
      // Modifiers without a key, or twice.
      u"+",
      u"a^",
      u"a%",
      u"+(a+)",
      u"++a",
      u"^+^a",
      // Parentheses.
      u"(",
      u")",
      u"(a",
      u"a)",
      u"((a)",
      u"+(a))",
      // Characters that no key types.
      u"a\x01z",
      u"\x7f",
      u"{\x01}",
  };
  for (const char16_t* c : cases) {
    QString sequence = QString::fromUtf16(c);
    EXPECT_FALSE(ParseSendKeys(sequence).has_value()) << sequence.toStdString();
  }
  // A lone surrogate is not a character.
  QString broken = QStringLiteral("ab");
  broken.insert(1, QChar(0xd800));
  EXPECT_FALSE(ParseSendKeys(broken).has_value());
}

TEST(FormatKeyAction, ReadsBackAsTheSameAction) {
  const std::vector<KeyAction> actions = {
      Ch('a'),
      Ch('a', kAll),
      Ch('+'),
      Ch('}', kNone, 3),
      Ch(' ', kNone, 2),
      Ch(U'€', kCtrl),
      Ch('[', kShift),
      Key(KeyName::kEnter),
      Key(KeyName::kBackspace, kNone, 10),
      Key(KeyName::kF16, kCtrlAlt),
  };
  for (const KeyAction& action : actions) {
    QString text = FormatKeyAction(action);
    std::optional<std::vector<KeyAction>> back = ParseSendKeys(text);
    ASSERT_TRUE(back.has_value()) << text.toStdString();
    EXPECT_EQ(*back, std::vector<KeyAction>{action}) << text.toStdString();
  }
  EXPECT_EQ(FormatKeyAction(Key(KeyName::kBackspace)), QStringLiteral("{BS}"));
}

// Every character that can be typed, with modifiers and repeat counts drawn from a fixed
// sequence, reads back as itself: U+FEFF, the signs, the astral planes included.
TEST(FormatKeyAction, EveryCharacterReadsBackAsItself) {
  const Modifiers mods[] = {kNone, kShift, kCtrl, kAll, kCtrlAlt};
  quint32 seed = 7;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (char32_t c = 0; c <= 0x10ffff; c += (c < 0x10000 ? 1 : 61)) {
    const QChar units[2] = {QChar(QChar::highSurrogate(c)), QChar(QChar::lowSurrogate(c))};
    const std::optional<std::vector<KeyAction>> typed =
        ParseSendKeys(QChar::requiresSurrogates(c) ? QString(units, 2)
                                                   : QString(QChar(static_cast<char16_t>(c))));
    if (!typed || typed->size() != 1 || (*typed)[0].kind != KeyAction::Kind::kChar) continue;
    const int count = next() % 4 == 0 ? static_cast<int>(next() % 100) : 1;
    const KeyAction action = Ch(c, mods[next() % std::size(mods)], count);
    const QString text = FormatKeyAction(action);
    const std::optional<std::vector<KeyAction>> back = ParseSendKeys(text);
    ASSERT_TRUE(back.has_value()) << std::hex << static_cast<quint32>(c) << " as "
                                  << text.toStdString();
    ASSERT_EQ(*back, std::vector<KeyAction>{action}) << text.toStdString();
  }
}

TEST(KeysymsForCodePoint, FindsLayoutNamesBeforeUnicodeKeysyms) {
  struct Case {
    char32_t code_point;
    std::vector<quint32> keysyms;
  };
  const Case cases[] = {
      {U'a', {0x61}},
      {U'ä', {0xe4}},
      {U'ł', {0x1b3, 0x1000142}},
      {U'€', {0x20ac, 0x10020ac}},
      {U'😀', {0x101f600}},
      {0x0a, {}},
      // Half of a character's UTF-16 form, and what lies past the last character.
      {0xd800, {}},
      {0xdfff, {}},
      {0x110000, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KeysymsForCodePoint(c.code_point), c.keysyms)
        << std::hex << static_cast<quint32>(c.code_point);
  }
}

}  // namespace
}  // namespace pendulix
