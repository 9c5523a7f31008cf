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
