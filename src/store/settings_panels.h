#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pendulix {

// A Task of type "RunCPLA" names an applet of the old Control Panel and, optionally, a tab. On
// Linux each applet opens the desktop's own settings program at the page for the same area:
// GNOME's gnome-control-center, KDE's systemsettings or Xfce's xfce4-settings-manager, whichever
// is installed (the running desktop's own first).

inline const QString kAppletTabDefault = QStringLiteral("Default");

// Where the settings programs are looked for. Tests give their own.
struct SettingsPrograms {
  // The full path of an executable found on PATH; empty when it is not installed.
  std::function<QString(const QString& name)> find_executable;
  // The running desktop's names, as XDG_CURRENT_DESKTOP gives them ("ubuntu:GNOME", "KDE").
  QString current_desktop;
};

// The real lookup: QStandardPaths::findExecutable and the session's XDG_CURRENT_DESKTOP.
SettingsPrograms InstalledSettingsPrograms();

// The tab that a task's tab slot asks for: none for "Default" or a number of 21 or more; else
// its leading number (an empty slot asks for tab 0, the first one).
std::optional<int> AppletTab(const QString& tab_slot);

// A program and its parameters, launched directly, never through a shell.
struct SettingsCommand {
  QString program;  // full path
  QString parameters;
};

// The command that opens `applet` (unknown names open the settings program's main page) on the
// tab `tab_slot` asks for; nullopt when none of the settings programs is installed.
std::optional<SettingsCommand> SettingsCommandFor(const QString& applet, const QString& tab_slot,
                                                  const SettingsPrograms& programs);

// Every applet name a task may name, in the task editor's order.
QStringList AppletNames();

}  // namespace pendulix
