#pragma once

#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "desktop/error_numbers.h"

namespace pendulix {

// The most repeats one braced key may ask for ({BS 10}). A larger count is an error rather than
// minutes of typing that nothing can interrupt.
inline constexpr int kMaxKeyRepeat = 10000;

// The keys that have a name in braces.
enum class KeyName {
  kBackspace,
  kBreak,
  kCapsLock,
  kClear,
  kDelete,
  kDown,
  kEnd,
  kEnter,
  kEscape,
  kHelp,
  kHome,
  kInsert,
  kLeft,
  kNumLock,
  kPageDown,
  kPageUp,
  kPrintScreen,
  kRight,
  kScrollLock,
  kTab,
  kUp,
  kAdd,  // the keypad's operators
  kSubtract,
  kMultiply,
  kDivide,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kF13,
  kF14,
  kF15,
  kF16,
};

// The modifier keys held down while one key is typed.
struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;

  bool Any() const { return shift || ctrl || alt; }
  friend bool operator==(const Modifiers&, const Modifiers&) = default;
};

// One key to type `count` times with `mods` held: either the key that gives a character, or a
// named key.
struct KeyAction {
  enum class Kind { kChar, kKey };

  Kind kind = Kind::kChar;
  char32_t ch = 0;                // kChar only
  KeyName key = KeyName::kEnter;  // kKey only
  Modifiers mods;
  int count = 1;

  static KeyAction Char(char32_t ch, Modifiers mods = {}, int count = 1) {
    return {Kind::kChar, ch, KeyName::kEnter, mods, count};
  }
  static KeyAction Key(KeyName key, Modifiers mods = {}, int count = 1) {
    return {Kind::kKey, 0, key, mods, count};
  }
  friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// Reads one piece of a keystroke sequence in the send-keys notation: plain characters type
// themselves; "+", "^" and "%" hold Shift, Ctrl and Alt for the next key or for a parenthesised
// group; "~" is Enter; "{NAME}" or "{NAME n}" types a named key (or a single character,
// literally) once or n times; "{65}" (two or three digits, up to 255) types the character of
// that code, where the control codes 8, 9, 13 and 27 are Backspace, Tab, Enter and Esc and 12 is
// the keypad's Clear key. Line breaks and tabs in the text type Enter and Tab. Gives nothing
// when the piece cannot be read (an unknown key name, unbalanced braces or parentheses, a
// modifier without a key, a bad repeat count, a control character): the caller reports
// kErrorInvalidCall and types nothing.
std::optional<std::vector<KeyAction>> ParseSendKeys(QStringView piece);

// The canonical notation of one action ("+a", "{ENTER}", "{+}", "^{F5 3}"); reading it back
// gives the same action. Used to show what would be typed.
QString FormatKeyAction(const KeyAction& action);

// The canonical brace name of a key ("BS", "F5").
QString KeyNameText(KeyName key);

}  // namespace pendulix
