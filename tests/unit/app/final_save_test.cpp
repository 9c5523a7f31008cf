#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/final_save.h"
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
  context_.table.rows[0][0] = "edited";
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

}  // namespace
}  // namespace pendulix::testing
