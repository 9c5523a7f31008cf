#pragma once

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;
class QSystemTrayIcon;
class QWidget;

namespace pendulix {

class Context;
class PauseScheduling;

// What comes next, for the tooltip: the row's description and the moment it is due.
struct NextItem {
  QString description;
  QDateTime when;
  bool operator==(const NextItem&) const = default;
};

// "Next: Morning backup, Wed 07:30:00"; the weekday is named in English, as the clock is.
// While scheduling is paused " (paused)" follows. While protection hides the event list the
// item is not named: "Next: Wed 07:30:00".
QString TrayToolTip(const std::optional<NextItem>& next, bool paused = false,
                    bool name_hidden = false);

// Whether the tray icon is shown: while the main window is shown or minimized, and never while
// protection keeps the window off the screen.
bool TrayIconWanted(bool window_shown, const Context& context);

// Pendulix's icon in the system tray, while TrayIconWanted says so. A click shows and raises the
// main window (as far as protection allows), its menu offers the same and Exit, and its tooltip
// names the next item due. Where the desktop has no tray nothing is shown; a tray that comes
// later gets the icon.
class TrayIcon : public QObject {
  Q_OBJECT

 public:
  // `next` tells what comes next; `exit` is File > Exit.
  TrayIcon(QWidget& window, const Context& context, std::function<std::optional<NextItem>()> next,
           std::function<void()> exit, QObject* parent = nullptr);
  ~TrayIcon() override;

  // Adds "&Next Runs" (which calls `open_next_runs`) and the check item "&Pause Scheduling" to
  // the menu, before Exit. The pause item follows `pause` and is greyed while protection keeps
  // the pause from being switched.
  void AddScheduleItems(PauseScheduling& pause, std::function<void()> open_next_runs);

  // Brings the tray icon and its tooltip up to date: called whenever the scheduler has made a
  // new plan (what is due next may have changed), and by itself when the window is shown or
  // hidden. No timer of its own: the program sleeps while nothing is due.
  void Refresh();
  // The icon; shown only while TrayIconWanted holds.
  QSystemTrayIcon* Icon() const { return icon_.get(); }
  void ShowWindow();

 private:
  QPointer<QWidget> window_;
  const Context& context_;
  std::function<std::optional<NextItem>()> next_;
  QPointer<PauseScheduling> pause_;
  QAction* pause_item_ = nullptr;
  QAction* exit_separator_ = nullptr;
  std::unique_ptr<QMenu> menu_;
  std::unique_ptr<QSystemTrayIcon> icon_;
  // What the tooltip was last made from: a tick that leaves it the same formats nothing.
  struct TipSource {
    std::optional<NextItem> next;
    bool paused = false;
    bool list_hidden = false;
    bool operator==(const TipSource&) const = default;
  };
  std::optional<TipSource> tip_source_;

  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace pendulix
