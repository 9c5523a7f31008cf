/*
 * Keeps a system tray icon in step with the main window, the protection state, the pause switch
 * and the next due item. Window show and hide events, pause changes and outside callers lead to
 * Refresh, which reads the current state afresh and settles visibility before it touches the
 * tooltip. Opening the window goes through BringToFront, so a click does nothing while protection
 * forbids it.
 */
#include "ui/tray/tray_icon.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QSystemTrayIcon>
#include <QWidget>

#include "protect/protection_row.h"
#include "ui/main_window/commands/pause_scheduling.h"
#include "ui/tray/bring_to_front.h"

namespace pendulix {
namespace {

const QString kShowPendulix = QStringLiteral("Show Pendulix");
const QString kExit = QStringLiteral("Exit");
const QString kNothingDue = QStringLiteral("Pendulix: nothing due");
const QString kNextRunsItem = QStringLiteral("&Next Runs");
const QString kPauseItem = QStringLiteral("&Pause Scheduling");
const QString kNextNamed = QStringLiteral("Next: %1, %2");
// While the list is hidden: when, not what.
const QString kNextAt = QStringLiteral("Next: %1");
const char* const kWeekdays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

}  // namespace

QString TrayToolTip(const std::optional<NextItem>& next, bool paused, bool name_hidden) {
  const QString suffix = paused ? kPausedSuffix : QString();
  if (!next || !next->when.isValid()) return kNothingDue + suffix;
  // The array counts from 0: Wednesday is 3 and reads kWeekdays[2], "Wed". The validity check
  // above is needed for this, since an invalid date gives 0 and would read before the array.
  const int weekday = next->when.date().dayOfWeek();  // 1 Monday .. 7 Sunday
  const QString when =
      QStringLiteral("%1 %2").arg(QLatin1String(kWeekdays[weekday - 1]),
                                  next->when.time().toString(QStringLiteral("HH:mm:ss")));
  if (name_hidden) return kNextAt.arg(when) + suffix;
  // Both places are filled in one call, so a "%2" inside the description stays as text and is not
  // replaced by the time.
  return kNextNamed.arg(next->description, when) + suffix;
}

TrayIcon::TrayIcon(QWidget& window, const Context& context,
                   std::function<std::optional<NextItem>()> next, std::function<void()> exit,
                   QObject* parent)
    : QObject(parent), window_(&window), context_(context), next_(std::move(next)) {
  // The icon is made even where there is no tray yet: at login the panel that holds the tray
  // often starts after Pendulix, and a shown icon goes to the tray as soon as one appears.
  menu_ = std::make_unique<QMenu>();
  QAction* show = menu_->addAction(kShowPendulix);
  show->setObjectName(QStringLiteral("trayShow"));
  connect(show, &QAction::triggered, this, &TrayIcon::ShowWindow);
  exit_separator_ = menu_->addSeparator();
  QAction* quit = menu_->addAction(kExit);
  quit->setObjectName(QStringLiteral("trayExit"));
  connect(quit, &QAction::triggered, this, [exit = std::move(exit)] {
    if (exit) exit();
  });

  icon_ = std::make_unique<QSystemTrayIcon>(QApplication::windowIcon());
  // The icon does not own the menu. menu_ is declared before icon_, so the icon is destroyed first
  // and never points at a dead menu.
  icon_->setContextMenu(menu_.get());
  connect(icon_.get(), &QSystemTrayIcon::activated, this,
          [this](QSystemTrayIcon::ActivationReason reason) {
            // A right click arrives as Context and is left to the menu.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick) {
              ShowWindow();
            }
          });
  window.installEventFilter(this);
  Refresh();
}

bool TrayIcon::eventFilter(QObject* watched, QEvent* event) {
  if (watched == window_ && (event->type() == QEvent::Show || event->type() == QEvent::Hide)) {
    // After the event, when the window's visibility is the new one.
    QMetaObject::invokeMethod(this, &TrayIcon::Refresh, Qt::QueuedConnection);
  }
  // Passes the event on: the window must still get its own show and hide events.
  return QObject::eventFilter(watched, event);
}

TrayIcon::~TrayIcon() = default;

bool TrayIconWanted(bool window_shown, const Context& context) {
  return window_shown && !ProtectionHidesWindow(context);
}

void TrayIcon::AddScheduleItems(PauseScheduling& pause, std::function<void()> open_next_runs) {
  pause_ = &pause;
  auto* next_runs = new QAction(kNextRunsItem, menu_.get());
  next_runs->setObjectName(QStringLiteral("trayNextRuns"));
  connect(next_runs, &QAction::triggered, this, [open = std::move(open_next_runs)] {
    if (open) open();
  });
  pause_item_ = new QAction(kPauseItem, menu_.get());
  pause_item_->setObjectName(QStringLiteral("trayPause"));
  pause_item_->setCheckable(true);
  pause_item_->setChecked(pause.Paused());
  // `triggered` comes from the user alone; a refusal puts the check mark back.
  connect(pause_item_, &QAction::triggered, this, [this](bool checked) {
    if (pause_ && !pause_->SetPaused(checked)) pause_item_->setChecked(pause_->Paused());
  });
  connect(&pause, &PauseScheduling::Changed, this, [this](bool paused) {
    // setChecked does not emit `triggered`, so following a change made elsewhere does not call
    // SetPaused again.
    pause_item_->setChecked(paused);
    Refresh();
  });
  // Placed ahead of the separator, which leaves Exit alone below it.
  menu_->insertActions(exit_separator_, {next_runs, pause_item_});
  Refresh();
}

void TrayIcon::Refresh() {
  // Done before the early return below, so the item's state is right even while the icon is
  // hidden.
  if (pause_item_ && pause_) pause_item_->setEnabled(pause_->Allowed());
  // Qt counts a minimized window as visible, so the icon stays then. If the window has been
  // destroyed, window_ is null and the icon goes.
  const bool wanted = TrayIconWanted(window_ && window_->isVisible(), context_);
  if (!wanted) {
    if (icon_->isVisible()) icon_->hide();
    return;
  }
  const bool list_hidden =
      context_.protection_active && RestrictionInForce(context_.protection, kProtectList);
  TipSource source{next_ ? next_() : std::nullopt, pause_ != nullptr && pause_->Paused(),
                   list_hidden};
  // tip_source_ starts empty, so the first pass that gets here differs and sets the text. Passes
  // with the icon hidden return earlier and leave it untouched.
  if (tip_source_ != source) {
    const QString tip = TrayToolTip(source.next, source.paused, source.list_hidden);
    if (icon_->toolTip() != tip) icon_->setToolTip(tip);
    tip_source_ = std::move(source);
  }
  if (!icon_->isVisible()) icon_->show();
}

void TrayIcon::ShowWindow() {
  if (window_) BringToFront(*window_, context_);
}

}  // namespace pendulix
