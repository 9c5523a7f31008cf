#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "store/row_words.h"
#include "store/settings_panels.h"

namespace pendulix {

class Context;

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
