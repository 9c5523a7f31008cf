/*
 * Turns the text of /proc/meminfo and the answer of statvfs into byte counts. A failed disk query
 * gives nullopt, so that a full disk (0) stays distinct from no answer.
 */
#include "desktop/linux/system_figures.h"

#include <sys/statvfs.h>

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <map>

namespace pendulix {

MemoryStatus ParseMemInfo(const QByteArray& meminfo) {
  std::map<QByteArray, quint64> bytes;
  for (const QByteArray& line : meminfo.split('\n')) {
    const int colon = line.indexOf(':');
    if (colon <= 0) continue;
    const QList<QByteArray> words = line.mid(colon + 1).simplified().split(' ');
    bool ok = false;
    const quint64 value = words.value(0).toULongLong(&ok);
    if (!ok) continue;
    const bool kilobytes = words.value(1).compare("kB", Qt::CaseInsensitive) == 0;
    // "MemFree: 2048 kB" is stored as 2048 * 1024 = 2097152 bytes.
    bytes[line.left(colon).trimmed()] = kilobytes ? value * 1024 : value;
  }
  auto field = [&bytes](const char* key) {
    const auto found = bytes.find(key);
    return found == bytes.end() ? quint64{0} : found->second;
  };
  MemoryStatus status;
  // Older kernels have no MemAvailable line, so the sum stands in for it; a missing field adds 0.
  status.physical_available = bytes.count("MemAvailable") != 0
                                  ? field("MemAvailable")
                                  : field("MemFree") + field("Buffers") + field("Cached");
  status.virtual_available = status.physical_available + field("SwapFree");
  return status;
}

MemoryStatus ReadMemoryStatus() {
  QFile meminfo(QStringLiteral("/proc/meminfo"));
  if (!meminfo.open(QIODevice::ReadOnly)) return {};
  return ParseMemInfo(meminfo.readAll());
}

std::optional<quint64> FreeDiskBytes(const QString& path) {
  if (path.isEmpty()) return std::nullopt;
  QString existing = QFileInfo(path).absoluteFilePath();
  // A path not yet created is measured at its nearest existing ancestor: /data/new/a.txt may fall
  // back to /data. The root is its own parent, which ends the climb.
  while (!QFileInfo::exists(existing)) {
    const QString parent = QFileInfo(existing).absolutePath();
    if (parent == existing) return std::nullopt;
    existing = parent;
  }
  struct statvfs volume {};
  if (statvfs(QFile::encodeName(existing).constData(), &volume) != 0) return std::nullopt;
  // f_bavail counts fragments of f_frsize bytes, leaving out those reserved for privileged users.
  const quint64 block = volume.f_frsize != 0 ? volume.f_frsize : volume.f_bsize;
  return static_cast<quint64>(volume.f_bavail) * block;
}

}  // namespace pendulix
