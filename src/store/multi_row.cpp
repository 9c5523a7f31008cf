/*
 * Converts a Multi row's member list between text and row indexes, and looks up the file that a
 * condition names.
 */
#include "store/multi_row.h"

#include <QStringView>

namespace pendulix {

std::vector<int> ReadMemberList(const QString& text) {
  std::vector<int> members;
  if (!text.startsWith(kMemberListMark)) return members;
  qsizetype from = kMemberListMark.size();
  for (;;) {
    // Only an ended entry counts: "<ML>3¤12¤" gives 3 and 12, but "<ML>3¤12" gives just 3.
    const qsizetype end = text.indexOf(QChar(kMemberEnd), from);
    if (end < 0) break;
    members.push_back(SlotNumber(QStringView(text).mid(from, end - from)));
    from = end + 1;
  }
  return members;
}

QString WriteMemberList(const std::vector<int>& rows) {
  if (rows.empty()) return {};
  QString text = kMemberListMark;
  for (int row : rows) text += QString::number(row) + QChar(kMemberEnd);
  return text;
}

bool Unspecified(const QString& text) {
  return text.isEmpty() || text == QLatin1String("\\") || text == QLatin1String("/");
}

QString LookUpConditionFile(ProcessServices& processes, const QString& folder,
                            const QString& file) {
  const QString path = folder + file;
  // The file name is tested by itself too, since a folder alone would make a path that passes
  // Unspecified.
  if (Unspecified(path) || file.isEmpty()) return {};
  if (path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?'))) return {};
  const QString found = processes.FileLookup(path);
  // The answer is compared with the bare file name, not with the whole path.
  if (found.isEmpty() || found.compare(file, Qt::CaseInsensitive) != 0) return {};
  return found;
}

bool ConditionFileExists(ProcessServices& processes, const QString& folder, const QString& file) {
  return !LookUpConditionFile(processes, folder, file).isEmpty();
}

}  // namespace pendulix
