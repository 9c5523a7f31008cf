#pragma once

#include <QIcon>
#include <QString>

namespace pendulix {

// The one name by which the desktop knows Pendulix: its menu entry, its icon, its AppStream
// metadata and its autostart entry are all called this.
inline const QString kAppId = QStringLiteral("io.github.pendulix.Pendulix");

// The sender the desktop names beside our notifications.
inline const QString kNotificationAppName = QStringLiteral("Pendulix");

// Pendulix's own icon, in every size it is drawn in.
QIcon ApplicationIcon();

// Gives every window of the program the icon, and tells the desktop which menu entry the
// program belongs to. Called once, right after the application object exists.
void SetUpApplicationIdentity();

}  // namespace pendulix
