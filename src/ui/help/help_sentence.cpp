#include "ui/help/help_sentence.h"

namespace pendulix {
namespace {

// Help words that the caption rule turns into others.
const QString kWordTaskCaption = QStringLiteral("Task ");
const QString kWordTask = QStringLiteral("Task");
const QString kWordMultiCaption = QStringLiteral("Multi");
const QString kWordMulti = QStringLiteral("Multi-Event");
const QString kWordWhenCaption = QStringLiteral("When ");
const QString kWordTime = QStringLiteral("Time");
const QString kWordEvent = QStringLiteral("Event");
const QString kWordAlarm = QStringLiteral("Alarm");
constexpr int kHelpWordLength = 5;

// The sentences and the pieces they are put together from.
const QString kNamePrefix = QStringLiteral("Assigns a descriptive name to this ");
const QString kParametersLead =
    QStringLiteral("Command line parameters to pass to the selected program.  ");
const QString kParametersEvent = QStringLiteral(
    "If no program is selected, Pendulix presumes this is a filename and will try to run it "
    "based on association.  This may be useful to open files into applications that are "
    "already running.");
const QString kParametersTask = QStringLiteral(
    "See the application's documentation to find out if it supports command line options.");
const QString kMessagePrefix = QStringLiteral("Enter the message you want to display for this ");
const QString kMessageSuffix = QStringLiteral(".  Maximum of 250 charachters.");
const QString kCloseTitle = QStringLiteral(
    "Window title of a program to be terminated.  A window's \"Title\" is what appears in the "
    "application's title bar, or below the icon when minimized.  Click \"SET\" for a list of "
    "currently active windows.");
const QString kKeysPrefix = QStringLiteral("Keystrokes to send to the selected ");
const QString kKeysProgram = QStringLiteral("program");
const QString kKeysWindow = QStringLiteral("window");
const QString kKeysAfterLoad = QStringLiteral(" after it loads.  ");
const QString kKeysEnlarge =
    QStringLiteral("Double-click here to open an enlarged editing window.");
const QString kKeysReference = QStringLiteral("Click here to open a keystroke reference.");
const QString kAskPrefix =
    QStringLiteral("Check to display confirmation dialog before running this ");
const QString kAskSuffix =
    QStringLiteral(".  Note: no events will be run while the confirmation dialog is active!");
const QString kAlarmWave =
    QStringLiteral("Selects whether or not this alarm will play a wave file.");
const QString kClearSelection = QStringLiteral("Clear selection");
const QString kPickProgram = QStringLiteral("Select program to launch with this Event.");
const QString kPickWave =
    QStringLiteral("Selects a wave file to be played when this alarm goes off.");
const QString kPickDosProgram = QStringLiteral(
    "Select DOS program to run before re-entering windows.  Can be any \"EXE\", \"COM\", or "
    "\"BAT\".");
const QString kDelay = QStringLiteral(
    "Delay before sending the keystrokes specified above.  Can give the program time to finish "
    "doing something before sending it keystrokes.  Values range from 1 second to 16 minutes.");
const QString kAlarmStyle = QStringLiteral("Sets the message and wave playback options.");
const QString kExitPrefix = QStringLiteral("Exit ");
const QString kEditorWord = QStringLiteral(" editor ");
const QString kSaveChanges = QStringLiteral("(save changes)");
const QString kDropChanges = QStringLiteral("(don't save changes)");
const QString kBackToMain = QStringLiteral(" and return to main screen.");

QString KeysSentence(const QString& help_word, const QString& ending) {
  return kKeysPrefix + (help_word == kWordEvent ? kKeysProgram : kKeysWindow) + kKeysAfterLoad +
         ending;
}

}  // namespace

QString HelpWord(const QString& caption) {
  const QString word = caption.left(kHelpWordLength);
  if (word == kWordTaskCaption) return kWordTask;
  if (word == kWordMultiCaption) return kWordMulti;
  if (word == kWordWhenCaption) return kWordTime;
  return word;
}

QString HelpSentence(const QString& code, const QString& help_word) {
  const QString& w = help_word;
  if (code == kHelpDescription) return kNamePrefix + w;
  if (code == kHelpSecondText) {
    if (w == kWordEvent) return kParametersLead + kParametersEvent;
    if (w == kWordAlarm) return kMessagePrefix + w + kMessageSuffix;
    if (w == kWordTask) return kParametersLead + kParametersTask;
    return QString();
  }
  if (code == kHelpCloseTitle) return kCloseTitle;
  if (code == kHelpKeysBox) return KeysSentence(w, kKeysEnlarge);
  if (code == kHelpKeysLabel) return KeysSentence(w, kKeysReference);
  if (code == kHelpAskCheck) {
    if (w == kWordEvent || w == kWordTask || w == kWordMulti) return kAskPrefix + w + kAskSuffix;
    if (w == kWordAlarm) return kAlarmWave;
    return QString();
  }
  if (code == kHelpClear) return kClearSelection;
  if (code == kHelpPick) {
    if (w == kWordEvent) return kPickProgram;
    if (w == kWordAlarm) return kPickWave;
    if (w == kWordTask) return kPickDosProgram;
    return QString();
  }
  if (code == kHelpDelay) {
    if (w == kWordEvent || w == kWordTask) return kDelay;
    if (w == kWordAlarm) return kAlarmStyle;
    return QString();
  }
  if (code == kHelpOk) return kExitPrefix + w + kEditorWord + kSaveChanges + kBackToMain;
  if (code == kHelpCancel) return kExitPrefix + w + kEditorWord + kDropChanges + kBackToMain;
  return QString();
}

}  // namespace pendulix
