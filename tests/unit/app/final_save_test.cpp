#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/final_save.h"
#include "protect/password_file.h"
#include "protect/protection_row.h"
#include "store/data_file.h"
#include "support/core_fixture.h"

namespace pendulix::testing {
namespace {

QByteArray Rows(int n) {
  QByteArray out;
  for (int r = 0; r < n; ++r)
    for (int s = 0; s < kSlotCount; ++s)
      out += (s == 0 ? "Item " + QByteArray::number(r) : "") + "\r\n";
  return out;
}

class FinalSaveTest : public CoreFixture {
 protected:
  FinalSaveTest() { errors = std::tmpfile(); }
  ~FinalSaveTest() override { std::fclose(errors); }

  void Write(const QString& name, const QByteArray& bytes, int mode = 0644) {
    WriteFile(name, bytes);
    ::chmod(QFile::encodeName(InFolder(name)).constData(), mode);
  }
  void Load(const QString& name) {
    context_.settings.data_file_path = dir_.path();
    context_.settings.data_file_name = name;
    LoadEventFile(context_);
    RefreshRowCount(context_);
  }
  QString Errors() const {
    std::rewind(errors);
    QByteArray out(4096, '\0');
    out.resize(static_cast<qsizetype>(std::fread(out.data(), 1, out.size(), errors)));
    return QString::fromLocal8Bit(out);
  }

  std::FILE* errors = nullptr;
};

TEST_F(FinalSaveTest, TheDataFileIsWrittenOnlyWithUnsavedChanges) {
  Write("work.dat", Rows(2));
  Load("work.dat");
  EXPECT_TRUE(FinalSave(context_, errors));
  EXPECT_EQ(ReadFile("work.dat"), Rows(2));  // not even normalised: nothing was changed
  EXPECT_FALSE(QFile::exists(InFolder("work.dat.bak")));
  EXPECT_TRUE(ReadFile("pendulix.ini").contains("DataFileName=work.dat"));

  context_.save_at_end = true;
  context_.table.rows[0].Set(0, "edited");
  context_.unsaved_changes = true;
  EXPECT_TRUE(FinalSave(context_, errors));
  EXPECT_TRUE(ReadFile("work.dat").startsWith("edited\r\n"));
  EXPECT_EQ(ReadFile("work.dat.bak"), Rows(2));
  // Once only: Exit and the "Exit Pendulix" task end the program themselves.
  Write("work.dat", "later");
  context_.unsaved_changes = true;
  EXPECT_TRUE(FinalSave(context_, errors));
  EXPECT_EQ(ReadFile("work.dat"), "later");
  EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(FinalSaveTest, AFileWhoseReadFailedIsNeverWrittenAndTheLossIsSaid) {
  Write("noread.dat", Rows(1), 0200);
  Load("noread.dat");
  context_.unsaved_changes = true;
  EXPECT_FALSE(FinalSave(context_, errors));
  ::chmod(QFile::encodeName(InFolder("noread.dat")).constData(), 0644);
  EXPECT_EQ(ReadFile("noread.dat"), Rows(1));
  EXPECT_TRUE(host_.questions.empty());  // nobody is there to answer at the end of a session
  EXPECT_TRUE(Errors().contains("pendulix: The changes were not saved: Pendulix could not read " +
                                InFolder("noread.dat")));
  EXPECT_TRUE(
      QString::fromUtf8(ReadFile("pendulix.log")).contains("Not saved at exit: The changes"));
}

// A password file that could not be read stays as it is at the end; protection settings
// changed in that run are not written over it, and their loss is said.
TEST_F(FinalSaveTest, AnUnreadPasswordFileIsKeptAndChangedSettingsAreSaidLost) {
  Write(kPasswordFileName, "damaged\r\n");
  ReadPasswordFile(context_);
  ASSERT_TRUE(context_.password_file_unread);
  context_.write_password_file = [this] { return WritePasswordFileUnlessUnread(context_); };
  EXPECT_TRUE(FinalSave(context_, errors));
  EXPECT_EQ(ReadFile(kPasswordFileName), "damaged\r\n");
  EXPECT_TRUE(Errors().isEmpty()) << Errors().toStdString();

  context_.save_at_end = true;
  context_.protection[kProtectRun] = protect_words::kDisableRun;
  EXPECT_FALSE(FinalSave(context_, errors));
  EXPECT_EQ(ReadFile(kPasswordFileName), "damaged\r\n");
  EXPECT_TRUE(
      Errors().contains("pendulix: The protection settings were not saved: Pendulix could "
                        "not read " +
                        InFolder(kPasswordFileName)))
      << Errors().toStdString();
}

TEST_F(FinalSaveTest, DataFileFirstAndEveryFailureOnStandardErrorAndInTheLog) {
  Write("work.dat", Rows(1), 0444);  // the user protected it
  Load("work.dat");
  context_.unsaved_changes = true;
  EXPECT_FALSE(FinalSave(context_, errors));
  EXPECT_EQ(ReadFile("work.dat"), Rows(1));
  const QString report =
      " Error #70 Permission denied (" + InFolder("work.dat") + ") In Sub SaveEventFile";
  EXPECT_TRUE(Errors().contains("pendulix: " + report.trimmed() + "\n")) << Errors().toStdString();
  EXPECT_TRUE(QString::fromUtf8(ReadFile("pendulix.log"))
                  .contains("Not saved at exit: " + report.trimmed()));
  // The settings come after, so they keep the report for the next start.
  EXPECT_TRUE(
      QString::fromUtf8(ReadFile("pendulix.ini")).contains("ErrorMessage=\"" + report + "\""));

  // A settings file that cannot be written is said too.
  context_.save_at_end = true;
  context_.unsaved_changes = false;
  Write("pendulix.ini", "[pendulix]\n", 0444);
  EXPECT_FALSE(FinalSave(context_, errors));
  EXPECT_TRUE(Errors().contains("In Sub WriteSetup\n")) << Errors().toStdString();
}

// Two copies of the program on one data file: the one that ends last must not drop the rows the
// other saved, and cannot ask; its own rows go beside the file, and it says where.
TEST_F(FinalSaveTest, AFileChangedOnDiskIsKeptAndTheRowsGoBesideIt) {
  Write("shared.dat", Rows(1));
  Load("shared.dat");
  context_.table.rows[0].Set(0, "mine");
  context_.unsaved_changes = true;
  Write("shared.dat", Rows(3));  // the other copy's save
  // A file of the first name is there already (a copy that ended in the same second).
  const QString first = UnsavedCopyPath(InFolder("shared.dat"), clock_.Now());
  WriteBytes(first, "earlier");

  EXPECT_TRUE(FinalSave(context_, errors));
  EXPECT_EQ(ReadFile("shared.dat"), Rows(3));
  EXPECT_FALSE(QFile::exists(InFolder("shared.dat.bak")));
  EXPECT_EQ(ReadBytes(first), "earlier");
  const QString copy = UnsavedCopyPath(InFolder("shared.dat"), clock_.Now(), 2);
  EXPECT_TRUE(ReadBytes(copy).startsWith("mine\r\n"));
  EXPECT_EQ(ReadBytes(copy).count("\r\n"), kSlotCount);
  EXPECT_TRUE(host_.questions.empty());

  const QString text = "The changes were saved beside the data file, to " + copy + ": " +
                       InFolder("shared.dat") + " was changed on disk after Pendulix read it";
  EXPECT_TRUE(Errors().contains("pendulix: " + text + "\n")) << Errors().toStdString();
  EXPECT_TRUE(QString::fromUtf8(ReadFile("pendulix.log")).contains(text));
  // The settings are written after: the next start shows it on the error line.
  EXPECT_TRUE(QString::fromUtf8(ReadFile("pendulix.ini")).contains("ErrorMessage=" + text))
      << ReadFile("pendulix.ini").toStdString();
  EXPECT_TRUE(QString::fromUtf8(ReadFile("pendulix.ini")).contains("DataFileName=shared.dat"));
}

}  // namespace
}  // namespace pendulix::testing
