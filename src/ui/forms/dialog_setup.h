#pragma once

#include <QString>

class QDialog;
class QWidget;

namespace pendulix {

// The object name of the main window's help and error lines, which a dialog keeps in sight.
inline const QString kHelpLinesName = QStringLiteral("helpLines");

// Where a dialog opens.
enum class Placement { kScreen, kOverOwner };

// Makes `dialog` one of the program's dialogs: modal; owned by `owner` (the main window) while it
// is open, so it stays above it and goes with it; with the main window's icon; centred on the
// screen (or over the owner) each time it is shown; moving and closing are its window functions
// unless it asked for others first. Call it in the dialog's constructor, after
// its controls are built. `owner` may be null (tests), then the application's icon is used.
void SetUpDialog(QDialog* dialog, QWidget* owner, Placement placement = Placement::kScreen);

// Moves `dialog` off its owner's help lines when it covers them: every control of a dialog
// explains itself there. Above them where the screen has room, else below them, else as high as
// the screen lets it. SetUpDialog does it after the centring; a dialog that moves itself when
// shown calls it after its own move.
void KeepHelpLinesInSight(QWidget* dialog);

// Centres `window` over `owner`'s frame, kept on `owner`'s screen.
void CentreOver(QWidget* window, const QWidget* owner);

}  // namespace pendulix
