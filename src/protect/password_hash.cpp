#include "protect/password_hash.h"

#include <sodium.h>

namespace pendulix {
namespace {

// libsodium must be set up once before its first use; later calls only report that it is.
bool SodiumReady() {
  static const bool kReady = sodium_init() >= 0;
  return kReady;
}

}  // namespace

TypedSecret::TypedSecret(QString& typed) : bytes_(typed.toUtf8()), length_(typed.size()) {
  WipeText(typed);
}

TypedSecret::TypedSecret(QByteArray& typed)
    : bytes_(typed), length_(QString::fromUtf8(typed).size()) {
  bytes_.detach();
  WipeBytes(typed);
}

TypedSecret::~TypedSecret() { WipeBytes(bytes_); }

void WipeText(QString& text) {
  if (text.isEmpty()) return;
  // data() gives a copy of our own when the text is shared; the other owner keeps its copy.
  sodium_memzero(text.data(), static_cast<size_t>(text.size()) * sizeof(QChar));
  text.clear();
}

void WipeBytes(QByteArray& bytes) {
  if (bytes.isEmpty()) return;
  sodium_memzero(bytes.data(), static_cast<size_t>(bytes.size()));
  bytes.clear();
}

QString HashPassword(const TypedSecret& password) {
  if (!SodiumReady()) return QString();
  char out[crypto_pwhash_STRBYTES];
  const QByteArray& bytes = password.Bytes();
  if (crypto_pwhash_str(out, bytes.constData(), static_cast<unsigned long long>(bytes.size()),
                        crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0) {
    return QString();
  }
  return QString::fromLatin1(out);
}

bool VerifyPassword(const QString& hash, const TypedSecret& password) {
  if (!SodiumReady() || !IsPasswordHash(hash)) return false;
  const QByteArray stored = hash.toLatin1();
  const QByteArray& bytes = password.Bytes();
  return crypto_pwhash_str_verify(stored.constData(), bytes.constData(),
                                  static_cast<unsigned long long>(bytes.size())) == 0;
}

bool HashNeedsRenewal(const QString& hash) {
  if (!SodiumReady() || !IsPasswordHash(hash)) return false;
  // libsodium judges an Argon2i hash by Argon2i's own costs; ours are Argon2id's.
  if (!hash.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX))) return true;
  const QByteArray stored = hash.toLatin1();
  return crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0;
}

bool IsPasswordHash(const QString& text) {
  if (text.size() >= crypto_pwhash_STRBYTES) return false;
  if (!text.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) &&
      !text.startsWith(QLatin1String(crypto_pwhash_argon2i_STRPREFIX))) {
    return false;
  }
  for (QChar c : text) {
    if (c.unicode() <= 0x20 || c.unicode() >= 0x7F) return false;
  }
  return true;
}

}  // namespace pendulix
