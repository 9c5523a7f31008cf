// The commands on the selected row: their questions, what they do to the table, Run Now's runners.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "schedule/runners.h"
#include "support/core_fixture.h"
#include "support/recording_runners.h"
#include "ui/main_window/commands/list_commands.h"

namespace pendulix::testing {
namespace {

// The day rule "2" and the hour "08" differ from what Add writes ("9" and an empty hour), so a
// paste or clear that left an old slot behind would show when whole rows are compared.
Row Named(const QString& name, const QString& type = kTypeEvent,
          const QString& enable = kEnableOn) {
  Row row;
  row.Set(kSlotDescription, name);
  row.Set(kSlotType, type);
  row.Set(kSlotEnable, enable);
  row.Set(kSlotDayRule, QStringLiteral("2"));
  row.Set(kSlotHour, QStringLiteral("08"));
  return row;
}

class ListCommandsTest : public CoreFixture {
 protected:
  // Each row is named after its index, so one look at Names() tells which rows moved and where to.
  // After Remove(1) the list reads r0, r2, r3, r4.
  ListCommandsTest() {
    SetRows({Named("r0"), Named("r1"), Named("r2"), Named("r3"), Named("r4")});
    commands.SetRunners(&runners);
  }
  // The table keeps its last index apart from the rows, so both have to change together, and the
  // index is taken after the move. Five rows give 4, a single row gives 0.
  void SetRows(std::vector<Row> rows) {
    context_.table.rows = std::move(rows);
    context_.table.last_row_index = context_.table.Count() - 1;
  }
  QStringList Names() const {
    QStringList names;
    for (const Row& row : context_.table.rows) names << row[kSlotDescription];
    return names;
  }

  ListCommands commands{context_};
  RecordingRunners runners{context_};
};

struct QuestionCase {
  const char* name;
  Question question;
  QString text;
  QString title;
};

TEST(ListQuestionsTest, TextsTitlesAndNoAsTheDefault) {
  Row copied = Named("Backup");
  Row unnamed_task = Named("New Event", kTypeTask);
  Row empty_alarm = Named("", kTypeAlarm);
  Row lower_new = Named("new EVENT", QStringLiteral("multi"));
  Row target = Named("Report");
  // An empty description, or "New Event" in any case, counts as no name. The text then falls back
  // on the type and the row number: the unnamed task in row 4 is asked about as "Task #4". A type
  // stored as "multi" keeps its small letter in the text and in the title.
  const QuestionCase cases[] = {
      {"RunNamed", RunNowQuestion(target, 2), "Are you sure you want to run: Report",
       "Run Selected Event"},
      {"RunNewEventTask", RunNowQuestion(unnamed_task, 4), "Are you sure you want to run: Task #4",
       "Run Selected Task"},
      {"RunEmptyAlarm", RunNowQuestion(empty_alarm, 0), "Are you sure you want to run: Alarm #0",
       "Run Selected Alarm"},
      {"RunNewEventAnyCase", RunNowQuestion(lower_new, 12),
       "Are you sure you want to run: multi #12", "Run Selected multi"},
      {"Paste", PasteQuestion(copied, target), "Are you sure you want to paste Backup into Report",
       "Paste Event"},
      {"Remove", RemoveQuestion(target), "Are you sure you want to remove Report",
       "Delete List Item"},
      {"Clear", ClearQuestion(target), "Are you sure you want to clear \"Report\"",
       "Clear Selected Event"},
  };
  for (const QuestionCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.question.text, c.text);
    EXPECT_EQ(c.question.title, c.title);
    EXPECT_EQ(c.question.buttons, Buttons::kYesNo);
    EXPECT_EQ(c.question.icon, Icon::kQuestion);
    EXPECT_FALSE(c.question.default_first);  // No is the default
  }
}

// An empty list of calls means that no runner may start, be it after a No or for a type that has
// no runner.
struct RunCase {
  const char* type;
  const char* enable;
  Answer answer;
  QStringList calls;
};

TEST_F(ListCommandsTest, RunNowAsksThenHandsTheRowToTheRunnerOfItsType) {
  // The type is matched without regard to case, so "ALARM" and "task" reach their runners.
  // "Gadget" matches none, and a Yes then starts nothing.
  const RunCase cases[] = {
      {"Event", "Off", Answer::kYes, {"Event 3"}},  // a switched-off row runs too
      {"ALARM", "On", Answer::kYes, {"Alarm 3"}},
      {"task", "On", Answer::kYes, {"Task 3"}},
      {"Multi", "On", Answer::kYes, {"Multi 3"}},
      {"Gadget", "On", Answer::kYes, {}},
      {"Event", "On", Answer::kNo, {}},
  };
  for (const RunCase& c : cases) {
    SCOPED_TRACE(c.type);
    runners.calls.clear();
    host_.questions.clear();
    // Both indexes go back to 0 before each pass. A 3 left over from the pass before could
    // otherwise hide a run that failed to set them.
    context_.current_row = context_.alarm_row = 0;
    context_.table.rows[3] = Named("r3", QString::fromUtf8(c.type), QString::fromUtf8(c.enable));
    context_.table.rows[3].Set(kSlotConfirm, QString());  // asked although the row asks nothing
    // Collects the callback's calls in order. A Yes has to give one hold followed by one release,
    // even for "Gadget", and a No has to give none.
    QStringList holds;
    host_.answers = {c.answer};
    const bool ran =
        commands.RunSelectedEvent(3, [&](bool hold) { holds << (hold ? "hold" : "release"); });
    // The result tells whether the user agreed, not whether a runner was called: "Gadget" with Yes
    // returns true with an empty list of calls.
    EXPECT_EQ(ran, c.answer == Answer::kYes);
    EXPECT_EQ(runners.calls, c.calls);
    EXPECT_TRUE(runners.busy_while_running);  // the scheduler is held while a runner runs
    ASSERT_EQ(host_.questions.size(), 1u);
    EXPECT_EQ(host_.questions[0].text, "Are you sure you want to run: r3");
    EXPECT_EQ(holds, c.answer == Answer::kYes ? QStringList({"hold", "release"}) : QStringList());
    EXPECT_FALSE(context_.scheduler_busy);
  }
}

TEST_F(ListCommandsTest, AddPutsANewEventRightAfterTheRow) {
  // The new row takes index 3, so r3 and r4 move to 4 and 5 and the last index grows from 4 to 5.
  commands.Add(2);
  EXPECT_EQ(Names(), QStringList({"r0", "r1", "r2", "New Event", "r3", "r4"}));
  EXPECT_EQ(context_.table.last_row_index, 5);
  const Row& added = context_.table.rows[3];
  EXPECT_EQ(added[kSlotDayRule], "9");
  EXPECT_EQ(added[kSlotEnable], "Off");
  EXPECT_EQ(added[kSlotType], "Event");
  EXPECT_EQ(added[kSlotHour], QString());
  EXPECT_TRUE(context_.unsaved_changes);

  // There is no later row to push down here, so the insertion has to work as an append and the new
  // row gets index 6.
  commands.Add(5);  // on the last row
  EXPECT_EQ(Names(), QStringList({"r0", "r1", "r2", "New Event", "r3", "r4", "New Event"}));
  EXPECT_TRUE(host_.questions.empty());  // Add asks nothing
}

TEST_F(ListCommandsTest, RemoveMovesLaterRowsUpButNeverEmptiesTheTable) {
  // The answers are used up in order. The first Remove gets No and must leave the table and the
  // unsaved mark alone; the second gets Yes.
  host_.answers = {Answer::kNo, Answer::kYes};
  EXPECT_FALSE(commands.Remove(1));
  EXPECT_FALSE(context_.unsaved_changes);
  EXPECT_TRUE(commands.Remove(1));
  EXPECT_EQ(Names(), QStringList({"r0", "r2", "r3", "r4"}));
  EXPECT_EQ(context_.table.last_row_index, 3);
  EXPECT_TRUE(context_.unsaved_changes);
  EXPECT_EQ(host_.questions[1].text, "Are you sure you want to remove r1");

  SetRows({Named("only")});
  host_.answers = {Answer::kYes};
  // With one row left a Yes still returns true although nothing is removed, so a caller can't take
  // the result as proof that the table shrank.
  EXPECT_TRUE(commands.Remove(0));
  EXPECT_EQ(Names(), QStringList({"only"}));
  EXPECT_EQ(context_.table.rows[0], Named("only"));
  EXPECT_EQ(context_.table.last_row_index, 0);
}

TEST_F(ListCommandsTest, PasteReplacesTheRowWithTheCopyAndKeepsItKnown) {
  const QString clipboard_before = QGuiApplication::clipboard()->text();
  context_.table.rows[0] = Named("List", kTypeMulti, kEnableOn);
  // Fills a slot that Named leaves empty, so the comparison of whole rows below also covers a slot
  // that the fixture's other rows don't use.
  context_.table.rows[0].Set(kSlotMessage, QStringLiteral("member list"));
  commands.Copy(0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboard_before);  // never the clipboard
  host_.answers = {Answer::kNo, Answer::kYes};
  EXPECT_FALSE(commands.Paste(3));
  EXPECT_EQ(context_.table.rows[3][kSlotDescription], "r3");
  // Read after the refused paste, so the change of generation can only come from the confirmed
  // one.
  const auto generation = context_.table.generation;
  EXPECT_TRUE(commands.Paste(3));
  EXPECT_NE(context_.table.generation, generation);           // the due check hears of it at once
  EXPECT_EQ(context_.table.rows[3], context_.table.rows[0]);  // a Multi stays a Multi
  EXPECT_EQ(host_.questions[1].text, "Are you sure you want to paste List into r3");
  EXPECT_EQ(Names(), QStringList({"List", "r1", "r2", "List", "r4"}));  // no row moved
  EXPECT_TRUE(context_.unsaved_changes);
}

TEST_F(ListCommandsTest, PasteBeforeAnyCopyLeavesABlankEventSwitchedOff) {
  // Nothing has been copied yet, so the name in the question is empty and two spaces stand between
  // "paste" and "into".
  host_.answers = {Answer::kYes};
  EXPECT_TRUE(commands.Paste(1));
  EXPECT_EQ(host_.questions[0].text, "Are you sure you want to paste  into r1");
  // Only the type and the enable word are filled in. The day rule and the hour of r1 must be gone,
  // since a paste replaces the whole row and doesn't merge into it.
  Row expected;
  expected.Set(kSlotType, kTypeEvent);
  expected.Set(kSlotEnable, kEnableOff);
  EXPECT_EQ(context_.table.rows[1], expected);
}

TEST_F(ListCommandsTest, PasteKeepsOnInAnyCaseAndTurnsOtherWordsOff) {
  // A switched-on word keeps its spelling, so "on" isn't rewritten as "On". A word other than on,
  // or an empty one, is stored as "Off".
  const std::pair<const char*, const char*> cases[] = {{"on", "on"}, {"yes", "Off"}, {"", "Off"}};
  for (const auto& [enable, stored] : cases) {
    context_.table.rows[0] = Named("src", QStringLiteral("alarm"), QString::fromUtf8(enable));
    commands.Copy(0);
    host_.answers = {Answer::kYes};
    commands.Paste(2);
    EXPECT_EQ(context_.table.rows[2][kSlotEnable], QString::fromUtf8(stored)) << enable;
    EXPECT_EQ(context_.table.rows[2][kSlotType], "alarm");
  }
}

TEST_F(ListCommandsTest, ClearKeepsThePlaceAndLeavesABlankEvent) {
  // A switched-on Task differs from the blank result in type and enable as well as in name, so
  // Clear has to reset all three.
  context_.table.rows[2] = Named("Report", kTypeTask, kEnableOn);
  host_.answers = {Answer::kNo, Answer::kYes};
  EXPECT_FALSE(commands.Clear(2));
  EXPECT_EQ(context_.table.rows[2][kSlotDescription], "Report");
  EXPECT_TRUE(commands.Clear(2));
  EXPECT_EQ(host_.questions[1].text, "Are you sure you want to clear \"Report\"");
  EXPECT_EQ(context_.table.Count(), 5);
  // Built from the row that Add uses, so Clear and Add must go on sharing their defaults. Only the
  // name differs: "New Event" for Add, empty for Clear.
  Row cleared = MakeAddedRow();
  cleared.Set(kSlotDescription, QString());
  EXPECT_EQ(context_.table.rows[2], cleared);  // an added row without its name
  EXPECT_TRUE(context_.unsaved_changes);
}

}  // namespace
}  // namespace pendulix::testing
