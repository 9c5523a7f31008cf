#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "store/context.h"

class QAction;
class QLabel;
class QLayout;
class QMenu;
class QPushButton;
class QFrame;

namespace pendulix {

class ClockBox;
class EditorOpener;
class FormHelp;
class OneLineLabel;
class ListCommands;
class LogFileMenu;
class Runners;

class EventListModel;
class EventListView;
class NextRunsWindow;

// The File commands the window runs; the real ones by default, replaceable in tests.
struct FileCommandSet {
  std::function<bool(Context&)> open;
  std::function<bool(Context&)> save;
  std::function<bool(Context&)> save_as;
  std::function<bool(Context&)> exit;
};
FileCommandSet DefaultFileCommands();

// The main window (frmEvent): the toolbar pictures, the event list with its file name and
// date/time boxes, the three buttons, the activity, status and error lines, the menu bar and
// the list's popup. Constructing it is the window's load: it fills the list, sets the Startup
// check marks, shows a stored error and arranges the help lines. Its close box does nothing;
// the program is left through File > Exit. Menus, items, buttons and pictures carry the names
// of main_window_names.h.
class MainWindow final : public QMainWindow {
  Q_OBJECT

 public:
  explicit MainWindow(Context& context, QWidget* parent = nullptr);
  ~MainWindow() override;

  // Called by the frame and the runners.
  void SetDateTimeText(const QString& text);
  // Whether the date/time box draws its own seconds (and needs no tick for them).
  bool DateTimeKeepsItself() const;
  void SetFileNameText(const QString& name);  // shown followed by one space
  void SetActivityLine(const QString& text);
  void SetStatusLine(const QString& text);
  void SetErrorLine(const QString& text);  // the remove hint follows a non-empty text
  void RefillList();

  EventListModel* ListModel() const { return model_; }
  EventListView* ListView() const { return view_; }
  // The opener behind Properties, Time and the When column; editors are registered with it.
  EditorOpener& Editors() const { return *editors_; }
  ListCommands& Commands() const { return *commands_; }
  void SetFileCommands(FileCommandSet commands) { file_commands_ = std::move(commands); }
  // The runners Run Now hands the selected row to: those of the due check.
  void SetRunners(Runners* runners);
  // Restarts the scheduler's timer after CheckFreq changed (the timer options' OK).
  void SetTimerRestart(std::function<void()> restart) { restart_timer_ = std::move(restart); }
  // Opens the manual at a page (Help > Overview, the help picture and F1).
  void SetManualOpener(std::function<void(const QString& page)> open) {
    open_manual_ = std::move(open);
  }

  // Lets the next close go through (the frame ends the program another way than File > Exit).
  void AllowClose() { allow_close_ = true; }

  // The File menu's commands and the Startup choice, as the menu runs them.
  void OpenFile();
  void SaveFile();
  void SaveFileAs();
  void ExitProgram();
  void SetStartupStyle(bool minimized);

  // The commands on the selected event, as the menus, buttons, pictures and popup run them.
  void Properties();
  void Time();
  void RunNow();
  void CopyEvent();
  void PasteEvent();
  void AddEvent();
  void RemoveEvent();
  void ClearEvent();
  void Overview();
  void TimerOptions();
  // Options > Next Runs: shows the Next Runs window (one for the window's life) and raises it.
  void NextRuns();
  NextRunsWindow* NextRunsView() const { return next_runs_; }
  // Selects the line of table row `row` in the list and gives the list the focus (a line chosen
  // in the Next Runs window). A row the list does not show is passed over.
  void SelectRow(int row);
  // Runs table row `row` as Run Now does, without its question: a request from outside.
  void RunRowByRequest(int row);
  // The title says "(paused)" while scheduling is paused.
  void ShowPaused(bool paused);
  // The popup of the "#" and Description columns at a global position; Run Now follows when
  // its "Run Now" item was chosen, after the popup has closed.
  void ShowPopup(const QPoint& global_position);

 Q_SIGNALS:
  // The list was locked and the user asked to edit: the password dialog decides.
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
  void BuildPopup();
  QWidget* BuildPictures(QWidget* parent);
  void BuildLayout();
  QLayout* BuildFileBoxes(QWidget* central);
  QLayout* BuildCommandButtons(QWidget* central);
  QWidget* BuildList(QWidget* central);
  QWidget* BuildActivityLine(QWidget* central);
  QWidget* BuildHelpLines(QWidget* central);
  void AddHelp(QWidget* widget, const QString& text, bool on_focus);
  void ApplyFixedOuterSize();
  void UpdateCaptionsAfterClick();
  void UpdateCaptionsAfterCycle();
  void ApplyStopHelp();
  // After Paste and Clear: the selected line shows the row again, its Description selected.
  void RewriteSelectedLine();
  // Whether a command of a restriction is refused now (protection active, the restriction in
  // force). Each command asks itself, whatever route reached it.
  bool Refused(int protection_slot) const;

  Context& context_;
  std::unique_ptr<EditorOpener> editors_;
  std::unique_ptr<ListCommands> commands_;
  EventListModel* model_ = nullptr;
  EventListView* view_ = nullptr;
  FileCommandSet file_commands_;
  std::function<void()> restart_timer_;
  std::function<void(const QString&)> open_manual_;

  QMenu* event_menu_ = nullptr;
  QAction* properties_ = nullptr;
  QAction* startup_normal_ = nullptr;
  QAction* startup_minimized_ = nullptr;
  QMenu* popup_ = nullptr;
  bool run_after_popup_ = false;
  QPushButton* edit_button_ = nullptr;
  QLabel* file_name_box_ = nullptr;
  ClockBox* date_time_box_ = nullptr;
  QWidget* date_time_holder_ = nullptr;
  QFrame* list_frame_ = nullptr;
  QLabel* activity_line_ = nullptr;
  QMenu* queue_menu_ = nullptr;
  LogFileMenu* log_menu_ = nullptr;
  QWidget* help_lines_ = nullptr;
  QLabel* status_line_ = nullptr;
  OneLineLabel* error_line_ = nullptr;
  // Takes the keyboard focus before the manual opens, so that F1 comes from the window itself.
  QWidget* focus_sink_ = nullptr;

  FormHelp* help_ = nullptr;
  NextRunsWindow* next_runs_ = nullptr;
  bool allow_close_ = false;
  bool activated_once_ = false;
};

}  // namespace pendulix
