#include "store/data_file.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>
#include <cerrno>
#include <limits>

#include "store/atomic_file.h"
#include "store/file_read.h"
#include "store/file_stamp.h"
#include "store/store_texts.h"
#include "store/text_codec.h"

namespace pendulix {
namespace {

constexpr int kBlankTableRows = 41;

QString MissingFileText(const QString& candidate) {
  const QString para = QStringLiteral("\n\n");
  return texts::kMissingFileCantFind + candidate + para + texts::kMissingFileWillCreate +
         QLatin1Char('"') + texts::kDefaultDataFile + QLatin1Char('"') +
         texts::kMissingFileSaveOnExit + para + texts::kMissingFileLookForAnother;
}

// Looks for DataFileName in `folder`; on success the name takes the spelling found on disk, so
// that the next save replaces that very file instead of creating a second one beside it.
bool Locate(Context& context, const QString& folder) {
  QString found = context.desktop.processes.FileLookup(folder + context.settings.data_file_name);
  if (found.isEmpty()) return false;
  context.settings.data_file_name = found;
  return true;
}

// A file whose lines cannot all be slots of whole rows, or that holds a NUL byte, was not
// written as a data file (a game's save.dat, a file cut short): it is shown as read, but saved
// over only when the user says so.
bool LooksLikeDataFile(bool holds_nul, qsizetype line_count) {
  return !holds_nul && line_count % kSlotCount == 0;
}

// Reads the rows of `path`. On failure, and for a file that is no data file, the path is kept
// as unreadable so that no save replaces it unasked.
void ReadRows(Context& context, const QString& path) {
  DataFileRead read = ReadDataFile(path);
  if (read.error) {
    context.unreadable_data_file = path;
    context.ReportError(read.error->number, read.error->description, texts::kPlaceLoadEventFile);
    return;
  }
  context.data_file_stamp = read.stamp;
  if (!read.is_data_file) context.unreadable_data_file = path;
  if (!read.rows.empty()) context.table.rows = std::move(read.rows);
}

// A blank table made because no file was found is a change to save: the user was told it would
// be saved at exit. Where a file of that name exists after all, it is never replaced unasked.
bool BlankTableIsNew(Context& context) {
  const Settings& s = context.settings;
  return context.desktop.processes.FileLookup(s.data_file_path + s.data_file_name).isEmpty();
}

}  // namespace

DataFileRead ReadDataFile(const QString& path) {
  DataFileRead read;
  auto failed = [&](const RunError& e) {
    read.error = e;
    return read;
  };
  QFile file(path);
  // A file without any read permission bit is one its owner keeps closed, even to root, just as
  // a file without write bits is never saved over.
  if (file.exists() && (file.permissions() & (QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                              QFileDevice::ReadOther)) == 0) {
    return failed(FileError(EACCES, path));
  }
  // Never waits on a FIFO or a device given as the data file; its rows have no size limit here.
  FileRead file_read = ReadRegularFile(path, std::numeric_limits<qint64>::max() - 1);
  if (!file_read.ok()) return failed(ReadError(file_read, path));
  QByteArray bytes = std::move(file_read.bytes);
  read.stamp = StampFile(path, bytes);
  const bool holds_nul = bytes.contains('\0');
  // The file's bytes, the decoded text and its lines are dropped as soon as they are read, and
  // no line is copied on its own: on a long table a copy per line, freed among the texts that
  // stay, would keep the pages they share resident long after loading.
  QString text = DecodeText(bytes);
  bytes = QByteArray();
  QList<QStringView> lines = SplitLineViews(text);
  read.is_data_file = LooksLikeDataFile(holds_nul, lines.size());
  read.rows.assign((lines.size() + kSlotCount - 1) / kSlotCount, Row{});
  // Most slots repeat from row to row ("On", "Event", "By Day", "00", a folder): equal texts
  // share one copy, which on a long table is most of the memory the rows take. An empty slot
  // stays a null text, which takes no memory of its own.
  QHash<QStringView, SlotText> texts;
  texts.reserve(std::min<qsizetype>(lines.size(), 1 << 16));
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringView line = lines[i];
    if (line.isEmpty()) continue;
    auto found = texts.find(line);
    if (found == texts.end()) found = texts.insert(line, SlotText(line.toString()));
    read.rows[i / kSlotCount].Set(i % kSlotCount, found.value());
  }
  return read;
}

void RefreshRowCount(Context& context) {
  context.table.last_row_index = context.table.Count() - 1;
  context.table.Changed();
}

void LoadEventFile(Context& context) {
  Settings& s = context.settings;
  // A first start or a lost settings file leaves the name empty; the program folder's own
  // data file is then the one meant.
  if (s.data_file_name.isEmpty()) s.data_file_name = texts::kDefaultDataFile;

  bool blank_is_new = false;
  for (;;) {
    context.unreadable_data_file.clear();
    context.data_file_stamp = {};
    context.table.rows.assign(1, Row{});
    EnsureTrailingSlash(s.data_file_path);
    bool present = Locate(context, s.data_file_path);
    if (!present) {
      s.data_file_path = context.program_folder;
      present = Locate(context, s.data_file_path);
    }
    if (present) {
      ReadRows(context, s.data_file_path + s.data_file_name);
      break;
    }

    Question q{MissingFileText(s.data_file_path + s.data_file_name), texts::kMissingFileTitle,
               Buttons::kYesNo, Icon::kQuestion};
    const Answer answer = context.host.Ask(q);
    if (context.host.Closing()) {
      // The session ended while the question was open: that is no answer, so the settings keep
      // the file they name and nothing new is made.
      context.table.rows.assign(kBlankTableRows, Row{});
      break;
    }
    if (answer != Answer::kYes) {
      s.data_file_path = context.program_folder;
      s.data_file_name = texts::kDefaultDataFile;
      context.table.rows.assign(kBlankTableRows, Row{});
      blank_is_new = BlankTableIsNew(context);
      break;
    }
    auto choice =
        context.host.ChoosePath(texts::kModeOpenDataFile, s.data_file_path, s.data_file_name);
    if (!choice || choice->file.isEmpty()) {
      context.table.rows.assign(kBlankTableRows, Row{});
      blank_is_new = BlankTableIsNew(context);
      break;
    }
    s.data_file_path = choice->folder;
    s.data_file_name = choice->file;
    context.command_line_data_file.clear();
  }
  // Without a file read, the table stands for "no file there": one that appears later was
  // written by someone else.
  if (context.data_file_stamp.path.isEmpty()) {
    context.data_file_stamp = StampFile(DataFileSavePath(context), {});
  }
  NormaliseEventTable(context);
  context.table.Changed();
  context.unsaved_changes = blank_is_new;
}

void NormaliseEventTable(Context& context) {
  RefreshRowCount(context);
  NormaliseRows(context.table.rows);
}

void NormaliseRows(std::vector<Row>& rows) {
  // The texts put in many rows are shared by all of them.
  const SlotText neutral_day(kNeutralDayRule);
  const SlotText neutral_date(kNeutralDateRule);
  const SlotText off(kEnableOff);
  const SlotText event(kTypeEvent);
  for (Row& row : rows) {
    const QString& day = row[kSlotDayRule];
    if (day.isEmpty()) {
      row.Set(kSlotDayRule, neutral_day);
    } else if (day.size() <= 7) {
      row.Set(kSlotDayRule, LeftUnits(day, 1) + kNeutralRepetition);
    }
    const QString& date = row[kSlotDateRule];
    if (date.isEmpty()) {
      row.Set(kSlotDateRule, neutral_date);
    } else if (date.size() <= 16) {
      row.Set(kSlotDateRule, LeftUnits(date, 10) + kNeutralRepetition);
    }
    if (row[kSlotEnable] != kEnableOn && row[kSlotEnable] != kEnableOff) {
      row.Set(kSlotEnable, off);
    }
    if (TypeOf(row, WordReader::kDataFile) == ItemType::kUnknown) row.Set(kSlotType, event);
  }
}

QString DataFileSavePath(Context& context) {
  Settings& s = context.settings;
  EnsureTrailingSlash(s.data_file_path);
  if (s.data_file_name.isEmpty()) {
    return (s.data_file_path == QLatin1String("/") ? context.program_folder : s.data_file_path) +
           texts::kDefaultDataFile;
  }
  return s.data_file_path + s.data_file_name;
}

QByteArray EventFileBytes(const Context& context) {
  QString text;
  text.reserve(context.table.Count() * kSlotCount * 8);
  const QString crlf = QStringLiteral("\r\n");
  for (int r = 0; r <= context.table.last_row_index && r < context.table.Count(); ++r) {
    for (const QString& value : context.table.rows[r]) {
      if (value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'))) {
        QString clean = value;
        clean.remove(QLatin1Char('\r'));
        clean.remove(QLatin1Char('\n'));
        text += clean;
      } else {
        text += value;
      }
      text += crlf;
    }
  }
  return EncodeLegacyText(text);
}

bool DataFileChangedOnDisk(Context& context) {
  return ChangedOnDisk(context.data_file_stamp, DataFileSavePath(context));
}

bool SaveEventFile(Context& context) {
  const QString path = DataFileSavePath(context);
  if (!context.unreadable_data_file.isEmpty() && path == context.unreadable_data_file) {
    Question q{texts::kReplaceUnreadBefore + path + texts::kReplaceUnreadAfter,
               texts::kReplaceUnreadTitle, Buttons::kYesNo, Icon::kQuestion};
    if (context.host.Ask(q) != Answer::kYes) return false;
  } else if (ChangedOnDisk(context.data_file_stamp, path)) {
    Question q{texts::kReplaceChangedBefore + path + texts::kReplaceChangedAfter,
               texts::kReplaceChangedTitle, Buttons::kYesNo, Icon::kQuestion};
    if (context.host.Ask(q) != Answer::kYes) return false;
  }

  const QByteArray bytes = EventFileBytes(context);
  RunError error;
  AtomicWriteOptions options;
  options.keep_backup = true;
  if (!WriteFileAtomically(path, bytes, options, &error)) {
    context.ReportError(error.number, error.description, texts::kPlaceSaveEventFile);
    return false;
  }
  context.data_file_stamp = StampFile(path, bytes);
  context.unsaved_changes = false;
  if (path == context.unreadable_data_file) context.unreadable_data_file.clear();
  return true;
}

QString UnsavedCopyPath(const QString& path, const QDateTime& now, int attempt) {
  const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
  QString stem = path.mid(slash + 1);
  if (stem.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) stem.chop(4);
  QString name =
      stem + QLatin1String(".unsaved-") + now.toString(QStringLiteral("yyyyMMdd-HHmmss"));
  if (attempt > 1) name += QLatin1Char('-') + QString::number(attempt);
  return path.left(slash + 1) + name + QLatin1String(".dat");
}

QString SaveEventFileBeside(Context& context, RunError* error) {
  const QString path = DataFileSavePath(context);
  const QByteArray bytes = EventFileBytes(context);
  AtomicWriteOptions options;
  options.replace_existing = false;
  // Two ends within one second (two copies of the program at the end of a session) get two
  // names; a file of that name is never replaced.
  constexpr int kAttempts = 100;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    const QString copy = UnsavedCopyPath(path, context.clock.Now(), attempt);
    if (QFileInfo(copy).exists() || QFileInfo(copy).isSymLink()) continue;
    return WriteFileAtomically(copy, bytes, options, error) ? copy : QString();
  }
  *error = FileError(EEXIST, UnsavedCopyPath(path, context.clock.Now(), kAttempts));
  return {};
}

QString SavedBesideText(const QString& path, const QString& copy) {
  return texts::kSavedBesideChanged.arg(path, copy);
}

}  // namespace pendulix
