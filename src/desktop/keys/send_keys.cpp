#include "desktop/keys/send_keys.h"

#include <string>
#include <utility>

namespace pendulix {

namespace {

struct NamedKey {
  const char* name;
  KeyName key;
};

// Every name a brace may hold, upper case; the first name of each key is its canonical one.
constexpr NamedKey kKeyNames[] = {
    {"BS", KeyName::kBackspace},
    {"BACKSPACE", KeyName::kBackspace},
    {"BKSP", KeyName::kBackspace},
    {"BREAK", KeyName::kBreak},
    {"CAPSLOCK", KeyName::kCapsLock},
    {"CLEAR", KeyName::kClear},
    {"DEL", KeyName::kDelete},
    {"DELETE", KeyName::kDelete},
    {"DOWN", KeyName::kDown},
    {"END", KeyName::kEnd},
    {"ENTER", KeyName::kEnter},
    {"ESC", KeyName::kEscape},
    {"ESCAPE", KeyName::kEscape},
    {"HELP", KeyName::kHelp},
    {"HOME", KeyName::kHome},
    {"INSERT", KeyName::kInsert},
    {"INS", KeyName::kInsert},
    {"LEFT", KeyName::kLeft},
    {"NUMLOCK", KeyName::kNumLock},
    {"PGDN", KeyName::kPageDown},
    {"PGUP", KeyName::kPageUp},
    {"PRTSC", KeyName::kPrintScreen},
    {"RIGHT", KeyName::kRight},
    {"SCROLLLOCK", KeyName::kScrollLock},
    {"TAB", KeyName::kTab},
    {"UP", KeyName::kUp},
    {"ADD", KeyName::kAdd},
    {"SUBTRACT", KeyName::kSubtract},
    {"MULTIPLY", KeyName::kMultiply},
    {"DIVIDE", KeyName::kDivide},
    {"F1", KeyName::kF1},
    {"F2", KeyName::kF2},
    {"F3", KeyName::kF3},
    {"F4", KeyName::kF4},
    {"F5", KeyName::kF5},
    {"F6", KeyName::kF6},
    {"F7", KeyName::kF7},
    {"F8", KeyName::kF8},
    {"F9", KeyName::kF9},
    {"F10", KeyName::kF10},
    {"F11", KeyName::kF11},
    {"F12", KeyName::kF12},
    {"F13", KeyName::kF13},
    {"F14", KeyName::kF14},
    {"F15", KeyName::kF15},
    {"F16", KeyName::kF16},
};

// Key names are plain ASCII; anything else in a brace is not a name, so that case folding of
// other scripts can never turn a stray letter into a key.
std::optional<KeyName> LookUpKeyName(const std::u32string& name) {
  std::string upper;
  for (char32_t c : name) {
    if (c > 0x7e || c < 0x21) return std::nullopt;
    char a = static_cast<char>(c);
    upper.push_back(a >= 'a' && a <= 'z' ? static_cast<char>(a - 'a' + 'A') : a);
  }
  for (const NamedKey& named : kKeyNames) {
    if (upper == named.name) return named.key;
  }
  return std::nullopt;
}

// What a character of the text stands for outside the notation's own signs: most characters
// type themselves, line breaks and tabs their keys; other control characters cannot be typed.
std::optional<KeyAction> ActionForCharacter(char32_t c) {
  switch (c) {
    case '\r':
    case '\n':
      return KeyAction::Key(KeyName::kEnter);
    case '\t':
      return KeyAction::Key(KeyName::kTab);
    case '\b':
      return KeyAction::Key(KeyName::kBackspace);
    case 0x1b:
      return KeyAction::Key(KeyName::kEscape);
    default:
      break;
  }
  if (c < 0x20 || (c >= 0x7f && c < 0xa0)) return std::nullopt;
  if ((c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff || c == 0xfffe || c == 0xffff) {
    return std::nullopt;
  }
  return KeyAction::Char(c);
}

// The piece as code points; nothing when it holds a lone surrogate.
std::optional<std::u32string> CodePoints(QStringView text) {
  std::u32string out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      out.push_back(QChar::surrogateToUcs4(c, text[i + 1]));
      ++i;
    } else if (c.isSurrogate()) {
      return std::nullopt;
    } else {
      out.push_back(c.unicode());
    }
  }
  return out;
}

bool IsBlank(char32_t c) { return c == ' '; }

// A character code in braces: two or three digits, at most 255 (the 8-bit code page's range;
// Latin-1 and Windows-1252 agree on every printable code below 128 and from 160 up).
constexpr char32_t kClearKeyCode = 12;

std::optional<char32_t> CharacterCode(const std::u32string& name) {
  if (name.size() < 2 || name.size() > 3) return std::nullopt;
  char32_t value = 0;
  for (char32_t c : name) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > 255) return std::nullopt;
  return value;
}

// Reads the text between a pair of braces: a name (or one character, which may itself be a
// blank or a brace), then optionally blanks and a repeat count.
std::optional<KeyAction> ReadBraced(const std::u32string& content) {
  if (content.empty()) return std::nullopt;
  size_t end_of_name = 1;
  while (end_of_name < content.size() && !IsBlank(content[end_of_name])) ++end_of_name;
  std::u32string name = content.substr(0, end_of_name);
  int count = 1;
  if (end_of_name < content.size()) {
    size_t digits = end_of_name;
    while (digits < content.size() && IsBlank(content[digits])) ++digits;
    if (digits == content.size()) return std::nullopt;
    qint64 value = 0;
    for (size_t i = digits; i < content.size(); ++i) {
      char32_t c = content[i];
      if (c < '0' || c > '9') return std::nullopt;
      value = value * 10 + (c - '0');
      if (value > kMaxKeyRepeat) return std::nullopt;
    }
    count = static_cast<int>(value);
  }
  std::optional<KeyAction> action;
  if (name.size() == 1) {
    // A single character in braces is that character, even when it is one of the signs.
    action = ActionForCharacter(name[0]);
  } else if (std::optional<char32_t> code = CharacterCode(name)) {
    // The keystroke reference tells users to type a character by its code, and promises the
    // keypad's 5 without Num Lock for {12}: the PC's key code of that key (Clear).
    action = *code == kClearKeyCode ? KeyAction::Key(KeyName::kClear) : ActionForCharacter(*code);
  } else if (std::optional<KeyName> key = LookUpKeyName(name)) {
    action = KeyAction::Key(*key);
  }
  if (action) action->count = count;
  return action;
}

Modifiers Combine(Modifiers a, Modifiers b) {
  return {a.shift || b.shift, a.ctrl || b.ctrl, a.alt || b.alt};
}

}  // namespace

std::optional<std::vector<KeyAction>> ParseSendKeys(QStringView piece) {
  std::optional<std::u32string> text = CodePoints(piece);
  if (!text) return std::nullopt;
  std::vector<KeyAction> actions;
  // The modifiers of the open groups, innermost last, and those waiting for the next key.
  std::vector<Modifiers> groups;
  Modifiers pending;
  auto in_force = [&] { return groups.empty() ? Modifiers{} : groups.back(); };
  auto emit = [&](KeyAction action) {
    action.mods = Combine(in_force(), pending);
    pending = {};
    actions.push_back(action);
  };
  const size_t n = text->size();
  for (size_t i = 0; i < n; ++i) {
    char32_t c = (*text)[i];
    switch (c) {
      case '+':
      case '^':
      case '%': {
        bool& flag = c == '+' ? pending.shift : c == '^' ? pending.ctrl : pending.alt;
        if (flag) return std::nullopt;  // the same modifier twice before its key
        flag = true;
        break;
      }
      case '(':
        groups.push_back(Combine(in_force(), pending));
        pending = {};
        break;
      case ')':
        if (groups.empty() || pending.Any()) return std::nullopt;
        groups.pop_back();
        break;
      case '~':
        emit(KeyAction::Key(KeyName::kEnter));
        break;
      case '}':
        return std::nullopt;
      case '{': {
        // "{}}" and "{} n}" name the closing brace itself, so a brace right after the opening
        // one belongs to the content when another closing brace follows.
        size_t start = i + 1;
        size_t search = start;
        if (search < n && (*text)[search] == '}' &&
            text->find(U'}', search + 1) != std::u32string::npos) {
          ++search;
        }
        size_t close = text->find(U'}', search);
        if (close == std::u32string::npos) return std::nullopt;
        std::optional<KeyAction> action = ReadBraced(text->substr(start, close - start));
        if (!action) return std::nullopt;
        emit(*action);
        i = close;
        break;
      }
      case '\r':
        // A Windows line break is one Enter, not two.
        if (i + 1 < n && (*text)[i + 1] == '\n') ++i;
        emit(KeyAction::Key(KeyName::kEnter));
        break;
      default: {
        std::optional<KeyAction> action = ActionForCharacter(c);
        if (!action) return std::nullopt;
        emit(*action);
        break;
      }
    }
  }
  if (pending.Any() || !groups.empty()) return std::nullopt;
  return actions;
}

QString KeyNameText(KeyName key) {
  for (const NamedKey& named : kKeyNames) {
    if (named.key == key) return QString::fromLatin1(named.name);
  }
  return QString();
}

QString FormatKeyAction(const KeyAction& action) {
  QString out;
  if (action.mods.shift) out += u'+';
  if (action.mods.ctrl) out += u'^';
  if (action.mods.alt) out += u'%';
  QString body;
  bool braced = action.count != 1;
  if (action.kind == KeyAction::Kind::kKey) {
    body = KeyNameText(action.key);
    braced = true;
  } else {
    // Not QString::fromUcs4: its decoder drops U+FEFF as a byte order mark, and "{}" is no key.
    const char32_t ch = action.ch;
    const QChar units[2] = {QChar(QChar::highSurrogate(ch)), QChar(QChar::lowSurrogate(ch))};
    body = QChar::requiresSurrogates(ch) ? QString(units, 2)
                                         : QString(QChar(static_cast<char16_t>(ch)));
    if (QStringView(u"+^%~(){}[]").contains(body)) braced = true;
  }
  if (!braced) return out + body;
  out += u'{' + body;
  if (action.count != 1) out += u' ' + QString::number(action.count);
  return out + u'}';
}

}  // namespace pendulix
