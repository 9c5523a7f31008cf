#include "desktop/linux/desktop_notifications.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace pendulix {
namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
const QString kDismissKey = QStringLiteral("dismiss");
const QString kDismissCaption = QStringLiteral("Dismiss");
// The urgency hint: a byte, 2 for critical, which services keep on the screen until answered.
constexpr uchar kUrgencyNormal = 1;
constexpr uchar kUrgencyCritical = 2;
// The service's own expiry.
constexpr int kDefaultTimeout = -1;
// A service that has not answered by then is taken as none.
constexpr int kCallTimeoutMs = 5000;

}  // namespace

DesktopNotifications::DesktopNotifications(QString app_name, QObject* parent)
    : QObject(parent), app_name_(std::move(app_name)) {}

bool DesktopNotifications::Connect() {
  // The bus is reached only when the first notification goes out: with Notify off, Pendulix
  // neither looks for a session bus nor has one started for it.
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return false;
  if (!listening_) {
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(OnActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(OnNotificationClosed(uint, uint)));
    listening_ = true;
  }
  return true;
}

int DesktopNotifications::Show(const Request& request, std::function<void()> on_dismiss,
                               std::function<void()> on_unavailable) {
  const int handle = next_handle_++;
  if (!Connect()) {
    if (on_unavailable) on_unavailable();
    return handle;
  }
  sent_[handle].on_dismiss = std::move(on_dismiss);
  if (body_markup_) {
    Send(handle, request, *body_markup_, std::move(on_unavailable));
    return handle;
  }
  // Whether the service reads the body as markup decides how the text goes in; asked once.
  QDBusMessage ask = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                    QStringLiteral("GetCapabilities"));
  auto* watcher = new QDBusPendingCallWatcher(
      QDBusConnection::sessionBus().asyncCall(ask, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, handle, request,
           on_unavailable = std::move(on_unavailable)](QDBusPendingCallWatcher* w) mutable {
            w->deleteLater();
            QDBusPendingReply<QStringList> reply = *w;
            bool markup = true;  // when in doubt, text that cannot be read as markup
            if (!reply.isError()) {
              markup = reply.value().contains(QStringLiteral("body-markup"));
              body_markup_ = markup;
            }
            Send(handle, request, markup, std::move(on_unavailable));
          });
  return handle;
}

void DesktopNotifications::Send(int handle, const Request& request, bool body_markup,
                                std::function<void()> on_unavailable) {
  auto it = sent_.find(handle);
  if (it == sent_.end()) return;
  if (it->second.closed) {  // closed before it was sent
    sent_.erase(it);
    return;
  }
  QDBusMessage call =
      QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
  QVariantMap hints;
  hints.insert(QStringLiteral("urgency"),
               QVariant::fromValue(request.critical ? kUrgencyCritical : kUrgencyNormal));
  if (!request.app_icon.isEmpty()) {
    hints.insert(QStringLiteral("desktop-entry"), request.app_icon);
  }
  // The alarm's text is the user's own words, never markup.
  const QString body = body_markup ? request.body.toHtmlEscaped() : request.body;
  call << app_name_ << uint(0) << request.app_icon << request.summary << body
       << QStringList{kDismissKey, kDismissCaption} << hints << kDefaultTimeout;
  auto* watcher = new QDBusPendingCallWatcher(
      QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this,
          [this, handle, on_unavailable = std::move(on_unavailable)](QDBusPendingCallWatcher* w) {
            w->deleteLater();
            QDBusPendingReply<uint> reply = *w;
            auto it = sent_.find(handle);
            if (reply.isError()) {
              const bool wanted = it != sent_.end() && !it->second.closed;
              if (it != sent_.end()) sent_.erase(it);
              if (wanted && on_unavailable) on_unavailable();
              return;
            }
            if (it == sent_.end()) {
              CloseOnService(reply.value());
              return;
            }
            it->second.id = reply.value();
            // Closed before the service answered.
            if (it->second.closed) {
              CloseOnService(reply.value());
              sent_.erase(it);
            }
          });
}

void DesktopNotifications::Close(int handle) {
  auto it = sent_.find(handle);
  if (it == sent_.end()) return;
  it->second.on_dismiss = nullptr;
  if (it->second.id == 0) {
    it->second.closed = true;  // closed when the answer comes
    return;
  }
  CloseOnService(it->second.id);
  sent_.erase(it);
}

void DesktopNotifications::CloseOnService(uint id) {
  QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface,
                                                     QStringLiteral("CloseNotification"));
  call << id;
  QDBusConnection::sessionBus().asyncCall(call, kCallTimeoutMs);
}

void DesktopNotifications::OnActionInvoked(uint id, const QString& action_key) {
  if (action_key != kDismissKey || id == 0) return;
  for (auto it = sent_.begin(); it != sent_.end(); ++it) {
    if (it->second.id != id) continue;
    std::function<void()> on_dismiss = std::move(it->second.on_dismiss);
    it->second.on_dismiss = nullptr;
    if (on_dismiss) on_dismiss();  // may Close this handle
    return;
  }
}

void DesktopNotifications::OnNotificationClosed(uint id, uint reason) {
  Q_UNUSED(reason);
  // Gone from the desktop (expired, or the user closed it): the alarm window stays.
  for (auto it = sent_.begin(); it != sent_.end(); ++it) {
    if (it->second.id == id) {
      sent_.erase(it);
      return;
    }
  }
}

}  // namespace pendulix
