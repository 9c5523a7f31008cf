#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "app/final_save.h"
#include "store/data_file.h"
#include "support/stub_desktop.h"
#include "support/test_host.h"

namespace pendulix::testing {
namespace {

QByteArray Rows(int n) {
  QByteArray out;
  for (int r = 0; r < n; ++r)
    for (int s = 0; s < kSlotCount; ++s)
      out += (s == 0 ? "Item " + QByteArray::number(r) : "") + "\r\n";
  return out;
}

class FinalSaveTest : public ::testing::Test {
 protected:
  FinalSaveTest() {
    context.program_folder = dir.path() + '/';
    context.settings.keep_log = -1;
    errors = std::tmpfile();
  }
  ~FinalSaveTest() override { std::fclose(errors); }

  QString Path(const QString& name) const { return dir.path() + '/' + name; }
  void Write(const QString& name, const QByteArray& bytes, int mode = 0644) {
    QFile f(Path(name));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    f.close();
    ::chmod(QFile::encodeName(Path(name)).constData(), mode);
  }
  QByteArray Read(const QString& name) const {
    QFile f(Path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  void Load(const QString& name) {
    context.settings.data_file_path = dir.path();
    context.settings.data_file_name = name;
    LoadEventFile(context);
    RefreshRowCount(context);
  }
  QString Errors() const {
    std::rewind(errors);
    QByteArray out(4096, '\0');
    out.resize(static_cast<qsizetype>(std::fread(out.data(), 1, out.size(), errors)));
    return QString::fromLocal8Bit(out);
  }

  QTemporaryDir dir;
  TestClock clock;
  TestHost host{clock};
  StubDesktop stub;
  Context context{clock, host, stub.desktop};
  std::FILE* errors = nullptr;
};

TEST_F(FinalSaveTest, TheDataFileIsWrittenOnlyWithUnsavedChanges) {
  Write("work.dat", Rows(2));
  Load("work.dat");
  EXPECT_TRUE(FinalSave(context, errors));
  EXPECT_EQ(Read("work.dat"), Rows(2));  // not even normalised: nothing was changed
  EXPECT_FALSE(QFile::exists(Path("work.dat.bak")));
  EXPECT_TRUE(Read("pendulix.ini").contains("DataFileName=work.dat"));

  context.save_at_end = true;
  context.table.rows[0][0] = "edited";
  context.unsaved_changes = true;
  EXPECT_TRUE(FinalSave(context, errors));
  EXPECT_TRUE(Read("work.dat").startsWith("edited\r\n"));
  EXPECT_EQ(Read("work.dat.bak"), Rows(2));
  // Once only: Exit and the "Exit Pendulix" task end the program themselves.
  Write("work.dat", "later");
  context.unsaved_changes = true;
  EXPECT_TRUE(FinalSave(context, errors));
  EXPECT_EQ(Read("work.dat"), "later");
  EXPECT_TRUE(Errors().isEmpty());
}

TEST_F(FinalSaveTest, AFileWhoseReadFailedIsNeverWrittenAndTheLossIsSaid) {
  Write("noread.dat", Rows(1), 0200);
  Load("noread.dat");
  context.unsaved_changes = true;
  EXPECT_FALSE(FinalSave(context, errors));
  ::chmod(QFile::encodeName(Path("noread.dat")).constData(), 0644);
  EXPECT_EQ(Read("noread.dat"), Rows(1));
  EXPECT_TRUE(host.questions.empty());  // nobody is there to answer at the end of a session
  EXPECT_TRUE(Errors().contains("pendulix: The changes were not saved: Pendulix could not read " +
                                Path("noread.dat")));
  EXPECT_TRUE(QString::fromUtf8(Read("pendulix.log")).contains("Not saved at exit: The changes"));
}

TEST_F(FinalSaveTest, DataFileFirstAndEveryFailureOnStandardErrorAndInTheLog) {
  Write("work.dat", Rows(1), 0444);  // the user protected it
  Load("work.dat");
  context.unsaved_changes = true;
  EXPECT_FALSE(FinalSave(context, errors));
  EXPECT_EQ(Read("work.dat"), Rows(1));
  const QString report =
      " Error #70 Permission denied (" + Path("work.dat") + ") In Sub SaveEventFile";
  EXPECT_TRUE(Errors().contains("pendulix: " + report.trimmed() + "\n")) << Errors().toStdString();
  EXPECT_TRUE(
      QString::fromUtf8(Read("pendulix.log")).contains("Not saved at exit: " + report.trimmed()));
  // The settings come after, so they keep the report for the next start.
  EXPECT_TRUE(QString::fromUtf8(Read("pendulix.ini")).contains("ErrorMessage=\"" + report + "\""));

  // A settings file that cannot be written is said too.
  context.save_at_end = true;
  context.unsaved_changes = false;
  Write("pendulix.ini", "[pendulix]\n", 0444);
  EXPECT_FALSE(FinalSave(context, errors));
  EXPECT_TRUE(Errors().contains("In Sub WriteSetup\n")) << Errors().toStdString();
}

}  // namespace
}  // namespace pendulix::testing
