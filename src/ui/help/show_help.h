#pragma once

#include <QString>

class QWidget;

namespace pendulix {

class Host;

// `ShowHelp`: puts the help sentence of `code` for the dialog that `control` belongs to (its
// caption gives the help word) on the main window's status line. A code that says nothing in
// that dialog empties the line. Editors normally reach this through FormHelp::Code.
void ShowHelp(Host& host, const QWidget* control, const QString& code);

// The same for the active window of the program, for callers that have no control at hand.
void ShowHelp(Host& host, const QString& code);

}  // namespace pendulix
