// The commands on the selected event, as the menus, buttons, pictures and popup run them.
#include <QAction>
#include <QPointer>

#include "protect/protection_row.h"
#include "ui/dialogs/timer_options.h"
#include "ui/editors/editor_opener.h"
#include "ui/forms/centre_form.h"
#include "ui/main_window/commands/list_commands.h"
#include "ui/main_window/commands/pause_scheduling.h"
#include "ui/main_window/list/event_list_model.h"
#include "ui/main_window/list/event_list_view.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/protect/restriction_table.h"
#include "ui/windows/next_runs_window.h"

namespace pendulix {

void MainWindow::SetRunners(Runners* runners) { commands_->SetRunners(runners); }

bool MainWindow::Refused(int protection_slot) const {
  return RestrictionRefuses(context_, protection_slot);
}

void MainWindow::Properties() {
  if (Refused(kProtectEdit)) return;
  editors_->OpenProperties(model_->SelectedRow(), this);
}

void MainWindow::Time() {
  // Time stays on the menu under the edit restriction, so it asks for the password itself.
  if (Refused(kProtectEdit) || (properties_ && !properties_->isEnabled())) {
    Q_EMIT PasswordRequested();
    return;
  }
  editors_->OpenTime(model_->SelectedRow(), this);
}

void MainWindow::RunNow() {
  if (Refused(kProtectRun)) return;
  // No second command may start while the item runs; the program can end meanwhile (a task
  // that exits it), taking the window with it.
  QPointer<MainWindow> self(this);
  commands_->RunSelectedEvent(model_->SelectedRow(), [self](bool hold) {
    if (self) self->setEnabled(!hold);
  });
}

void MainWindow::RunRowByRequest(int row) {
  QPointer<MainWindow> self(this);
  commands_->RunRow(row, [self](bool hold) {
    if (self) self->setEnabled(!hold);
  });
}

void MainWindow::NextRuns() {
  if (Refused(kProtectList)) return;
  if (!next_runs_) {
    next_runs_ = new NextRunsWindow(context_, this);
    connect(next_runs_, &NextRunsWindow::ItemChosen, this, &MainWindow::SelectRow);
    // Every change the list shows reaches the window at once, not only at its next second.
    NextRunsModel* runs = next_runs_->Model();
    connect(model_, &QAbstractItemModel::modelReset, runs, &NextRunsModel::Refresh);
    connect(model_, &QAbstractItemModel::layoutChanged, runs, &NextRunsModel::Refresh);
    connect(model_, &QAbstractItemModel::dataChanged, runs, &NextRunsModel::Refresh);
    CentreForm(next_runs_);
  }
  next_runs_->show();
  next_runs_->raise();
  next_runs_->activateWindow();
}

void MainWindow::SelectRow(int row) {
  const int line = model_->LineOfRow(row);
  if (line < 0) return;
  view_->SelectLineIn(line, kColumnDescription);
  raise();
  activateWindow();
  view_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::ShowPaused(bool paused) {
  setWindowTitle(paused ? main_texts::kCaption + kPausedSuffix : main_texts::kCaption);
}

void MainWindow::CopyEvent() {
  if (!Refused(kProtectEdit)) commands_->Copy(model_->SelectedRow());
}

void MainWindow::PasteEvent() {
  if (Refused(kProtectEdit)) return;
  if (commands_->Paste(model_->SelectedRow())) RewriteSelectedLine();
}

void MainWindow::ClearEvent() {
  if (Refused(kProtectEdit)) return;
  if (commands_->Clear(model_->SelectedRow())) RewriteSelectedLine();
}

void MainWindow::AddEvent() {
  if (Refused(kProtectEdit)) return;
  const int row = model_->SelectedRow();
  commands_->Add(row);
  // The refill finds the new row by the number the next line showed (or, after the last
  // line, takes the line before the last).
  model_->SetSelectedLine(model_->SelectedLine() + 1);
  RefillList();
}

void MainWindow::RemoveEvent() {
  if (Refused(kProtectEdit)) return;
  if (!commands_->Remove(model_->SelectedRow())) return;
  if (model_->SelectedLine() > context_.table.last_row_index) {
    model_->SetSelectedLine(model_->SelectedLine() - 1);
  }
  RefillList();
}

void MainWindow::Overview() {
  context_.host.ProcessEvents();
  if (open_manual_) open_manual_(QStringLiteral("index.html"));
}

void MainWindow::TimerOptions() { RunTimerOptions(context_, this, restart_timer_); }

void MainWindow::RewriteSelectedLine() {
  const int line = model_->SelectedLine();
  model_->RewriteLine(line);
  view_->SelectLineIn(line, kColumnDescription);
}

}  // namespace pendulix
