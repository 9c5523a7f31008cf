#include "ui/editors/task_editor_rules.h"

#include <algorithm>
#include <optional>

#include "desktop/process_services.h"
#include "store/event_table.h"
#include "store/row_words.h"
#include "ui/forms/delay_list.h"
#include "ui/help/help_sentence.h"

namespace pendulix {
namespace {

const QString kOptionHelpPrefix = QStringLiteral("Task function : ");
const QString kExitOptionTag =
    QStringLiteral("Allows you to quit Windows, restart windows, or reboot your machine.");
const QString kSendOptionTag = QStringLiteral("Send keystrokes to any open program window.");
const QString kPanelOptionTag = QStringLiteral("Allows you to launch control panel applets");
const QString kExitMethodHelp = QStringLiteral("Exit Method");
const QString kAppletHelp = QStringLiteral("Control Panel Applet to open");
const QString kExitEntryHelp0 =
    QStringLiteral("\"Exit Windows\" quits Windows and leaves you at the DOS prompt.");
const QString kExitEntryHelp1 = QStringLiteral("\"Restart Windows\" quits Windows, then restarts.");
const QString kExitEntryHelp2 =
    QStringLiteral("\"Reboot System\" will shut down (not shut off) and restart your computer.");
const QString kExitEntryHelp3 = QStringLiteral("\"Exit Pendulix\" exits Pendulix.");
const QString kTabLabelHelp = QStringLiteral(
    "Tab to open the selected Control Panel applet to.  Many systems will have different "
    "options, so actual tab names are not shown here.  Some applets may not support opening to "
    "anything but the default tab. In this case, use keystrokes to change the tab.");
const QString kTabListHelp = QStringLiteral(
    "Tab to open the selected Control Panel applet to.  Many systems will have different "
    "options, so actual tab names are not shown here.  NOTE: If the selected tab does not exist, "
    "the applet will not be opened");
const QString kAppletKeysLabelHelp =
    QStringLiteral("Keystrokes to send to the Control Panel applet selected above");
const QString kAppletKeysBoxHelp = QStringLiteral(
    "Keystrokes to send to the Control Panel applet selected above. Double click for an enlarged "
    "keystroke editing window.");
const QString kWindowLabelTag = QStringLiteral(
    "Enter the window title of the program you wish to send keystrokes to.  Program must be "
    "running at the time this task is run.  Double click to select from a list of currently "
    "active program windows.");

// The applet that stands for the settings program's main page.
const QString kMainApplet = QStringLiteral("Control Panel");
constexpr int kLastTab = 20;

TaskHelp Code(const QString& code) { return {true, code}; }
TaskHelp Text(const QString& text) { return {false, text}; }

}  // namespace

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
  return kTaskRunCPLA;
}

QStringList AppletTabs() {
  QStringList tabs{kAppletTabDefault};
  for (int tab = 1; tab <= kLastTab; ++tab) tabs << QString::number(tab);
  return tabs;
}

QStringList OfferedExitModes(ProcessServices& processes) {
  QStringList offered;
  for (const QString& mode : ExitModes()) {
    const std::optional<int> how = SessionEndFor(mode);
    if (!how || processes.CanEndSession(*how)) offered << mode;
  }
  return offered;
}

// An applet without a page of its own would only open the main page under another name, which
// the user did not ask for.
QStringList OfferedApplets(const SettingsPrograms& programs) {
  const std::optional<SettingsCommand> main_page =
      SettingsCommandFor(kMainApplet, kAppletTabDefault, programs);
  if (!main_page) return {};
  QStringList offered;
  for (const QString& applet : AppletNames()) {
    const std::optional<SettingsCommand> page =
        SettingsCommandFor(applet, kAppletTabDefault, programs);
    if (applet == kMainApplet || (page && page->parameters != main_page->parameters)) {
      offered << applet;
    }
  }
  return offered;
}

TaskOptionView ViewFor(TaskOption option, const QStringList& exit_modes,
                       const QStringList& applets) {
  TaskOptionView view;
  switch (option) {
    case TaskOption::kExitRestart:
      view.choice_shown = true;
      view.choice_caption = kTaskExitModeCaption;
      view.choices = exit_modes;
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
      view.choices = applets;
      view.delay_shown = true;
      view.delay_caption = kTaskTabCaption;
      view.delays = AppletTabs();
      view.keys_shown = true;
      break;
  }
  return view;
}

int ChoiceIndex(const QStringList& choices, const QString& argument_slot) {
  if (choices.isEmpty()) return -1;
  return std::max(0, static_cast<int>(choices.indexOf(argument_slot)));
}

int DelayIndex(TaskOption option, const QString& delay_slot) {
  if (option == TaskOption::kRunControlPanel) {
    // A negative number names no tab; the run opens the page itself for it too.
    const std::optional<int> tab = AppletTab(delay_slot);
    return tab && *tab >= 0 ? *tab : 0;
  }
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

TaskHelp ChoiceHelp(TaskOption option) {
  return Text(option == TaskOption::kExitRestart ? kExitMethodHelp : kAppletHelp);
}

TaskHelp ChoiceEntryHelp(int position) {
  switch (position) {
    case 0:
      return Text(kExitEntryHelp0);
    case 1:
      return Text(kExitEntryHelp1);
    case 2:
      return Text(kExitEntryHelp2);
    case 3:
      return Text(kExitEntryHelp3);
    default:
      return Text(QString());
  }
}

TaskHelp DelayLabelHelp(TaskOption option) {
  return option == TaskOption::kSendKeystrokes ? Code(kHelpDelay) : Text(kTabLabelHelp);
}

TaskHelp DelayListHelp(TaskOption option) {
  return option == TaskOption::kSendKeystrokes ? Code(kHelpDelay) : Text(kTabListHelp);
}

TaskHelp KeysLabelHelp(TaskOption option) {
  return option == TaskOption::kSendKeystrokes ? Code(kHelpKeysLabel) : Text(kAppletKeysLabelHelp);
}

TaskHelp KeysBoxHelp(TaskOption option) {
  return option == TaskOption::kSendKeystrokes ? Code(kHelpKeysBox) : Text(kAppletKeysBoxHelp);
}

TaskHelp WindowHelp() { return Text(kWindowLabelTag); }

}  // namespace pendulix
