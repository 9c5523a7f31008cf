#include "protect/password_file.h"

#include <sys/stat.h>

#include <QFile>
#include <random>

#include "protect/key_phrases.h"
#include "protect/password_hash.h"
#include "protect/protection_row.h"
#include "store/atomic_file.h"
#include "store/file_commands.h"
#include "support/core_fixture.h"
#include "support/print_qstring.h"

namespace pendulix {
namespace {

using testing::CoreFixture;

const QString kPassword = QStringLiteral("Sw0rdfish");

QString HashOf(QString password) { return HashPassword(TypedSecret(password)); }

bool Verifies(const QString& hash, QString typed) {
  TypedSecret secret(typed);
  return VerifyPassword(hash, secret);
}

// The bytes a file that kept the password scrambled has for `row`: every line scrambled.
QByteArray OldStyleFile(const QStringList& row) {
  KeyPhrases phrases;
  SetKeyPhrases(phrases);
  QByteArray bytes;
  for (int n = 0; n < kProtectionSlotCount; ++n) {
    QByteArray line = row[n].toLatin1();
    EncodeProtectionValue(line, phrases[n]);
    bytes += line + "\r\n";
  }
  return bytes;
}

QByteArray Scrambled(const QString& value, int slot) {
  KeyPhrases phrases;
  SetKeyPhrases(phrases);
  QByteArray line = value.toLatin1();
  EncodeProtectionValue(line, phrases[slot]);
  return line;
}

int FileMode(const QString& path) {
  struct stat st {};
  return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & 07777) : -1;
}

class PasswordFileTest : public CoreFixture {
 protected:
  QString File() const { return InFolder(kPasswordFileName); }
  QStringList Protected() const {
    return {"True",    hash_,     "DisFile", "AlwEdit", "DisRun",
            "HidData", "AlwSize", "ShoIcon", "DisExit", "12"};
  }
  const QString hash_ = HashOf(kPassword);
};

TEST_F(PasswordFileTest, WritesTenCrLfLinesPrivateToTheUserAndReadsThemBack) {
  const mode_t old_umask = ::umask(022);
  context_.protection = Protected();
  ASSERT_TRUE(WritePasswordFile(context_));
  ::umask(old_umask);

  const QByteArray bytes = ReadFile(kPasswordFileName);
  EXPECT_EQ(bytes.count("\r\n"), 10);
  EXPECT_TRUE(bytes.endsWith("\r\n"));
  EXPECT_EQ(bytes.count('\n'), 10);
  EXPECT_EQ(bytes.count('\r'), 10);
  EXPECT_EQ(FileMode(File()), 0600);
  const QList<QByteArray> lines = bytes.split('\n');
  EXPECT_EQ(lines[0], Scrambled("True", 0) + "\r");
  EXPECT_EQ(lines[1], context_.protection[1].toLatin1() + "\r") << "the hash, as it is";
  EXPECT_EQ(lines[9], Scrambled("12", 9) + "\r");

  context_.protection.clear();
  ReadPasswordFile(context_);
  EXPECT_EQ(context_.protection, Protected());
  EXPECT_TRUE(Verifies(context_.protection[1], kPassword));
  EXPECT_TRUE(host_.errors.isEmpty()) << host_.errors.join('|').toStdString();
}

TEST_F(PasswordFileTest, NeverHoldsThePasswordInAnyFormButItsHash) {
  context_.protection = Protected();
  ASSERT_TRUE(WritePasswordFile(context_));
  const QByteArray bytes = ReadFile(kPasswordFileName);
  EXPECT_FALSE(bytes.contains(kPassword.toLatin1()));
  EXPECT_FALSE(bytes.contains(Scrambled(kPassword, 1)));

  // A password in the clear that found its way into memory is not written readable.
  context_.protection[1] = kPassword;
  ASSERT_TRUE(WritePasswordFile(context_));
  const QByteArray again = ReadFile(kPasswordFileName);
  EXPECT_FALSE(again.contains(kPassword.toLatin1()));
  EXPECT_FALSE(again.contains(Scrambled(kPassword, 1)));
}

TEST_F(PasswordFileTest, AnOldScrambledPasswordIsAcceptedAndRewrittenAsItsHash) {
  QStringList old = Protected();
  old[1] = kPassword;
  WriteFile(kPasswordFileName, OldStyleFile(old));

  ReadPasswordFile(context_);
  EXPECT_TRUE(host_.errors.isEmpty()) << host_.errors.join('|').toStdString();
  ASSERT_TRUE(IsPasswordHash(context_.protection[1])) << "held only as its hash";
  EXPECT_TRUE(Verifies(context_.protection[1], kPassword));
  EXPECT_FALSE(Verifies(context_.protection[1], kPassword.toLower()));
  EXPECT_TRUE(ProtectionOnAtStartup(context_.protection));
  EXPECT_EQ(context_.protection.mid(2), old.mid(2));

  ASSERT_TRUE(WritePasswordFile(context_));
  const QByteArray bytes = ReadFile(kPasswordFileName);
  EXPECT_FALSE(bytes.contains(Scrambled(kPassword, 1)));
  EXPECT_EQ(bytes.split('\n')[1], context_.protection[1].toLatin1() + "\r");

  context_.protection.clear();
  ReadPasswordFile(context_);
  EXPECT_TRUE(Verifies(context_.protection[1], kPassword));
}

TEST_F(PasswordFileTest, AnOldFileWithoutAPasswordReadsAsNoPassword) {
  for (const char* none : {"", " "}) {
    SCOPED_TRACE(none);
    QStringList old = Protected();
    old[1] = QString::fromLatin1(none);
    WriteFile(kPasswordFileName, OldStyleFile(old));
    ReadPasswordFile(context_);
    EXPECT_FALSE(PasswordExists(context_.protection));
    EXPECT_TRUE(context_.protection[1].isEmpty());
    EXPECT_TRUE(host_.errors.isEmpty());
  }
}

// Whatever the file lacks takes the default row's value, and the program starts unprotected,
// so that no file can lock the user out.
TEST_F(PasswordFileTest, AMissingShortOrDamagedFileGivesTheDefaultRowAndStartsUnlocked) {
  std::mt19937 random(14);
  QByteArray noise;
  for (int i = 0; i < 600; ++i) noise += static_cast<char>(random() & 0xFF);
  const QString hash = hash_;
  const QByteArray three_lines =
      Scrambled("True", 0) + "\r\n" + hash.toLatin1() + "\r\n" + Scrambled("DisFile", 2) + "\r\n";
  QStringList damaged_slot = Protected();
  damaged_slot[kProtectPassword] = kPassword;
  damaged_slot[kProtectList] = "Nonsense";

  struct Case {
    const char* name;
    std::optional<QByteArray> bytes;
    QStringList expected;
    bool reported;
  };
  const QStringList defaults = DefaultProtectionRow();
  QStringList after_three = defaults;
  after_three[1] = hash;
  after_three[2] = "DisFile";
  const Case cases[] = {
      {"missing", std::nullopt, defaults, false},
      {"empty", QByteArray(), defaults, true},
      {"three lines", three_lines, after_three, true},
      {"random bytes", noise, defaults, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QFile::remove(File());
    if (c.bytes) WriteFile(kPasswordFileName, *c.bytes);
    host_.errors.clear();
    context_.protection.clear();

    ReadPasswordFile(context_);
    ASSERT_EQ(context_.protection.size(), kProtectionSlotCount);
    EXPECT_EQ(context_.protection[0], "False");
    EXPECT_FALSE(ProtectionOnAtStartup(context_.protection));
    EXPECT_EQ(context_.protection, c.expected);
    ASSERT_EQ(host_.errors.size(), c.reported ? 1 : 0);
    if (c.reported) {
      EXPECT_EQ(host_.errors[0],
                " Error #75 Path/File access error (" + File() + ") In Sub ReadPasswordFile");
    }
  }

  // One unreadable value in a whole file: that slot alone takes its default.
  WriteFile(kPasswordFileName, OldStyleFile(damaged_slot));
  ReadPasswordFile(context_);
  EXPECT_TRUE(Verifies(context_.protection[kProtectPassword], kPassword));
  EXPECT_EQ(context_.protection[kProtectList], "ShoData");
  EXPECT_EQ(context_.protection[kProtectRun], "DisRun");
  EXPECT_EQ(context_.protection[kProtectOnStartup], "False");
}

TEST_F(PasswordFileTest, AFileOthersCanReadIsMadePrivate) {
  context_.protection = Protected();
  ASSERT_TRUE(WritePasswordFile(context_));
  ASSERT_EQ(::chmod(QFile::encodeName(File()).constData(), 0644), 0);
  ReadPasswordFile(context_);
  EXPECT_EQ(FileMode(File()), 0600);

  ASSERT_EQ(::chmod(QFile::encodeName(File()).constData(), 0664), 0);
  ASSERT_TRUE(WritePasswordFile(context_));
  EXPECT_EQ(FileMode(File()), 0600);
}

TEST_F(PasswordFileTest, AFailedWriteIsReportedAndLeavesTheOldFileWhole) {
  context_.protection = Protected();
  ASSERT_TRUE(WritePasswordFile(context_));
  const QByteArray before = ReadFile(kPasswordFileName);

  context_.protection[kProtectRun] = "AlwRun";
  FailNextAtomicWriteForTesting();
  EXPECT_FALSE(WritePasswordFile(context_));
  EXPECT_EQ(ReadFile(kPasswordFileName), before);
  ASSERT_EQ(host_.errors.size(), 1);
  EXPECT_TRUE(host_.errors[0].startsWith(" Error #61 Disk full")) << host_.errors[0].toStdString();
  EXPECT_TRUE(host_.errors[0].endsWith(" In Sub WritePasswordFile"));
}

// Exit writes the password file with the data file and the settings only when protection
// lets it save at all.
TEST_F(PasswordFileTest, ExitWritesThePasswordFileOnlyWhenSavingIsAllowed) {
  context_.write_password_file = [this] { return WritePasswordFile(context_); };
  context_.protection = Protected();  // file commands disabled
  context_.protection_active = true;
  host_.answers = {Answer::kYes};
  EXPECT_TRUE(ExitProgram(context_));
  EXPECT_FALSE(QFile::exists(File()));

  context_.protection[kProtectFile] = "AlwFile";
  host_.answers = {Answer::kYes};
  EXPECT_TRUE(ExitProgram(context_));
  EXPECT_TRUE(QFile::exists(File()));
}

TEST(ProtectionRow, RulesForTheRestrictionsAndTheTimeLimit) {
  const QStringList row = {"", "", "alwfile", "", "DisRun", "ShoData", "x", "SHOICON", "AlwExit"};
  EXPECT_TRUE(ProtectionOnAtStartup(row)) << "anything but \"False\" protects";
  EXPECT_FALSE(ProtectionOnAtStartup(QStringList{"False"}));
  EXPECT_TRUE(ProtectionOnAtStartup(QStringList{"false"}));
  EXPECT_FALSE(RestrictionInForce(row, kProtectFile));
  EXPECT_TRUE(RestrictionInForce(row, kProtectEdit)) << "an empty slot restricts";
  EXPECT_TRUE(RestrictionInForce(row, kProtectRun));
  EXPECT_FALSE(RestrictionInForce(row, kProtectList));
  EXPECT_TRUE(RestrictionInForce(row, kProtectSize));
  EXPECT_FALSE(RestrictionInForce(row, kProtectIcon));
  EXPECT_FALSE(RestrictionInForce(row, kProtectExit));

  struct Case {
    const char* slot9;
    int ms;
  };
  for (const Case& c : {Case{"0", 8000}, Case{"", 8000}, Case{"x", 8000}, Case{"4", 4000},
                        Case{"16", 16000}, Case{"3 s", 3000}}) {
    QStringList r = DefaultProtectionRow();
    r[kProtectTimeout] = QString::fromLatin1(c.slot9);
    EXPECT_EQ(PasswordTimeLimitMs(r), c.ms) << c.slot9;
  }
  EXPECT_EQ(PasswordTimeLimitMs(QStringList{}), 8000);
}

}  // namespace
}  // namespace pendulix
