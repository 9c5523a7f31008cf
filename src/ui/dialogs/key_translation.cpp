/*
 * Turns key codes into send-keys notation through one constant table, and separately sorts and
 * splits font names for nested menus; the functions share no changing state, so they can be called
 * in any order.
 */
#include "ui/dialogs/key_translation.h"

#include <Qt>
#include <algorithm>

namespace pendulix {

namespace {

struct KeyText {
  int key;
  const char* text;
};

// The keys a user cannot type as characters, with their notation. Shift+Tab arrives as its own
// key, Backtab; after the "+" its Shift inserted, "{TAB}" makes it Shift+Tab again. The keypad's
// Enter is Enter.
constexpr KeyText kTranslatedKeys[] = {
    {Qt::Key_Backspace, "{BS}"},  {Qt::Key_Tab, "{TAB}"},     {Qt::Key_Backtab, "{TAB}"},
    {Qt::Key_Return, "~"},        {Qt::Key_Enter, "~"},       {Qt::Key_Shift, "+"},
    {Qt::Key_Control, "^"},       {Qt::Key_Alt, "%"},         {Qt::Key_CapsLock, "{CAPSLOCK}"},
    {Qt::Key_Escape, "{ESC}"},    {Qt::Key_PageUp, "{PGUP}"}, {Qt::Key_PageDown, "{PGDN}"},
    {Qt::Key_End, "{END}"},       {Qt::Key_Home, "{HOME}"},   {Qt::Key_Left, "{LEFT}"},
    {Qt::Key_Up, "{UP}"},         {Qt::Key_Right, "{RIGHT}"}, {Qt::Key_Down, "{DOWN}"},
    {Qt::Key_Insert, "{INSERT}"}, {Qt::Key_Delete, "{DEL}"},  {Qt::Key_F1, "{F1}"},
    {Qt::Key_F2, "{F2}"},         {Qt::Key_F3, "{F3}"},       {Qt::Key_F4, "{F4}"},
    {Qt::Key_F5, "{F5}"},         {Qt::Key_F6, "{F6}"},       {Qt::Key_F7, "{F7}"},
    {Qt::Key_F8, "{F8}"},         {Qt::Key_F9, "{F9}"},       {Qt::Key_F10, "{F10}"},
    {Qt::Key_F11, "{F11}"},       {Qt::Key_F12, "{F12}"},
};

}  // namespace

std::optional<QString> TranslatedKey(int qt_key) {
  for (const KeyText& entry : kTranslatedKeys) {
    if (entry.key == qt_key) return QString::fromLatin1(entry.text);
  }
  // The editor's event filter hands a key without an entry on to the default handling, so letters
  // and digits still type themselves.
  return std::nullopt;
}

// These are the keys that the table maps to "+", "^" and "%"; a modifier added there must be added
// here too, or holding it down would insert its sign again with each auto-repeat.
bool IsModifierKey(int qt_key) {
  return qt_key == Qt::Key_Shift || qt_key == Qt::Key_Control || qt_key == Qt::Key_Alt;
}

FontMenuParts SplitFontNames(QStringList names) {
  // Names that differ only in case compare equal, and the stable sort leaves them in the order
  // they came in.
  std::stable_sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  FontMenuParts parts;
  for (qsizetype i = 0; i < names.size(); ++i) {
    // With 60 names, indexes 0 to 26 go to first, 27 to 53 to more and 54 to 59 to rest. A later
    // part fills only once the one before it is full, so BuildFontMenu can stop at the first empty
    // one.
    QStringList& part = i < kFontsPerMenu       ? parts.first
                        : i < 2 * kFontsPerMenu ? parts.more
                                                : parts.rest;
    part.append(names[i]);
  }
  return parts;
}

}  // namespace pendulix
