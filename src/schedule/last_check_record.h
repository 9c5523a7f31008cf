#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

#include "schedule/next_run.h"
#include "store/file_errors.h"

namespace pendulix {

// Where a failure to keep the record is reported.
inline const QString kPlaceRecordLastCheck = QStringLiteral("Sub RecordLastCheck");

// The record of the last second the due check covered, which outlives the program
// ($XDG_STATE_HOME/pendulix/last-check), so that a later start knows what it missed. One line:
// the moment with its offset from UTC ("2026-12-21T12:00:00+01:00"), so that a change of time
// zone between two runs still measures the real gap.
QByteArray LastCheckText(WallSecond covered);
// nullopt for anything that is not such a line (a damaged or foreign file).
std::optional<WallSecond> ParseLastCheck(const QByteArray& text);

// $XDG_STATE_HOME/pendulix/last-check (~/.local/state/pendulix/ by default).
QString DefaultLastCheckPath();

class LastCheckRecord {
 public:
  explicit LastCheckRecord(QString path) : path_(std::move(path)) {}

  // What the file says; nullopt when it is missing, unreadable or damaged.
  std::optional<WallSecond> Read() const;

  // Called after each due check with the last second covered so far: the file is written at once
  // the first time, then at most once a minute of real time (`monotonic_ms`), so a busy scheduler
  // does not keep the disk awake. False when a write failed; `error` tells why.
  bool Note(WallSecond covered, qint64 monotonic_ms, RunError* error);
  // At the end of the program: writes what was noted last, when that is not in the file yet.
  bool Flush(RunError* error);

  const QString& Path() const { return path_; }

 private:
  bool Write(RunError* error);

  QString path_;
  std::optional<WallSecond> noted_;
  std::optional<WallSecond> written_;
  std::optional<qint64> written_at_ms_;
};

}  // namespace pendulix
