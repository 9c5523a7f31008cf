#include "store/folder_text.h"

namespace pendulix {

QString EnsureTrailingSlash(QString& folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder.append(QLatin1Char('/'));
  return folder;
}

}  // namespace pendulix
