#pragma once

#include <QtGlobal>
#include <vector>

namespace pendulix {

// The X keysyms that type `code_point`, best first: the Latin-1 keysym (which equals the
// character), the named keysyms of the same character, then the Unicode keysym 0x1000000 + the
// character. Empty for control characters and for what is not a character.
std::vector<quint32> KeysymsForCodePoint(char32_t code_point);

}  // namespace pendulix
