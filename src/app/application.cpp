#include "app/application.h"

#include <malloc.h>
#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <cstdio>

#include "app/bus_service.h"
#include "app/command_line.h"
#include "app/desktop_integration.h"
#include "app/final_save.h"
#include "app/instance_raise.h"
#include "app/list_command.h"
#include "app/program_folder.h"
#include "app/shutdown_signals.h"
#include "app/startup.h"
#include "desktop/linux/desktop_notifications.h"
#include "desktop/linux/linux_process_services.h"
#include "desktop/x11/x11_show_command.h"
#include "desktop/x11/x11_window_services.h"
#include "protect/password_file.h"
#include "protect/protection_row.h"
#include "run/item_runners.h"
#include "run/termination_queue.h"
#include "schedule/due_check.h"
#include "schedule/last_check_record.h"
#include "schedule/scheduler_tick.h"
#include "store/atomic_file.h"
#include "store/data_file.h"
#include "store/settings_file.h"
#include "store/store_texts.h"
#include "ui/app_identity.h"
#include "ui/editors/editor_opener.h"
#include "ui/editors/register_editors.h"
#include "ui/forms/accessible_combo_box.h"
#include "ui/forms/centre_form.h"
#include "ui/forms/window_functions.h"
#include "ui/main_window/commands/pause_scheduling.h"
#include "ui/main_window/main_window.h"
#include "ui/manual/manual_window.h"
#include "ui/protect/protection_commands.h"
#include "ui/ui_host.h"

// Last: Xlib defines names (Bool, Status, None) that Qt headers use.
#include <X11/Xlib.h>

namespace pendulix {
namespace {

// How long after the first show the window manager's answers count as start-up.
constexpr int kStartupSettleMs = 3000;

// When the X server goes away, Qt's connection notices it inside the main loop, warns, and ends
// the process with exit(). Nothing after the loop runs then, and exit handlers run after static
// objects have been destroyed, so the final save hooks into the warning instead: the program is
// still whole at that moment, on the stack of RunPendulix.
Context* g_display_loss_context = nullptr;
LastCheckRecord* g_display_loss_record = nullptr;
QtMessageHandler g_previous_message_handler = nullptr;

// The last second the scheduler covered, for the catch-up of the next start. Everything else
// has been said by then; a failure only goes to standard error.
void KeepLastCheck(LastCheckRecord& record) {
  RunError error;
  if (!record.Flush(&error)) {
    std::fprintf(stderr, "pendulix: %s\n",
                 ErrorReportText(error.number, error.description, kPlaceRecordLastCheck)
                     .trimmed()
                     .toLocal8Bit()
                     .constData());
  }
}

void OnQtMessage(QtMsgType type, const QMessageLogContext& where, const QString& message) {
  g_previous_message_handler(type, where, message);
  if (type == QtWarningMsg && message.startsWith(QLatin1String("The X11 connection broke")) &&
      g_display_loss_context != nullptr && QCoreApplication::instance() != nullptr &&
      QThread::currentThread() == QCoreApplication::instance()->thread()) {
    Context* context = g_display_loss_context;
    g_display_loss_context = nullptr;
    FinalSave(*context, stderr);
    if (g_display_loss_record != nullptr) KeepLastCheck(*g_display_loss_record);
    g_display_loss_record = nullptr;
  }
}

// Qt would abort with a plugin message of its own; the user deserves to know what is missing.
// The connection that finds out stays open until Qt has its own: an X server whose last client
// leaves resets itself, and refuses connections while it does, so closing this one first would
// let Qt's connection fail, and abort, exactly when Pendulix is the server's only client.
struct DisplayProbe {
  DisplayProbe() : display(XOpenDisplay(nullptr)) {}
  ~DisplayProbe() { Close(); }
  DisplayProbe(const DisplayProbe&) = delete;
  DisplayProbe& operator=(const DisplayProbe&) = delete;
  void Close() {
    if (display != nullptr) XCloseDisplay(display);
    display = nullptr;
  }
  Display* display;
};

}  // namespace

int RunPendulix(int argc, char** argv) {
  // Only X11 lets us see and drive other programs' windows; under Wayland we go through XWayland.
  qputenv("QT_QPA_PLATFORM", "xcb");
  // Our windows are small: their pictures go to the X server over the connection. Through shared
  // memory every repaint (the clock's, once a second) is answered by a completion event that
  // wakes a second thread, and an idle laptop's power is set by such wake-ups.
  if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM")) qputenv("QT_XCB_NO_MITSHM", "1");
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
  // Listing reads the files and ends: no display, no lock, no program started.
  if (command_line.list) {
    // The seconds left count from the second the clock shows, as the window's Left does.
    QDateTime now = QDateTime::currentDateTime();
    now = now.addMSecs(-now.time().msec());
    return ListNextRuns(command_line, QDir::currentPath(), now, stdout, stderr);
  }
  // Requests go to the running program over the session bus; this one starts nothing.
  if (command_line.request != CommandLine::Request::kNone) {
    QCoreApplication core(argc, argv);
    return SendRequest(command_line, stderr);
  }
  DisplayProbe probe;
  if (probe.display == nullptr) {
    const QByteArray name = qgetenv("DISPLAY");
    if (name.isEmpty()) {
      std::fputs(
          "pendulix: cannot open display (DISPLAY is not set); Pendulix needs an X11 "
          "session\n",
          stderr);
    } else {
      std::fprintf(stderr, "pendulix: cannot open display %s\n", name.constData());
    }
    return 1;
  }

  QApplication app(argc, argv);
  probe.Close();
  QApplication::setApplicationName(QStringLiteral("pendulix"));
  QApplication::setApplicationDisplayName(QString());
  QApplication::setApplicationVersion(QStringLiteral(PENDULIX_VERSION));
  SetUpApplicationIdentity();
  // Before the first window: a screen reader asks for a drop-down's name as soon as it shows.
  UseNamedComboBoxes();
  const QString start_folder = QDir::currentPath();

  // The end of the session is handled the same way at every moment, also during the first
  // question (a missing data file).
  ShutdownSignals signals;

  // One instance per program folder. Only another instance ends the program quietly: a folder
  // that cannot be made is said, or the program would vanish without a word.
  QString startup_error;
  const QString program_folder = ProgramFolder(&startup_error);
  if (program_folder.isEmpty()) {
    std::fprintf(stderr, "pendulix: %s\n", startup_error.toLocal8Bit().constData());
    return 1;
  }
  QLockFile lock(program_folder + QStringLiteral("pendulix.lock"));
  switch (TakeInstanceLock(lock, program_folder, &startup_error)) {
    case InstanceLock::kTaken:
      break;
    case InstanceLock::kHeldByAnother:
      // The running one shows its window instead; this one ends at once either way.
      AskRunningInstanceToRaise(program_folder);
      return 0;
    case InstanceLock::kFailed:
      std::fprintf(stderr, "pendulix: %s\n", startup_error.toLocal8Bit().constData());
      return 1;
  }
  RemoveStaleTemporaries(program_folder);

  SystemClock clock;
  X11WindowServices windows;
  LinuxProcessServices processes;
  // The show command of a launch works on the window services' own connection.
  X11ShowCommand show_command(windows, processes);
  processes.SetShowCommandHook(
      [&show_command](qint64 pid, int show) { show_command.ApplyWhenMapped(pid, show); });
  // Our windows state their title bars' functions to the window manager on this connection too.
  if (auto* x11 = app.nativeInterface<QNativeInterface::QX11Application>()) {
    windows.SetToolkitDisplay(x11->display());
  }
  WindowFunctionsKeeper window_functions(windows);
  DesktopNotifications notifications(kNotificationAppName);
  Desktop desktop{windows, processes, &notifications};
  UiHost host(clock);
  Context context(clock, host, desktop);
  host.SetContext(&context);
  QObject::connect(&signals, &ShutdownSignals::Received, &app, [&host] { host.CloseProgram(); });
  g_display_loss_context = &context;
  g_previous_message_handler = qInstallMessageHandler(OnQtMessage);

  QApplication::setOverrideCursor(Qt::WaitCursor);
  QApplication::processEvents();
  context.program_folder = program_folder;
  GetSetup(context);
  if (!raw.isEmpty()) ParseCommandLine(context, command_line, start_folder);
  QDir::setCurrent(context.program_folder);
  LoadEventFile(context);
  RefreshRowCount(context);
  // The file's bytes and lines, read and let go, go back to the system instead of staying with
  // the program for its whole life.
  malloc_trim(0);
  ReadPasswordFile(context);
  context.protection_active = ProtectionOnAtStartup(context.protection);
  context.write_password_file = [&context] { return WritePasswordFileUnlessUnread(context); };
  RemoveStaleTemporaries(context.settings.data_file_path, context.settings.data_file_name);

  context.startup_flag = true;
  ItemRunners runners(context);
  DueCheck due_check(context, runners);
  // Also written when the program ends with /X: what this run covered must not run again.
  LastCheckRecord last_check(DefaultLastCheckPath());
  due_check.UseRecord(last_check);
  g_display_loss_record = &last_check;
  SchedulerTick tick(context, due_check,
                     {[&context] { return context.termination_queue.not_empty; },
                      [&context] { ServiceTerminationQueue(context); }});

  // A list that waits for a member's program keeps the clock going itself.
  context.update_clock = [&tick] { tick.UpdateClockLabel(); };

  auto* window = new MainWindow(context);
  new ProtectionCommands(context, window);
  RegisterEditors(window->Editors());
  window->SetRunners(&runners);
  InstallManualKey();
  // A new CheckFreq takes effect at once: the next tick already falls on the new grid.
  window->SetTimerRestart([&tick] { tick.Start(); });
  QObject::connect(window, &MainWindow::Unloading, &tick, &SchedulerTick::Stop);
  window->setAttribute(Qt::WA_DeleteOnClose, false);
  host.SetMainWindow(window);
  CentreForm(window);
  // Pause: nothing falls due while it holds; the title, the tray and the bus show it.
  PauseScheduling pause(context);
  window->ShowPaused(pause.Paused());
  QObject::connect(&pause, &PauseScheduling::Changed, window, &MainWindow::ShowPaused);
  // The tick starts again from the new state: whatever it waits for, it waits from now.
  QObject::connect(&pause, &PauseScheduling::Changed, &tick, [&tick] {
    if (tick.Running()) tick.Start();
  });
  auto desktop_integration =
      std::make_unique<DesktopIntegration>(*window, context, due_check, pause, tick);
  QPointer<MainWindow> run_target(window);
  BusService bus(context, pause, [run_target](int row) {
    if (run_target) run_target->RunRowByRequest(row);
  });
  QString bus_problem;
  if (!bus.Register(&bus_problem)) {
    std::fprintf(stderr, "pendulix: %s\n", bus_problem.toLocal8Bit().constData());
  }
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
    if (context.settings.opens_minimized()) {
      window->showMinimized();
    } else {
      window->show();
    }
    // Start-up lasts until the window manager has answered the first show (and a minimise the
    // restrictions ask for): its answers come as state changes that would read as the user
    // restoring the window.
    QTimer::singleShot(kStartupSettleMs, &app, [&context] { context.startup_flag = false; });
    app.exec();
  }

  tick.Stop();
  g_display_loss_record = nullptr;
  KeepLastCheck(last_check);
  context.update_clock = nullptr;
  desktop_integration.reset();
  QPointer<MainWindow> guard(window);
  if (guard) {
    guard->hide();
    delete guard.data();
  }
  g_display_loss_context = nullptr;
  return FinalSave(context, stderr) ? 0 : 1;
}

}  // namespace pendulix
