/*
 * Runs one task at a time through DoTask against fake windows, processes and host, then checks the
 * traces it leaves: log lines, activity texts, waits, questions and typed keys. A test fills row 1
 * with SetTask or SetSendKey, prepares the fakes, calls Run and reads the records. Tests that loop
 * over cases call StartOver first in each pass. It replaces the window and process fakes, so
 * windows and programs must be added after it, and it leaves the settings, the save flags and the
 * installed programs as they were.
 */
#include <QFile>

#include "task_fixture.h"

namespace pendulix::testing {
namespace {

// A run that reaches its end logs this line and then an empty one, hence the "" after it in the
// expected lists. A run that stops early logs neither.
const QString kEndLog = QStringLiteral("End Log");

// ---- Ending the session ------------------------------------------------------------------------

TEST_F(TaskFixture, ExitModesAskTheSessionManagerWithoutForcing) {
  const struct {
    const char* mode;
    int how;
  } cases[] = {
      {"Log Off Windows", kLogOff},
      {"Shut Down Windows", kShutDown},
      {"Reboot Windows", kReboot},
      {"Power Off System", kPowerOff},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    StartOver();
    SetTask("Night", kTaskExitWin, c.mode);
    Run();
    // The whole list is compared, so a second request fails the test, and so does a value with a
    // forcing flag added to it.
    EXPECT_EQ(processes_.session_ends, std::vector<int>{c.how});
    EXPECT_EQ(Logged(), QStringList({Header("Night"), "Exiting Windows", kEndLog, ""}));
    // The empty text at the end is the finished run clearing its activity display.
    EXPECT_EQ(host_.activity, QStringList({"Currently running (Night)", ""}));
    EXPECT_EQ(host_.close_requests, 0);
  }
}

TEST_F(TaskFixture, RefusedExitIsLoggedAndTheRunCloses) {
  processes_.accept_session_end = false;
  SetTask("Night", kTaskExitWin, kExitShutDown);
  Run();
  // "Exiting Windows" is logged before the request is answered, so a refusal adds a line and does
  // not replace that one.
  EXPECT_EQ(Logged(), QStringList({Header("Night"), "Exiting Windows", "Unable to Exit Windows",
                                   kEndLog, ""}));
}

TEST_F(TaskFixture, UnknownExitModeEndsTheRunAtOnce) {
  SetTask("Night", kTaskExitWin, "shut down windows");  // case differs
  Run();
  EXPECT_TRUE(processes_.session_ends.empty());
  // There is no end line here: the mode is matched exactly, and a mismatch leaves the run straight
  // after the header.
  EXPECT_EQ(Logged(), QStringList({Header("Night")}));
  // The activity text is not cleared either, because the run never gets to its closing steps.
  EXPECT_EQ(host_.activity, QStringList({"Currently running (Night)"}));
}

TEST_F(TaskFixture, LoggingOffWritesNothingEvenWhenTheExitIsRefused) {
  context_.settings.keep_log = 0;
  processes_.accept_session_end = false;
  SetTask("Night", kTaskExitWin, kExitLogOff);
  Run();
  // Only the log is switched off. The request to end the session is still made.
  EXPECT_EQ(processes_.session_ends, std::vector<int>{kLogOff});
  EXPECT_FALSE(LogExists());
}

TEST_F(TaskFixture, UnnamedTaskIsLabelledByItsRow) {
  // This function name starts no work, so the log holds just the header and the closing lines. The
  // label uses the row's index, 1, though it is the second row of the table.
  SetTask("", "Nothing");
  Run();
  EXPECT_EQ(Logged(), QStringList({"12/21/26 at 14:03:07 (Task #1)", kEndLog, ""}));
}

// ---- Ending the program itself -----------------------------------------------------------------

TEST_F(TaskFixture, ExitPendulixAnswers) {
  // The same path that the fixture's settings give for the data file, so its existence shows
  // whether the run saved.
  const QString data_file = context_.program_folder + "Event.dat";
  const struct {
    const char* what;
    bool unsaved;
    std::optional<Answer> answer;  // none: no question expected
    bool closes;
    bool saves;
  } cases[] = {
      {"no changes", false, std::nullopt, true, false},
      {"Yes", true, Answer::kYes, true, true},
      {"No", true, Answer::kNo, true, false},
      {"Cancel", true, Answer::kCancel, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    // StartOver does not touch the data file. The one written in the "Yes" pass would otherwise
    // still be there in the "No" pass and look like a save.
    QFile::remove(data_file);
    // Set anew in each pass, because a run that closes the program clears it and StartOver does
    // not set it back.
    context_.save_at_end = true;
    context_.unsaved_changes = c.unsaved;
    if (c.answer) host_.answers = {*c.answer};
    SetTask("Quit", kTaskExitWin, kExitPendulix);
    Run();

    // This has to stop the test when it fails, since front() on an empty list below would be
    // undefined.
    ASSERT_EQ(host_.questions.size(), c.answer ? 1u : 0u);
    if (c.answer) {
      const Question& q = host_.questions.front();
      EXPECT_EQ(q.title, "Unsaved Data");
      EXPECT_EQ(q.text,
                "Your data file has changed since your last save!  Do you want Pendulix to save "
                "changes before exiting?");
      EXPECT_EQ(q.buttons, Buttons::kYesNoCancel);
      EXPECT_EQ(q.icon, Icon::kNone);
    }
    EXPECT_EQ(host_.close_requests, c.closes ? 1 : 0);
    // The flag is cleared in just the cases that go on to close. After Cancel it must still be
    // set.
    EXPECT_EQ(context_.save_at_end, !c.closes);
    EXPECT_EQ(QFile::exists(data_file), c.saves);
    // The closing lines come before the question, and nothing follows it, whatever the answer.
    EXPECT_EQ(Logged(), QStringList({Header("Quit"), "Exiting Pendulix", kEndLog, ""}));
    // No clearing text follows, not even after Cancel, where the program stays open.
    EXPECT_EQ(host_.activity, QStringList({"Currently running (Quit)"}));
    EXPECT_TRUE(processes_.session_ends.empty());
  }
}

TEST_F(TaskFixture, ExitPendulixStaysWhenTheSaveFails) {
  // The data file's folder lies under an ordinary file, so it cannot be written.
  QFile blocker(context_.program_folder + "blocker");
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  context_.settings.data_file_path = context_.program_folder + "blocker/";
  // Without unsaved changes no question is asked and no save is tried, so the failure would not be
  // reached.
  context_.unsaved_changes = true;
  host_.answers = {Answer::kYes};
  SetTask("Quit", kTaskExitWin, kExitPendulix);
  Run();
  // A failed save acts like Cancel: the program stays open and the changes still count as unsaved.
  EXPECT_EQ(host_.close_requests, 0);
  EXPECT_TRUE(context_.save_at_end);
  EXPECT_TRUE(context_.unsaved_changes);
  EXPECT_FALSE(host_.errors.isEmpty());
}

// ---- Typing into a named window ----------------------------------------------------------------

TEST_F(TaskFixture, OnePieceIsTypedAfterTheDelayIntoAWindowFoundByPartOfItsTitle) {
  const WindowHandle notepad = windows_.AddWindow("Untitled - Notepad", 10);
  windows_.AddWindow("Calculator", 11);  // in front
  SetSendKey("Type", "abc", "Notepad", "3");
  Run();
  // A delay of 3 is waited as three single seconds, not as one wait of 3. This lets the run stop
  // the delay early when the target goes away.
  EXPECT_EQ(host_.waits, std::vector<double>({1, 1, 1}));
  ASSERT_EQ(windows_.typed().size(), 1u);
  EXPECT_EQ(windows_.typed()[0].sequence, "abc");
  EXPECT_EQ(windows_.typed()[0].window, notepad);
  // The first line repeats the title as the task gives it; the second shows the full title of the
  // window that was typed into.
  EXPECT_EQ(Logged(), QStringList({Header("Type"), "Activate: Notepad",
                                   "Send: abc to Untitled - Notepad", kEndLog, ""}));
  EXPECT_EQ(host_.activity, QStringList({"Currently running (Type)", ""}));
}

TEST_F(TaskFixture, MinimizedTargetIsRestoredBeforeTyping) {
  const WindowHandle notepad = windows_.AddWindow("Untitled - Notepad", 10);
  windows_.AddWindow("Calculator", 11);
  windows_.SetMinimized(notepad, true);
  SetSendKey("Type", "abc", "Untitled - Notepad");
  Run();
  EXPECT_FALSE(windows_.IsMinimized(notepad));
  ASSERT_EQ(windows_.typed().size(), 1u);
  EXPECT_EQ(windows_.typed()[0].window, notepad);
}

TEST_F(TaskFixture, EmptyDelayWaitsOneSecondAndRoundsOthers) {
  const struct {
    const char* delay;
    size_t waits;
  } cases[] = {{"", 1}, {"2.4", 2}, {"2.6", 3}, {"x", 0}, {"-4", 0}, {"0", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    StartOver();
    windows_.AddWindow("Untitled - Notepad", 10);
    SetSendKey("Type", "abc", "Notepad", c.delay);
    Run();
    // A single piece has no pauses of its own, so every wait counted here belongs to the delay.
    // Values go to the nearest whole second: 2.4 gives 2 and 2.6 gives 3. Text that is not a
    // number and negative values give none.
    EXPECT_EQ(host_.waits.size(), c.waits);
  }
}

TEST_F(TaskFixture, SeparatedPiecesWithTheirPauses) {
  // A comma pauses for 1 second and a semicolon for 10, the latter as one wait of 10. For "a;b,"
  // the run waits the delay of 1, types a, waits 10, types b, waits 1 for the comma and 1 more at
  // the end.
  const struct {
    const char* keys;
    std::vector<double> waits;  // after the one-second delay
    QStringList handed;         // to the typist, readable or not
  } cases[] = {
      // The last separator is followed by one more pause before the run ends.
      {"abc,", {1, 1}, {"abc"}},
      // Text after the last separator is never typed.
      {"abc,def", {1, 1}, {"abc"}},
      {"abc;x", {10, 1}, {"abc"}},
      {"a;b,", {10, 1, 1}, {"a", "b"}},
      // Empty pieces only wait.
      {",,abc,", {1, 1, 1, 1}, {"abc"}},
      // Not a marker here: typed like any other piece.
      {"{NOVERIFYP},", {1, 1}, {"{NOVERIFYP}"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    StartOver();
    windows_.AddWindow("Untitled - Notepad", 10);
    SetSendKey("Type", c.keys, "Notepad", "1");
    Run();
    std::vector<double> waits = {1};
    waits.insert(waits.end(), c.waits.begin(), c.waits.end());
    EXPECT_EQ(host_.waits, waits);
    QStringList handed = Typed();
    // Refused pieces are added after all typed ones, so a case that mixed both kinds would not be
    // checked in the order of sending.
    for (const QString& refused : windows_.refused_sequences()) handed << refused;
    EXPECT_EQ(handed, c.handed);
  }
}

TEST_F(TaskFixture, SeparatedPiecesAreLoggedWithTheirOwnWording) {
  windows_.AddWindow("Untitled - Notepad", 10);
  // The comma at the end is needed, or "def" would be left untyped.
  SetSendKey("Type", "abc,def,", "Notepad");
  Run();
  EXPECT_EQ(Logged(),
            QStringList({Header("Type"), "Activate: Notepad", "Send: abc to & Untitled - Notepad",
                         "Send: def to & Untitled - Notepad", kEndLog, ""}));
}

TEST_F(TaskFixture, NoVerifyWindowTypesIntoWhateverIsInFrontAfterTheTargetCloses) {
  const WindowHandle notepad = windows_.AddWindow("Untitled - Notepad", 10);
  // The target closes after the first pause; another window is then in front.
  during_wait[2] = [&] {
    windows_.RemoveWindow(notepad);
    // A window added later stands in front of the earlier ones, so this one receives the keys.
    windows_.AddWindow("Calculator", 11);
  };
  // The delay is 0, so waits 1 and 2 are the pauses after the two markers, and the target is gone
  // before "abc" has its turn. The markers are not typed, and giving the marker twice logs the
  // notice once.
  SetSendKey("Type", "{NOVERIFYW},{NOVERIFYW},abc,", "Notepad");
  Run();
  EXPECT_EQ(Typed(), QStringList({"abc"}));
  EXPECT_EQ(Logged(), QStringList({Header("Type"), "Activate: Notepad", "!!WINDOW CHECKING OFF!!",
                                   "Send: abc to & Calculator", kEndLog, ""}));
}

TEST_F(TaskFixture, TargetClosingDuringTheDelay) {
  const struct {
    const char* keys;
    QStringList typed;
    QStringList log_tail;
  } cases[] = {
      {"abc,", {}, {"Can't send keys.  Window no longer exists."}},
      {"abc", {"abc"}, {"Send: abc to Calculator"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    StartOver();
    // Added first, so it lies behind the target and comes to the front when the target closes.
    // Separated pieces check the target before typing and fail; a single piece does not check and
    // lands here.
    windows_.AddWindow("Calculator", 11);
    const WindowHandle notepad = windows_.AddWindow("Untitled - Notepad", 10);
    during_wait[1] = [&] { windows_.RemoveWindow(notepad); };
    SetSendKey("Type", c.keys, "Notepad", "5");
    Run();
    // The delay stops at once when the window is gone.
    EXPECT_EQ(host_.waits.front(), 1);
    // Of the five seconds asked for, only the first is waited. The separated form then has one
    // more wait, the single piece none.
    EXPECT_EQ(host_.waits.size(), QString(c.keys).contains(',') ? 2u : 1u);
    EXPECT_EQ(Typed(), c.typed);
    QStringList expected = {Header("Type"), "Activate: Notepad"};
    expected << c.log_tail << kEndLog << "";
    EXPECT_EQ(Logged(), expected);
  }
}

TEST_F(TaskFixture, SendingErrorsEndOnlyTheSending) {
  const struct {
    const char* keys;
    const char* title;
    const char* error;
  } cases[] = {
      {"", "Notepad", "Error in Type.  No keystrokes specified to send."},
      {"abc", "", "Error in Type.  No window named to send keystrokes to."},
      {"abc", "Pendulix " PENDULIX_VERSION,
       "Error in Type.  No window named to send keystrokes to."},
      // Exact and case-sensitive: a window of another case is not found.
      {"abc", "notepad", "Error in Type.  Window \"notepad\" not found."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.keys) + "|" + c.title);
    StartOver();
    windows_.AddWindow("Untitled - Notepad", 10);
    // The program's own window is present, so the third case shows that its title is turned down
    // even though a search would find it.
    windows_.AddWindow("Pendulix " PENDULIX_VERSION, 1);
    SetSendKey("Type", c.keys, c.title);
    Run();
    EXPECT_TRUE(windows_.typed().empty());
    // StartOver does not clear this message, and the second and third cases share one text. The
    // checks of the host's errors and the log below prove that the error was raised in this pass.
    EXPECT_EQ(context_.settings.error_message, c.error);
    EXPECT_EQ(host_.errors, QStringList({c.error}));
    EXPECT_EQ(Logged(), QStringList({Header("Type"), c.error, kEndLog, ""}));
    // The activity is cleared as after a good run: the error skips the typing, not the closing
    // steps.
    EXPECT_EQ(host_.activity, QStringList({"Currently running (Type)", ""}));
  }
}

TEST_F(TaskFixture, KeysTheTypistCannotReadAreReportedNotLoggedAsSent) {
  windows_.AddWindow("Untitled - Notepad", 10);
  SetSendKey("Type", "{NOSUCHKEY}", "Notepad");
  Run();
  ASSERT_EQ(windows_.refused_sequences().size(), 1u);
  const QString error = " Error in Type keystrokes, possibly illegal character usage.";
  EXPECT_EQ(context_.settings.error_message, error);
  // The error takes the place of the "Send:" line. Its leading space is part of the message.
  EXPECT_EQ(Logged(), QStringList({Header("Type"), "Activate: Notepad", error, kEndLog, ""}));
}

// ---- Opening a settings page -------------------------------------------------------------------

TEST_F(TaskFixture, AppletLaunchesTheSettingsProgramAndNamesTheApplet) {
  // Install lets the program be found by name, and AddProgram lets the process fake start it. A
  // launch needs both.
  Install("gnome-control-center");
  processes_.AddProgram("/usr/bin/gnome-control-center");
  SetTask("Screen", kTaskRunCPLA, "Display Properties").Set(kSlotKeyDelay, "2");
  Run();
  ASSERT_EQ(processes_.launches.size(), 1u);
  EXPECT_EQ(processes_.launches[0].program, "/usr/bin/gnome-control-center");
  EXPECT_EQ(processes_.launches[0].parameters, "background");
  EXPECT_EQ(processes_.launches[0].show, kShowNormal);
  // The handle that comes with the launch must be closed by the run.
  EXPECT_EQ(processes_.open_handles(), 0);
  EXPECT_EQ(Logged(), QStringList({Header("Screen"), "Running Display Properties", kEndLog, ""}));
  EXPECT_TRUE(host_.errors.isEmpty());
}

TEST_F(TaskFixture, AppletThatCannotStart) {
  const struct {
    const char* what;
    bool installed;
  } cases[] = {{"no settings program", false}, {"launch fails", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    StartOver();
    // StartOver keeps the installed programs, so each pass empties the list itself.
    installed_.clear();
    if (c.installed) Install("systemsettings");  // but the fake cannot start it
    SetTask("Screen", kTaskRunCPLA, "Mouse Properties");
    Run();
    const QString error = " Error in Screen loading, specified program not found.";
    EXPECT_EQ(context_.settings.error_message, error);
    // Both failures give the same two lines, so the log does not tell a missing program from one
    // that would not start.
    EXPECT_EQ(Logged(), QStringList({Header("Screen"), error, "Unable to run Mouse Properties",
                                     kEndLog, ""}));
  }
}

TEST_F(TaskFixture, AppletKeysGoToTheWindowInFrontAfterTheLaunch) {
  Install("xfce4-settings-manager");
  processes_.AddProgram("/usr/bin/xfce4-settings-manager");
  const WindowHandle settings = windows_.AddWindow("Mouse and Touchpad", 20);
  Row& row = SetTask("Mouse", kTaskRunCPLA, "Mouse Properties");
  // The delay slot is left unset, which counts as one second and accounts for the single wait
  // below. No title is set either, so the window in front becomes the target.
  row.Set(kSlotKeys, "abc");
  Run();
  // The parameters depend on the settings program found as well as on the applet, as each program
  // names its pages in its own way.
  EXPECT_EQ(processes_.launches[0].parameters, "--dialog=xfce-mouse-settings");
  EXPECT_EQ(host_.waits, std::vector<double>({1}));
  ASSERT_EQ(windows_.typed().size(), 1u);
  EXPECT_EQ(windows_.typed()[0].window, settings);
  EXPECT_EQ(Logged(), QStringList({Header("Mouse"), "Running Mouse Properties",
                                   "Activate: Mouse and Touchpad",
                                   "Send: abc to Mouse and Touchpad", kEndLog, ""}));
}

TEST_F(TaskFixture, AppletKeysWithOnlyOurOwnWindowInFrontAreAnError) {
  Install("gnome-control-center");
  processes_.AddProgram("/usr/bin/gnome-control-center");
  // The only window belongs to the program itself. It is not accepted as a target, so the keys
  // fail as if no window had been named, although the launch worked.
  windows_.AddWindow("Pendulix " PENDULIX_VERSION, 1);
  Row& row = SetTask("Mouse", kTaskRunCPLA, "Mouse Properties");
  row.Set(kSlotKeys, "abc");
  Run();
  EXPECT_TRUE(windows_.typed().empty());
  EXPECT_EQ(context_.settings.error_message,
            "Error in Mouse.  No window named to send keystrokes to.");
}

}  // namespace
}  // namespace pendulix::testing
