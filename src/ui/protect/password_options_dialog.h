#pragma once

#include <QDialog>
#include <QList>

#include "store/context.h"

class QCheckBox;
class QComboBox;

namespace pendulix {

// Password Options (frmPwdOpt): the seven restrictions, protection at start-up and the password
// timeout, each written into the protection row as soon as it is changed; Set Password and Set
// Messages; OK writes the password file. Its close box keeps the changes in memory only.
class PasswordOptionsDialog final : public QDialog {
  Q_OBJECT

 public:
  PasswordOptionsDialog(Context& context, QWidget* owner);
  ~PasswordOptionsDialog() override;

  QCheckBox* Box(int slot) const;
  QComboBox* TimeoutList() const { return timeout_; }

 Q_SIGNALS:
  // The buttons that open the other two dialogs; connected to them by default.
  void SetPasswordRequested();
  void SetMessagesRequested();

 private:
  void OnOk();

  Context& context_;
  QList<QCheckBox*> boxes_;
  QComboBox* timeout_ = nullptr;
};

// The Password menu's "Password Options": hourglass, the dialog modally, normal pointer.
void OpenPasswordOptions(Context& context, QWidget* owner);

}  // namespace pendulix
