#include "schedule/last_check_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTime>
#include <cerrno>

#include "store/atomic_file.h"

namespace pendulix {
namespace {

constexpr qint64 kWriteEveryMs = 60 * 1000;
// A record is one short line; anything much longer is not ours.
constexpr qint64 kMaxRecordBytes = 256;

}  // namespace

QByteArray LastCheckText(WallSecond covered) {
  const QDateTime local(DateOf(covered),
                        QTime::fromMSecsSinceStartOfDay(SecondOfDay(covered) * 1000));
  const QDateTime with_offset = local.toOffsetFromUtc(local.offsetFromUtc());
  return with_offset.toString(Qt::ISODate).toLatin1() + '\n';
}

std::optional<WallSecond> ParseLastCheck(const QByteArray& text) {
  if (text.size() > kMaxRecordBytes) return std::nullopt;
  const QString line = QString::fromLatin1(text).trimmed();
  // Only the form written above: a date and time with an offset or Z.
  if (line.size() < 20 || line.at(10) != QLatin1Char('T')) return std::nullopt;
  const QDateTime moment = QDateTime::fromString(line, Qt::ISODate);
  if (!moment.isValid() || moment.timeSpec() == Qt::LocalTime) return std::nullopt;
  return ToWall(moment.toLocalTime());
}

QString DefaultLastCheckPath() {
  QString base = qEnvironmentVariable("XDG_STATE_HOME");
  // The XDG base directory rules say a relative XDG_STATE_HOME is to be ignored.
  if (base.isEmpty() || !QDir::isAbsolutePath(base)) {
    base = QDir::homePath() + QStringLiteral("/.local/state");
  }
  return QDir::cleanPath(base + QStringLiteral("/pendulix/last-check"));
}

std::optional<WallSecond> LastCheckRecord::Read() const {
  QFile file(path_);
  if (!QFileInfo(path_).isFile() || !file.open(QIODevice::ReadOnly)) return std::nullopt;
  return ParseLastCheck(file.read(kMaxRecordBytes + 1));
}

bool LastCheckRecord::Note(WallSecond covered, qint64 monotonic_ms, RunError* error) {
  noted_ = covered;
  if (written_ == noted_) return true;
  if (written_at_ms_ && monotonic_ms - *written_at_ms_ < kWriteEveryMs) return true;
  written_at_ms_ = monotonic_ms;
  return Write(error);
}

bool LastCheckRecord::Flush(RunError* error) {
  if (!noted_ || written_ == noted_) return true;
  return Write(error);
}

bool LastCheckRecord::Write(RunError* error) {
  const QString folder = QFileInfo(path_).absolutePath();
  // What is kept about a user's runs is theirs alone.
  if (!QDir().mkpath(folder)) {
    *error = FileError(errno ? errno : ENOENT, folder);
    return false;
  }
  AtomicWriteOptions options;
  options.new_file_mode = 0600;
  if (!WriteFileAtomically(path_, LastCheckText(*noted_), options, error)) return false;
  written_ = noted_;
  return true;
}

}  // namespace pendulix
