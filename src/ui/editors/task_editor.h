#pragma once

#include <QDialog>
#include <QStringList>
#include <array>
#include <memory>

#include "ui/editors/task_editor_rules.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace pendulix {

class Context;
class FormHelp;

inline const QString kTaskEditorName = QStringLiteral("frmOther");

// The task editor (`frmOther`): a Task's description, question, function and what that function
// needs: the exit mode, or the window, delay and keystrokes, or the settings page, its tab and
// keystrokes. Every control writes its slot of the edit buffer as it changes; choosing a
// function also stores what its lists show. The lists show what each exit mode and panel is
// called here and store the words of the data file.
class TaskEditor : public QDialog {
  Q_OBJECT

 public:
  explicit TaskEditor(Context& context, QWidget* parent = nullptr);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void ChooseOption(TaskOption option);
  void EditKeys();
  void PickTargetWindow();

  Context& context_;
  TaskOption option_ = TaskOption::kRunControlPanel;
  FormHelp* help_ = nullptr;
  QLineEdit* description_ = nullptr;
  QCheckBox* ask_ = nullptr;
  std::array<QRadioButton*, 3> options_{};
  QLabel* choice_label_ = nullptr;
  QComboBox* choice_ = nullptr;
  QLabel* delay_label_ = nullptr;
  QComboBox* delay_ = nullptr;
  QLabel* window_label_ = nullptr;
  QLineEdit* window_ = nullptr;
  QLabel* keys_label_ = nullptr;
  QLineEdit* keys_ = nullptr;
};

// The task editor's factory for the editor opener.
std::unique_ptr<QDialog> MakeTaskEditor(Context& context, QWidget* parent);

}  // namespace pendulix
