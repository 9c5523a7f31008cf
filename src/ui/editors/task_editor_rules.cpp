/*
 * Translates between the words stored in a task's slots and what the task editor shows, without
 * touching a widget or the buffer. OptionForFunction picks the option for a stored function, and
 * ViewFor says which controls that option shows and with which entries. ChoiceIndex and DelayIndex
 * then find the entry for a stored word, falling back to a default for an unknown one. The
 * remaining functions choose the help for each control.
 */
#include "ui/editors/task_editor_rules.h"

#include <algorithm>
#include <optional>

#include "store/event_table.h"
#include "store/row_words.h"
#include "store/settings_panels.h"
#include "ui/editors/task_words.h"
#include "ui/forms/delay_list.h"
#include "ui/help/help_sentence.h"

namespace pendulix {
namespace {

const QString kOptionHelpPrefix = QStringLiteral("Task function : ");
const QString kExitOptionTag = QStringLiteral(
    "Allows you to log out, restart or shut down your computer, or to exit Pendulix.");
const QString kSendOptionTag = QStringLiteral("Send keystrokes to any open program window.");
const QString kPanelOptionTag =
    QStringLiteral("Allows you to open a panel of the desktop's settings");
const QString kExitMethodHelp = QStringLiteral("Exit Method");
const QString kAppletHelp = QStringLiteral("Settings panel to open");
const QString kTabLabelHelp = QStringLiteral(
    "Tab to open the selected settings panel at.  Desktops differ, so actual tab names are not "
    "shown here.  Most panels open only at their first page. In this case, use keystrokes to "
    "change the tab.");
const QString kTabListHelp = QStringLiteral(
    "Tab to open the selected settings panel at.  Desktops differ, so actual tab names are not "
    "shown here.  NOTE: A tab the panel does not have opens the panel at its first page.");
const QString kAppletKeysLabelHelp =
    QStringLiteral("Keystrokes to send to the settings panel selected above");
const QString kAppletKeysBoxHelp = QStringLiteral(
    "Keystrokes to send to the settings panel selected above. Double click for an enlarged "
    "keystroke editing window.");
const QString kWindowLabelTag = QStringLiteral(
    "Enter the window title of the program you wish to send keystrokes to.  Program must be "
    "running at the time this task is run.  Double click to select from a list of currently "
    "active program windows.");

constexpr int kLastTab = 20;

// The flag tells the editor's SetHelp how to use the value: Code gives a help code for SetCode,
// Text a full sentence for SetText.
TaskHelp Code(const QString& code) { return {true, code}; }
TaskHelp Text(const QString& text) { return {false, text}; }

}  // namespace

// The match is exact and case-sensitive; any other word counts as the control panel option.
TaskOption OptionForFunction(const QString& function_slot) {
  if (function_slot == kTaskExitWin) return TaskOption::kExitRestart;
  if (function_slot == kTaskSendKey) return TaskOption::kSendKeystrokes;
  return TaskOption::kRunControlPanel;
}

QString FunctionWord(TaskOption option) {
  switch (option) {
    case TaskOption::kExitRestart:
      return kTaskExitWin;
    case TaskOption::kSendKeystrokes:
      return kTaskSendKey;
    case TaskOption::kRunControlPanel:
      break;
  }
  // The panel option leaves the switch to end here, so the function returns a word on every path.
  return kTaskRunCPLA;
}

// An entry's position equals its tab number: the default is at 0, "1" at 1 and "20" at 20, which
// makes 21 entries. DelayIndex relies on this, so nothing may be inserted before or between them.
QStringList AppletTabs() {
  QStringList tabs{kAppletTabDefault};
  for (int tab = 1; tab <= kLastTab; ++tab) tabs << QString::number(tab);
  return tabs;
}

// Each case sets only what its option shows and leaves the rest at the struct's defaults. The
// delay fields serve twice: for the pause between keystrokes and for the tab of a panel.
TaskOptionView ViewFor(TaskOption option) {
  TaskOptionView view;
  switch (option) {
    case TaskOption::kExitRestart:
      view.choice_shown = true;
      view.choice_caption = kTaskExitModeCaption;
      view.choices = StoredWords(ExitModeWords());
      break;
    case TaskOption::kSendKeystrokes:
      view.delay_shown = true;
      view.delay_caption = kTaskDelayCaption;
      view.delays = KeystrokeDelays();
      view.window_shown = true;
      view.keys_shown = true;
      break;
    case TaskOption::kRunControlPanel:
      view.choice_shown = true;
      view.choice_caption = kTaskAppletCaption;
      view.choices = StoredWords(AppletWords());
      view.delay_shown = true;
      view.delay_caption = kTaskTabCaption;
      view.delays = AppletTabs();
      view.keys_shown = true;
      break;
  }
  return view;
}

int ChoiceIndex(TaskOption option, const QStringList& choices, const QString& argument_slot) {
  if (choices.isEmpty()) return -1;
  qsizetype index = choices.indexOf(argument_slot);
  // A panel's word left in the slot matches no exit mode, so kExitPendulix is selected instead of
  // whichever mode comes first. An unknown panel gives entry 0.
  if (index < 0 && option == TaskOption::kExitRestart) index = choices.indexOf(kExitPendulix);
  return std::max(0, static_cast<int>(index));
}

// For a panel the tab number is itself the index, so tab 3 selects entry 3, while -2 or a word
// that is no number selects the default at 0.
int DelayIndex(TaskOption option, const QString& delay_slot) {
  if (option == TaskOption::kRunControlPanel) {
    // A negative number names no tab; the run opens the page itself for it too.
    const std::optional<int> tab = AppletTab(delay_slot);
    return tab && *tab >= 0 ? *tab : 0;
  }
  // indexOf gives -1 for a delay that is not in the list, which max raises to 0, the first entry.
  return std::max(0, static_cast<int>(KeystrokeDelays().indexOf(delay_slot)));
}

TaskHelp OptionButtonHelp(TaskOption button) {
  switch (button) {
    case TaskOption::kExitRestart:
      return Text(kOptionHelpPrefix + kExitOptionTag);
    case TaskOption::kSendKeystrokes:
      return Text(kOptionHelpPrefix + kSendOptionTag);
    case TaskOption::kRunControlPanel:
      break;
  }
  return Text(kOptionHelpPrefix + kPanelOptionTag);
}

// The keystroke option also gets the panel sentence, but its choice list is hidden.
TaskHelp ChoiceHelp(TaskOption option) {
  return Text(option == TaskOption::kExitRestart ? kExitMethodHelp : kAppletHelp);
}

// Takes the stored word, not the text shown in the list. The result is always a sentence, so the
// editor can put its value straight into the status line.
TaskHelp ChoiceEntryHelp(const QString& stored_word) { return Text(TaskWordHelp(stored_word)); }

TaskHelp DelayLabelHelp(TaskOption option) {
  return option == TaskOption::kSendKeystrokes ? Code(kHelpDelay) : Text(kTabLabelHelp);
}

// Differs from the label's help only for panels, where the list adds what happens with a tab the
// panel does not have.
TaskHelp DelayListHelp(TaskOption option) {
  return option == TaskOption::kSendKeystrokes ? Code(kHelpDelay) : Text(kTabListHelp);
}

TaskHelp KeysLabelHelp(TaskOption option) {
  return option == TaskOption::kSendKeystrokes ? Code(kHelpKeysLabel) : Text(kAppletKeysLabelHelp);
}

// For panels the box's sentence adds the double click, which works on the box and not on its
// label.
TaskHelp KeysBoxHelp(TaskOption option) {
  return option == TaskOption::kSendKeystrokes ? Code(kHelpKeysBox) : Text(kAppletKeysBoxHelp);
}

TaskHelp WindowHelp() { return Text(kWindowLabelTag); }

}  // namespace pendulix
