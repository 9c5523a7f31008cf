#pragma once

#include <QDialog>

#include "store/context.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace pendulix {

// The password prompt (frmGetPwd): a warning, the password box, Ok and Cancel. Three wrong
// passwords or the end of the time limit close it with access refused. The scheduler keeps
// running while it is open. Opened by AskForPassword.
class PasswordDialog final : public QDialog {
  Q_OBJECT

 public:
  PasswordDialog(Context& context, QWidget* owner);
  ~PasswordDialog() override;

  // Set by a right password; read after the dialog has closed.
  bool AccessGranted() const { return access_granted_; }

  // Called by the dialog's timer: closes the dialog once the time limit, counted on the
  // program's clock, has run out. Tests call it after moving the test clock.
  void CheckTimeLimit();

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnOk();
  // Shows `text`, waits a second and closes with access refused.
  void Refuse(const QString& text);

  Context& context_;
  QLabel* message_ = nullptr;
  QLineEdit* password_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  QTimer* time_limit_ = nullptr;
  qint64 deadline_ms_ = 0;
  int attempts_ = 0;
  bool access_granted_ = false;
  bool closing_ = false;
  bool closed_ = false;
};

// Opens the password prompt modally over `owner` and tells whether it granted access.
bool AskForPassword(Context& context, QWidget* owner);

}  // namespace pendulix
