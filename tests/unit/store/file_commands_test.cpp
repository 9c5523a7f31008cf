#include "store/file_commands.h"
#include "store/data_file.h"
#include "support/core_fixture.h"

namespace pendulix::testing {
namespace {

class FileCommandsTest : public CoreFixture {
 protected:
  FileCommandsTest() {
    context_.settings.data_file_path = context_.program_folder;
    context_.settings.data_file_name = "Event.dat";
    context_.table.rows.assign(2, MakeAddedRow());
    RefreshRowCount(context_);
  }
};

TEST_F(FileCommandsTest, OpenAsksToSaveFirstEveryTimeThenLoadsTheChosenFile) {
  context_.command_line_data_file = "x.dat";
  WriteFile("other.dat", QByteArray(30 * 3, '\n'));
  host_.answers = {Answer::kYes};
  host_.choices = {PathChoice{context_.program_folder, "other.dat"}};
  EXPECT_TRUE(OpenDataFile(context_));
  ASSERT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(host_.questions[0].title, "Save Changes");
  EXPECT_EQ(host_.questions[0].text, "Do you want to save the current data file Event.dat first?");
  EXPECT_EQ(ReadFile("Event.dat").count("\r\n"), 60);  // Yes saved the old table
  EXPECT_EQ(host_.chooser_calls[0], "FO|" + context_.program_folder + "|Event.dat");
  EXPECT_EQ(context_.table.Count(), 3);
  EXPECT_EQ(context_.table.last_row_index, 2);
  EXPECT_EQ(context_.settings.data_file_name, "other.dat");
  EXPECT_TRUE(context_.command_line_data_file.isEmpty());

  // No and Cancel: nothing saved, nothing loaded.
  host_.answers = {Answer::kNo};
  EXPECT_FALSE(OpenDataFile(context_));
  EXPECT_EQ(context_.table.Count(), 3);
  EXPECT_FALSE(QFile::exists(InFolder("other.dat.bak")));
}

TEST_F(FileCommandsTest, SaveAsWritesTheNewFileAndTheSettings) {
  context_.command_line_data_file = "x.dat";
  host_.choices = {PathChoice{context_.program_folder, "copy.dat"}};
  EXPECT_TRUE(SaveDataFileAs(context_));
  EXPECT_EQ(host_.chooser_calls[0].left(3), "FS|");
  EXPECT_EQ(ReadFile("copy.dat").count("\r\n"), 60);
  EXPECT_TRUE(QString::fromUtf8(ReadFile("pendulix.ini")).contains("DataFileName=copy.dat"));

  EXPECT_FALSE(SaveDataFileAs(context_));  // cancelled
  EXPECT_EQ(context_.settings.data_file_name, "copy.dat");
}

TEST_F(FileCommandsTest, ExitSavesOnlyOnYesAndWhenProtectionAllows) {
  EXPECT_FALSE(ExitProgram(context_));  // No
  EXPECT_EQ(host_.questions[0].text, " Exit Program?");
  EXPECT_EQ(host_.questions[0].title, "Exiting Pendulix");
  EXPECT_TRUE(context_.save_at_end);
  EXPECT_FALSE(QFile::exists(InFolder("Event.dat")));

  // Protected, with file or edit commands forbidden: ends without writing any file.
  context_.protection_active = true;
  context_.protection = QStringList{"True", "", "AlwFile", "NoEdit"};
  host_.answers = {Answer::kYes};
  EXPECT_TRUE(ExitProgram(context_));
  EXPECT_FALSE(context_.save_at_end);
  EXPECT_FALSE(QFile::exists(InFolder("Event.dat")));
  EXPECT_FALSE(QFile::exists(InFolder("pendulix.ini")));

  context_.protection = QStringList{"True", "", "alwfile", "ALWEDIT"};
  host_.answers = {Answer::kYes};
  EXPECT_TRUE(ExitProgram(context_));
  EXPECT_TRUE(QFile::exists(InFolder("Event.dat")));
  EXPECT_TRUE(QFile::exists(InFolder("pendulix.ini")));
}

// Another copy of the program saved the same file after this one read it.
TEST_F(FileCommandsTest, SaveSaveAsAndExitNeverReplaceAFileChangedOnDiskUnasked) {
  WriteFile("Event.dat", QByteArray(30 * 2, '\n'));
  LoadEventFile(context_);
  context_.table.rows[0].Set(0, "mine");
  context_.unsaved_changes = true;
  const QByteArray theirs = QByteArray("theirs") + QByteArray(30 * 3, '\n');
  WriteFile("Event.dat", theirs);

  // Save and Save As onto the same file ask, naming it, No the default; No keeps their file.
  EXPECT_TRUE(SaveDataFile(context_));
  host_.choices = {PathChoice{context_.program_folder, "Event.dat"}};
  EXPECT_TRUE(SaveDataFileAs(context_));
  ASSERT_EQ(host_.questions.size(), 2u);
  for (const Question& q : host_.questions) {
    EXPECT_EQ(q.title, "Data File Changed");
    EXPECT_TRUE(q.text.contains(InFolder("Event.dat")));
    EXPECT_FALSE(q.default_first);
  }
  EXPECT_EQ(ReadFile("Event.dat"), theirs);
  EXPECT_TRUE(context_.unsaved_changes);

  // Exit: No to the replacement still keeps the rows shown, beside the file.
  host_.questions.clear();
  host_.answers = {Answer::kYes, Answer::kNo};
  EXPECT_TRUE(ExitProgram(context_));
  ASSERT_EQ(host_.questions.size(), 2u);
  EXPECT_EQ(host_.questions[1].title, "Data File Changed");
  EXPECT_EQ(ReadFile("Event.dat"), theirs);
  const QString copy = UnsavedCopyPath(InFolder("Event.dat"), clock_.Now());
  EXPECT_TRUE(ReadBytes(copy).startsWith("mine\r\n"));
  EXPECT_TRUE(QString::fromUtf8(ReadFile("pendulix.ini"))
                  .contains("The changes were saved beside the data file, to " + copy + ": "));

  // Without changes of its own, Exit leaves a file changed on disk alone and asks nothing more.
  WriteFile("Event.dat", QByteArray(30 * 2, '\n'));
  LoadEventFile(context_);
  WriteFile("Event.dat", theirs);
  host_.questions.clear();
  host_.answers = {Answer::kYes};
  EXPECT_TRUE(ExitProgram(context_));
  EXPECT_EQ(host_.questions.size(), 1u);
  EXPECT_EQ(ReadFile("Event.dat"), theirs);
}

}  // namespace
}  // namespace pendulix::testing
