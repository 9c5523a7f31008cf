#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <cstdio>
#include <vector>

#include "app/command_line.h"
#include "schedule/next_runs.h"

namespace pendulix {

// The table as `pendulix --list` prints it: a heading line, then one line per item, the
// columns padded to their widest text.
QString NextRunsText(const std::vector<NextRunLine>& lines, const QDateTime& now);

// The same as a JSON array, one object per item: "number", "type", "description", "enabled",
// "next" (ISO 8601 local time with its offset, or null) and "left" (seconds, or null).
QByteArray NextRunsJson(const std::vector<NextRunLine>& lines, const QDateTime& now);

// "2026-12-21T08:30:00+01:00": the local time with its offset from UTC, never "Z".
QString LocalIsoText(const QDateTime& moment);

// `pendulix --list [FILE.dat] [--all] [--json]`: prints the next runs of the data file named on
// the command line, else of the one the settings name, to `out` and returns 0. Reads only: no
// display, no lock, no program folder made. A file it cannot read is named on `err`, with 1.
int ListNextRuns(const CommandLine& command_line, const QString& start_folder, const QDateTime& now,
                 std::FILE* out, std::FILE* err);

}  // namespace pendulix
