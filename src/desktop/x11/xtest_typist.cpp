#include "desktop/x11/xtest_typist.h"

#include <QByteArray>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <unordered_map>
#include <vector>

#include "desktop/keys/keysym_unicode.h"
#include "desktop/keys/send_keys.h"

// X11 headers last: their macros would break the Qt headers above.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace pendulix {

namespace {

// A key of the current map and the real modifiers that select the level holding the keysym.
struct Stroke {
  KeyCode code = 0;
  unsigned mods = 0;
};

KeySym KeysymForKey(KeyName key) {
  switch (key) {
    case KeyName::kBackspace:
      return XK_BackSpace;
    case KeyName::kBreak:
      return XK_Break;
    case KeyName::kCapsLock:
      return XK_Caps_Lock;
    case KeyName::kClear:
      return XK_KP_Begin;  // the keypad's 5 without Num Lock, as on the PC
    case KeyName::kDelete:
      return XK_Delete;
    case KeyName::kDown:
      return XK_Down;
    case KeyName::kEnd:
      return XK_End;
    case KeyName::kEnter:
      return XK_Return;
    case KeyName::kEscape:
      return XK_Escape;
    case KeyName::kHelp:
      return XK_Help;
    case KeyName::kHome:
      return XK_Home;
    case KeyName::kInsert:
      return XK_Insert;
    case KeyName::kLeft:
      return XK_Left;
    case KeyName::kNumLock:
      return XK_Num_Lock;
    case KeyName::kPageDown:
      return XK_Next;
    case KeyName::kPageUp:
      return XK_Prior;
    case KeyName::kPrintScreen:
      return XK_Print;
    case KeyName::kRight:
      return XK_Right;
    case KeyName::kScrollLock:
      return XK_Scroll_Lock;
    case KeyName::kTab:
      return XK_Tab;
    case KeyName::kUp:
      return XK_Up;
    case KeyName::kAdd:
      return XK_KP_Add;
    case KeyName::kSubtract:
      return XK_KP_Subtract;
    case KeyName::kMultiply:
      return XK_KP_Multiply;
    case KeyName::kDivide:
      return XK_KP_Divide;
    default:
      break;
  }
  return XK_F1 + (static_cast<int>(key) - static_cast<int>(KeyName::kF1));
}

// How long remapped spares keep their keysyms after the piece that needed them.
constexpr int kRemapHoldMs = 1000;
// How long the typist waits before it takes back spares in the middle of a piece that needs
// more characters off the map than there are spares.
constexpr unsigned long kRemapGraceMs = 200;

bool IsLockKeysym(KeySym sym) {
  return sym == XK_Caps_Lock || sym == XK_Shift_Lock || sym == XK_Num_Lock || sym == XK_Scroll_Lock;
}

// The group a key shows while `group` is the keyboard's group: keys with fewer groups wrap,
// clamp or redirect, as the key says.
int EffectiveGroup(XkbDescPtr xkb, int key, int group) {
  int groups = XkbKeyNumGroups(xkb, key);
  if (group < groups) return group;
  unsigned char info = XkbKeyGroupInfo(xkb, key);
  switch (XkbOutOfRangeGroupAction(info)) {
    case XkbClampIntoRange:
      return groups - 1;
    case XkbRedirectIntoRange: {
      int target = XkbOutOfRangeGroupNumber(info);
      return target < groups ? target : 0;
    }
    default:
      return group % groups;
  }
}

// The fewest real modifiers that select `level` of a key type without a lock modifier, which
// the typist never holds.
std::optional<unsigned> ModsForLevel(XkbKeyTypePtr type, int level, unsigned lock_mods) {
  if (level == 0) return 0u;
  std::optional<unsigned> best;
  for (int i = 0; i < type->map_count; ++i) {
    const XkbKTMapEntryRec& entry = type->map[i];
    if (!entry.active || entry.level != level || (entry.mods.mask & lock_mods) != 0) continue;
    if (!best || std::popcount(entry.mods.mask) < std::popcount(*best)) best = entry.mods.mask;
  }
  return best;
}

}  // namespace

class XTestTypist::Impl {
 public:
  explicit Impl(Display* display) : display_(display) {
    int event_base, error_base, major, minor;
    usable_ = display_ != nullptr &&
              XTestQueryExtension(display_, &event_base, &error_base, &major, &minor);
    reset_timer_.setSingleShot(true);
    reset_timer_.setInterval(kRemapHoldMs);
    QObject::connect(&reset_timer_, &QTimer::timeout, [this] { ResetRemaps(/*wait=*/false); });
    if (usable_) {
      int opcode, xkb_major = XkbMajorVersion, xkb_minor = XkbMinorVersion;
      usable_ =
          XkbQueryExtension(display_, &opcode, &event_base, &error_base, &xkb_major, &xkb_minor);
    }
  }

  ~Impl() {
    if (usable_) ResetRemaps(/*wait=*/false);
    if (xkb_) XkbFreeKeyboard(xkb_, XkbAllComponentsMask, True);
  }

  int Type(const QString& sequence) {
    std::optional<std::vector<KeyAction>> actions = ParseSendKeys(sequence);
    if (!actions) return kErrorInvalidCall;
    if (!usable_ || actions->empty()) return 0;

    XkbStateRec state;
    if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return 0;
    if (!RefreshKeymap(state.group)) return 0;
    ReleaseUserModifiers();

    // Caps Lock and Num Lock are switched off while typing and put back afterwards, rather than
    // compensated for: what a lock does to a key depends on its type (letters, the keypad,
    // digits on some layouts), while a typist that never types under a lock needs no such
    // knowledge. The lock state changes on the server directly, so the target sees no lock key.
    const unsigned locks = LockMask | num_lock_mask_;
    unsigned restore = state.locked_mods & locks;
    if (restore) XkbLockModifiers(display_, XkbUseCoreKbd, locks, 0);

    for (const KeyAction& action : *actions) {
      for (int i = 0; i < action.count; ++i) {
        TypeAction(action);
        if (action.kind != KeyAction::Kind::kKey) continue;
        // A lock key the sequence asks for changes the state the user is left with, not the
        // characters typed after it.
        unsigned toggled = action.key == KeyName::kCapsLock  ? LockMask
                           : action.key == KeyName::kNumLock ? num_lock_mask_
                                                             : 0;
        if (toggled) {
          restore ^= toggled;
          XkbLockModifiers(display_, XkbUseCoreKbd, locks, 0);
        }
      }
    }
    HoldOnly({});
    // A client translates a key with the map it fetched after the mapping change was announced,
    // and it fetches only when it comes to that announcement in its queue. Taking the keysym
    // away at once after the key (as we did first) lost the characters in Qt programs, and
    // still did after a 50 ms pause on a busy machine; so the spares keep their keysyms a
    // little while after the piece, without holding up the caller.
    if (!remapped_.empty()) reset_timer_.start();
    if (restore) XkbLockModifiers(display_, XkbUseCoreKbd, restore, restore);
    // Wait until the server has handled every key, so the caller may look at the result.
    XSync(display_, False);
    return 0;
  }

 private:
  // Re-reads the keyboard map when it changed since the last call (a new layout, xmodmap) and
  // rebuilds the keysym table for the current group. The core map is the cheap witness: one
  // request, and every layout change shows in it. Our own spares that still carry a keysym are
  // left out of the comparison.
  bool RefreshKeymap(int group) {
    int min_code = 0, max_code = 0;
    XDisplayKeycodes(display_, &min_code, &max_code);
    int per_code = 0;
    const int count = max_code - min_code + 1;
    KeySym* core = XGetKeyboardMapping(display_, static_cast<KeyCode>(min_code), count, &per_code);
    if (!core) return false;
    auto ours = [&](KeySym sym, KeyCode code) {
      return code >= min_code && code <= max_code && core[(code - min_code) * per_code] == sym;
    };
    std::vector<std::pair<KeySym, KeyCode>> still_ours;
    for (const auto& [sym, code] : remapped_) {
      if (!ours(sym, code)) continue;
      still_ours.emplace_back(sym, code);
      std::fill_n(core + (code - min_code) * per_code, per_code, NoSymbol);
    }
    QByteArray fingerprint(reinterpret_cast<const char*>(core),
                           static_cast<qsizetype>(sizeof(KeySym)) * per_code * count);
    XFree(core);
    if (xkb_ && fingerprint == fingerprint_) {
      if (group != group_) {
        group_ = group;
        BuildTable();
      }
      return true;
    }
    // A new map: the spares it has are not the ones we know. Ours that survived go back to
    // empty; the others went with the old map.
    KeySym none[2] = {NoSymbol, NoSymbol};
    for (const auto& [sym, code] : still_ours) XChangeKeyboardMapping(display_, code, 2, none, 1);
    remapped_.clear();
    reset_timer_.stop();
    if (xkb_) XkbFreeKeyboard(xkb_, XkbAllComponentsMask, True);
    xkb_ =
        XkbGetMap(display_, XkbKeyTypesMask | XkbKeySymsMask | XkbModifierMapMask, XkbUseCoreKbd);
    if (!xkb_) return false;
    fingerprint_ = fingerprint;
    group_ = group;
    BuildTable();
    return true;
  }

  KeySym LevelZeroSym(int code) const {
    if (XkbKeyNumGroups(xkb_, code) == 0) return NoSymbol;
    return XkbKeySymEntry(xkb_, code, 0, EffectiveGroup(xkb_, code, group_));
  }

  void BuildTable() {
    strokes_.clear();
    mod_keys_.fill(0);
    modmap_.fill(0);
    spares_.clear();
    num_lock_mask_ = 0;
    // Real modifiers bound to lock keys (Lock, and Num Lock's modifier) are never held.
    unsigned lock_mods = LockMask;
    for (int code = xkb_->min_key_code; code <= xkb_->max_key_code; ++code) {
      modmap_[code] = xkb_->map->modmap[code];
      KeySym sym = LevelZeroSym(code);
      if (IsLockKeysym(sym)) lock_mods |= modmap_[code];
      if (sym == XK_Num_Lock) num_lock_mask_ |= modmap_[code];
    }
    lock_mods &= ~ShiftMask;
    for (int code = xkb_->max_key_code; code >= xkb_->min_key_code; --code) {
      if (XkbKeyNumGroups(xkb_, code) == 0) {
        // Keycodes without any keysym are the spares, highest first: those are the least likely
        // to have a physical key.
        spares_.push_back(static_cast<KeyCode>(code));
        continue;
      }
      KeySym sym = LevelZeroSym(code);
      for (int bit = 0; bit < 8; ++bit) {
        if ((modmap_[code] & (1u << bit)) && sym != NoSymbol && !IsLockKeysym(sym)) {
          // Lower keycodes win (the loop runs downwards): the left-hand keys.
          mod_keys_[bit] = static_cast<KeyCode>(code);
        }
      }
    }
    for (int code = xkb_->min_key_code; code <= xkb_->max_key_code; ++code) {
      if (XkbKeyNumGroups(xkb_, code) == 0) continue;
      int group = EffectiveGroup(xkb_, code, group_);
      XkbKeyTypePtr type = XkbKeyKeyType(xkb_, code, group);
      for (int level = 0; level < type->num_levels; ++level) {
        KeySym sym = XkbKeySymEntry(xkb_, code, level, group);
        if (sym == NoSymbol) continue;
        std::optional<unsigned> mods = ModsForLevel(type, level, lock_mods);
        if (!mods || !CanHold(*mods)) continue;
        auto [it, inserted] = strokes_.try_emplace(sym, Stroke{static_cast<KeyCode>(code), *mods});
        if (!inserted && std::popcount(*mods) < std::popcount(it->second.mods)) {
          it->second = Stroke{static_cast<KeyCode>(code), *mods};
        }
      }
    }
    shift_key_ = mod_keys_[ShiftMapIndex];
    ctrl_key_ = mod_keys_[ControlMapIndex];
    alt_key_ = 0;
    for (KeySym alt : {XK_Alt_L, XK_Alt_R, XK_Meta_L}) {
      auto it = strokes_.find(alt);
      if (it != strokes_.end() && it->second.mods == 0) {
        alt_key_ = it->second.code;
        break;
      }
    }
  }

  bool CanHold(unsigned mods) const {
    for (int bit = 0; bit < 8; ++bit) {
      if ((mods & (1u << bit)) && mod_keys_[bit] == 0) return false;
    }
    return true;
  }

  // Lets go of the modifier keys that are down (the user may still hold Ctrl from the shortcut
  // that started us), so they do not change what is typed. They are not pressed again later:
  // a key put back down after the user has let go of it would stay stuck.
  void ReleaseUserModifiers() {
    char keys[32];
    XQueryKeymap(display_, keys);
    for (int code = 8; code < 256; ++code) {
      bool down = (keys[code / 8] >> (code % 8)) & 1;
      if (down && modmap_[code] != 0) XTestFakeKeyEvent(display_, code, False, CurrentTime);
    }
    held_.clear();
    // Sticky-key latches would add to the next key just the same.
    XkbLatchModifiers(display_, XkbUseCoreKbd, 0xff, 0);
  }

  // Presses and releases modifier keys so that exactly `keys` are held.
  void HoldOnly(std::vector<KeyCode> keys) {
    for (KeyCode code : held_) {
      if (std::find(keys.begin(), keys.end(), code) == keys.end()) {
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
      }
    }
    for (KeyCode code : keys) {
      if (std::find(held_.begin(), held_.end(), code) == held_.end()) {
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
      }
    }
    held_ = std::move(keys);
  }

  std::vector<KeyCode> ModifierKeys(Modifiers user, unsigned level_mods) const {
    std::vector<KeyCode> keys;
    auto add = [&keys](KeyCode code) {
      if (code != 0 && std::find(keys.begin(), keys.end(), code) == keys.end()) {
        keys.push_back(code);
      }
    };
    if (user.shift) add(shift_key_);
    if (user.ctrl) add(ctrl_key_);
    if (user.alt) add(alt_key_);
    for (int bit = 0; bit < 8; ++bit) {
      if (level_mods & (1u << bit)) add(mod_keys_[bit]);
    }
    return keys;
  }

  void Tap(KeyCode code) {
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
  }

  void TypeAction(const KeyAction& action) {
    std::vector<KeySym> candidates;
    if (action.kind == KeyAction::Kind::kKey) {
      candidates.push_back(KeysymForKey(action.key));
    } else {
      for (quint32 sym : KeysymsForCodePoint(action.ch)) candidates.push_back(sym);
    }
    if (candidates.empty()) return;
    for (KeySym sym : candidates) {
      auto it = strokes_.find(sym);
      if (it == strokes_.end()) continue;
      HoldOnly(ModifierKeys(action.mods, it->second.mods));
      Tap(it->second.code);
      return;
    }
    TypeThroughSpare(candidates.front(), action.mods);
  }

  // Types a keysym that no key of the map gives, on a spare keycode mapped to it: both levels
  // carry it, so a held Shift changes nothing. A spare keeps its keysym until a moment after the
  // piece, so the same character again costs no remap, and a client that re-reads the map at
  // any time until then finds every character typed so far.
  void TypeThroughSpare(KeySym sym, Modifiers mods) {
    KeyCode code = 0;
    for (const auto& [mapped_sym, mapped_code] : remapped_) {
      if (mapped_sym == sym) code = mapped_code;
    }
    if (code == 0) {
      if (spares_.empty()) return;
      if (remapped_.size() == spares_.size()) ResetRemaps(/*wait=*/true);
      code = spares_[remapped_.size()];
      KeySym syms[2] = {sym, sym};
      XChangeKeyboardMapping(display_, code, 2, syms, 1);
      // The server must have the new mapping before the key event it is for.
      XSync(display_, False);
      remapped_.emplace_back(sym, code);
    }
    HoldOnly(ModifierKeys(mods, 0));
    Tap(code);
  }

  // Gives the spare keycodes their empty mapping back. `wait` first gives the target a moment
  // with the keys it has just been sent.
  void ResetRemaps(bool wait) {
    if (remapped_.empty()) return;
    reset_timer_.stop();
    HoldOnly({});
    XSync(display_, False);
    if (wait) QThread::msleep(kRemapGraceMs);
    /* reset remap to prevent leaking remap keysyms longer than necessary */
    KeySym none[2] = {NoSymbol, NoSymbol};
    for (const auto& [sym, code] : remapped_) XChangeKeyboardMapping(display_, code, 2, none, 1);
    XSync(display_, False);
    remapped_.clear();
  }

  Display* display_;
  bool usable_ = false;
  XkbDescPtr xkb_ = nullptr;
  QByteArray fingerprint_;
  int group_ = -1;
  std::unordered_map<KeySym, Stroke> strokes_;
  std::array<KeyCode, 8> mod_keys_{};  // one key that sets each real modifier
  std::array<unsigned char, 256> modmap_{};
  std::vector<KeyCode> spares_;                       // keycodes without any keysym, highest first
  std::vector<std::pair<KeySym, KeyCode>> remapped_;  // spares that carry a keysym now
  QTimer reset_timer_;                                // takes the keysyms back from the spares
  unsigned num_lock_mask_ = 0;                        // the real modifier Num Lock locks
  KeyCode shift_key_ = 0;
  KeyCode ctrl_key_ = 0;
  KeyCode alt_key_ = 0;
  std::vector<KeyCode> held_;  // the modifier keys this typist holds down now
};

XTestTypist::XTestTypist(Display* display) : impl_(std::make_unique<Impl>(display)) {}

XTestTypist::~XTestTypist() = default;

int XTestTypist::Type(const QString& sequence) { return impl_->Type(sequence); }

}  // namespace pendulix
