#include "protect/password_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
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

// A file that is not whole gives the default row, starts unprotected, says what is wrong with
// its path, and is left as it is by every write but the user's own: a line removed shifts the
// others up a slot, and no value of such a file can be trusted (the restriction word that lands
// in the password's place unscrambles to 7-bit text like an old password).
TEST_F(PasswordFileTest, AFileThatIsNotWholeGivesTheDefaultRowAndIsNeverWrittenOver) {
  std::mt19937 random(14);
  QByteArray noise;
  for (int i = 0; i < 600; ++i) noise += static_cast<char>(random() & 0xFF);
  QStringList old = Protected();
  old[kProtectPassword] = kPassword;
  context_.protection = Protected();
  const QByteArray whole = PasswordFileBytes(Protected());
  const QByteArray old_whole = OldStyleFile(old);
  const auto without_line = [](const QByteArray& bytes, int n) {
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeAt(n);
    return lines.join('\n');
  };
  QStringList bad_word = old;
  bad_word[kProtectList] = "Nonsense";

  const QString damaged = " Error #75 Damaged password file (" + File() +
                          "): protection is off for this run, and the file is kept as it is "
                          "until OK in Password Options replaces it In Sub ReadPasswordFile";
  struct Case {
    const char* name;
    QByteArray bytes;
  };
  const Case cases[] = {
      {"empty", QByteArray()},
      {"line 0 removed", without_line(whole, 0)},
      {"line 1 removed", without_line(whole, 1)},
      {"line 1 removed, old form", without_line(old_whole, 1)},
      {"line 0 removed, old form", without_line(old_whole, 0)},
      {"a line added", whole + Scrambled("True", 0) + "\r\n"},
      {"cut short", whole.left(whole.size() - 9)},
      {"random bytes", noise},
      {"longer than a password file can be", whole + QByteArray(5000, 'x')},
      {"an old-form password beside a value that is no word", OldStyleFile(bad_word)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile(kPasswordFileName, c.bytes);
    host_.errors.clear();
    context_.protection.clear();

    ReadPasswordFile(context_);
    EXPECT_EQ(context_.protection, DefaultProtectionRow());
    EXPECT_FALSE(ProtectionOnAtStartup(context_.protection));
    ASSERT_EQ(host_.errors.size(), 1);
    EXPECT_EQ(host_.errors[0], damaged);
    EXPECT_TRUE(context_.password_file_unread);

    // Exit and the final save leave it alone; the options' OK writes it.
    EXPECT_TRUE(WritePasswordFileUnlessUnread(context_));
    EXPECT_EQ(ReadFile(kPasswordFileName), c.bytes);
  }
  ASSERT_TRUE(WritePasswordFile(context_));
  EXPECT_FALSE(context_.password_file_unread);
  EXPECT_EQ(ParsePasswordFile(ReadFile(kPasswordFileName)).row, DefaultProtectionRow());

  // A missing file is a first start: the default row, quietly, written at the end.
  QFile::remove(File());
  host_.errors.clear();
  ReadPasswordFile(context_);
  EXPECT_EQ(context_.protection, DefaultProtectionRow());
  EXPECT_TRUE(host_.errors.isEmpty());
  EXPECT_TRUE(WritePasswordFileUnlessUnread(context_));
  EXPECT_TRUE(QFile::exists(File()));
}

// Neither a FIFO (whose open would wait for a writer for good) nor a huge file (read whole, it
// took half a minute and gigabytes) holds the start up: both are refused at once.
TEST_F(PasswordFileTest, AFifoOrAHugeFileIsRefusedAtOnceAndKept) {
  const QByteArray native = QFile::encodeName(File());
  ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
  ReadPasswordFile(context_);
  EXPECT_EQ(context_.protection, DefaultProtectionRow());
  ASSERT_EQ(host_.errors.size(), 1);
  EXPECT_EQ(host_.errors[0], " Error #75 Password file is not a regular file (" + File() +
                                 "): protection is off for this run, and the file is kept as it "
                                 "is until OK in Password Options replaces it In Sub "
                                 "ReadPasswordFile");
  EXPECT_TRUE(WritePasswordFileUnlessUnread(context_));
  struct stat st {};
  ASSERT_EQ(::lstat(native.constData(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  QFile::remove(File());

  // 3 GB with nothing in it but holes: only its size is looked at.
  {
    QFile huge(File());
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    ASSERT_TRUE(huge.resize(qint64(3) << 30));
  }
  host_.errors.clear();
  ReadPasswordFile(context_);
  EXPECT_EQ(context_.protection, DefaultProtectionRow());
  ASSERT_EQ(host_.errors.size(), 1);
  EXPECT_TRUE(host_.errors[0].startsWith(" Error #75 Damaged password file (" + File() + ")"));
  EXPECT_TRUE(WritePasswordFileUnlessUnread(context_));
  EXPECT_EQ(QFileInfo(File()).size(), qint64(3) << 30);
}

// In a whole file, a restriction slot holding anything but its two words is in force (and is
// kept so), as every slot but its allowed word is: one bad line must not lift protection.
TEST_F(PasswordFileTest, AValueThatIsNoWordInAWholeFileKeepsItsRestrictionInForce) {
  QStringList row = Protected();
  row[kProtectFile] = "Foo";
  row[kProtectEdit] = "alwedit";
  row[kProtectList] = "";
  WriteFile(kPasswordFileName, PasswordFileBytes(row));
  ReadPasswordFile(context_);
  EXPECT_TRUE(host_.errors.isEmpty()) << host_.errors.join('|').toStdString();
  EXPECT_FALSE(context_.password_file_unread);
  EXPECT_TRUE(ProtectionOnAtStartup(context_.protection));
  EXPECT_EQ(context_.protection[kProtectPassword], hash_);
  EXPECT_EQ(context_.protection[kProtectFile], "DisFile");
  EXPECT_TRUE(RestrictionInForce(context_.protection, kProtectFile));
  EXPECT_FALSE(RestrictionInForce(context_.protection, kProtectEdit));
  EXPECT_TRUE(RestrictionInForce(context_.protection, kProtectList));
  EXPECT_EQ(context_.protection.mid(kProtectRun), Protected().mid(kProtectRun));

  // Saved as it is in force, never as allowed.
  ASSERT_TRUE(WritePasswordFileUnlessUnread(context_));
  const QStringList back = ParsePasswordFile(ReadFile(kPasswordFileName)).row;
  EXPECT_EQ(back[kProtectFile], "DisFile");
  EXPECT_EQ(back[kProtectList], "HidData");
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
