#include "protect/password_hash.h"

#include <gtest/gtest.h>

#include "support/print_qstring.h"

namespace pendulix {
namespace {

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
    EXPECT_FALSE(Verifies(stored, stored));
  }
}

TEST(PasswordHash, ANonAsciiPasswordIsHashedWhole) {
  QString typed = QStringLiteral("Grüße, Zoë");
  const QString hash = HashPassword(TypedSecret(typed));
  EXPECT_TRUE(Verifies(hash, QStringLiteral("Grüße, Zoë")));
  EXPECT_FALSE(Verifies(hash, QStringLiteral("Gruse, Zoe")));
}

}  // namespace
}  // namespace pendulix
