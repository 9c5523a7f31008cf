/*
 * Turns a short help code and a dialog's caption into the sentence for the status line. HelpWord
 * first reduces the caption to a word such as "Event" or "Task"; HelpSentence then walks a fixed
 * table for the first row that has the code and admits that word, and puts the word into the
 * sentence. Both steps compare exact text, so the words in the table must be spelled as HelpWord
 * returns them.
 */
#include "ui/help/help_sentence.h"

#include <QStringList>
#include <vector>

namespace pendulix {
namespace {

// Help words that the caption rule turns into others.
const QString kWordTaskCaption = QStringLiteral("Task ");
const QString kWordTask = QStringLiteral("Task");
// Five characters long, like the other caption forms, because it is compared with a caption
// already cut to that length.
const QString kWordMultiCaption = QStringLiteral("Multi");
const QString kWordMulti = QStringLiteral("Multi-Event");
const QString kWordWhenCaption = QStringLiteral("When ");
const QString kWordTime = QStringLiteral("Time");
// "Event" and "Alarm" are five letters long, so the cut alone yields them and HelpWord needs no
// case for them.
const QString kWordEvent = QStringLiteral("Event");
const QString kWordAlarm = QStringLiteral("Alarm");
// The caption forms above depend on this length: with another value "Task " or "Multi" would no
// longer equal the cut caption, and the rows for those dialogs would not be found.
constexpr int kHelpWordLength = 5;

// A sentence of a code: shown in the dialogs whose help word is one of `words` (in every
// dialog when there are none), with "%1" standing for the dialog's help word.
struct SentenceRow {
  QString code;
  // An empty list admits any help word, even an empty one.
  QStringList words;
  QString sentence;
};

// The sentences, first match wins: a row for some dialogs comes before the row for the rest.
const std::vector<SentenceRow>& Sentences() {
  // Built once, on the first call, and shared by later ones. Order matters where a code has both
  // kinds of row: kHelpKeysBox has one for "Event" and then one without words, and the other way
  // round an Event dialog would get the sentence about a selected window. A code with only
  // restricted rows, such as kHelpPick, gives nothing for "Multi-Event" or "Time".
  static const std::vector<SentenceRow> kRows = {
      {kHelpDescription, {}, QStringLiteral("Assigns a descriptive name to this %1")},
      {kHelpSecondText,
       {kWordEvent},
       QStringLiteral("Command line parameters to pass to the selected program.  If no program "
                      "is selected, Pendulix presumes this is a filename and will try to run it "
                      "based on association.  This may be useful to open files into "
                      "applications that are already running.")},
      {kHelpSecondText,
       {kWordAlarm},
       QStringLiteral(
           "Enter the message you want to display for this %1.  Maximum of 250 charachters.")},
      {kHelpSecondText,
       {kWordTask},
       QStringLiteral("Command line parameters to pass to the selected program.  See the "
                      "application's documentation to find out if it supports command line "
                      "options.")},
      {kHelpCloseTitle,
       {},
       QStringLiteral("Window title of a program to be terminated.  A window's \"Title\" is what "
                      "appears in the application's title bar, or below the icon when "
                      "minimized.  Click \"SET\" for a list of currently active windows.")},
      {kHelpKeysBox,
       {kWordEvent},
       QStringLiteral("Keystrokes to send to the selected program after it loads.  Double-click "
                      "here to open an enlarged editing window.")},
      {kHelpKeysBox,
       {},
       QStringLiteral("Keystrokes to send to the selected window after it loads.  Double-click "
                      "here to open an enlarged editing window.")},
      {kHelpKeysLabel,
       {kWordEvent},
       QStringLiteral("Keystrokes to send to the selected program after it loads.  Click here "
                      "to open a keystroke reference.")},
      {kHelpKeysLabel,
       {},
       QStringLiteral("Keystrokes to send to the selected window after it loads.  Click here to "
                      "open a keystroke reference.")},
      {kHelpAskCheck,
       {kWordEvent, kWordTask, kWordMulti},
       QStringLiteral("Check to display confirmation dialog before running this %1.  Note: no "
                      "events will be run while the confirmation dialog is active!")},
      {kHelpAskCheck,
       {kWordAlarm},
       QStringLiteral("Selects whether or not this alarm will play a wave file.")},
      {kHelpClear, {}, QStringLiteral("Clear selection")},
      {kHelpPick, {kWordEvent}, QStringLiteral("Select program to launch with this Event.")},
      {kHelpPick,
       {kWordAlarm},
       QStringLiteral("Selects a wave file to be played when this alarm goes off.")},
      {kHelpPick,
       {kWordTask},
       QStringLiteral(
           "Select the program to run.  Can be any program file or script you may run.")},
      {kHelpDelay,
       {kWordEvent, kWordTask},
       QStringLiteral("Delay before sending the keystrokes specified above.  Can give the "
                      "program time to finish doing something before sending it keystrokes.  "
                      "Values range from 1 second to 16 minutes.")},
      {kHelpDelay, {kWordAlarm}, QStringLiteral("Sets the message and wave playback options.")},
      {kHelpOk, {}, QStringLiteral("Exit %1 editor (save changes) and return to main screen.")},
      {kHelpCancel,
       {},
       QStringLiteral("Exit %1 editor (don't save changes) and return to main screen.")},
  };
  return kRows;
}

}  // namespace

QString HelpWord(const QString& caption) {
  // A caption shorter than five characters comes back whole, so a bare "Task" passes through
  // unchanged.
  const QString word = caption.left(kHelpWordLength);
  if (word == kWordTaskCaption) return kWordTask;
  if (word == kWordMultiCaption) return kWordMulti;
  if (word == kWordWhenCaption) return kWordTime;
  // Other beginnings are returned as cut, even in mid-word; they still match the rows without
  // words.
  return word;
}

QString HelpSentence(const QString& code, const QString& help_word) {
  for (const SentenceRow& row : Sentences()) {
    // A row is passed over when its code differs, or when it lists words and the dialog's is not
    // among them.
    if (row.code != code || !(row.words.isEmpty() || row.words.contains(help_word))) continue;
    // replace() changes the string in place, so it works on a copy and the shared table keeps its
    // "%1" for the next dialog. With "Task", kHelpOk gives "Exit Task editor (save changes) and
    // return to main screen."
    QString sentence = row.sentence;
    return sentence.replace(QStringLiteral("%1"), help_word);
  }
  return QString();
}

}  // namespace pendulix
