#pragma once

#include <QMenu>

class QAction;

namespace pendulix {

class Context;

// Options > Log File: "On", "Off" (check marks follow KeepLog), a separator and "View Log".
// The main window adds it to its Options menu; `main_window` owns the viewer while it is open.
class LogFileMenu : public QMenu {
  Q_OBJECT

 public:
  LogFileMenu(Context& context, QWidget* main_window, QWidget* parent = nullptr);

  // Sets the check marks from KeepLog; called when the main window loads.
  void RefreshChecks();

  QAction* on_action() const { return on_; }
  QAction* off_action() const { return off_; }
  QAction* view_action() const { return view_; }

 private:
  void Switch(bool on);

  Context& context_;
  QWidget* main_window_;
  QAction* on_ = nullptr;
  QAction* off_ = nullptr;
  QAction* view_ = nullptr;
};

}  // namespace pendulix
