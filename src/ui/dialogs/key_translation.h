#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pendulix {

// The notation the keystroke editor inserts for a key pressed while translation is on ("~" for
// Enter, "{F5}" for F5, "+" for Shift, ...); nothing for a key that types as usual. `qt_key` is
// a Qt::Key. Everything it gives is read by the send-keys parser, the signs once a key follows.
std::optional<QString> TranslatedKey(int qt_key);

// True for the keys whose translation is a modifier sign, which wait for the next key.
bool IsModifierKey(int qt_key);

// How the screen's fonts are spread over the keystroke editor's Font menu: the first names in
// the menu itself, the next in its "More" submenu and all the rest in a "More" inside that.
struct FontMenuParts {
  QStringList first;
  QStringList more;
  QStringList rest;
};
inline constexpr int kFontsPerMenu = 27;
// Sorts the names without regard to case, then splits them.
FontMenuParts SplitFontNames(QStringList names);

}  // namespace pendulix
