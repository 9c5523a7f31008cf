#pragma once

#include <QDialog>

#include "store/context.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace pendulix {

// Set Password (frmSetPwd): the old password first when one exists, then the new one twice.
// OK stores the new password's hash in the protection row; the file is written later (the
// options' OK, or the end of the program).
class SetPasswordDialog final : public QDialog {
  Q_OBJECT

 public:
  SetPasswordDialog(Context& context, QWidget* owner);
  ~SetPasswordDialog() override;

  QLineEdit* OldBox() const { return old_; }
  QLineEdit* NewBox() const { return new_; }
  QLineEdit* RetypeBox() const { return retype_; }
  QPushButton* OkButton() const { return ok_; }
  QPushButton* CancelButton() const { return cancel_; }

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void EnableNew(bool enabled);
  // Whether the old box holds the stored password.
  bool OldIsRight();
  // The complaint about a wrong old password, after which the old box starts again.
  void WrongOldPassword();
  void OnOk();
  void EmptyNewAndRetype();

  Context& context_;
  QLabel* old_label_ = nullptr;
  QLabel* new_label_ = nullptr;
  QLabel* retype_label_ = nullptr;
  QLineEdit* old_ = nullptr;
  QLineEdit* new_ = nullptr;
  QLineEdit* retype_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
  bool cancel_pressed_ = false;
  bool complaining_ = false;
};

// Opens Set Password modally over `owner`.
void OpenSetPassword(Context& context, QWidget* owner);

}  // namespace pendulix
