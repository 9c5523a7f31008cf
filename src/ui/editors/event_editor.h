#pragma once

#include <QDialog>
#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pendulix {

class Context;

// The event editor (`frmEdit`, "Event Properties"): the program an Event launches and how, the
// keystrokes typed into it, the window closed before it runs and the program reloaded after.
// Every change goes into the edit buffer at once; OK accepts (the opener copies the buffer into
// the row), Cancel leaves the row alone.
class EventEditor : public QDialog {
  Q_OBJECT

 public:
  EventEditor(Context& context, QWidget* parent = nullptr);

  // The commands behind the buttons and double clicks, for the keyboard and for tests.
  void SetProgram();
  void ClearProgram();
  void ChooseCommandLineFile();
  void ChooseWorkingFolder();
  void PickWindowToClose();
  void ClearWindowToClose();
  void EditKeys();
  void SetReloadProgram();
  void ClearReloadProgram();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildControls();
  void BuildProgramFields();
  void BuildKillFrame();
  void BuildReloadFrame();
  void LayOut();
  void NameFields();
  void ConnectCommands();
  void BuildHelp();
  void Load();
  void ShowProgram();

  Context& context_;
  QLabel* description_label_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLabel* program_label_ = nullptr;
  QLabel* program_ = nullptr;
  QPushButton* program_set_ = nullptr;
  QPushButton* program_clear_ = nullptr;
  QWidget* program_fields_ = nullptr;
  QLabel* style_label_ = nullptr;
  QComboBox* style_ = nullptr;
  QLabel* command_line_label_ = nullptr;
  QLineEdit* command_line_ = nullptr;
  QLabel* work_dir_label_ = nullptr;
  QLineEdit* work_dir_ = nullptr;
  QLabel* keys_label_ = nullptr;
  QPlainTextEdit* keys_ = nullptr;
  QLabel* delay_label_ = nullptr;
  QComboBox* delay_ = nullptr;
  QWidget* delay_fields_ = nullptr;
  QCheckBox* ask_ = nullptr;
  QWidget* kill_frame_ = nullptr;
  QLabel* kill_caption_ = nullptr;
  QLabel* title_label_ = nullptr;
  QLineEdit* title_ = nullptr;
  QPushButton* title_set_ = nullptr;
  QPushButton* title_clear_ = nullptr;
  QWidget* title_fields_ = nullptr;
  QLabel* exit_keys_label_ = nullptr;
  QPlainTextEdit* exit_keys_ = nullptr;
  QWidget* reload_frame_ = nullptr;
  QLabel* reload_caption_ = nullptr;
  QLabel* reload_ = nullptr;
  QPushButton* reload_set_ = nullptr;
  QPushButton* reload_clear_ = nullptr;
  QWidget* reload_fields_ = nullptr;
  QLabel* reload_delay_label_ = nullptr;
  QComboBox* reload_delay_ = nullptr;
  QWidget* reload_delay_fields_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The factory the editor opener registers for Events.
std::unique_ptr<QDialog> MakeEventEditor(Context& context, QWidget* parent);

}  // namespace pendulix
