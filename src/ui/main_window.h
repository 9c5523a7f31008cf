#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "store/context.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QFrame;

namespace pendulix {

class EditorOpener;
class LogFileMenu;

class EventListModel;
class EventListView;

// The File commands the window runs; the real ones by default, replaceable in tests.
struct FileCommandSet {
  std::function<bool(Context&)> open;
  std::function<bool(Context&)> save;
  std::function<bool(Context&)> save_as;
  std::function<bool(Context&)> exit;
};
FileCommandSet DefaultFileCommands();

// The main window (frmEvent): the event list with its file name and date/time boxes, the
// buttons, the activity, status and error lines, and the menu bar. Constructing it is the
// window's load: it fills the list, sets the Startup check marks, shows a stored error and
// arranges the help lines. Its close box does nothing; the program is left through File > Exit.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Context& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Called by the frame and the runners.
  void SetDateTimeText(const QString& text);
  void SetFileNameText(const QString& name);  // shown followed by one space
  void SetActivityLine(const QString& text);
  void SetStatusLine(const QString& text);
  void SetErrorLine(const QString& text);  // the remove hint follows a non-empty text
  void RefillList();

  EventListModel* ListModel() const { return model_; }
  // The opener behind Properties, Time and the When column; editors are registered with it.
  EditorOpener& Editors() const { return *editors_; }
  EventListView* ListView() const { return view_; }
  void SetFileCommands(FileCommandSet commands) { file_commands_ = std::move(commands); }

  // Lets the next close go through (the frame ends the program another way than File > Exit).
  void AllowClose() { allow_close_ = true; }

  // The File menu's commands and the Startup choice, as the menu runs them.
  void OpenFile();
  void SaveFile();
  void SaveFileAs();
  void ExitProgram();
  void SetStartupStyle(bool minimized);

 Q_SIGNALS:
  // Hooks for the commands that other windows provide.
  void PropertiesRequested();
  void TimeEditorRequested();
  void RunNowRequested();
  void PasswordRequested();
  // The first activation (restrictions are applied then) and the window's unload.
  void FirstActivated();
  void Unloading();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildLayout();
  void AddHelp(QWidget* widget, const QString& text, bool on_focus);
  void ApplyFixedOuterSize();
  void UpdateCaptionsAfterClick();
  void UpdateCaptionsAfterCycle();
  void ApplyStopHelp();

  Context& context_;
  std::unique_ptr<EditorOpener> editors_;
  EventListModel* model_ = nullptr;
  EventListView* view_ = nullptr;
  FileCommandSet file_commands_;

  QMenu* event_menu_ = nullptr;
  QAction* startup_normal_ = nullptr;
  QAction* startup_minimized_ = nullptr;
  QPushButton* edit_button_ = nullptr;
  QLabel* file_name_box_ = nullptr;
  QLabel* date_time_box_ = nullptr;
  QFrame* list_frame_ = nullptr;
  QLabel* activity_line_ = nullptr;
  QMenu* queue_menu_ = nullptr;
  LogFileMenu* log_menu_ = nullptr;
  QWidget* help_lines_ = nullptr;
  QLabel* status_line_ = nullptr;
  QLabel* error_line_ = nullptr;

  struct Help {
    QString text;
    bool on_focus;
  };
  QHash<QObject*, Help> help_;
  bool allow_close_ = false;
  bool activated_once_ = false;
};

}  // namespace pendulix
