/*
 * Checks the two steps that turn program arguments into state. ParseArguments works on the list
 * alone and returns a CommandLine, so one table of argument lists covers it without a fixture.
 * ParseCommandLine then takes that result with a start folder, and its effects show in the shared
 * context (data file, exit delay) and in the errors the host records.
 */
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "support/core_fixture.h"

namespace pendulix::testing {
namespace {

TEST(CommandLine, ArgumentListsAndWhatTheyAskFor) {
  struct Case {
    QStringList args;
    QString data_file;
    bool r;
    QStringList list;
    bool x;
    int delay;
  } cases[] = {
      {{}, "", false, {}, false, 0},
      {{"/home/u/sched/WORK.DAT", "/R2,5", "/X30"},
       "/home/u/sched/WORK.DAT",
       true,
       {"2", "5"},
       true,
       30},
      {{"/x"}, "", false, {}, true, 0},
      {{"/R3"}, "", true, {"3"}, false, 0},
      {{"/R", "3"}, "", true, {}, false, 0},  // "/R 3" typed in a shell
      {{"/R 3"}, "", true, {}, false, 0},     // "/R 3" as one argument
      {{"/R3,x,4"}, "", true, {"3", "4"}, false, 0},
      {{"/r 1,2"}, "", true, {}, false, 0},
      {{"/R1", "/X0"}, "", true, {"1"}, true, 0},
      {{"/Xabc"}, "", false, {}, true, 0},
      {{"/X12abc"}, "", false, {}, true, 0},
      {{"/R1, 2 ,-1"}, "", true, {"1"}, false, 0},  // cut at the first space
      {{"/R1,-1,+2"}, "", true, {"1", "-1", "+2"}, false, 0},
      {{"/R1", "/R2"}, "", true, {"1"}, false, 0},  // only the first of each switch counts
      {{"a.dat", "b.DAT"}, "a.dat", false, {}, false, 0},
      {{"/My Files/Work.Dat"}, "/My Files/Work.Dat", false, {}, false, 0},  // a space is kept
      {{"/data/Run/x.dat"}, "/data/Run/x.dat", false, {}, false, 0},        // a path is not /R
      {{"/R/x"}, "", false, {}, false, 0},
      {{"x.dat.bak", "--verbose", ""}, "", false, {}, false, 0},
  };
  // In the table, list entries that are not numbers drop out while the rest keep their order:
  // /R3,x,4 gives 3 and 4. An exit delay must be a number to its last character, so /X12abc still
  // asks for the exit, but with delay 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.join(" | ").toStdString());
    CommandLine cl = ParseArguments(c.args);
    EXPECT_EQ(cl.data_file, c.data_file);
    EXPECT_EQ(cl.startup.list_present, c.r);
    EXPECT_EQ(cl.startup.list, c.list);
    EXPECT_EQ(cl.startup.exit_requested, c.x);
    EXPECT_EQ(cl.startup.exit_delay, c.delay);
    EXPECT_FALSE(cl.help || cl.version);
  }
  EXPECT_TRUE(ParseArguments({"--help"}).help);
  EXPECT_TRUE(ParseArguments({"--version"}).version);
  // A delay too large to hold raises its own flag and leaves the exit request standing.
  EXPECT_TRUE(ParseArguments({"/X99999"}).exit_delay_overflow);
  EXPECT_TRUE(ParseArguments({"/X99999"}).startup.exit_requested);
}

using CommandLineTest = CoreFixture;

TEST_F(CommandLineTest, DataFileGoesToTheSettingsAndRelativePathsStartInTheStartFolder) {
  // Differs from the start folder, so a relative name resolved against the wrong one would show.
  context_.program_folder = "/prog/";

  ParseCommandLine(context_, ParseArguments({"WORK.DAT"}), "/home/u");
  EXPECT_EQ(context_.settings.data_file_path, "/home/u/");
  EXPECT_EQ(context_.settings.data_file_name, "WORK.DAT");
  EXPECT_EQ(context_.command_line_data_file, "WORK.DAT");

  // The parent step is resolved away: ../x/ seen from /home/u becomes /home/x/.
  ParseCommandLine(context_, ParseArguments({"../x/My Plan.dat", "/X5"}), "/home/u");
  EXPECT_EQ(context_.settings.data_file_path, "/home/x/");
  EXPECT_EQ(context_.settings.data_file_name, "My Plan.dat");
  EXPECT_EQ(context_.startup.exit_delay, 5);

  // Every argument is a path of the file system, whatever its first character.
  for (const char* name : {":x.dat", ":/x.dat", "~x.dat"}) {
    ParseCommandLine(context_, ParseArguments({name}), "/home/u");
    EXPECT_EQ(context_.settings.data_file_path + context_.settings.data_file_name,
              QString("/home/u/") + name);
  }

  // ParseArguments only flags the overflow; it reaches the host as an error in this second step.
  ParseCommandLine(context_, ParseArguments({"/X70000"}), "/home/u");
  ASSERT_FALSE(host_.errors.isEmpty());
  EXPECT_EQ(host_.errors.back(), " Error #6 Overflow In Sub Main");
}

}  // namespace
}  // namespace pendulix::testing
