// The main window's menu bar, the list's popup and the toolbar pictures.
#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>

#include "protect/protection_row.h"
#include "ui/main_window/list/event_list_view.h"
#include "ui/main_window/log_file_menu.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_names.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/main_window/toolbar/picture_bar.h"

namespace pendulix {

using namespace main_texts;

namespace {

// Makes an item that the menu owns and returns it, so that the caller can connect it or keep it.
// The object name is what findChild looks for, so it must stay the constant from
// main_window_names.h whatever the visible text says. With the default empty sequence the item
// gets no shortcut.
QAction* AddItem(QMenu* menu, const QString& text, const char* name,
                 const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QLatin1String(name));
  if (!shortcut.isEmpty()) action->setShortcut(shortcut);
  return action;
}

}  // namespace

// Fills the menu bar from left to right. An item is connected where it is made, except the three
// under Password. The menus and actions that are needed after this function are kept in members;
// the others live on as children of their menus.
void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu(kFile);
  file->setObjectName(QLatin1String(names::kFileMenu));
  connect(AddItem(file, kOpen, names::kOpen, QKeySequence(Qt::CTRL | Qt::Key_O)),
          &QAction::triggered, this, &MainWindow::OpenFile);
  connect(AddItem(file, kSave, names::kSave, QKeySequence(Qt::CTRL | Qt::Key_S)),
          &QAction::triggered, this, &MainWindow::SaveFile);
  // Ctrl+A runs Save As here, matching the underlined letter of its label, and does not stand for
  // selecting everything.
  connect(AddItem(file, kSaveAs, names::kSaveAs, QKeySequence(Qt::CTRL | Qt::Key_A)),
          &QAction::triggered, this, &MainWindow::SaveFileAs);
  file->addSeparator();
  connect(AddItem(file, kExit, names::kExit), &QAction::triggered, this, &MainWindow::ExitProgram);
  // aboutToShow comes just before the menu appears, so the summary is already in the status line
  // when the user reads the items.
  connect(file, &QMenu::aboutToShow, this, [this] { SetStatusLine(kFileSummary); });

  event_menu_ = menuBar()->addMenu(kEventTitle);
  event_menu_->setObjectName(QLatin1String(names::kEventMenu));
  // Kept in a member because Time() looks at it: while this item is disabled, Time asks for the
  // password instead of opening its editor. Disabling it therefore changes what a second command
  // does.
  properties_ =
      AddItem(event_menu_, kProperties, names::kProperties, QKeySequence(Qt::CTRL | Qt::Key_P));
  connect(properties_, &QAction::triggered, this, &MainWindow::Properties);
  connect(AddItem(event_menu_, kTime, names::kTime), &QAction::triggered, this, &MainWindow::Time);
  event_menu_->addSeparator();
  connect(AddItem(event_menu_, kRun, names::kRun, QKeySequence(Qt::CTRL | Qt::Key_R)),
          &QAction::triggered, this, [this] {
            // Pending events are handled before RunNow tests the run restriction and reads the
            // selected row, so the run goes by the state those events leave behind.
            context_.host.ProcessEvents();
            RunNow();
          });
  event_menu_->addSeparator();
  connect(AddItem(event_menu_, kCopy, names::kCopy, QKeySequence(Qt::CTRL | Qt::Key_C)),
          &QAction::triggered, this, &MainWindow::CopyEvent);
  connect(AddItem(event_menu_, kPaste, names::kPaste, QKeySequence(Qt::CTRL | Qt::Key_V)),
          &QAction::triggered, this, &MainWindow::PasteEvent);
  event_menu_->addSeparator();
  // Shift+Insert adds an event, though many programs paste with it; pasting is on Ctrl+V here.
  connect(AddItem(event_menu_, kAdd, names::kAdd, QKeySequence(Qt::SHIFT | Qt::Key_Insert)),
          &QAction::triggered, this, &MainWindow::AddEvent);
  connect(AddItem(event_menu_, kRemove, names::kRemove, QKeySequence(Qt::Key_Delete)),
          &QAction::triggered, this, &MainWindow::RemoveEvent);
  // Ctrl+X clears the selected event (after its question); it is no cut command.
  connect(AddItem(event_menu_, kClear, names::kClear, QKeySequence(Qt::CTRL | Qt::Key_X)),
          &QAction::triggered, this, &MainWindow::ClearEvent);
  connect(event_menu_, &QMenu::aboutToShow, this, [this] { SetStatusLine(kEventSummary); });

  QMenu* options = menuBar()->addMenu(kOptions);
  options->setObjectName(QLatin1String(names::kOptionsMenu));
  QMenu* startup = options->addMenu(kStartup);
  startup->setObjectName(QLatin1String(names::kStartupMenu));
  // An action group is exclusive by default, so ticking one style unticks the other. Choosing the
  // style that is already ticked still emits triggered, so SetStartupStyle can be called with the
  // value already in force. No style is ticked while the menu is being built.
  auto* group = new QActionGroup(this);
  startup_normal_ = AddItem(startup, kStyleNormal, names::kStartupNormal);
  connect(startup_normal_, &QAction::triggered, this, [this] { SetStartupStyle(false); });
  startup_minimized_ = AddItem(startup, kStyleMinimized, names::kStartupMinimized);
  connect(startup_minimized_, &QAction::triggered, this, [this] { SetStartupStyle(true); });
  for (QAction* action : {startup_normal_, startup_minimized_}) {
    action->setCheckable(true);
    group->addAction(action);
  }
  log_menu_ = new LogFileMenu(context_, this, options);
  log_menu_->setObjectName(QLatin1String(names::kLogFileMenu));
  // Unlike the addMenu calls that take a text and create the menu, this one does not take
  // ownership of the menu it is given.
  options->addMenu(log_menu_);
  log_menu_->RefreshChecks();
  connect(AddItem(options, kTimer, names::kTimer), &QAction::triggered, this,
          &MainWindow::TimerOptions);
  connect(AddItem(options, kNextRuns, names::kNextRuns), &QAction::triggered, this,
          &MainWindow::NextRuns);
  connect(options, &QMenu::aboutToShow, this, [this] { SetStatusLine(kOptionsSummary); });

  // The protection dialogs connect to these items.
  QMenu* password = menuBar()->addMenu(kPassword);
  password->setObjectName(QLatin1String(names::kPasswordMenu));
  // The returned actions are dropped here because the menu owns them. Whoever connects to them has
  // to find them by object name, so changing one of these names cuts its connection without a
  // compile error.
  AddItem(password, kEnterPassword, names::kEnterPassword,
          QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_F4));
  AddItem(password, kPasswordOptions, names::kPasswordOptions);
  AddItem(password, kSecure, names::kSecure);

  QMenu* help = menuBar()->addMenu(kHelp);
  help->setObjectName(QLatin1String(names::kHelpMenu));
  connect(AddItem(help, kOverview, names::kOverview), &QAction::triggered, this,
          &MainWindow::Overview);
}

// Builds the popup once, as a child of the window; ShowPopup then opens the same object again and
// again. Its items are actions of their own with their own object names, so disabling an item of
// the menu bar leaves its twin here enabled. The shared commands still test the restriction
// themselves when they run.
void MainWindow::BuildPopup() {
  popup_ = new QMenu(kPopupCaption, this);
  popup_->setObjectName(QLatin1String(names::kPopup));
  QAction* properties = AddItem(popup_, kProperties, names::kPopProperties);
  connect(properties, &QAction::triggered, this, &MainWindow::Properties);
  connect(AddItem(popup_, kPopEditName, names::kPopEditName), &QAction::triggered, this,
          [this] { view_->StartRename(); });
  popup_->addSeparator();
  // Only marks the run: it starts once the popup has closed.
  connect(AddItem(popup_, kPopRunNow, names::kPopRunNow), &QAction::triggered, this,
          [this] { run_after_popup_ = true; });
  popup_->addSeparator();
  connect(AddItem(popup_, kPopAdd, names::kPopAdd), &QAction::triggered, this,
          &MainWindow::AddEvent);
  connect(AddItem(popup_, kPopRemove, names::kPopRemove), &QAction::triggered, this,
          &MainWindow::RemoveEvent);
  connect(AddItem(popup_, kPopCopy, names::kPopCopy), &QAction::triggered, this,
          &MainWindow::CopyEvent);
  connect(AddItem(popup_, kPopPaste, names::kPopPaste), &QAction::triggered, this,
          &MainWindow::PasteEvent);
  // The default action is usually drawn in bold. It marks the main choice and does not run
  // anything by itself.
  popup_->setDefaultAction(properties);
}

// Opens the popup at a point in screen coordinates and waits in exec until it has closed. Choosing
// Run Now sets the flag during exec, and the run follows here; closing with Escape leaves the flag
// false and nothing runs.
void MainWindow::ShowPopup(const QPoint& global_position) {
  run_after_popup_ = false;
  popup_->exec(global_position);
  if (run_after_popup_) {
    // Cleared before the run, because the window may be gone when RunNow returns: a task can end
    // the program. Touch no member after that call.
    run_after_popup_ = false;
    RunNow();
  }
}

// Builds the picture bar from a table, one row for each picture, and returns it for the caller to
// place. A new picture needs a new row here, its object name in main_window_names.h and its texts
// in main_window_texts.h.
QWidget* MainWindow::BuildPictures(QWidget* parent) {
  auto* bar = new PictureBar(parent);
  bar->setObjectName(QStringLiteral("pictureBar"));
  struct Picture {
    // The names in this column follow the freedesktop icon naming scheme.
    const char* theme_name;
    const QString& name;
    const char* object_name;
    const QString& help;
    int protection_slot;  // -1: always allowed
    // Connected directly to the picture's signal, so a command must be a member of MainWindow that
    // takes no arguments and returns nothing.
    void (MainWindow::*command)();
  };
  // The order of the rows is the order in which the pictures are added. The second one runs
  // SaveFileAs, not SaveFile, although its constants say only Save.
  const Picture pictures[] = {
      {"document-open", kOpenPictureName, names::kOpenPicture, kOpenPictureHelp, kProtectFile,
       &MainWindow::OpenFile},
      {"document-save-as", kSavePictureName, names::kSavePicture, kSavePictureHelp, kProtectFile,
       &MainWindow::SaveFileAs},
      {"edit-copy", kCopyPictureName, names::kCopyPicture, kCopyPictureHelp, kProtectEdit,
       &MainWindow::CopyEvent},
      {"edit-paste", kPastePictureName, names::kPastePicture, kPastePictureHelp, kProtectEdit,
       &MainWindow::PasteEvent},
      {"edit-clear", kClearPictureName, names::kClearPicture, kClearPictureHelp, kProtectEdit,
       &MainWindow::ClearEvent},
      {"help-contents", kHelpPictureName, names::kHelpPicture, kHelpPictureHelp, -1,
       &MainWindow::Overview},
  };
  for (const Picture& p : pictures) {
    ToolbarPicture* picture = bar->AddPicture(QLatin1String(p.theme_name), p.name, p.object_name);
    // Copied out of the row because the lambda below outlives this loop and the table; capturing p
    // by reference would leave it dangling.
    const int slot = p.protection_slot;
    // The picture gets a question to ask, not a fixed answer, so a changed restriction counts
    // without rebuilding the bar. For Help the slot is -1, so the test ends at slot < 0 and
    // Refused is never called with it; for Copy the answer is the opposite of
    // Refused(kProtectEdit).
    picture->SetAllowed([this, slot] { return slot < 0 || !Refused(slot); });
    connect(picture, &ToolbarPicture::Triggered, this, p.command);
    AddHelp(picture, p.help, false);
  }
  return bar;
}

}  // namespace pendulix
