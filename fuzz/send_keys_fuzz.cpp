// A piece that reads formats back to text that reads as the same actions.
#include "desktop/keys/send_keys.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  const QString piece = fuzz::Text(data, size);
  const auto actions = ParseSendKeys(piece);
  if (!actions) return 0;
  QString text;
  for (const KeyAction& action : *actions) text += FormatKeyAction(action);
  const auto back = ParseSendKeys(text);
  FUZZ_CHECK(back.has_value());
  FUZZ_CHECK(*back == *actions);
  return 0;
}
