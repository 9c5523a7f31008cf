#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "desktop/process_services.h"

namespace pendulix {

// The available memory figures of a /proc/meminfo text: physical is MemAvailable (MemFree plus
// the page cache on kernels that lack it), virtual adds SwapFree. Bytes.
MemoryStatus ParseMemInfo(const QByteArray& meminfo);
// The figures of this machine now.
MemoryStatus ReadMemoryStatus();
// Free bytes for the user on the volume that holds `path` (statvfs); nullopt on failure. A path
// that does not exist yet counts on the volume of its nearest existing parent.
std::optional<quint64> FreeDiskBytes(const QString& path);

}  // namespace pendulix
