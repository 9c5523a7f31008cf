#pragma once

#include <QDialog>

#include "store/context.h"

class QTextEdit;

namespace pendulix {

// The password messages (frmPwdMsg): the warning the prompt opens with and the text it shows
// after a wrong password. OK keeps both in the settings, written with them later.
class PasswordMessagesDialog final : public QDialog {
  Q_OBJECT

 public:
  PasswordMessagesDialog(Context& context, QWidget* owner);
  ~PasswordMessagesDialog() override;

  QTextEdit* WarningBox() const { return warning_; }
  QTextEdit* WrongBox() const { return wrong_; }

 private:
  Context& context_;
  QTextEdit* warning_ = nullptr;
  QTextEdit* wrong_ = nullptr;
};

// Opens the password messages modally over `owner`.
void OpenPasswordMessages(Context& context, QWidget* owner);

}  // namespace pendulix
