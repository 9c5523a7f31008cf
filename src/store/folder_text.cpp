/*
 * Makes folder texts end in a slash; the row form edits a copy and stores it back through Set.
 */
#include "store/folder_text.h"

namespace pendulix {

QString EnsureTrailingSlash(QString& folder) {
  if (!folder.endsWith(QLatin1Char('/'))) folder.append(QLatin1Char('/'));
  return folder;
}

QString EnsureTrailingSlash(Row& row, int slot) {
  QString folder = row[slot];
  EnsureTrailingSlash(folder);
  row.Set(slot, folder);
  return folder;
}

}  // namespace pendulix
