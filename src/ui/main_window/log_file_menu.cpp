/*
 * Builds a submenu that switches logging on or off and opens the log viewer, with its check marks
 * read back from the context after a switch.
 */
#include "ui/main_window/log_file_menu.h"

#include <QAction>

#include "run/log.h"
#include "store/context.h"
#include "ui/main_window/main_window_names.h"
#include "ui/windows/log_viewer.h"

namespace pendulix {
namespace {

// The Options > Log File submenu.
const QString kLogFileMenu = QStringLiteral("Log File");
const QString kLogOnItem = QStringLiteral("On");
const QString kLogOffItem = QStringLiteral("Off");
const QString kViewLogItem = QStringLiteral("View Log");

}  // namespace

LogFileMenu::LogFileMenu(Context& context, QWidget* main_window, QWidget* parent)
    : QMenu(kLogFileMenu, parent), context_(context), main_window_(main_window) {
  on_ = addAction(kLogOnItem, this, [this] { Switch(true); });
  on_->setObjectName(QLatin1String(names::kLogOn));
  on_->setCheckable(true);
  off_ = addAction(kLogOffItem, this, [this] { Switch(false); });
  off_->setObjectName(QLatin1String(names::kLogOff));
  off_->setCheckable(true);
  addSeparator();
  view_ = addAction(kViewLogItem, this, [this] {
    // Asked when the item is chosen, so protection that began after the menu was built still
    // counts.
    if (!context_.protection_active) ShowLogViewer(context_, main_window_);
  });
  view_->setObjectName(QLatin1String(names::kViewLog));
  RefreshChecks();
}

void LogFileMenu::RefreshChecks() {
  // One reading sets both marks, so exactly one item is checked.
  bool on = LoggingOn(context_);
  on_->setChecked(on);
  off_->setChecked(!on);
}

void LogFileMenu::Switch(bool on) {
  // Off while protected on every route, not only in the greyed menu.
  if (context_.protection_active) return;
  SetLogging(context_, on);
  // Qt has already toggled the clicked item: choosing "On" while logging is on unchecks it, and
  // this puts the mark back.
  RefreshChecks();
}

}  // namespace pendulix
