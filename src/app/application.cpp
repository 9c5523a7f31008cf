#include "app/application.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <cstdio>
#include <cstdlib>

#include "app/command_line.h"
#include "app/program_folder.h"
#include "app/shutdown_signals.h"
#include "app/startup.h"
#include "desktop/x11/linux_process_services.h"
#include "desktop/x11/x11_window_services.h"
#include "protect/password_file.h"
#include "protect/protection_row.h"
#include "run/item_runners.h"
#include "run/termination_queue.h"
#include "schedule/due_check.h"
#include "schedule/scheduler_tick.h"
#include "store/data_file.h"
#include "store/settings_file.h"
#include "store/store_texts.h"
#include "ui/editors/editor_opener.h"
#include "ui/editors/register_editors.h"
#include "ui/main_window.h"
#include "ui/ui_host.h"
#include "ui/windows/centre_form.h"

namespace pendulix {
namespace {

// The saves that end the program when it is ended from outside. exit() (which Qt and Xlib call
// when the X connection breaks) skips the end of RunPendulix, so the same save is also hooked
// into the process's exit.
Context* g_final_save_context = nullptr;

void FinalSave() {
  Context* context = g_final_save_context;
  g_final_save_context = nullptr;
  if (!context || !context->save_at_end) return;
  context->save_at_end = false;
  WriteSetup(*context);
  SaveEventFile(*context);
  WritePasswordFile(*context);
}

bool HasX11Display() {
  // Qt would abort with a message of its own; the user deserves to know what is missing.
  return !qEnvironmentVariableIsEmpty("DISPLAY");
}

}  // namespace

int RunPendulix(int argc, char** argv) {
  // Only X11 lets us see and drive other programs' windows; under Wayland we go through XWayland.
  qputenv("QT_QPA_PLATFORM", "xcb");
  QStringList raw;
  for (int i = 1; i < argc; ++i) raw.append(QString::fromLocal8Bit(argv[i]));
  const CommandLine command_line = ParseArguments(raw);
  if (command_line.help) {
    std::fputs(UsageText().toLocal8Bit().constData(), stdout);
    return 0;
  }
  if (command_line.version) {
    std::printf("Pendulix %s\n", PENDULIX_VERSION);
    return 0;
  }
  if (!HasX11Display()) {
    std::fputs("pendulix: no X11 display (DISPLAY is not set). Pendulix needs an X11 session.\n",
               stderr);
    return 1;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("pendulix"));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setApplicationVersion(QStringLiteral(PENDULIX_VERSION));
  const QString start_folder = QDir::currentPath();

  // One instance per program folder; a lock left by a crashed instance is taken over.
  const QString program_folder = ProgramFolder();
  QLockFile lock(program_folder + QStringLiteral("pendulix.lock"));
  lock.setStaleLockTime(0);
  if (!lock.tryLock(0)) return 0;

  SystemClock clock;
  X11WindowServices windows;
  LinuxProcessServices processes;
  Desktop desktop{windows, processes};
  UiHost host(clock);
  Context context(clock, host, desktop);
  host.SetContext(&context);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::processEvents();
  context.program_folder = program_folder;
  GetSetup(context);
  if (!raw.isEmpty()) ParseCommandLine(context, command_line, start_folder);
  QDir::setCurrent(context.program_folder);
  LoadEventFile(context);
  RefreshRowCount(context);
  ReadPasswordFile(context);
  context.protection_active = ProtectionOnAtStartup(context.protection);
  context.write_password_file = [&context] { return WritePasswordFile(context); };

  ShutdownSignals signals;
  QObject::connect(&signals, &ShutdownSignals::Received, &app, [&host] { host.CloseProgram(); });
  g_final_save_context = &context;
  std::atexit(FinalSave);

  context.startup_flag = true;
  ItemRunners runners(context);
  DueCheck due_check(context, runners);
  SchedulerTick tick(context, due_check,
                     {[&context] { return context.termination_queue.not_empty; },
                      [&context] { ServiceTerminationQueue(context); }});

  // A list that waits for a member's program keeps the clock going itself.
  context.update_clock = [&tick] { tick.UpdateClockLabel(); };

  auto* window = new MainWindow(context);
  RegisterEditors(window->Editors());
  QObject::connect(window, &MainWindow::Unloading, &tick, &SchedulerTick::Stop);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  host.SetMainWindow(window);
  CentreForm(window);
  // The timer starts with the window's load, so items fall due during the /R run and the /X wait.
  tick.Start();
  tick.UpdateClockLabel();
  QApplication::restoreOverrideCursor();

  // Items named with /R run, and /X waits, before the window is shown.
  if (context.startup.list_present) {
    context.scheduler_busy = true;
    RunStartupList(context, runners);
    context.scheduler_busy = false;
  }
  // A signal or an "Exit Pendulix" task during the /R run asks for the end before the main loop
  // exists to be left; it must not start now.
  bool ended = host.Closing();
  if (!ended && context.startup.exit_requested) {
    context.first_load = false;
    ExitAfterDelay(context);
    ended = true;
  }
  if (!ended) {
    if (context.settings.window_style == QLatin1String("Minimized")) {
      window->showMinimized();
    } else {
      window->show();
    }
    context.startup_flag = false;
    app.exec();
  }

  tick.Stop();
  context.update_clock = nullptr;
  QPointer<MainWindow> guard(window);
  if (guard) {
    guard->hide();
    delete guard.data();
  }
  FinalSave();
  return 0;
}

}  // namespace pendulix
