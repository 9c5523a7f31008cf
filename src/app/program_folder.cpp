#include "app/program_folder.h"

#include <QDir>

namespace pendulix {

QString ProgramFolder() {
  QString base = qEnvironmentVariable("XDG_DATA_HOME");
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
    base = QDir::homePath() + QStringLiteral("/.local/share");
  }
  QString folder = QDir::cleanPath(base + QStringLiteral("/pendulix"));
  QDir().mkpath(folder);
  return folder + QLatin1Char('/');
}

}  // namespace pendulix
