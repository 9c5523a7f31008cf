#include "store/text_codec.h"

#include <QStringDecoder>
#include <array>

namespace pendulix {
namespace {

// Windows-1252 bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined, which
// are kept as the C1 control of the same number so that nothing read is ever dropped.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

QString DecodeWindows1252(const QByteArray& bytes) {
  QString out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto b = static_cast<unsigned char>(c);
    if (b >= 0x80 && b <= 0x9F && kHighTable[b - 0x80] != 0) {
      out.append(QChar(kHighTable[b - 0x80]));
    } else {
      out.append(QChar(b));
    }
  }
  return out;
}

bool EncodeWindows1252(const QString& text, QByteArray* out) {
  out->clear();
  out->reserve(text.size());
  for (QChar ch : text) {
    char16_t u = ch.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
      out->append(static_cast<char>(u));
      continue;
    }
    if (u >= 0x80 && u <= 0x9F) {
      // Only the undefined bytes decode to C1 controls; the others have a real character.
      if (kHighTable[u - 0x80] == 0) {
        out->append(static_cast<char>(u));
        continue;
      }
      return false;
    }
    bool found = false;
    for (size_t i = 0; i < kHighTable.size(); ++i) {
      if (kHighTable[i] == u) {
        out->append(static_cast<char>(0x80 + i));
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  return true;
}

QString DecodeText(const QByteArray& bytes) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(bytes);
  // The decoder drops one leading byte order mark itself; a second one is text.
  if (!utf8.hasError()) return text;
  return DecodeWindows1252(bytes);
}

QByteArray EncodeLegacyText(const QString& text) {
  QByteArray out;
  // Windows-1252 bytes that also form valid UTF-8 ("CafÃ©") would be read back as UTF-8, so
  // the text would change with every save: such a text is written as UTF-8 too.
  if (EncodeWindows1252(text, &out) && DecodeText(out) == text) return out;
  out = text.toUtf8();
  // A text that itself begins with U+FEFF would lose it to the reader, which drops a byte order
  // mark; one more mark in front keeps it.
  if (text.startsWith(QChar(0xFEFF))) out.prepend("\xEF\xBB\xBF");
  return out;
}

QString LeftUnits(const QString& text, qsizetype n) {
  if (n >= text.size()) return text;
  QString out = text.left(n);
  if (n > 0 && out.back().isHighSurrogate()) out.back() = QChar::ReplacementCharacter;
  return out;
}

QList<QStringView> SplitLineViews(QStringView text) {
  QList<QStringView> lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

QStringList SplitLines(const QString& text) {
  QStringList lines;
  const QList<QStringView> views = SplitLineViews(text);
  lines.reserve(views.size());
  for (QStringView line : views) lines.append(line.toString());
  return lines;
}

}  // namespace pendulix
