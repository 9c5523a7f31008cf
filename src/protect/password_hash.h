#pragma once

#include <QByteArray>
#include <QString>

namespace pendulix {

// A password as typed, held only while it is checked or hashed. Taking it wipes the text it was
// given; going away wipes its own bytes, so no copy of ours outlives its use.
class TypedSecret {
 public:
  explicit TypedSecret(QString& typed);
  explicit TypedSecret(QByteArray& typed);
  ~TypedSecret();
  TypedSecret(const TypedSecret&) = delete;
  TypedSecret& operator=(const TypedSecret&) = delete;

  // Its length in characters, as the user counts them.
  qsizetype Length() const { return length_; }
  const QByteArray& Bytes() const { return bytes_; }

 private:
  QByteArray bytes_;  // UTF-8
  qsizetype length_ = 0;
};

// Overwrites a text's characters before it is let go, then empties it.
void WipeText(QString& text);
void WipeBytes(QByteArray& bytes);

// An Argon2id hash of the password in libsodium's string form, at the interactive limits. Empty
// when the hash could not be made (out of memory).
QString HashPassword(const TypedSecret& password);

// Whether `password` is the one `hash` was made from. Case counts; a text that is no hash
// matches nothing.
bool VerifyPassword(const QString& hash, const TypedSecret& password);

// After `password` was found right: whether `hash` was made at a lower cost than HashPassword
// uses today (a weaker Argon2id, or Argon2i), so that it is to be made again from the password.
bool HashNeedsRenewal(const QString& hash);

// Whether a text is a password hash in libsodium's string form.
bool IsPasswordHash(const QString& text);

}  // namespace pendulix
