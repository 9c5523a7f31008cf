/*
 * Shifts the bytes of password file lines by a phrase's bytes, up to scramble and down to
 * unscramble, through one helper so that the two stay exact inverses.
 */
#include "protect/key_phrases.h"

namespace pendulix {
namespace {

// Sums past 255 wrap, so that any byte, not only the 7-bit ones, comes back as it went in.
void Shift(QByteArray& value, const QByteArray& key_phrase, int direction) {
  const qsizetype n = qMin(value.size(), key_phrase.size());
  for (qsizetype k = 0; k < n; ++k) {
    const int code = static_cast<unsigned char>(value[k]) +
                     direction * static_cast<unsigned char>(key_phrase[k]);
    // The mask also brings a negative difference back into range: with phrase byte 80, 200 encodes
    // as 280 - 256 = 24, and decoding gives 24 - 80 = -56, which masks to 200.
    value[k] = static_cast<char>(static_cast<unsigned char>(code & 0xFF));
  }
}

}  // namespace

// Order matters, since callers index by slot; the phrase at kProtectPassword only decodes old-form
// passwords, as hashes are written unscrambled.
void SetKeyPhrases(KeyPhrases& phrases) {
  phrases = {
      QByteArrayLiteral("PendulumSwingsQuietlyOverMidday"),
      QByteArrayLiteral("ClockworkKeepsEachPromiseAlways"),
      QByteArrayLiteral("MorningBellsCallTheSleepyTownUp"),
      QByteArrayLiteral("ShadowsLengthenAsTheSunGoesDown"),
      QByteArrayLiteral("TickTockSaysTheTallHallwayClock"),
      QByteArrayLiteral("WindingKeysTurnSlowlyInTheNight"),
      QByteArrayLiteral("SandInTheHourglassFallsSoftlyOn"),
      QByteArrayLiteral("TheSchedulerNeverForgetsAnyTask"),
      QByteArrayLiteral("QuietGearsMeshWhileTheCityRests"),
      QByteArrayLiteral("SecondsBecomeMinutesBecomeHours"),
  };
}

void EncodeProtectionValue(QByteArray& value, const QByteArray& key_phrase) {
  Shift(value, key_phrase, +1);
}

void DecodeProtectionValue(QByteArray& value, const QByteArray& key_phrase) {
  Shift(value, key_phrase, -1);
}

}  // namespace pendulix
