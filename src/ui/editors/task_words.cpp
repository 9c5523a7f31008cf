/*
 * Pairs each stored task word with its shown text and help sentence, and translates between them.
 * The two tables are built on their first call and stay constant, so pointers and references into
 * them remain valid. One search serves every lookup, going through the exit modes before the
 * panels, and each caller decides what a miss returns.
 */
#include "ui/editors/task_words.h"

#include <array>

#include "store/row_words.h"
#include "store/settings_panels.h"

namespace pendulix {
namespace {

// The exit-mode table copies these strings when first built, so it must not be requested during
// another source file's static initialisation.
const QString kShownLogOut = QStringLiteral("Log Out");
const QString kShownShutDown = QStringLiteral("Shut Down");
const QString kShownRestart = QStringLiteral("Restart");
const QString kShownPowerOff = QStringLiteral("Power Off");

const QString kLogOutHelp =
    QStringLiteral("\"Log Out\" ends your desktop session and goes back to the login screen.");
const QString kShutDownHelp =
    QStringLiteral("\"Shut Down\" shuts the system down and halts it (not switched off).");
const QString kRestartHelp =
    QStringLiteral("\"Restart\" shuts the system down, then restarts your computer.");
const QString kPowerOffHelp =
    QStringLiteral("\"Power Off\" shuts the system down and switches your computer off.");
const QString kExitPendulixHelp = QStringLiteral("\"Exit Pendulix\" exits Pendulix.");

const QString kAppletHelp = QStringLiteral("Opens this panel of the desktop's settings.");

// The desktop's names of the panels, in the order of the stored applet names.
const std::array<const char*, 14> kShownApplets = {
    "Settings",     "Region & Language",
    "Mouse",        "About This System",
    "Date & Time",  "Sound",
    "Network",      "Users",
    "Appearance",   "Network Proxy",
    "Displays",     "Modems",
    "Applications", "Accessibility",
};

// The member pointer picks the column to compare. Matching is exact, including case; the first
// match wins, and a miss gives null.
const TaskWord* Find(const QString& text, QString TaskWord::*by) {
  for (const std::vector<TaskWord>* table : {&ExitModeWords(), &AppletWords()}) {
    for (const TaskWord& word : *table) {
      if (word.*by == text) return &word;
    }
  }
  return nullptr;
}

}  // namespace

const std::vector<TaskWord>& ExitModeWords() {
  static const std::vector<TaskWord> kWords = {
      {kExitLogOff, kShownLogOut, kLogOutHelp},
      {kExitShutDown, kShownShutDown, kShutDownHelp},
      {kExitReboot, kShownRestart, kRestartHelp},
      {kExitPowerOff, kShownPowerOff, kPowerOffHelp},
      {kExitPendulix, kExitPendulix, kExitPendulixHelp},
  };
  return kWords;
}

const std::vector<TaskWord>& AppletWords() {
  static const std::vector<TaskWord> kWords = [] {
    std::vector<TaskWord> words;
    const QStringList stored = AppletNames();
    for (qsizetype i = 0; i < stored.size(); ++i) {
      // Pairing is by position, so a reordered AppletNames() would need the same change in
      // kShownApplets. A name at index 14 or beyond shows as itself.
      const QString shown = i < static_cast<qsizetype>(kShownApplets.size())
                                ? QString::fromUtf8(kShownApplets[static_cast<size_t>(i)])
                                : stored[i];
      words.push_back({stored[i], shown, kAppletHelp});
    }
    return words;
  }();
  return kWords;
}

QStringList StoredWords(const std::vector<TaskWord>& words) {
  QStringList stored;
  for (const TaskWord& word : words) stored << word.stored;
  return stored;
}

QString ShownTaskWord(const QString& stored) {
  const TaskWord* word = Find(stored, &TaskWord::stored);
  return word ? word->shown : stored;
}

QString StoredTaskWord(const QString& shown) {
  // Shown texts must stay unique across both tables, or the earlier row wins. "Sound", at index 5,
  // returns the stored name at index 5.
  const TaskWord* word = Find(shown, &TaskWord::shown);
  return word ? word->stored : shown;
}

QString TaskWordHelp(const QString& stored) {
  const TaskWord* word = Find(stored, &TaskWord::stored);
  return word ? word->help : QString();
}

}  // namespace pendulix
