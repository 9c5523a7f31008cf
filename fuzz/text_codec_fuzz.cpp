// Any bytes decode to a text that, saved, reads back as itself; splitting never loses a
// character that is no line end.
#include "fuzz_check.h"
#include "store/text_codec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  const QByteArray bytes = fuzz::Bytes(data, size);
  const QString text = DecodeText(bytes);
  FUZZ_CHECK(DecodeText(EncodeLegacyText(text)) == text);
  qsizetype kept = 0;
  for (QChar c : text) kept += c != u'\r' && c != u'\n';
  qsizetype in_lines = 0;
  for (const QString& line : SplitLines(text)) in_lines += line.size();
  FUZZ_CHECK(in_lines == kept);
  return 0;
}
