#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "run/settings_panels.h"

namespace pendulix {

class Context;

// The exit modes of an "ExitWin" task; the first four end the desktop session.
inline const QString kExitLogOff = QStringLiteral("Log Off Windows");
inline const QString kExitShutDown = QStringLiteral("Shut Down Windows");
inline const QString kExitReboot = QStringLiteral("Reboot Windows");
inline const QString kExitPowerOff = QStringLiteral("Power Off System");
inline const QString kExitPendulix = QStringLiteral("Exit Pendulix");

// Every exit mode, in the task editor's order.
QStringList ExitModes();
// The session end (a SessionEnd) that an exit mode asks for; nullopt for "Exit Pendulix" and
// for words that are no exit mode.
std::optional<int> SessionEndFor(const QString& mode);

// Asked before "Exit Pendulix" ends the program with unsaved changes.
inline const QString kUnsavedDataTitle = QStringLiteral("Unsaved Data");
inline const QString kUnsavedDataQuestion = QStringLiteral(
    "Your data file has changed since your last save!  Do you want Pendulix to save changes "
    "before exiting?");

// `DoTask`: runs the Task item at the current row: types keys into a named window, ends the
// session or the program itself, or opens a settings page (and may type into it). Called by
// the due check, Run Now, the start-up list and the multi-list run, each holding the scheduler
// busy flag; waits keep the interface alive, so ticks run inside it. When the task ends the
// program, it returns after asking the host to close it.
void DoTask(Context& context);
// The same with the settings programs looked up through `programs` (tests give their own).
void DoTask(Context& context, const SettingsPrograms& programs);

}  // namespace pendulix
