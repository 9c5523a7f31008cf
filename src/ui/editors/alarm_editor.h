#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pendulix {

class Context;

inline const QString kAlarmEditorName = QStringLiteral("frmAlarm");
inline const QString kAlarmListenCaption = QStringLiteral("Listen");
inline const QString kAlarmListenHelp = QStringLiteral("Plays the chosen wave file once.");

// The alarm editor (`frmAlarm`): an Alarm's description, text, window style and wave file.
// Every control writes its slot of the edit buffer as it changes; OK accepts (the opener copies
// the buffer back into the row), Cancel rejects and the buffer is dropped. The schedule and the
// shut-off time belong to the time editor.
class AlarmEditor : public QDialog {
  Q_OBJECT

 public:
  AlarmEditor(Context& context, QWidget* parent = nullptr);

  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildControls();
  void KeepTextWithinLimit();
  void SetWave();
  void ClearWave();
  void ListenToWave();
  void ShowWaveName();

  Context& context_;
  bool listened_ = false;
  QString text_before_;
  QLineEdit* description_ = nullptr;
  QPlainTextEdit* text_ = nullptr;
  QComboBox* style_ = nullptr;
  QCheckBox* play_wave_ = nullptr;
  QLabel* wave_name_ = nullptr;
  QPushButton* set_ = nullptr;
  QPushButton* clear_ = nullptr;
  QPushButton* listen_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// The alarm editor's factory for the editor opener.
std::unique_ptr<QDialog> MakeAlarmEditor(Context& context, QWidget* parent);

}  // namespace pendulix
