#include "ui/app_identity.h"

#include <QApplication>
#include <QDirIterator>

namespace pendulix {

QIcon ApplicationIcon() {
  QIcon icon;
  // Every size that was made from the drawing; the desktop picks the one it needs.
  QDirIterator sizes(QStringLiteral(":/icons"), QDir::Dirs | QDir::NoDotAndDotDot);
  while (sizes.hasNext()) {
    const QString file = sizes.next() + QLatin1Char('/') + kAppId + QStringLiteral(".png");
    if (QFile::exists(file)) icon.addFile(file);
  }
  return icon;
}

void SetUpApplicationIdentity() {
  QApplication::setWindowIcon(ApplicationIcon());
  QGuiApplication::setDesktopFileName(kAppId);
}

}  // namespace pendulix
