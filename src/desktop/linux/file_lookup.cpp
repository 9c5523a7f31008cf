/*
 * Tries the exact name first and scans the folder only when that fails; the folder part of the
 * path must already match in case.
 */
#include "desktop/linux/file_lookup.h"

#include <QDir>
#include <QFileInfo>

namespace pendulix {

QString LookUpFile(const QString& full_name) {
  if (full_name.isEmpty() || full_name.endsWith(QLatin1Char('/'))) return {};
  const QFileInfo info(full_name);
  if (info.isFile()) return info.fileName();
  const QDir folder = info.dir();
  if (!folder.exists()) return {};
  const QString name = info.fileName();
  // Sorted, so names differing only in case give a repeatable choice.
  const QFileInfoList entries =
      folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QFileInfo& entry : entries) {
    if (entry.isFile() && entry.fileName().compare(name, Qt::CaseInsensitive) == 0) {
      return entry.fileName();
    }
  }
  return {};
}

}  // namespace pendulix
