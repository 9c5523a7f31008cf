#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>

#include "run/alarm.h"

class QCloseEvent;
class QLabel;
class QPushButton;
class QTimer;

namespace pendulix {

class Context;

inline const QString kAlarmWindowName = QStringLiteral("frmMessage");
inline const QString kAlarmCloseCaption = QStringLiteral("Close");
inline const QString kAlarmLabelName = QStringLiteral("Label1");
inline const QString kAlarmCloseButtonName = QStringLiteral("cmdOK");
inline const QString kAlarmSecondTimerName = QStringLiteral("Timer1");
inline const QString kAlarmMinuteTimerName = QStringLiteral("Timer2");
inline constexpr int kAlarmSecondInterval = 1000;
inline constexpr int kAlarmMinuteInterval = 60000;
inline constexpr double kAlarmTextPoints = 12;
inline constexpr double kAlarmButtonPoints = 9.75;

// The alarm window ("frmMessage"): the Alarm's text under its description, on top of every
// window, flashing and playing its wave as its style says, until the user presses Close or its
// shut-off limit passes. It has no close box of its own and no task-bar entry. Made by
// ShowAlarmWindow; it deletes itself when it closes.
class AlarmWindow : public QDialog {
  Q_OBJECT

 public:
  // Runs the whole opening: the log lines, caption, size, text, centring, the wave and the
  // on-top switch, in that order, and starts both timers. The window is shown by the caller.
  explicit AlarmWindow(Context& context, QWidget* parent = nullptr);
  ~AlarmWindow() override;

  // The timers' work, public so that a test can tick without waiting.
  void OnSecondTimer();
  void OnMinuteTimer();
  // The Close button.
  void CloseByUser();

  // False from the moment the window starts closing.
  bool IsOpen() const { return !finished_; }
  // How many flashing seconds have passed.
  int flash_count() const { return flash_count_; }
  const AlarmRun& run() const { return run_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  // Escape must not close it: only Close, the shut-off limit or the program do.
  void reject() override {}

 private:
  void ApplySize();
  // A flashing second's flash: the desktop is asked for the user's attention.
  void AskForAttention();
  // With Notify on, the alarm goes to the desktop's notifications too.
  void SendNotification(const Row& row);
  void ShutWindow();
  void Finish();

  Context& context_;
  AlarmRun run_;
  QLabel* label_ = nullptr;
  QPushButton* close_ = nullptr;
  QTimer* second_timer_ = nullptr;
  QTimer* minute_timer_ = nullptr;
  bool finished_ = false;
  int notification_ = 0;  // its handle; 0 when none was sent
  int flash_count_ = 0;
  bool asking_ = false;     // a request for the user's attention stands
  QElapsedTimer answered_;  // since the user last answered one; invalid before
};

// Opens the alarm window for the alarm row and returns at once. While one is open no second
// window opens and nothing is logged: the open one simply follows the alarm row, which the
// caller has pointed at the newer Alarm.
void ShowAlarmWindow(Context& context);

// The alarm window that is open now, or nullptr.
AlarmWindow* OpenAlarmWindow();

}  // namespace pendulix
