#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "store/context.h"

namespace pendulix {

class MainWindow;

// The Password menu and every other way into the password prompt: Ctrl+F4 released in the main
// window, a double click on the list or Time while editing is restricted, and restoring the
// window while it must stay minimized. A child of the main window; wires itself up.
class ProtectionCommands final : public QObject {
  Q_OBJECT

 public:
  ProtectionCommands(Context& context, MainWindow* window);

  // Password > "Enter Password" (Ctrl+Shift+F4), and Ctrl+F4: the prompt while protected; the
  // restrictions are applied again whatever it answers.
  void EnterPassword();
  // A command that edits was refused by the edit restriction: the prompt, and on access
  // everything is allowed again.
  void AskForEditAccess();
  // Password > "Secure": asks, then protects at once.
  void Secure();
  // Password > "Password Options".
  void OpenOptions();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The window came back from minimized while it has to stay so: during start-up it is
  // minimized again, otherwise the password is asked.
  void OnRestoredWhileKeptMinimized();
  void LiftProtection();

  Context& context_;
  // A plain widget: the filter watches the whole program and sees events while the window is
  // being destroyed, when it is no MainWindow any more and a cast to one would be wrong.
  QPointer<QWidget> window_;
  bool asking_ = false;
  bool shown_once_ = false;
};

}  // namespace pendulix
