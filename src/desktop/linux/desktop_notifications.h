#pragma once

#include <QObject>
#include <QtGlobal>
#include <map>
#include <optional>

#include "desktop/notifications.h"

namespace pendulix {

// org.freedesktop.Notifications on the session bus. Calls never wait: a notification service
// that is slow to start or absent holds up no tick of the scheduler.
class DesktopNotifications final : public QObject, public Notifications {
  Q_OBJECT

 public:
  // `app_name` is what the service shows as the sender.
  explicit DesktopNotifications(QString app_name, QObject* parent = nullptr);

  int Show(const Request& request, std::function<void()> on_dismiss,
           std::function<void()> on_unavailable) override;
  void Close(int handle) override;

 private Q_SLOTS:
  void OnActionInvoked(uint id, const QString& action_key);
  void OnNotificationClosed(uint id, uint reason);

 private:
  struct Sent {
    uint id = 0;  // the service's, once it answered
    bool closed = false;
    std::function<void()> on_dismiss;
  };
  bool Connect();
  void Send(int handle, const Request& request, bool body_markup,
            std::function<void()> on_unavailable);
  void CloseOnService(uint id);

  QString app_name_;
  bool listening_ = false;
  int next_handle_ = 1;
  std::map<int, Sent> sent_;
  std::optional<bool> body_markup_;  // what the service said, once it did
};

}  // namespace pendulix
