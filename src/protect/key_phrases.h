#pragma once

#include <QByteArray>
#include <array>

#include "protect/protection_row.h"

namespace pendulix {

// Every key phrase is this long, so that a value of up to this many characters is scrambled
// whole.
inline constexpr int kKeyPhraseLength = 31;

// One phrase per protection slot: phrase N scrambles slot N in the password file.
using KeyPhrases = std::array<QByteArray, kProtectionSlotCount>;

// Fills the ten phrases. They are letters only (codes 65 to 122), so every 7-bit character
// (1 to 127) scrambles to a single byte and back. They never change: a file scrambled with
// other phrases cannot be read. The reader and the writer both take them from here.
void SetKeyPhrases(KeyPhrases& phrases);

// Scrambles a value in place: each byte plus the phrase's byte at the same place. Bytes past the
// phrase's end are left as they are; the result has the value's length.
void EncodeProtectionValue(QByteArray& value, const QByteArray& key_phrase);
// Undoes EncodeProtectionValue.
void DecodeProtectionValue(QByteArray& value, const QByteArray& key_phrase);

}  // namespace pendulix
