#pragma once

#include <QString>
#include <functional>

namespace pendulix {

// The desktop's notifications (a bubble, a panel's list), as an alarm uses them.
class Notifications {
 public:
  virtual ~Notifications() = default;

  struct Request {
    QString app_icon;  // an icon name of the icon theme
    QString summary;
    QString body;  // plain text
    bool critical = false;
  };

  // Sends `request` with a "Dismiss" action. `on_dismiss` is called when the user picks that
  // action; `on_unavailable` when no notification service took it (there may be none: a desktop
  // without a panel). Either may come later, from the event loop. The handle (never 0)
  // names the notification for Close.
  virtual int Show(const Request& request, std::function<void()> on_dismiss,
                   std::function<void()> on_unavailable) = 0;
  // Takes the notification off the desktop; nothing more is called for it. An unknown or closed
  // handle is ignored.
  virtual void Close(int handle) = 0;
};

}  // namespace pendulix
