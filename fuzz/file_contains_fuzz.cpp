// The "file contains" condition over any file and any search text: it reads without fault, a
// text found in a field is found again by every piece of it, a text with a comma is found only
// where the file has a quoted field, and a text written as a quoted field of its own is found.
// The input is the search text, a NUL byte, then the file's bytes (no NUL: both are the input).
#include <QFile>
#include <QTemporaryDir>

#include "fuzz_check.h"
#include "run/multi_list.h"

namespace {

QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  FUZZ_CHECK(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace pendulix;
  const QByteArray input = fuzz::Bytes(data, size);
  const qsizetype nul = input.indexOf('\0');
  const QByteArray text_bytes = nul < 0 ? input : input.left(nul);
  const QByteArray file_bytes = nul < 0 ? input : input.mid(nul + 1);
  const QString text = QString::fromUtf8(text_bytes);

  static QTemporaryDir dir;
  FUZZ_CHECK(dir.isValid());
  const QString path = WriteFile(dir, QStringLiteral("fields.txt"), file_bytes);
  const bool holds = FileHoldsText(path, text);
  if (holds) {
    // Whatever field holds the text holds each of its pieces.
    const qsizetype half = text.size() / 2;
    FUZZ_CHECK(FileHoldsText(path, text.left(half)));
    FUZZ_CHECK(FileHoldsText(path, text.mid(half)));
    FUZZ_CHECK(FileHoldsText(path, QString()));
    if (text.contains(QLatin1Char(','))) FUZZ_CHECK(file_bytes.contains('"'));
  }
  FUZZ_CHECK(!FileHoldsText(dir.filePath(QStringLiteral("missing.txt")), text));

  // The text as one quoted field, after the file's own lines. A quote cannot stand inside a
  // quoted field, and the reader takes a line's leading byte order mark for an encoding mark.
  if (!text.contains(QLatin1Char('"')) && !text.contains(QChar(0xFEFF))) {
    const QByteArray quoted = "\"" + text.toUtf8() + "\"\r\n";
    FUZZ_CHECK(FileHoldsText(WriteFile(dir, QStringLiteral("quoted.txt"), quoted), text));
  }
  return 0;
}
