#include "protect/key_phrases.h"

#include <gtest/gtest.h>

#include <QString>
#include <vector>

#include "support/print_qstring.h"

namespace pendulix {
namespace {

// Values of 7-bit characters: every single code, the longest run of the lowest and the highest
// code, and every code spread over texts of every length up to a phrase's length.
std::vector<QByteArray> SevenBitValues() {
  std::vector<QByteArray> values = {QByteArray()};
  for (int code = 1; code <= 127; ++code) values.push_back(QByteArray(1, static_cast<char>(code)));
  values.push_back(QByteArray(kKeyPhraseLength, '\x01'));
  values.push_back(QByteArray(kKeyPhraseLength, '\x7F'));
  int code = 1;
  for (int length = 2; length <= kKeyPhraseLength; ++length) {
    QByteArray value;
    for (int k = 0; k < length; ++k) {
      value += static_cast<char>(code);
      code = code % 127 + 1;
    }
    values.push_back(value);
  }
  return values;
}

TEST(KeyPhrases, AreThirtyOneLettersEach) {
  KeyPhrases phrases;
  SetKeyPhrases(phrases);
  for (const QByteArray& phrase : phrases) {
    SCOPED_TRACE(phrase.constData());
    ASSERT_EQ(phrase.size(), kKeyPhraseLength);
    for (char c : phrase) EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'));
  }
}

// Every slot's phrase scrambles every 7-bit value to bytes of its own length that hold no line
// end, and back to the value.
TEST(KeyPhrases, EverySevenBitValueRoundTripsThroughEveryPhrase) {
  KeyPhrases phrases;
  SetKeyPhrases(phrases);
  const std::vector<QByteArray> values = SevenBitValues();
  for (int slot = 0; slot < kProtectionSlotCount; ++slot) {
    for (const QByteArray& value : values) {
      SCOPED_TRACE(testing::Message() << "slot " << slot << " value " << value.toHex().constData());
      QByteArray text = value;
      EncodeProtectionValue(text, phrases[slot]);
      ASSERT_EQ(text.size(), value.size());
      if (!value.isEmpty()) {
        EXPECT_NE(text, value);
      }
      for (char c : text) ASSERT_GE(static_cast<unsigned char>(c), 66);  // never CR or LF
      DecodeProtectionValue(text, phrases[slot]);
      ASSERT_EQ(text, value);
    }
  }
}

TEST(KeyPhrases, ScramblesOnlyAsFarAsThePhraseReaches) {
  const QByteArray phrase = "Ab";
  QByteArray value = "\x01\x02\x03\xFF";
  EncodeProtectionValue(value, phrase);
  EXPECT_EQ(value, QByteArray("\x42\x64\x03\xFF"));
  DecodeProtectionValue(value, phrase);
  EXPECT_EQ(value, QByteArray("\x01\x02\x03\xFF"));
}

}  // namespace
}  // namespace pendulix
