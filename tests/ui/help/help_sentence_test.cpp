// The help word of a dialog caption, the sentences built from help codes, and ShowHelp.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>

#include "store/clock.h"
#include "support/print_qstring.h"
#include "support/test_host.h"
#include "ui/help/help_sentence.h"
#include "ui/help/show_help.h"

namespace pendulix::testing {
namespace {

// Checks the steps from a dialog caption to a status message: HelpWord turns the caption into a
// word, HelpSentence joins a code and that word into a sentence, and ShowHelp does both for a
// control's dialog and passes the result to the host. Two tests run tables through the
// conversions. The last retitles one dialog between calls and compares the recorded messages in
// order.
struct WordCase {
  const char* caption;
  const char* word;
};

// The word is the caption's first five characters, and three results are then replaced: "Task "
// becomes "Task", "Multi" becomes "Multi-Event" and "When " becomes "Time". "When" alone has no
// fifth character, so it matches none of them and stays as it is.
TEST(HelpWordTest, TakesFiveCharactersAndRenamesThree) {
  const WordCase cases[] = {
      {"Event Properties", "Event"},
      {"Alarm Properties", "Alarm"},
      {"Task Properties", "Task"},
      {"Multi-List Properties", "Multi-Event"},
      {"When to run this Alarm", "Time"},
      {"When", "When"},  // shorter than five: no trailing blank, no rename
      {"Timer Options", "Timer"},
      {"task properties", "task "},  // exact: only "Task " loses its blank
      {"", ""},
  };
  for (const WordCase& c : cases) {
    EXPECT_EQ(HelpWord(QString::fromUtf8(c.caption)), QString::fromUtf8(c.word)) << c.caption;
  }
}

// The word column holds what HelpWord returns, not a caption, so "Time" stands for a dialog titled
// "When to run this Alarm".
struct SentenceCase {
  const char* code;
  const char* word;
  const char* sentence;  // empty: the status line is emptied
};

// Starts with the full stop because the word comes directly before it, as in "running this Task"
// followed by this text.
const QString kAsk =
    QStringLiteral(".  Note: no events will be run while the confirmation dialog is active!");

// One code can say different things, or nothing, depending on the word: L5 describes a keystroke
// delay for Event and Task, playback options for Alarm, and is empty for Multi-Event. An unknown,
// wrongly cased or empty code also gives an empty sentence.
TEST(HelpSentenceTest, EveryCodeInEveryDialog) {
  const SentenceCase cases[] = {
      {"T1", "Event", "Assigns a descriptive name to this Event"},
      {"T1", "Multi-Event", "Assigns a descriptive name to this Multi-Event"},
      {"T2", "Event",
       "Command line parameters to pass to the selected program.  If no program is selected, "
       "Pendulix presumes this is a filename and will try to run it based on association.  This "
       "may be useful to open files into applications that are already running."},
      {"T2", "Alarm",
       "Enter the message you want to display for this Alarm.  Maximum of 250 charachters."},
      {"T2", "Task",
       "Command line parameters to pass to the selected program.  See the application's "
       "documentation to find out if it supports command line options."},
      {"T2", "Multi-Event", ""},
      {"T3", "Task",
       "Window title of a program to be terminated.  A window's \"Title\" is what appears in "
       "the application's title bar, or below the icon when minimized.  Click \"SET\" for a "
       "list of currently active windows."},
      {"T4", "Event",
       "Keystrokes to send to the selected program after it loads.  Double-click here to open "
       "an enlarged editing window."},
      {"T4", "Task",
       "Keystrokes to send to the selected window after it loads.  Double-click here to open "
       "an enlarged editing window."},
      {"T5", "Event",
       "Keystrokes to send to the selected program after it loads.  Click here to open a "
       "keystroke reference."},
      {"T5", "Task",
       "Keystrokes to send to the selected window after it loads.  Click here to open a "
       "keystroke reference."},
      {"C1", "Alarm", "Selects whether or not this alarm will play a wave file."},
      {"C1", "Time", ""},
      {"B1", "Alarm", "Clear selection"},
      {"B2", "Event", "Select program to launch with this Event."},
      {"B2", "Alarm", "Selects a wave file to be played when this alarm goes off."},
      {"B2", "Task", "Select the program to run.  Can be any program file or script you may run."},
      {"B2", "Multi-Event", ""},
      {"L5", "Event",
       "Delay before sending the keystrokes specified above.  Can give the program time to "
       "finish doing something before sending it keystrokes.  Values range from 1 second to 16 "
       "minutes."},
      {"L5", "Task",
       "Delay before sending the keystrokes specified above.  Can give the program time to "
       "finish doing something before sending it keystrokes.  Values range from 1 second to 16 "
       "minutes."},
      {"L5", "Alarm", "Sets the message and wave playback options."},
      {"L5", "Multi-Event", ""},
      {"OK", "Time", "Exit Time editor (save changes) and return to main screen."},
      {"EX", "Multi-Event",
       "Exit Multi-Event editor (don't save changes) and return to main screen."},
      {"ok", "Event", ""},  // codes are exact
      {"T9", "Event", ""},
      {"", "Event", ""},
  };
  // A mismatch does not stop the loop, so the code and word are printed to tell which row failed.
  for (const SentenceCase& c : cases) {
    EXPECT_EQ(HelpSentence(QString::fromUtf8(c.code), QString::fromUtf8(c.word)),
              QString::fromUtf8(c.sentence))
        << c.code << " in " << c.word;
  }
  // For these three words the C1 sentence differs only in the word, so it is put together here.
  // Alarm and Time, which break that pattern, have rows in the table.
  for (const char* word : {"Event", "Task", "Multi-Event"}) {
    EXPECT_EQ(HelpSentence(QStringLiteral("C1"), QString::fromUtf8(word)),
              QStringLiteral("Check to display confirmation dialog before running this ") +
                  QString::fromUtf8(word) + kAsk);
  }
}

TEST(ShowHelpTest, UsesTheCaptionOfTheControlsDialogAtThatMoment) {
  TestClock clock;
  TestHost host(clock);
  QDialog dialog;
  // The button is tied to no code. It only leads ShowHelp to the dialog whose caption counts,
  // which is why one button can serve all four calls.
  auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
  dialog.setWindowTitle(QStringLiteral("When to run this Alarm"));
  // The caption begins with "When ", so the word is "Time" and the message speaks of the Time
  // editor, although "Alarm" also stands in the caption.
  ShowHelp(host, ok, kHelpOk);
  dialog.setWindowTitle(QStringLiteral("Task Properties"));
  ShowHelp(host, ok, kHelpAskCheck);
  ShowHelp(host, ok, kHelpSecondText);
  dialog.setWindowTitle(QStringLiteral("Multi-List Properties"));
  ShowHelp(host, ok, kHelpPick);  // says nothing there: empties the line
  // Must hold before the entries are indexed. Four messages for four calls also shows that an
  // empty sentence is sent to the host and not skipped.
  ASSERT_EQ(host.status.size(), 4);
  EXPECT_EQ(host.status[0], "Exit Time editor (save changes) and return to main screen.");
  EXPECT_EQ(host.status[1], "Check to display confirmation dialog before running this Task" + kAsk);
  EXPECT_TRUE(host.status[2].startsWith("Command line parameters"));
  EXPECT_EQ(host.status[3], QString());
}

}  // namespace
}  // namespace pendulix::testing
