#pragma once

#include <QString>
#include <QStringList>

#include "store/settings_panels.h"

namespace pendulix {

class ProcessServices;

// What the task editor shows for each of a Task's three functions, and which help each control
// gives then. The dialog only wires these up, so every rule here runs without a display.

// The three option buttons, in their order on the dialog.
enum class TaskOption : int { kExitRestart = 0, kSendKeystrokes = 1, kRunControlPanel = 2 };

inline const QString kTaskEditorCaption = QStringLiteral("Task Properties");
inline const QString kTaskOptionExitCaption = QStringLiteral("Exit / Restart ");
inline const QString kTaskOptionSendCaption = QStringLiteral("Send Keystrokes");
inline const QString kTaskOptionPanelCaption = QStringLiteral("Run Control Panel");
inline const QString kTaskExitModeCaption = QStringLiteral("Exit Mode");
inline const QString kTaskAppletCaption = QStringLiteral("CP Applet");
inline const QString kTaskDelayCaption = QStringLiteral("Delay                   Seconds");
inline const QString kTaskTabCaption = QStringLiteral("Tab #");
inline const QString kTaskWindowCaption = QStringLiteral("Window ");
inline const QString kTaskKeysCaption = QStringLiteral("Keystrokes");

// The option a function slot opens with: anything but "ExitWin" and "SendKey" is the settings
// page, so a Task that never had a function is stored as one on OK.
TaskOption OptionForFunction(const QString& function_slot);
// The function word an option stores.
QString FunctionWord(TaskOption option);

// The tabs of a settings page ("Default", then "1" to "20").
QStringList AppletTabs();

// The exit modes the task run can carry out here: "Exit Pendulix" always, the session ends
// when the session manager offers them. Their words are the stored ones.
QStringList OfferedExitModes(ProcessServices& processes);
// The applets whose page the installed settings program can open ("Control Panel", its main
// page, whenever one is installed); none without a settings program.
QStringList OfferedApplets(const SettingsPrograms& programs);

// What the dialog shows while an option is chosen.
struct TaskOptionView {
  bool choice_shown = false;  // the exit-mode or applet list and its label
  QString choice_caption;
  QStringList choices;
  bool delay_shown = false;  // the delay or tab list and its label
  QString delay_caption;
  QStringList delays;
  bool window_shown = false;  // the window title box and its label
  bool keys_shown = false;    // the keystroke box and its label
};
TaskOptionView ViewFor(TaskOption option, const QStringList& exit_modes,
                       const QStringList& applets);

// The entry selected in the exit-mode or applet list for the argument slot: the equal one, else
// the first; -1 for an empty list.
int ChoiceIndex(const QStringList& choices, const QString& argument_slot);
// The entry selected in the delay or tab list for the delay slot. Delays: the equal one, else
// the first. Tabs: the tab the slot asks for as the task run reads it, else "Default".
int DelayIndex(TaskOption option, const QString& delay_slot);

// A help text, or a help code that the help line turns into the sentence for this dialog.
struct TaskHelp {
  bool is_code = false;
  QString value;
  friend bool operator==(const TaskHelp&, const TaskHelp&) = default;
};

// The help of the controls whose help follows the chosen option.
TaskHelp OptionButtonHelp(TaskOption button);
TaskHelp ChoiceHelp(TaskOption option);  // the exit-mode/applet label, and the list on focus
// The list on key release, by the position of its entry whatever the list shows.
TaskHelp ChoiceEntryHelp(int position);
TaskHelp DelayLabelHelp(TaskOption option);
TaskHelp DelayListHelp(TaskOption option);
TaskHelp KeysLabelHelp(TaskOption option);
TaskHelp KeysBoxHelp(TaskOption option);
TaskHelp WindowHelp();

}  // namespace pendulix
