/*
 * Runs DoEvent from end to end against fake process, window, host and clock services and checks
 * what it leaves behind: log lines, stored error, launches, typed keys, waits and queue entries. A
 * test first fills the slots of row 1 and hooks up any callbacks, then calls DoEvent, because the
 * fakes bring up or remove windows while the run is waiting or typing. The sections follow the run
 * itself: launch, closing a named window, keystrokes, queueing for termination. Log positions
 * matter throughout, since an extra or absent line shifts the ones after it. The last tests call
 * the shared helper routines directly.
 */
#include "run/event_run.h"

#include <gmock/gmock.h>

#include "run/log.h"
#include "run/log_lines.h"
#include "run/termination_queue.h"
#include "run/window_title.h"
#include "unit/run/event_run/event_fixture.h"

namespace pendulix::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Adds nothing to the fixture; a class of its own gives the tests without parameters their own
// suite, apart from the parameterised classes on the same base.
class DoEventTest : public EventFixture {};

// ---- Launches ----------------------------------------------------------------------------------

TEST_F(DoEventTest, DirectLaunchLogsTheCommandLineAndStartsInTheProgramFolder) {
  Program(QStringLiteral("editor"));
  Item().Set(kSlotParameters, QStringLiteral("-x notes"));
  // The style slot is text, and its number must reach the launch as the show value: "3" becomes 3.
  Item().Set(kSlotStyle, QStringLiteral("3"));
  DoEvent(context_);

  const QString opened = Folder() + QStringLiteral("editor -x notes");
  // Logged() is expected to end with an empty entry after "End Event", so an exact list has to
  // include it.
  EXPECT_THAT(Logged(), ElementsAre(kHeader, QStringLiteral("Opened: ") + opened,
                                    QStringLiteral("End Event"), QString()));
  // An assertion that stops the test, because the lines below index launches[0].
  ASSERT_EQ(processes_.launches.size(), 1u);
  EXPECT_EQ(processes_.launches[0].program, Folder() + QStringLiteral("editor"));
  EXPECT_EQ(processes_.launches[0].parameters, QStringLiteral("-x notes"));
  EXPECT_EQ(processes_.launches[0].working_folder, Folder());
  EXPECT_EQ(processes_.launches[0].show, 3);
  EXPECT_EQ(context_.application_title, QStringLiteral("Pendulix"));
  // The running text is shown once and then cleared twice, so the last activity shown is empty.
  EXPECT_THAT(host_.activity,
              ElementsAre(QStringLiteral("Currently running (Edit)"), QString(), QString()));
  EXPECT_TRUE(context_.settings.error_message.isEmpty());
  // The fixture sets the maximum length to "00", which means no queue entry; the process handle
  // then has no owner after the run and must be closed before DoEvent returns.
  EXPECT_EQ(processes_.open_handles(), 0) << "a program that is not queued keeps no handle";
}

TEST_F(DoEventTest, EmptyFolderBecomesRootAndUnnamedItemsAreNumbered) {
  Item().Set(kSlotDescription, QString());
  // The folder slot is left unset, and Program() is not used because it would fill that slot and
  // also arrange a window.
  Item().Set(kSlotProgramFile, QStringLiteral("tool"));
  processes_.AddProgram(QStringLiteral("/tool"));
  DoEvent(context_);
  // The default folder is written back into the row, not just used for this launch; joined with
  // "tool" it gives "/tool". The number in "(Event #1)" is the row's index.
  EXPECT_EQ(Item()[kSlotProgramFolder], QStringLiteral("/"));
  EXPECT_THAT(Logged(),
              ElementsAre(QStringLiteral("12/21/26 at 12:00:00 (Event #1)"),
                          QStringLiteral("Opened: /tool"), QStringLiteral("End Event"), QString()));
}

// A slot 23 that names no folder is passed on as it is, for the launch to report it missing:
// the program must not quietly run in another folder.
TEST_F(DoEventTest, WorkingFolderIsGivenToTheProcessAsTheItemNamesIt) {
  // With direct set, the program file slot names the program; otherwise that slot is empty and the
  // parameters name a document to be opened by its file type.
  struct Case {
    const char* what;
    QString working;  // slot 23
    bool direct;
    QString expected;
  };
  // Only work/ is created on disk; gone/ stays absent, so its two cases show that the folder is
  // passed on without a check or a substitute.
  QDir(dir_.path()).mkdir(QStringLiteral("work"));
  const QString work = Folder() + QStringLiteral("work/");
  const std::vector<Case> cases = {
      {"slot 23 direct", work, true, work},
      {"slot 23 by file type", work, false, work},
      {"missing slot 23", Folder() + QStringLiteral("gone/"), true, Folder() + "gone/"},
      {"missing slot 23 by file type", Folder() + QStringLiteral("gone/"), false,
       Folder() + "gone/"},
      {"program folder", QString(), true, Folder()},
      {"by file type ignores the program folder", QString(), false, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The records build up over the rounds, so both are cleared to make entry 0 belong to the
    // current case.
    processes_.launches.clear();
    processes_.documents.clear();
    Item().Set(kSlotProgramFolder, Folder());
    Item().Set(kSlotWorkingFolder, c.working);
    // The empty program file is what sends DoEvent down the file type path; the document name then
    // comes from the parameters.
    Item().Set(kSlotProgramFile, c.direct ? QStringLiteral("editor") : QString());
    Item().Set(kSlotParameters, c.direct ? QString() : QStringLiteral("notes.txt"));
    processes_.AddProgram(Folder() + QStringLiteral("editor"));
    DoEvent(context_);
    // at() throws when the expected kind of launch was not recorded, so a case that took the wrong
    // path fails instead of reading past the end.
    const QString given = c.direct ? processes_.launches.at(0).working_folder
                                   : processes_.documents.at(0).working_folder;
    EXPECT_EQ(given, c.expected);
  }
}

// One launch attempt and its three traces: the log, the error kept in the settings and the errors
// told to the host. When several errors are told, the stored one is the last of them.
struct LaunchCase {
  const char* what;
  // Takes the fixture as an argument because the case is built before the fixture that will run it
  // exists.
  std::function<void(EventFixture&)> setup;
  std::vector<QString> lines;  // after the header
  QString stored_error;
  std::vector<QString> error_lines;
};

// The setup functions take an EventFixture, so the test can hand itself over through this base.
class LaunchOutcomeTest : public EventFixture, public ::testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchOutcomeTest, LogsAndErrors) {
  GetParam().setup(*this);
  DoEvent(context_);
  // The header is the same in every case, as the fixture fixes both the clock and the description
  // "Edit".
  std::vector<QString> expected = {kHeader};
  for (const QString& line : GetParam().lines) expected.push_back(line);
  EXPECT_THAT(Logged(), ElementsAreArray(expected));
  EXPECT_EQ(context_.settings.error_message, GetParam().stored_error);
  EXPECT_THAT(host_.errors, ElementsAreArray(GetParam().error_lines));
}

// A document opened by file type; its editor's window comes up with `program` behind it.
std::function<void(EventFixture&)> Document(QString document, int result, QString program) {
  // Captures by value, since the returned function is called after the arguments of Document are
  // gone.
  return [=](EventFixture& f) {
    f.Item().Set(kSlotParameters, document);
    f.processes_.SetDocumentResult(document, result);
    // An empty program stands for a document that fails to open: no window ever appears for it.
    if (!program.isEmpty()) {
      // Holding the fixture by reference is sound here because on_wait is a member of that same
      // fixture and cannot outlive it.
      f.on_wait = [&f, program] {
        // The hook is called at every wait; without this check each poll would add another window.
        if (f.window_ != 0) return;
        f.window_ = f.windows_.AddWindow(QStringLiteral("notes.txt - Editor"), 77);
        f.windows_.SetProgramFile(f.window_, program);
      };
    }
  };
}

// The brackets are empty because a direct launch gives no reason in this line, unlike an open by
// file type, which puts the text for its result code there.
const QString kCouldNotOpenMissing = QStringLiteral("Could not open /nowhere/editor ()");

// For an open by file type, 42 counts as opened while 2 and 31 are failures. The opened line reads
// "document in program", but /usr/bin/Tool shown by /usr/bin/tool differs only in case, so it
// counts as the program itself and is logged alone.
INSTANTIATE_TEST_SUITE_P(
    Launches, LaunchOutcomeTest,
    ::testing::Values(
        LaunchCase{"missing program",
                   [](EventFixture& f) {
                     // No trailing slash here, yet the expected path is /nowhere/editor: the
                     // separator is added when folder and file are joined. The program is never
                     // registered with the fake, so the launch reports it as not found.
                     f.Item().Set(kSlotProgramFolder, QStringLiteral("/nowhere"));
                     f.Item().Set(kSlotProgramFile, QStringLiteral("editor"));
                   },
                   {kCouldNotOpenMissing, QStringLiteral("End Event"), QString()},
                   kCouldNotOpenMissing,
                   {QStringLiteral(" Error in Edit loading, specified program not found."),
                    kCouldNotOpenMissing}},
        LaunchCase{"program without permission",
                   [](EventFixture& f) {
                     f.Item().Set(kSlotProgramFolder, QStringLiteral("/nowhere/"));
                     f.Item().Set(kSlotProgramFile, QStringLiteral("editor"));
                     // Error 75 changes only the first text told to the host; the log line and the
                     // stored error are the same as for a program that is not found.
                     f.processes_.FailProgram(QStringLiteral("/nowhere/editor"), 75);
                   },
                   {kCouldNotOpenMissing, QStringLiteral("End Event"), QString()},
                   kCouldNotOpenMissing,
                   {QStringLiteral(" Error in Edit loading, path/file access error."),
                    kCouldNotOpenMissing}},
        LaunchCase{
            "document in its editor",
            Document(QStringLiteral("/home/u/notes.txt"), 42, QStringLiteral("/usr/bin/editor")),
            {QStringLiteral("Opened: /home/u/notes.txt in /usr/bin/editor"),
             QStringLiteral("End Event"), QString()},
            QString(),
            {}},
        LaunchCase{
            "program opened by file type",
            Document(QStringLiteral("/usr/bin/Tool"), 42, QStringLiteral("/usr/bin/tool")),
            {QStringLiteral("Opened: /usr/bin/tool"), QStringLiteral("End Event"), QString()},
            QString(),
            {}},
        LaunchCase{"missing document",
                   Document(QStringLiteral("notes.txt"), 2, QString()),
                   {QStringLiteral("Could not open notes.txt (File/Path not found.)"),
                    QStringLiteral("End Event"), QString()},
                   QStringLiteral("Could not open notes.txt (File/Path not found.)"),
                   {QStringLiteral("Could not open notes.txt (File/Path not found.)")}},
        LaunchCase{"no registered program",
                   Document(QStringLiteral("data.xyz"), 31, QString()),
                   {QStringLiteral("Could not open data.xyz (Hideous unknown error!)"),
                    QStringLiteral("End Event"), QString()},
                   QStringLiteral("Could not open data.xyz (Hideous unknown error!)"),
                   {QStringLiteral("Could not open data.xyz (Hideous unknown error!)")}}));

// Several codes share a text, such as 0 and 14, and a code without a reason of its own, such as
// 32, gets the unknown error text.
TEST_F(DoEventTest, AssociationFailureReasons) {
  const std::vector<std::pair<int, QString>> cases = {
      {0, QStringLiteral("Unknown or Invalid Executable.")},
      {14, QStringLiteral("Unknown or Invalid Executable.")},
      {3, QStringLiteral("File/Path not found.")},
      {5, QStringLiteral("Sharing or network error.")},
      {8, QStringLiteral("Insufficient memory.")},
      {21, QStringLiteral("Program designed for different OS or Windows version.")},
      {32, QStringLiteral("Hideous unknown error!")},
  };
  for (const auto& [result, reason] : cases) {
    EXPECT_EQ(AssociationFailureReason(result), reason) << result;
  }
}

TEST_F(DoEventTest, ByFileTypeWaitsTheWholeTwoSecondsForItsWindow) {
  // Document() only builds the setup; the second pair of brackets applies it to this test.
  Document(QStringLiteral("/home/u/notes.txt"), 42, QStringLiteral("/usr/bin/editor"))(*this);
  DoEvent(context_);
  // 20 waits of 0.1 seconds make the two seconds. The window is there from the first wait on, so
  // the full count shows that its arrival does not cut the wait short.
  EXPECT_EQ(host_.waits, std::vector<double>(20, 0.1));
}

// With neither a program nor a document the run still goes on to the keystroke step. There is no
// process to type into, so that step logs an ended program with an empty name and types nothing.
TEST_F(DoEventTest, NothingToRunIsRecordedAndTheKeysFindNoProgram) {
  Item().Set(kSlotKeys, QStringLiteral("abc"));
  DoEvent(context_);
  EXPECT_THAT(Logged(), ElementsAre(kHeader, QStringLiteral("Nothing specified to run"),
                                    QStringLiteral("Activate: "),
                                    QStringLiteral("Program:  ended at 12:00:00"),
                                    QStringLiteral("End Event"), QString()));
  EXPECT_EQ(context_.settings.error_message, QStringLiteral("Nothing specified to run"));
  EXPECT_TRUE(Typed().isEmpty());
}

TEST_F(DoEventTest, LoggingOffStillRecordsErrors) {
  // Turning the log off silences only the log; the error must still reach both the settings and
  // the host.
  context_.settings.keep_log = 0;
  DoEvent(context_);
  EXPECT_TRUE(Logged().isEmpty());
  EXPECT_EQ(context_.settings.error_message, QStringLiteral("Nothing specified to run"));
  EXPECT_THAT(host_.errors, ElementsAre(QStringLiteral("Nothing specified to run")));
}

TEST_F(DoEventTest, ARowOutsideTheTableRunsNothing) {
  // The fixture's table has two rows, so index 7 is past its end; DoEvent must return before it
  // writes a header or shows any activity.
  context_.current_row = 7;
  DoEvent(context_);
  EXPECT_TRUE(Logged().isEmpty());
  EXPECT_TRUE(host_.activity.isEmpty());
}

// ---- Kill step ---------------------------------------------------------------------------------

struct KillCase {
  const char* what;
  FakeWindowServices::ClosePolicy policy;
  bool keys_close_it;  // the confirmation keys answer the window's question
  bool minimized;
  // Stays empty when the window goes on the close request alone, because the confirmation keys are
  // sent only to a window that is still there.
  QStringList typed;
  QString outcome;
};

class CloseNamedWindowFirstTest : public EventFixture,
                                  public ::testing::WithParamInterface<KillCase> {};

TEST_P(CloseNamedWindowFirstTest, ClosesTheNamedWindowFirst) {
  const KillCase& c = GetParam();
  const WindowHandle old = windows_.AddWindow(QStringLiteral("Old"), 9);
  // The policy decides how the fake answers the close request, so it has to be in place before
  // DoEvent runs.
  windows_.SetClosePolicy(old, c.policy, 3);
  windows_.SetMinimized(old, c.minimized);
  if (c.keys_close_it) {
    // Any typed keys remove the window, whatever they are; the handle is captured by value because
    // the callback runs later, inside DoEvent.
    windows_.OnKeysTyped([this, old](const auto&) { windows_.RemoveWindow(old); });
  }
  Item().Set(kSlotCloseTitle, QStringLiteral("Old"));
  Item().Set(kSlotExitKeys, QStringLiteral("n"));
  Program(QStringLiteral("editor"));
  DoEvent(context_);

  EXPECT_EQ(Typed(), c.typed);
  EXPECT_THAT(Logged(),
              ElementsAre(kHeader, c.outcome,
                          QStringLiteral("Opened: ") + Folder() + QStringLiteral("editor"),
                          QStringLiteral("End Event"), QString()));
  // Exactly one such request goes to the old window in every case, including the one where it
  // closes at once.
  EXPECT_THAT(windows_.cancel_mode_requests(), ElementsAre(old));
  // The first operand guards the dereference, as a window that has closed may have no record left
  // to look at.
  EXPECT_FALSE(windows_.Find(old) && windows_.Find(old)->minimized);
  EXPECT_EQ(processes_.launches.size(), 1u) << "the program is launched in every case";
}

// The keys are the second chance: a window that refused, or never got the request, still counts as
// closed if it is gone after they are typed. If it stays, "Can't close" is logged in place of
// "closed", and the launch follows either way.
INSTANTIATE_TEST_SUITE_P(Kill, CloseNamedWindowFirstTest,
                         ::testing::Values(KillCase{"closes at once",
                                                    FakeWindowServices::ClosePolicy::kCloseAtOnce,
                                                    false,
                                                    false,
                                                    {},
                                                    QStringLiteral("closed: Old")},
                                           KillCase{
                                               "closes after a moment",
                                               FakeWindowServices::ClosePolicy::kCloseAfterCalls,
                                               false,
                                               true,
                                               {},
                                               QStringLiteral("closed: Old")},
                                           KillCase{"asks and the keys answer",
                                                    FakeWindowServices::ClosePolicy::kRefuse,
                                                    true,
                                                    false,
                                                    {QStringLiteral("n")},
                                                    QStringLiteral("closed: Old")},
                                           KillCase{"refuses",
                                                    FakeWindowServices::ClosePolicy::kRefuse,
                                                    false,
                                                    false,
                                                    {QStringLiteral("n")},
                                                    QStringLiteral("Can't close: Old")},
                                           KillCase{"request not posted",
                                                    FakeWindowServices::ClosePolicy::kRequestFails,
                                                    true,
                                                    false,
                                                    {QStringLiteral("n")},
                                                    QStringLiteral("closed: Old")}));

TEST_F(DoEventTest, ClosingTheNamedWindowWaitsAtMostTwoSecondsTwice) {
  const WindowHandle old = windows_.AddWindow(QStringLiteral("Old"), 9);
  windows_.SetClosePolicy(old, FakeWindowServices::ClosePolicy::kRefuse);
  Item().Set(kSlotCloseTitle, QStringLiteral("Old"));
  DoEvent(context_);
  // 41 polls of 0.1 seconds make 4.1 seconds: two rounds of 20 polls and a single further one. The
  // window never gives way, so this is the longest the step takes here.
  EXPECT_EQ(host_.waits, std::vector<double>(41, 0.1));
}

// A window that cannot be found is an error for the log and the settings, but not a reason to
// stop: the launch line comes right after it.
TEST_F(DoEventTest, MissingWindowToCloseIsRecordedAndTheRunGoesOn) {
  Item().Set(kSlotCloseTitle, QStringLiteral("Old"));
  windows_.AddWindow(QStringLiteral("Old - Editor"), 9);  // only an exact title counts
  Program(QStringLiteral("editor"));
  DoEvent(context_);
  const QString error = QStringLiteral("Error in Edit.  Window \"Old\" not found.");
  EXPECT_THAT(
      Logged(),
      ElementsAre(kHeader, error, QStringLiteral("Opened: ") + Folder() + QStringLiteral("editor"),
                  QStringLiteral("End Event"), QString()));
  EXPECT_EQ(context_.settings.error_message, error);
}

TEST_F(DoEventTest, ConfirmationKeysArePacedWithoutChecks) {
  const WindowHandle old = windows_.AddWindow(QStringLiteral("Old"), 9);
  windows_.SetClosePolicy(old, FakeWindowServices::ClosePolicy::kRefuse);
  Item().Set(kSlotCloseTitle, QStringLiteral("Old"));
  // Splits into "{NOVERIFYW}", ended by a comma, and "n", ended by a semicolon. The refused first
  // piece must not keep the second from being typed.
  Item().Set(kSlotExitKeys, QStringLiteral("{NOVERIFYW},n;"));
  Program(QStringLiteral("editor"));
  DoEvent(context_);
  // A marker is just keys here (and unreadable ones); a final separator costs one more second.
  EXPECT_EQ(Typed(), QStringList{QStringLiteral("n")});
  EXPECT_EQ(windows_.refused_sequences(), std::vector<QString>{QStringLiteral("{NOVERIFYW}")});
  // 1 second for the comma, 10 for the semicolon and 1 more because the text ends in a separator.
  EXPECT_EQ(LongWaits(), (std::vector<double>{1, 10, 1}));
  // The error from the refused piece stays stored, although a later piece was typed and the launch
  // succeeded.
  EXPECT_EQ(context_.settings.error_message,
            QStringLiteral(" Error in Edit keystrokes, possibly illegal character usage."));
}

// ---- Keystrokes --------------------------------------------------------------------------------

struct KeysCase {
  // A comma ends a piece and waits 1 second, a semicolon ends one and waits 10. Text without a
  // separator is typed whole, with no long wait.
  QString keys;
  QStringList typed;
  std::vector<double> waits;
  std::vector<QString> lines;  // between "Sending keystrokes" and "End Event"
};

class KeysTest : public EventFixture, public ::testing::WithParamInterface<KeysCase> {};

// Each case launches the same program, so only the lines between "Sending keystrokes" and "End
// Event" differ.
TEST_P(KeysTest, PiecesWaitsAndLines) {
  const KeysCase& c = GetParam();
  Program(QStringLiteral("editor"));
  Item().Set(kSlotKeys, c.keys);
  DoEvent(context_);
  EXPECT_EQ(Typed(), c.typed);
  // Only waits of a second or more are compared, which keeps the polls for the window out of the
  // count.
  EXPECT_EQ(LongWaits(), c.waits);
  std::vector<QString> expected = {
      kHeader, QStringLiteral("Opened: ") + Folder() + QStringLiteral("editor"),
      QStringLiteral("Activate: Editor"), QStringLiteral("Sending keystrokes")};
  for (const QString& line : c.lines) expected.push_back(line);
  expected.push_back(QStringLiteral("End Event"));
  expected.push_back(QString());
  EXPECT_THAT(Logged(), ElementsAreArray(expected));
  EXPECT_TRUE(context_.settings.error_message.isEmpty());
}

const QString kSendAbc = QStringLiteral("Send: abc to Editor");
const QString kSendDef = QStringLiteral("Send: def to Editor");

// Once there is a separator, text after the last one is not typed: "abc,def" types only abc, and
// its leftover def adds a second wait where the single d of "abc,d" adds none. Empty pieces still
// wait, so ",,,abc," gives 3 + 1 waits. A marker is not typed but costs its separator's wait, and
// repeating it logs no second line.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeysTest,
    ::testing::Values(
        KeysCase{QStringLiteral("abc"), {QStringLiteral("abc")}, {}, {kSendAbc}},
        KeysCase{QStringLiteral("abc,def"), {QStringLiteral("abc")}, {1, 1}, {kSendAbc}},
        KeysCase{QStringLiteral("abc,d"), {QStringLiteral("abc")}, {1}, {kSendAbc}},
        KeysCase{QStringLiteral("abc;"), {QStringLiteral("abc")}, {10}, {kSendAbc}},
        KeysCase{QStringLiteral("abc,def,"),
                 {QStringLiteral("abc"), QStringLiteral("def")},
                 {1, 1},
                 {kSendAbc, kSendDef}},
        KeysCase{QStringLiteral(",,,abc,"), {QStringLiteral("abc")}, {1, 1, 1, 1}, {kSendAbc}},
        KeysCase{QStringLiteral("abc;def,"),
                 {QStringLiteral("abc"), QStringLiteral("def")},
                 {10, 1},
                 {kSendAbc, kSendDef}},
        KeysCase{QStringLiteral("{NOVERIFYW},abc,{NOVERIFYW},"),
                 {QStringLiteral("abc")},
                 {1, 1, 1},
                 {QStringLiteral("!!WINDOW CHECKING OFF!!"), kSendAbc}},
        KeysCase{QStringLiteral("{NOVERIFYP},abc,"),
                 {QStringLiteral("abc")},
                 {1, 1},
                 {QStringLiteral("!!PROGRAM CHECKING OFF!!"), kSendAbc}}));

TEST_F(DoEventTest, KeystrokeDelayWaitsWholeSecondsWhileTheWindowExists) {
  struct Case {
    QString delay;
    std::vector<double> waits;
  };
  // "01" gives no long wait, just like an empty slot, while "03" gives three waits of 1 second and
  // not one of 3, which lets the run look at the window between them.
  for (const Case& c : {Case{QString(), {}}, Case{QStringLiteral("01"), {}},
                        Case{QStringLiteral("03"), {1, 1, 1}}}) {
    SCOPED_TRACE(c.delay.toStdString());
    host_.waits.clear();
    // OnWait adds a window only while this is 0, so without the reset the second and third
    // launches would get none.
    window_ = 0;
    Program(QStringLiteral("editor"));
    Item().Set(kSlotKeyDelay, c.delay);
    Item().Set(kSlotKeys, QStringLiteral("abc"));
    DoEvent(context_);
    EXPECT_EQ(LongWaits(), c.waits);
  }
}

TEST_F(DoEventTest, UnreadableUnsplitKeysAreReportedAndNotLoggedAsSent) {
  Program(QStringLiteral("editor"));
  // Markers are matched in capitals, so this lower-case one is sent as ordinary keys and refused.
  // "Sending keystrokes" is already logged by then, but no "Send:" line may follow.
  Item().Set(kSlotKeys, QStringLiteral("{noverifyw}"));
  DoEvent(context_);
  const QString error =
      QStringLiteral(" Error in Edit keystrokes, possibly illegal character usage.");
  EXPECT_EQ(context_.settings.error_message, error);
  EXPECT_EQ(host_.errors.back(), error);
  EXPECT_TRUE(Typed().isEmpty());
  EXPECT_THAT(Logged(),
              ElementsAre(kHeader, QStringLiteral("Opened: ") + Folder() + QStringLiteral("editor"),
                          QStringLiteral("Activate: Editor"), QStringLiteral("Sending keystrokes"),
                          QStringLiteral("End Event"), QString()));
}

// The parameter is true when the keys begin with the marker that turns window checking off.
class ReactivationTest : public EventFixture, public ::testing::WithParamInterface<bool> {};

// Stacking after the first piece: a popup on top, another window, the target, one more at the
// bottom, so the target is no neighbour of the popup.
TEST_P(ReactivationTest, PiecesGoBackToTheTargetUnlessWindowCheckingIsOff) {
  const bool window_checking_off = GetParam();
  // Added before the launch, so it lies beneath the editor's window.
  windows_.AddWindow(QStringLiteral("Bottom"), 3);
  Program(QStringLiteral("editor"));
  Item().Set(kSlotKeys,
             window_checking_off ? QStringLiteral("{NOVERIFYW},a,b,") : QStringLiteral("a,b,"));
  WindowHandle popup = 0;
  // The callback holds the local popup by reference, which works because it runs only within the
  // DoEvent call below.
  windows_.OnKeysTyped([&](const auto& typed) {
    // Only the first piece rearranges the windows; without this check typing b would add the pair
    // again and overwrite popup.
    if (typed.sequence != QStringLiteral("a")) return;
    windows_.AddWindow(QStringLiteral("Other"), 4);
    popup = windows_.AddWindow(QStringLiteral("Popup"), 5);
  });
  DoEvent(context_);
  ASSERT_EQ(windows_.typed().size(), 2u);
  EXPECT_EQ(windows_.typed()[0].window, window_);
  // With checking on, the target is brought back before b is typed; with it off, b goes to
  // whatever window is in front, here the popup.
  EXPECT_EQ(windows_.typed()[1].window, window_checking_off ? popup : window_);
  // The "!!WINDOW CHECKING OFF!!" line comes before the first "Send:" line and moves the second
  // one from index 5 to 6.
  EXPECT_EQ(Logged().at(window_checking_off ? 6 : 5), window_checking_off
                                                          ? QStringLiteral("Send: b to Popup")
                                                          : QStringLiteral("Send: b to Editor"));
}

INSTANTIATE_TEST_SUITE_P(WindowChecking, ReactivationTest, ::testing::Bool());

TEST_F(DoEventTest, ProgramEndingBetweenPiecesStopsTheRun) {
  Program(QStringLiteral("editor"));
  Item().Set(kSlotKeys, QStringLiteral("a,b,"));
  // An empty length would queue the program for 60 seconds. The fixture's "00" never queues, so
  // with it the empty queue checked below would prove nothing.
  Item().Set(kSlotMaxLength, QString());
  // Window and process go together here, which is what makes the message name the ended program;
  // when only the window goes, a different message is logged.
  windows_.OnKeysTyped([this](const auto&) {
    windows_.RemoveWindow(window_);
    processes_.EndProcess(processes_.last_pid());
  });
  DoEvent(context_);
  const QString opened = Folder() + QStringLiteral("editor");
  EXPECT_THAT(
      Logged(),
      ElementsAre(
          kHeader, QStringLiteral("Opened: ") + opened, QStringLiteral("Activate: Editor"),
          QStringLiteral("Sending keystrokes"), QStringLiteral("Send: a to Editor"),
          QStringLiteral("Can't send keys.  ") + opened + QStringLiteral(" ended at 12:00:02"),
          QStringLiteral("End Event"), QString()));
  EXPECT_EQ(context_.termination_queue.InUseCount(), 0);
  EXPECT_TRUE(context_.settings.error_message.isEmpty());
  EXPECT_EQ(processes_.open_handles(), 0);
}

TEST_F(DoEventTest, ProgramEndingDuringTheDelayIsLoggedBeforeAnyKey) {
  Program(QStringLiteral("editor"));
  Item().Set(kSlotKeys, QStringLiteral("abc"));
  Item().Set(kSlotKeyDelay, QStringLiteral("5"));
  on_wait = [this] {
    // Picks out the one-second waits of the delay; the polls are 0.1 seconds and must leave the
    // program running.
    if (host_.waits.back() == 1) {
      windows_.RemoveWindow(window_);
      processes_.EndProcess(processes_.last_pid());
    }
  };
  DoEvent(context_);
  EXPECT_EQ(LongWaits(), std::vector<double>{1}) << "the delay stops when the window goes";
  // Index 3 is where "Sending keystrokes" would stand, so the program's end was noticed before the
  // keystroke step began typing.
  EXPECT_EQ(Logged().at(3),
            QStringLiteral("Program: ") + Folder() + QStringLiteral("editor ended at 12:00:01"));
  EXPECT_TRUE(Typed().isEmpty());
}

TEST_F(DoEventTest, VanishedWindowStopsTheKeysButTheProcessIsStillQueued) {
  Program(QStringLiteral("editor"));
  Item().Set(kSlotKeys, QStringLiteral("a,b,"));
  Item().Set(kSlotMaxLength, QString());
  // Only the window is removed and the process lives on, so typing stops but there is still
  // something to end later.
  windows_.OnKeysTyped([this](const auto&) { windows_.RemoveWindow(window_); });
  DoEvent(context_);
  const QStringList log = Logged();
  EXPECT_EQ(log.at(5), QStringLiteral("Can't send keys.  Window no longer exists."));
  EXPECT_EQ(log.at(6), QStringLiteral("Event timer set (60 seconds) at 12:00:02"));
  EXPECT_EQ(Typed(), QStringList{QStringLiteral("a")});
  const QueueEntry& entry = context_.termination_queue.entry(0);
  EXPECT_TRUE(entry.in_use);
  // The entry carries no window because it is gone, but keeps the process, through which the
  // program can still be ended when its time is up.
  EXPECT_EQ(entry.window, 0u);
  EXPECT_NE(entry.process, 0u);
}

TEST_F(DoEventTest, NoVerifyProgramKeepsTypingAfterTheProgramEnded) {
  Program(QStringLiteral("editor"));
  Item().Set(kSlotKeys, QStringLiteral("{NOVERIFYP},a,b,"));
  // Leaves a window on the screen once the editor's is removed, so that b has somewhere to go.
  windows_.AddWindow(QStringLiteral("Behind"), 5);
  windows_.OnKeysTyped([this](const auto& typed) {
    if (typed.sequence == QStringLiteral("a")) {
      windows_.RemoveWindow(window_);
      processes_.EndProcess(processes_.last_pid());
    }
  });
  DoEvent(context_);
  EXPECT_EQ(Typed(), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
}

// ---- Queue step --------------------------------------------------------------------------------

TEST_F(DoEventTest, MaximumRunLengthDecidesTheQueueEntry) {
  // The slot counts minutes: "02" gives 120 seconds and an empty slot 60. 35791394 × 60 =
  // 2147483640 still fits, whereas 40000000 × 60 = 2400000000 is held to 2147483647. Zero and
  // negative lengths are not queued.
  struct Case {
    QString slot8;
    qint64 seconds;  // 0: not queued
  };
  // Lengths typed by hand: computed without wrapping and held to what the queue counts.
  for (const Case& c :
       {Case{QString(), 60}, Case{QStringLiteral("00"), 0}, Case{QStringLiteral("02"), 120},
        Case{QStringLiteral("35791394"), 2147483640}, Case{QStringLiteral("40000000"), 2147483647},
        Case{QStringLiteral("99999999999999"), 2147483647}, Case{QStringLiteral("-40000000"), 0}}) {
    SCOPED_TRACE(c.slot8.toStdString());
    RemoveLog();
    // Frees the entry of the round before, so that entry 0 is the one made by this launch.
    context_.termination_queue.Clear(processes_);
    window_ = 0;
    Program(QStringLiteral("editor"));
    Item().Set(kSlotMaxLength, c.slot8);
    DoEvent(context_);
    const QStringList log = Logged();
    // Both outcomes give four entries; at index 2 stands either the timer line or "End Event".
    ASSERT_EQ(log.size(), 4);
    const QueueEntry& entry = context_.termination_queue.entry(0);
    if (c.seconds == 0) {
      EXPECT_EQ(log.at(2), QStringLiteral("End Event"));
      EXPECT_FALSE(entry.in_use);
      continue;
    }
    EXPECT_EQ(log.at(2), QStringLiteral("Event timer set (%1 seconds) at 12:00:00").arg(c.seconds));
    EXPECT_TRUE(entry.in_use);
    EXPECT_EQ(entry.row, 1);
    EXPECT_EQ(entry.window, window_);
    // Read after the run, so this holds only if no time passes on the fake clock once the entry is
    // made. The product is worked out in 64 bits, as 2147483647 × 1000 does not fit in 32.
    EXPECT_EQ(entry.end_ms, clock_.MonotonicMs() + c.seconds * 1000);
    EXPECT_EQ(entry.opened_name, Folder() + QStringLiteral("editor"));
    EXPECT_EQ(entry.run_label, QStringLiteral(" (Edit)"));
    EXPECT_TRUE(context_.termination_queue.not_empty);
    // The handle of the last launch must lead to a live entry, so that a caller can tell whether
    // that program is still waiting to be ended.
    EXPECT_TRUE(context_.termination_queue.IsQueued(context_.termination_queue.last_launch()));
  }
}

TEST_F(DoEventTest, AWindowOfAnotherProgramInFrontIsNeverQueued) {
  // The program is slow to show a window: someone else's window is in front after the launch.
  Item().Set(kSlotProgramFolder, Folder());
  // Set by hand and not through Program(), which would make a window for the launch appear at the
  // first wait.
  Item().Set(kSlotProgramFile, QStringLiteral("daemon"));
  Item().Set(kSlotMaxLength, QStringLiteral("01"));
  processes_.AddProgram(Folder() + QStringLiteral("daemon"));
  const WindowHandle other = windows_.AddWindow(QStringLiteral("Letter"), 5);
  DoEvent(context_);
  const QueueEntry& entry = context_.termination_queue.entry(0);
  ASSERT_TRUE(entry.in_use);
  // An entry is made for the process alone. Taking the front window unchecked would later close
  // the letter, which belongs to process 5.
  EXPECT_EQ(entry.window, 0u);
  EXPECT_NE(entry.window, other);
}

TEST_F(DoEventTest, FullQueueIsToldAndReleasesTheProcess) {
  // Fills the queue to its own constant, so the test holds for whatever size that is.
  for (int i = 0; i < TerminationQueue::kSize; ++i) {
    QueueProgram(context_, 0, 60, 0, 0, QStringLiteral("x"), QStringLiteral(" (x)"));
  }
  Program(QStringLiteral("editor"));
  Item().Set(kSlotMaxLength, QStringLiteral("01"));
  DoEvent(context_);
  EXPECT_EQ(Logged().at(2), QStringLiteral("End Event"));
  EXPECT_EQ(context_.settings.error_message, QStringLiteral("Event Termination Que is full: ") +
                                                 Folder() +
                                                 QStringLiteral("editor will not be closed."));
  // A process that found no place in the queue has nobody to release it later, so its handle must
  // be closed at once.
  EXPECT_EQ(processes_.open_handles(), 0);
}

// ---- Shared routines ---------------------------------------------------------------------------

TEST_F(DoEventTest, RunErrorTextNamesTheItemOrTheRoutine) {
  // The first five numbers have texts that name the item and leave the routine out. 9 has none and
  // falls back to the general form with the number, the system's wording and the routine's name.
  const std::vector<std::pair<int, QString>> cases = {
      {5, QStringLiteral(" Error in Edit keystrokes, possibly illegal character usage.")},
      {7, QStringLiteral(" Error in Edit loading, out of memory.")},
      {53, QStringLiteral(" Error in Edit loading, specified program not found.")},
      {75, QStringLiteral(" Error in Edit loading, path/file access error.")},
      {76, QStringLiteral(" Error in Edit loading, invalid program path.")},
      {9, QStringLiteral(" Error #9 Subscript out of range In Sub DoTask")},
  };
  for (const auto& [number, text] : cases) {
    EXPECT_EQ(RunErrorText(context_, number, QStringLiteral("DoTask")), text) << number;
  }
}

TEST_F(DoEventTest, FindWindowByTitlePart) {
  const WindowHandle lower = windows_.AddWindow(QStringLiteral("Untitled - Notepad"), 1);
  const WindowHandle upper = windows_.AddWindow(QStringLiteral("notes - Notepad"), 2);
  // "Tail" starts at character 128. Not finding it shows that only the first 127 characters of a
  // title are searched.
  windows_.AddWindow(QString(127, QLatin1Char('x')) + QStringLiteral("Tail"), 3);
  windows_.Show(lower, false);
  struct Case {
    QString part;
    WindowHandle found;
  };
  // "Notepad" is in both titles and the window added later, on top, wins. The search minds upper
  // and lower case, so "notepad" matches nothing and gives 0.
  for (const Case& c :
       {Case{QStringLiteral("Notepad"), upper}, Case{QStringLiteral("Untitled"), lower},
        Case{QStringLiteral("notepad"), 0}, Case{QStringLiteral("Tail"), 0}}) {
    EXPECT_EQ(FindWindowByTitlePart(windows_, c.part), c.found) << c.part.toStdString();
  }
}

}  // namespace
}  // namespace pendulix::testing
