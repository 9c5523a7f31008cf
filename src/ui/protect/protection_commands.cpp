#include "ui/protect/protection_commands.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

#include "protect/protection_row.h"
#include "ui/main_window/list/event_list_view.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/main_window_names.h"
#include "ui/main_window/main_window_texts.h"
#include "ui/protect/password_dialog.h"
#include "ui/protect/password_options_dialog.h"
#include "ui/protect/restrictions.h"

namespace pendulix {
namespace {

const QString kSecureTitle = QStringLiteral("Enable Password Protection");
// Names the dialog by the menu item that opens it.
const QString kSecureText = QStringLiteral(
    "Are you SURE?  Selecting \"YES\" will immediately enable the password protection options "
    "specified in the \"%1\" dialog.");

}  // namespace

ProtectionCommands::ProtectionCommands(Context& context, MainWindow* window)
    : QObject(window), context_(context), window_(window) {
  const auto on = [this, window](const char* name, void (ProtectionCommands::*command)()) {
    if (auto* action = window->findChild<QAction*>(QLatin1String(name))) {
      connect(action, &QAction::triggered, this, command);
    }
  };
  on(names::kEnterPassword, &ProtectionCommands::EnterPassword);
  on(names::kPasswordOptions, &ProtectionCommands::OpenOptions);
  on(names::kSecure, &ProtectionCommands::Secure);
  connect(window, &MainWindow::PasswordRequested, this, &ProtectionCommands::AskForEditAccess);
  connect(window, &MainWindow::FirstActivated, this,
          [this] { ApplyRestrictions(context_, window_); });
  window->ListView()->SetEditAllowed([this] {
    return !context_.protection_active || !RestrictionInForce(context_.protection, kProtectEdit);
  });
  window->installEventFilter(this);
  qApp->installEventFilter(this);
}

void ProtectionCommands::EnterPassword() {
  if (!context_.protection_active || asking_ || !window_) return;
  asking_ = true;
  QPointer<ProtectionCommands> self(this);
  const bool granted = AskForPassword(context_, window_);
  if (!self || !window_) return;
  asking_ = false;
  if (granted) context_.protection_active = false;
  ApplyRestrictions(context_, window_);
}

void ProtectionCommands::AskForEditAccess() {
  if (asking_ || !window_) return;
  asking_ = true;
  QPointer<ProtectionCommands> self(this);
  const bool granted = AskForPassword(context_, window_);
  if (!self || !window_) return;
  asking_ = false;
  if (granted) LiftProtection();
}

void ProtectionCommands::Secure() {
  const Question question{kSecureText.arg(main_texts::kPasswordOptions), kSecureTitle};
  QPointer<ProtectionCommands> self(this);
  if (context_.host.Ask(question) != Answer::kYes || !self || !window_) return;
  context_.protection_active = true;
  ApplyRestrictions(context_, window_);
}

void ProtectionCommands::OpenOptions() {
  if (window_) OpenPasswordOptions(context_, window_);
}

void ProtectionCommands::LiftProtection() {
  context_.protection_active = false;
  ApplyRestrictions(context_, window_);
}

void ProtectionCommands::OnRestoredWhileKeptMinimized() {
  // Decided now, not when the restore was read: the window system also reports late echoes of
  // our own showNormal and showMinimized, and a restore read before a prompt closed, or before
  // start-up began, must not open a prompt once the window is minimized again or start-up runs.
  if (asking_ || !window_ || window_->isMinimized() || !context_.protection_active ||
      !RestrictionInForce(context_.protection, kProtectSize)) {
    return;
  }
  if (context_.startup_flag) {
    // During start-up no password is asked, but the window stays minimized.
    window_->showMinimized();
    return;
  }
  asking_ = true;
  // Back to the task bar at once, so that nothing shows while the password is asked; the
  // prompt stands on its own, as a minimized window takes its own dialogs with it.
  window_->showMinimized();
  QPointer<ProtectionCommands> self(this);
  const bool granted = AskForPassword(context_, nullptr);
  if (!self || !window_) return;
  asking_ = false;
  if (!granted) return;
  LiftProtection();
  window_->showNormal();
  window_->activateWindow();
}

bool ProtectionCommands::eventFilter(QObject* watched, QEvent* event) {
  if (!window_) return false;
  if (watched == window_ && event->type() == QEvent::Show && !shown_once_) {
    // From the first show, not only from the first activation: a window the window manager
    // does not activate (another window has the focus, a slow start) would show its list and
    // take commands from a screen reader until the user clicked it. After the showing itself,
    // which a hidden or minimised start would otherwise undo.
    shown_once_ = true;
    QTimer::singleShot(0, this, [this] {
      if (window_) ApplyRestrictions(context_, window_);
    });
    return false;
  }
  if (watched == window_ && event->type() == QEvent::WindowStateChange) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    const bool restored = (change->oldState() & Qt::WindowMinimized) && !window_->isMinimized();
    if (restored && context_.protection_active &&
        RestrictionInForce(context_.protection, kProtectSize)) {
      // Not inside the window system's event: the prompt runs a loop of its own.
      QTimer::singleShot(0, this, &ProtectionCommands::OnRestoredWhileKeptMinimized);
    }
    return false;
  }
  if (event->type() == QEvent::KeyRelease) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // The release reaches the focused control first and then its parents: act on the first.
    QWidget* focus = QApplication::focusWidget();
    const bool first = watched == (focus ? static_cast<QObject*>(focus) : window_.data());
    if (first && key->key() == Qt::Key_F4 && (key->modifiers() & Qt::ControlModifier) &&
        !key->isAutoRepeat() && QApplication::activeWindow() == window_) {
      QTimer::singleShot(0, this, &ProtectionCommands::EnterPassword);
    }
  }
  return false;
}

}  // namespace pendulix
