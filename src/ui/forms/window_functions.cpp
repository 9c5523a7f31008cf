#include "ui/forms/window_functions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <optional>

namespace pendulix {
namespace {

// Where a window keeps the functions it asked for.
constexpr char kFunctionsProperty[] = "pendulixWindowFunctions";

// Every hint that puts a box or a menu on the title bar: a window asks for its own set of them.
constexpr Qt::WindowFlags kTitleBarHints =
    Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
    Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint |
    Qt::WindowContextHelpButtonHint | Qt::WindowShadeButtonHint;

Qt::WindowFlags TitleBarHintsFor(WindowFunctions functions) {
  const Qt::WindowFlags title = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  switch (functions) {
    case WindowFunctions::kMoveOnly:
      return title;
    case WindowFunctions::kMoveAndClose:
      return title | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    case WindowFunctions::kMoveAndMinimize:
      return title | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint;
  }
  return title;
}

}  // namespace

void SetWindowFunctions(QWidget* window, WindowFunctions functions) {
  if (!window) return;
  window->setWindowFlags((window->windowFlags() & ~kTitleBarHints) | TitleBarHintsFor(functions));
  window->setProperty(kFunctionsProperty, static_cast<int>(functions));
}

std::optional<WindowFunctions> AskedWindowFunctions(const QWidget* window) {
  const QVariant asked = window ? window->property(kFunctionsProperty) : QVariant();
  if (!asked.isValid()) return std::nullopt;
  return static_cast<WindowFunctions>(asked.toInt());
}

WindowFunctionsKeeper::WindowFunctionsKeeper(WindowServices& windows) : windows_(windows) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

WindowFunctionsKeeper::~WindowFunctionsKeeper() {
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool WindowFunctionsKeeper::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::Show && type != QEvent::WindowStateChange) || !watched->isWidgetType()) {
    return false;
  }
  auto* window = static_cast<QWidget*>(watched);
  if (!window->isWindow() || !AskedWindowFunctions(window)) return false;
  if (type == QEvent::Show) {
    // Shown: the native window exists (and holds Qt's own hints) and is about to be mapped,
    // which is when the window manager reads them.
    const WId stated = State(window);
    // Qt makes a new native window within the showing itself when a change of flags calls for
    // one (staying on top), already mapped once it is back; the window manager also follows a
    // later change of the hints.
    QPointer<QWidget> shown(window);
    QTimer::singleShot(0, this, [this, shown, stated] {
      if (shown && shown->isVisible() && shown->windowHandle() &&
          shown->windowHandle()->winId() != stated) {
        State(shown);
      }
    });
  } else {
    KeepFromMinimised(window);
  }
  return false;
}

WId WindowFunctionsKeeper::State(QWidget* window) {
  const std::optional<WindowFunctions> functions = AskedWindowFunctions(window);
  QWindow* native = window->windowHandle();
  if (!functions || !native || !native->handle()) return 0;
  const bool resizable = window->minimumSize() != window->maximumSize();
  windows_.SetWindowFunctions(static_cast<WindowHandle>(native->winId()), *functions, resizable);
  return native->winId();
}

void WindowFunctionsKeeper::KeepFromMinimised(QWidget* window) {
  if (AskedWindowFunctions(window) == WindowFunctions::kMoveAndMinimize || !window->isMinimized()) {
    return;
  }
  // Not from inside the state change itself, which is still being delivered; by then a window
  // minimised with its owner (a dialog goes with the main window) shows its owner minimised
  // too, and stays with it.
  QPointer<QWidget> minimized(window);
  QTimer::singleShot(0, window, [minimized] {
    if (!minimized || !minimized->isMinimized()) return;
    const QWidget* owner =
        minimized->parentWidget() ? minimized->parentWidget()->window() : nullptr;
    if (owner && owner->isMinimized()) return;
    minimized->showNormal();
  });
}

}  // namespace pendulix
