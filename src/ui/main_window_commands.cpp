// The commands on the selected event, as the menus, buttons, pictures and popup run them.
#include <QAction>
#include <QPointer>

#include "ui/commands/list_commands.h"
#include "ui/dialogs/timer_options.h"
#include "ui/editors/editor_opener.h"
#include "ui/list/event_list_model.h"
#include "ui/list/event_list_view.h"
#include "ui/main_window.h"

namespace pendulix {

void MainWindow::SetRunners(Runners* runners) { commands_->SetRunners(runners); }

void MainWindow::Properties() { editors_->OpenProperties(model_->SelectedRow(), this); }

void MainWindow::Time() {
  // Time stays on the menu under the edit restriction, so it asks for the password itself.
  if (properties_ && !properties_->isEnabled()) {
    Q_EMIT PasswordRequested();
    return;
  }
  editors_->OpenTime(model_->SelectedRow(), this);
}

void MainWindow::RunNow() {
  // No second command may start while the item runs; the program can end meanwhile (a task
  // that exits it), taking the window with it.
  QPointer<MainWindow> self(this);
  commands_->RunSelectedEvent(model_->SelectedRow(), [self](bool hold) {
    if (self) self->setEnabled(!hold);
  });
}

void MainWindow::CopyEvent() { commands_->Copy(model_->SelectedRow()); }

void MainWindow::PasteEvent() {
  if (commands_->Paste(model_->SelectedRow())) RewriteSelectedLine();
}

void MainWindow::ClearEvent() {
  if (commands_->Clear(model_->SelectedRow())) RewriteSelectedLine();
}

void MainWindow::AddEvent() {
  const int row = model_->SelectedRow();
  commands_->Add(row);
  // The refill finds the new row by the number the next line showed (or, after the last
  // line, takes the line before the last).
  model_->SetSelectedLine(model_->SelectedLine() + 1);
  RefillList();
}

void MainWindow::RemoveEvent() {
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
