// The keysyms of any code point: none for a control character or what is no character, else
// the Unicode keysym last and the Latin-1 keysym first where there is one, each keysym once,
// and no keysym that also types another character. The input is read twice: as UTF-8 text, and
// as raw 32-bit values, which reach the code points no text holds.
#include <QHash>
#include <cstring>

#include "desktop/keys/keysym_unicode.h"
#include "fuzz_check.h"

namespace {

bool NoCharacter(char32_t c) {
  return c < 0x20 || (c >= 0x7f && c <= 0x9f) || (c >= 0xd800 && c <= 0xdfff) || c > 0x10ffff;
}

void Check(char32_t c, QHash<quint32, char32_t>& typed_by) {
  const std::vector<quint32> keysyms = pendulix::KeysymsForCodePoint(c);
  if (NoCharacter(c)) {
    FUZZ_CHECK(keysyms.empty());
    return;
  }
  FUZZ_CHECK(!keysyms.empty());
  if (c <= 0xff) FUZZ_CHECK(keysyms.front() == c);
  if (c >= 0x100) FUZZ_CHECK(keysyms.back() == (0x1000000u | c));
  for (size_t i = 0; i < keysyms.size(); ++i) {
    const quint32 keysym = keysyms[i];
    for (size_t j = 0; j < i; ++j) FUZZ_CHECK(keysyms[j] != keysym);
    // A keysym that stands for another character too would type that one on some layout.
    const auto it = typed_by.constFind(keysym);
    FUZZ_CHECK(it == typed_by.cend() || *it == c);
    typed_by.insert(keysym, c);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  QHash<quint32, char32_t> typed_by;
  for (char32_t c : pendulix::fuzz::Text(data, size).toUcs4()) Check(c, typed_by);
  for (size_t i = 0; i + 4 <= size; i += 4) {
    quint32 value = 0;
    std::memcpy(&value, data + i, 4);
    Check(value, typed_by);
  }
  return 0;
}
