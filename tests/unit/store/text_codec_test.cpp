#include <gtest/gtest.h>

#include "store/text_codec.h"

namespace pendulix {
namespace {

TEST(TextCodec, DecodesUtf8WhenValidElseWindows1252) {
  EXPECT_EQ(DecodeText("caf\xc3\xa9"), QString::fromUtf8("café"));
  EXPECT_EQ(DecodeText("caf\xe9 \x80 \x96"), QString::fromUtf8("café € –"));
  EXPECT_EQ(DecodeText("\xef\xbb\xbfplain"), "plain");  // a BOM is not part of the text
  // The five bytes Windows-1252 leaves undefined survive a round trip.
  QByteArray odd("\x81\x8d\x8f\x90\x9d");
  QByteArray back;
  ASSERT_TRUE(EncodeWindows1252(DecodeText(odd), &back));
  EXPECT_EQ(back, odd);
}

TEST(TextCodec, EncodesWindows1252WhenEverythingFits) {
  EXPECT_EQ(EncodeLegacyText(QString::fromUtf8("café €")), QByteArray("caf\xe9 \x80"));
  EXPECT_EQ(EncodeLegacyText(QString::fromUtf8("łódź")), QString::fromUtf8("łódź").toUtf8());
  // U+0080 has no Windows-1252 byte (0x80 is the euro sign there).
  EXPECT_EQ(EncodeLegacyText(QString(QChar(0x80))), QString(QChar(0x80)).toUtf8());
}

// What is saved is read back as the same text, whatever the characters: texts drawn at random
// from the characters where the two encodings meet (Windows-1252 bytes that form UTF-8
// sequences, the undefined bytes, byte order marks) and from beyond Windows-1252.
TEST(TextCodec, EveryTextSurvivesASaveAndALoad) {
  const QString pool = QString::fromUtf8(
      "aZ 0~\t\u00c3\u00a9\u00e2\u201a\u00ac\u00c2\u00a4\u00ef\u00bb\u00bf\u00ff"
      "\u20ac\u0152\u2122\u0081\u008d\u008f\u0090\u009d"
      "\u0080\u0100\u0142\u043a\ufeff\ufffd\U0001F600");
  QList<QString> pieces;
  for (qsizetype i = 0; i < pool.size(); ++i) {
    // A surrogate pair is one piece.
    if (pool.at(i).isHighSurrogate()) {
      pieces << pool.mid(i, 2);
      ++i;
    } else {
      pieces << QString(pool.at(i));
    }
  }
  quint32 seed = 20261222;
  auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  for (int n = 0; n < 5000; ++n) {
    QString text;
    const int length = static_cast<int>(next() % 12);
    for (int i = 0; i < length; ++i) text += pieces[static_cast<int>(next() % pieces.size())];
    ASSERT_EQ(DecodeText(EncodeLegacyText(text)), text)
        << "text " << text.toUtf8().toHex().constData();
  }
  // Read from a UTF-8 file, saved twice: the same characters each time.
  QString text = DecodeText("Caf\xc3\x83\xc2\xa9");
  for (int save = 0; save < 2; ++save) text = DecodeText(EncodeLegacyText(text));
  EXPECT_EQ(text, QString::fromUtf8("Caf\u00c3\u00a9"));
}

TEST(TextCodec, SplitsAtEveryKindOfLineEnd) {
  EXPECT_EQ(SplitLines(""), QStringList());
  EXPECT_EQ(SplitLines("a"), QStringList({"a"}));
  EXPECT_EQ(SplitLines("a\r\n"), QStringList({"a"}));
  EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), QStringList({"a", "b", "c", "d"}));
  EXPECT_EQ(SplitLines("\r\n\r\n"), QStringList({"", ""}));
  EXPECT_EQ(SplitLines("a\n\rb"), QStringList({"a", "", "b"}));
}

}  // namespace
}  // namespace pendulix
