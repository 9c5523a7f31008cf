#include "store/file_commands.h"
#include "store/data_file.h"
#include "store_fixture.h"

namespace pendulix::testing {
namespace {

class FileCommandsTest : public StoreTest {
 protected:
  FileCommandsTest() {
    context.settings.data_file_path = context.program_folder;
    context.settings.data_file_name = "Event.dat";
    context.table.rows.assign(2, MakeAddedRow());
    RefreshRowCount(context);
  }
};

TEST_F(FileCommandsTest, OpenAsksToSaveFirstEveryTimeThenLoadsTheChosenFile) {
  context.command_line_data_file = "x.dat";
  Write("other.dat", QByteArray(30 * 3, '\n'));
  host.answers = {Answer::kYes};
  host.choices = {PathChoice{context.program_folder, "other.dat"}};
  EXPECT_TRUE(OpenDataFile(context));
  ASSERT_EQ(host.questions.size(), 1u);
  EXPECT_EQ(host.questions[0].title, "Save Changes");
  EXPECT_EQ(host.questions[0].text, "Do you want to save the current data file Event.dat first?");
  EXPECT_EQ(Read("Event.dat").count("\r\n"), 60);  // Yes saved the old table
  EXPECT_EQ(host.chooser_calls[0], "FO|" + context.program_folder + "|Event.dat");
  EXPECT_EQ(context.table.Count(), 3);
  EXPECT_EQ(context.table.last_row_index, 2);
  EXPECT_EQ(context.settings.data_file_name, "other.dat");
  EXPECT_TRUE(context.command_line_data_file.isEmpty());

  // No and Cancel: nothing saved, nothing loaded.
  host.answers = {Answer::kNo};
  EXPECT_FALSE(OpenDataFile(context));
  EXPECT_EQ(context.table.Count(), 3);
  EXPECT_FALSE(QFile::exists(Path("other.dat.bak")));
}

TEST_F(FileCommandsTest, SaveAsWritesTheNewFileAndTheSettings) {
  context.command_line_data_file = "x.dat";
  host.choices = {PathChoice{context.program_folder, "copy.dat"}};
  EXPECT_TRUE(SaveDataFileAs(context));
  EXPECT_EQ(host.chooser_calls[0].left(3), "FS|");
  EXPECT_EQ(Read("copy.dat").count("\r\n"), 60);
  EXPECT_TRUE(QString::fromUtf8(Read("pendulix.ini")).contains("DataFileName=copy.dat"));

  EXPECT_FALSE(SaveDataFileAs(context));  // cancelled
  EXPECT_EQ(context.settings.data_file_name, "copy.dat");
}

TEST_F(FileCommandsTest, ExitSavesOnlyOnYesAndWhenProtectionAllows) {
  EXPECT_FALSE(ExitProgram(context));  // No
  EXPECT_EQ(host.questions[0].text, " Exit Program?");
  EXPECT_EQ(host.questions[0].title, "Exiting Pendulix");
  EXPECT_TRUE(context.save_at_end);
  EXPECT_FALSE(QFile::exists(Path("Event.dat")));

  // Protected, with file or edit commands forbidden: ends without writing any file.
  context.protection_active = true;
  context.protection = QStringList{"True", "", "AlwFile", "NoEdit"};
  host.answers = {Answer::kYes};
  EXPECT_TRUE(ExitProgram(context));
  EXPECT_FALSE(context.save_at_end);
  EXPECT_FALSE(QFile::exists(Path("Event.dat")));
  EXPECT_FALSE(QFile::exists(Path("pendulix.ini")));

  context.protection = QStringList{"True", "", "alwfile", "ALWEDIT"};
  host.answers = {Answer::kYes};
  EXPECT_TRUE(ExitProgram(context));
  EXPECT_TRUE(QFile::exists(Path("Event.dat")));
  EXPECT_TRUE(QFile::exists(Path("pendulix.ini")));
}

}  // namespace
}  // namespace pendulix::testing
