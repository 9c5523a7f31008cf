#pragma once

class QDialog;
class QWidget;

namespace pendulix {

// Where a dialog opens.
enum class Placement { kScreen, kOverOwner };

// Makes `dialog` one of the program's dialogs: modal; owned by `owner` (the main window) while it
// is open, so it stays above it and goes with it; with the main window's icon; centred on the
// screen (or over the owner) each time it is shown; moving and closing are its window functions
// unless it asked for others first. Call it in the dialog's constructor, after
// its controls are built. `owner` may be null (tests), then the application's icon is used.
void SetUpDialog(QDialog* dialog, QWidget* owner, Placement placement = Placement::kScreen);

// Centres `window` over `owner`'s frame, kept on `owner`'s screen.
void CentreOver(QWidget* window, const QWidget* owner);

}  // namespace pendulix
