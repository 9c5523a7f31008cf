/*
 * Checks that a password turned into a stored hash string can be verified, that texts which are no
 * hash match nothing, and that hashes of a lower cost are marked for renewal. A typed text goes
 * through TypedSecret, which empties the string it is given, so each hash or check needs a string
 * of its own.
 */
#include "protect/password_hash.h"

#include <gtest/gtest.h>
#include <sodium.h>

#include "support/print_qstring.h"

namespace pendulix {
namespace {

// Taking typed by value lets the wipe empty this copy and not the caller's string.
bool Verifies(const QString& hash, QString typed) {
  TypedSecret secret(typed);
  return VerifyPassword(hash, secret);
}

TEST(PasswordHash, VerifiesOnlyTheSamePasswordWithTheSameCase) {
  QString password = QStringLiteral("Tr0ub4dor&3");
  const QString hash = HashPassword(TypedSecret(password));
  EXPECT_TRUE(password.isEmpty()) << "the typed text is wiped when it is taken";
  ASSERT_TRUE(IsPasswordHash(hash)) << hash.toStdString();
  EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2id$"))) << hash.toStdString();

  struct Case {
    const char* typed;
    bool right;
  };
  // Near misses: a changed last letter, a mere prefix, other case, nothing, and a trailing blank
  // that must not be trimmed.
  const Case cases[] = {
      {"Tr0ub4dor&3", true},   {"Tr0ub4dor&4", false}, {"Tr0u", false},
      {"tr0ub4dor&3", false},  {"TR0UB4DOR&3", false}, {"", false},
      {"Tr0ub4dor&3 ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    EXPECT_EQ(Verifies(hash, QString::fromLatin1(c.typed)), c.right);
  }
}

// Equal passwords can't be found by comparing hash strings; only VerifyPassword can tell a match.
TEST(PasswordHash, TheSamePasswordHashesDifferentlyEachTime) {
  QString a = QStringLiteral("pendulum"), b = QStringLiteral("pendulum");
  const QString first = HashPassword(TypedSecret(a));
  const QString second = HashPassword(TypedSecret(b));
  EXPECT_NE(first, second);
  EXPECT_FALSE(first.contains(QLatin1String("pendulum")));
  EXPECT_TRUE(Verifies(second, QStringLiteral("pendulum")));
}

TEST(PasswordHash, TextsThatAreNoHashMatchNothing) {
  for (const char* text : {"", " ", "secret", "$argon2id$", "$argon2id$v=19$m=65536 x"}) {
    SCOPED_TRACE(text);
    const QString stored = QString::fromLatin1(text);
    // The stored text is typed back exactly, so a fallback to plain comparison would wrongly
    // accept it.
    EXPECT_FALSE(Verifies(stored, stored));
  }
}

TEST(PasswordHash, ANonAsciiPasswordIsHashedWhole) {
  QString typed = QStringLiteral("Grüße, Zoë");
  const QString hash = HashPassword(TypedSecret(typed));
  EXPECT_TRUE(Verifies(hash, QStringLiteral("Grüße, Zoë")));
  // Only the three non-ASCII letters differ, so a hash that took them for plain look-alikes would
  // pass this.
  EXPECT_FALSE(Verifies(hash, QStringLiteral("Gruse, Zoe")));
}

// A hash made at a lower cost than ours (planted in the file, or kept from an older version)
// is to be made again; one of today's cost is not.
TEST(PasswordHash, AHashWeakerThanTodaysIsToBeRenewed) {
  // The test calls libsodium directly, so it initialises it first; 1 means it was already done,
  // and only a negative result is a failure.
  ASSERT_GE(sodium_init(), 0);
  const QByteArray password = "Sw0rdfish";
  const auto made = [&](int alg, unsigned long long ops, size_t mem) {
    char out[crypto_pwhash_STRBYTES];
    EXPECT_EQ(crypto_pwhash_str_alg(out, password.constData(), password.size(), ops, mem, alg), 0);
    return QString::fromLatin1(out);
  };
  // One pass over 8192 bytes, 8 KiB, which the hash string records as t=1 and m=8.
  const QString weak_id = made(crypto_pwhash_ALG_ARGON2ID13, 1, 8192);
  const QString argon2i =
      made(crypto_pwhash_ALG_ARGON2I13, crypto_pwhash_argon2i_OPSLIMIT_INTERACTIVE,
           crypto_pwhash_argon2i_MEMLIMIT_INTERACTIVE);
  QString typed = QString::fromLatin1(password);
  const QString today = HashPassword(TypedSecret(typed));
  EXPECT_TRUE(weak_id.startsWith("$argon2id$v=19$m=8,t=1,p=1$")) << weak_id.toStdString();
  EXPECT_TRUE(HashNeedsRenewal(weak_id));
  EXPECT_TRUE(HashNeedsRenewal(argon2i));
  EXPECT_FALSE(HashNeedsRenewal(today));
  EXPECT_FALSE(HashNeedsRenewal(QString())) << "no hash, nothing to renew";
  EXPECT_FALSE(HashNeedsRenewal(QStringLiteral("Sw0rdfish")));
}

}  // namespace
}  // namespace pendulix
