#include "ui/protect/restrictions.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QVariant>
#include <QWidget>

#include "protect/protection_row.h"
#include "ui/main_window/list/event_list_view.h"
#include "ui/main_window/main_window_names.h"
#include "ui/protect/restriction_table.h"
#include "ui/windows/next_runs_window.h"

namespace pendulix {
namespace {

// Off in any protected state, whatever the restrictions.
constexpr const char* kProtectedOff[] = {names::kPasswordOptions, names::kSecure, names::kLogOn,
                                         names::kLogOff, names::kViewLog};
// The list's lines; its header buttons stay.
constexpr const char* kListLines = "picList";

constexpr const char* kHiddenHandle = "pendulixHiddenHandle";
// The actions HideMainWindow switched off, to be switched on again by ShowMainWindow.
constexpr const char* kSwitchedOffWhileHidden = "pendulixSwitchedOffWhileHidden";

// The main window's caption, by which the window services find it.
const QString kMainCaption = QStringLiteral("Pendulix");

void SetEnabled(QWidget* window, const char* name, bool enabled) {
  const QString object_name = QLatin1String(name);
  if (auto* action = window->findChild<QAction*>(object_name)) {
    action->setEnabled(enabled);
  } else if (auto* menu = window->findChild<QMenu*>(object_name)) {
    menu->menuAction()->setEnabled(enabled);
  } else if (auto* widget = window->findChild<QWidget*>(object_name)) {
    widget->setEnabled(enabled);
  }
}

template <typename Names>
void SetEnabled(QWidget* window, const Names& names, bool enabled) {
  for (const char* name : names) SetEnabled(window, name, enabled);
}

void SetListShown(QWidget* window, bool shown) {
  // Next Runs names the items too: an open one closes with the list.
  if (!shown) {
    for (NextRunsWindow* runs : window->findChildren<NextRunsWindow*>()) runs->hide();
  }
  if (auto* list = window->findChild<EventListView*>()) {
    list->SetConcealed(!shown);
  } else if (auto* lines = window->findChild<QWidget*>(QLatin1String(kListLines))) {
    lines->setVisible(shown);
  }
}

bool Allowed(const Context& context, int slot) {
  return !RestrictionInForce(context.protection, slot);
}

// Our own top-level window among the desktop's: its title (the caption, followed by
// " (paused)" while scheduling is paused) and this process.
WindowHandle FindMainWindow(Context& context, const QWidget* main_window) {
  const qint64 pid = QCoreApplication::applicationPid();
  const QString title = main_window ? main_window->windowTitle() : kMainCaption;
  WindowServices& windows = context.desktop.windows;
  for (WindowHandle w : windows.TopLevelWindows()) {
    if (windows.Title(w) == title && windows.ProcessId(w) == pid) return w;
  }
  return 0;
}

}  // namespace

void ApplyRestrictions(Context& context, QWidget* main_window) {
  if (!main_window) return;
  QWidget* w = main_window;
  const bool active = context.protection_active;
  // Hidden, the window stays out of every route: nothing of it is switched on again.
  if (active && context.window_hidden && !Allowed(context, kProtectIcon)) return;
  if (!active && context.window_hidden) ShowMainWindow(context, main_window);
  SetEnabled(w, names::kEnterPassword, active);
  SetEnabled(w, kProtectedOff, !active);
  for (const Restriction& r : RestrictionTable()) {
    SetEnabled(w, r.commands, !active || Allowed(context, r.slot));
  }
  SetListShown(w, !active || Allowed(context, kProtectList));
  if (!active) return;
  if (!Allowed(context, kProtectSize)) main_window->showMinimized();
  const bool shown = Allowed(context, kProtectIcon);
  if (!shown && !context.window_hidden) HideMainWindow(context, main_window);
  if (shown && context.window_hidden) ShowMainWindow(context, main_window);
}

void HideMainWindow(Context& context, QWidget* main_window) {
  if (const WindowHandle handle = FindMainWindow(context, main_window)) {
    context.desktop.windows.Show(handle, false);
    // A hidden window drops out of the desktop's list: remember it for the way back.
    if (main_window) main_window->setProperty(kHiddenHandle, QVariant::fromValue(handle));
  }
  if (main_window) {
    // Hidden to Qt as well, or the accessibility interface would still read the window as
    // showing and press its buttons; and every command of the window is off, since a screen
    // reader reaches menu items without opening their menus.
    QObjectList switched_off;
    for (QAction* action : main_window->findChildren<QAction*>()) {
      if (!action->isEnabled()) continue;
      action->setEnabled(false);
      switched_off.append(action);
    }
    main_window->setProperty(kSwitchedOffWhileHidden, QVariant::fromValue(switched_off));
    // Its cells report themselves showing whatever the window does: there are none then.
    SetListShown(main_window, false);
    main_window->setEnabled(false);
    main_window->hide();
  }
  context.window_hidden = true;
}

void ShowMainWindow(Context& context, QWidget* main_window) {
  WindowHandle handle = 0;
  if (main_window) {
    handle = main_window->property(kHiddenHandle).value<WindowHandle>();
    main_window->setProperty(kHiddenHandle, QVariant());
  }
  if (main_window) {
    main_window->setEnabled(true);
    const QObjectList switched_off =
        main_window->property(kSwitchedOffWhileHidden).value<QObjectList>();
    main_window->setProperty(kSwitchedOffWhileHidden, QVariant());
    for (QObject* object : switched_off) {
      if (auto* action = qobject_cast<QAction*>(object)) action->setEnabled(true);
    }
    if (!main_window->isVisible()) main_window->showNormal();
  }
  if (!handle) handle = FindMainWindow(context, main_window);
  if (handle) context.desktop.windows.Show(handle, true);
  context.window_hidden = false;
}

}  // namespace pendulix
