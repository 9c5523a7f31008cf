/*
 * Prints the coming runs of a data file without starting the program. ListNextRuns finds and reads
 * the file, brings its rows into normal form, has NextRunLines work out the runs and passes them
 * to the table or the JSON writer. One `now` serves the whole way through, so the moments and the
 * time left agree. Failures go to the error stream, which keeps the output free for the list
 * alone.
 */
#include "app/list_command.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <array>

#include "app/program_folder.h"
#include "desktop/error_numbers.h"
#include "desktop/linux/file_lookup.h"
#include "store/data_file.h"
#include "store/settings_file.h"
#include "store/store_texts.h"

namespace pendulix {
namespace {

constexpr int kColumnCount = 5;
constexpr int kColumnGap = 2;

const QString kNotADataFile = QStringLiteral("not an event data file");

// The order of the cells must match the headings in NextRunsText, which also relies on the number
// being the third.
std::array<QString, kColumnCount> Cells(const NextRunLine& line, const QDateTime& now) {
  return {line.next ? NextText(*line.next) : kNextRunsNever,
          line.next ? LeftText(now.secsTo(*line.next)) : kNextRunsNever, QString::number(line.row),
          line.type, line.description};
}

// The file `--list` reads, found as the program finds it at start-up: the name given, else the
// settings' DataFilePath and DataFileName, else that name in the program folder; a name that
// differs from the one on disk by case only is found too. Empty when there is none; `wanted`
// is then the path to name.
QString FileToList(const CommandLine& command_line, const QString& start_folder, QString* wanted) {
  // The lookup gives the name on disk; the folder is the one asked in.
  auto find = [](const QString& path) {
    // LookUpFile gives only a name, so the folder is put back in front: asked for "/d/a.dat" with
    // "A.DAT" on disk, the result is "/d/A.DAT".
    const QString name = LookUpFile(path);
    return name.isEmpty() ? QString() : path.left(path.lastIndexOf(QLatin1Char('/')) + 1) + name;
  };
  // A file named on the command line has no fallback: if it is missing, the settings are not
  // tried.
  if (!command_line.data_file.isEmpty()) {
    *wanted = DataFileOfArgument(command_line.data_file, start_folder);
    return find(*wanted);
  }
  const QString program_folder = ProgramFolderPath() + QLatin1Char('/');
  Settings settings;
  // The empty callback drops whatever ReadSetup reports, so none of it reaches the user from here.
  ReadSetup(program_folder + QStringLiteral("pendulix.ini"), settings, [](int, const QString&) {});
  QString name = settings.data_file_name;
  if (name.isEmpty()) name = texts::kDefaultDataFile;
  QString folder = settings.data_file_path;
  // Folder and name are joined as plain text below, which needs the slash.
  EnsureTrailingSlash(folder);
  *wanted = folder + name;
  const QString found = find(*wanted);
  if (!found.isEmpty()) return found;
  // The program falls back on its own folder, and would offer to make the file there.
  *wanted = program_folder + name;
  // When this fails too, `wanted` names the path in the program folder, not the one from the
  // settings.
  return find(*wanted);
}

void Print(std::FILE* stream, const QString& text) {
  std::fputs(text.toLocal8Bit().constData(), stream);
}

}  // namespace

QString LocalIsoText(const QDateTime& moment) {
  // The sign is taken from the offset itself, since the minutes are absolute: -12600 seconds gives
  // 210 minutes and "-03:30". Any odd seconds in the offset are dropped.
  const int offset = moment.offsetFromUtc();
  const int minutes = std::abs(offset) / 60;
  return moment.toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss")) +
         (offset < 0 ? QLatin1Char('-') : QLatin1Char('+')) +
         QStringLiteral("%1:%2")
             .arg(minutes / 60, 2, 10, QLatin1Char('0'))
             .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

QString NextRunsText(const std::vector<NextRunLine>& lines, const QDateTime& now) {
  std::vector<std::array<QString, kColumnCount>> rows;
  // The headings go in as the first row, so they count towards the column widths.
  rows.push_back(
      {kNextRunsNext, kNextRunsLeft, kNextRunsNumber, kNextRunsType, kNextRunsDescription});
  for (const NextRunLine& line : lines) rows.push_back(Cells(line, now));
  std::array<qsizetype, kColumnCount> width{};
  for (const auto& row : rows) {
    for (int c = 0; c < kColumnCount; ++c) width[c] = std::max(width[c], row[c].size());
  }
  QString text;
  for (const auto& row : rows) {
    QString line;
    for (int c = 0; c < kColumnCount; ++c) {
      if (c + 1 == kColumnCount) {
        // The last column gets no padding, which spares the lines trailing blanks.
        line += row[c];
      } else if (c == 2) {
        // The number is aligned to the right, as numbers are.
        line += row[c].rightJustified(width[c]) + QString(kColumnGap, QLatin1Char(' '));
      } else {
        // The gap is part of the padding: a column 5 wide is filled to 7.
        line += row[c].leftJustified(width[c] + kColumnGap);
      }
    }
    text += line.trimmed().isEmpty() ? QString() : line;
    text += QLatin1Char('\n');
  }
  return text;
}

QByteArray NextRunsJson(const std::vector<NextRunLine>& lines, const QDateTime& now) {
  QJsonArray array;
  for (const NextRunLine& line : lines) {
    // QJsonObject sorts its keys, so the order of the inserts does not show in the output. Every
    // object has all six keys, with null for an item that has no next run.
    QJsonObject item;
    item.insert(QStringLiteral("number"), line.row);
    item.insert(QStringLiteral("type"), line.type);
    item.insert(QStringLiteral("description"), line.description);
    item.insert(QStringLiteral("enabled"), line.enabled);
    item.insert(QStringLiteral("next"),
                line.next ? QJsonValue(LocalIsoText(*line.next)) : QJsonValue(QJsonValue::Null));
    item.insert(QStringLiteral("left"),
                line.next ? QJsonValue(now.secsTo(*line.next)) : QJsonValue(QJsonValue::Null));
    array.append(item);
  }
  return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

int ListNextRuns(const CommandLine& command_line, const QString& start_folder, const QDateTime& now,
                 std::FILE* out, std::FILE* err) {
  QString wanted;
  const QString path = FileToList(command_line, start_folder, &wanted);
  if (path.isEmpty()) {
    Print(err, QStringLiteral("pendulix: %1 (%2)\n")
                   .arg(ErrorDescription(kErrorFileNotFound), QDir::toNativeSeparators(wanted)));
    return 1;
  }
  DataFileRead read = ReadDataFile(path);
  // Two failures end here: a file that could not be read, which brings its own description, and
  // one that was read but is not a data file.
  if (read.error || !read.is_data_file) {
    Print(err, QStringLiteral("pendulix: %1\n")
                   .arg(read.error ? read.error->description
                                   : QStringLiteral("%1 (%2)").arg(kNotADataFile, path)));
    return 1;
  }
  EventTable table;
  // When the file holds no rows, the table keeps those it was constructed with.
  if (!read.rows.empty()) table.rows = std::move(read.rows);
  NormaliseRows(table.rows);
  // This has to follow the change of rows, as it is taken from their count: three rows give 2.
  table.last_row_index = table.Count() - 1;
  const std::vector<NextRunLine> lines = NextRunLines(
      table, now, command_line.list_all ? NeverRunLines::kListed : NeverRunLines::kLeftOut);
  if (command_line.list_json) {
    // The JSON is UTF-8 and is written as bytes, whereas Print converts to the local encoding.
    const QByteArray json = NextRunsJson(lines, now);
    std::fwrite(json.constData(), 1, json.size(), out);
  } else {
    Print(out, NextRunsText(lines, now));
  }
  // The flush brings out a write that fails late, such as on a full disk, and turns it into status
  // 1.
  return std::fflush(out) == 0 ? 0 : 1;
}

}  // namespace pendulix
