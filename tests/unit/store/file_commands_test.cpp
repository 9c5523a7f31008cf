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

}  // namespace
}  // namespace pendulix::testing
