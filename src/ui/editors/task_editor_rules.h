#pragma once

#include <QString>
#include <QStringList>

namespace pendulix {

// What the task editor shows for each of a Task's three functions, and which help each control
// gives then. The dialog only wires these up, so every rule here runs without a display.

// The three option buttons, in their order on the dialog.
enum class TaskOption : int { kExitRestart = 0, kSendKeystrokes = 1, kRunControlPanel = 2 };

inline const QString kTaskEditorCaption = QStringLiteral("Task Properties");
inline const QString kTaskOptionExitCaption = QStringLiteral("Exit / Restart ");
inline const QString kTaskOptionSendCaption = QStringLiteral("Send Keystrokes");
// The settings function and its list speak of the desktop's settings and their panels.
inline const QString kTaskOptionPanelCaption = QStringLiteral("Open Settings");
inline const QString kTaskExitModeCaption = QStringLiteral("Exit Mode");
inline const QString kTaskAppletCaption = QStringLiteral("Settings Panel");
inline const QString kTaskDelayCaption = QStringLiteral("Delay                   Seconds");
inline const QString kTaskTabCaption = QStringLiteral("Tab #");
inline const QString kTaskWindowCaption = QStringLiteral("Window ");
inline const QString kTaskKeysCaption = QStringLiteral("Keystrokes");
// The option buttons' panel has no caption; a screen reader names it so.
inline const QString kTaskOptionsName = QStringLiteral("Task function");

// The option a function slot opens with: anything but "ExitWin" and "SendKey" is the settings
// page, so a Task that never had a function is stored as one on OK.
TaskOption OptionForFunction(const QString& function_slot);
// The function word an option stores.
QString FunctionWord(TaskOption option);

// The tabs of a settings page ("Default", then "1" to "20").
QStringList AppletTabs();

// What the dialog shows while an option is chosen.
struct TaskOptionView {
  bool choice_shown = false;  // the exit-mode or applet list and its label
  QString choice_caption;
  QStringList choices;       // the stored words; the list shows their texts (task_words.h)
  bool delay_shown = false;  // the delay or tab list and its label
  QString delay_caption;
  QStringList delays;
  bool window_shown = false;  // the window title box and its label
  bool keys_shown = false;    // the keystroke box and its label
};
// The lists always hold every exit mode and every panel: what this desktop can carry out is
// found when the task runs, so opening a task and pressing OK never changes what it does.
TaskOptionView ViewFor(TaskOption option);

// The entry selected in the exit-mode or panel list for the argument slot: the equal one, else
// "Exit Pendulix" for the exit modes (a new "Exit / Restart" task ends nothing by surprise) and
// the first for the panels; -1 for an empty list.
int ChoiceIndex(TaskOption option, const QStringList& choices, const QString& argument_slot);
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
// The list on key release: the chosen entry's own sentence, by its stored word.
TaskHelp ChoiceEntryHelp(const QString& stored_word);
TaskHelp DelayLabelHelp(TaskOption option);
TaskHelp DelayListHelp(TaskOption option);
TaskHelp KeysLabelHelp(TaskOption option);
TaskHelp KeysBoxHelp(TaskOption option);
TaskHelp WindowHelp();

}  // namespace pendulix
