#include "run/multi_list.h"

#include <QFile>
#include <optional>

#include "run/item_runners.h"
#include "run/log.h"
#include "run/log_lines.h"
#include "run/termination_queue.h"
#include "run/window_title.h"
#include "store/context.h"
#include "store/event_table.h"
#include "store/text_codec.h"

namespace pendulix {
namespace {

constexpr double kBytesPerMegabyte = 1'000'000.0;
constexpr quint64 kBytesPerWholeMegabyte = 1'000'000;
constexpr double kMemberPauseSeconds = 1.0;

bool WindowFound(WindowServices& windows, const QString& title) {
  return windows.FindWindow(title) != 0 || FindWindowByTitlePart(windows, title) != 0;
}

// Reads fields one at a time and tells whether one contains the search text. Fed line by line,
// so a large file is never held whole; a quoted field may run over line ends.
class FieldSearch {
 public:
  explicit FieldSearch(const QString& text) : text_(text) {}

  bool found() const { return found_; }

  void Feed(QStringView chunk) {
    for (QChar c : chunk) {
      if (found_) return;
      consumed_ = true;
      const bool line_end = c == u'\r' || c == u'\n';
      // LF after CR ends the same line.
      const bool second_half = c == u'\n' && after_cr_;
      after_cr_ = c == u'\r';
      switch (state_) {
        case State::kBefore:
          if (second_half) break;
          if (c == u' ' || c == u'\t') break;
          if (c == u'"') {
            state_ = State::kQuoted;
          } else if (c == u',' || line_end) {
            Emit();
          } else {
            field_.append(c);
            state_ = State::kPlain;
          }
          break;
        case State::kPlain:
          if (c == u',' || line_end) {
            Emit();
            state_ = State::kBefore;
          } else {
            field_.append(c);
          }
          break;
        case State::kQuoted:
          if (c == u'"') {
            Emit();
            state_ = State::kAfterQuote;
          } else {
            field_.append(c);
          }
          break;
        case State::kAfterQuote:
          // What stands between a closing quote and the next comma belongs to no field.
          if (c == u',' || line_end) state_ = State::kBefore;
          break;
      }
    }
  }

  // The end of the file ends the last field. A file of blanks alone still holds one (empty)
  // field; an empty file holds none.
  void Finish() {
    if (state_ == State::kPlain || state_ == State::kQuoted || (!emitted_ && consumed_)) Emit();
  }

 private:
  enum class State { kBefore, kPlain, kQuoted, kAfterQuote };

  void Emit() {
    if (field_.contains(text_, Qt::CaseSensitive)) found_ = true;
    field_.clear();
    emitted_ = true;
  }

  const QString& text_;
  QString field_;
  State state_ = State::kBefore;
  bool after_cr_ = false;
  bool consumed_ = false;
  bool emitted_ = false;
  bool found_ = false;
};

// The amount slot read as a whole number of megabytes.
qint64 Amount(const QString& text) { return SlotNumber(text); }

// The result of the start condition: whether the list runs, and the text of its log line.
struct StartOutcome {
  bool tested = false;  // false for an unknown kind: no line is written
  bool holds = false;
  QString text;
};

// One run of a Multi item. The row is copied at the start: members run and the user may edit or
// remove rows while the list waits.
class MultiListRun {
 public:
  MultiListRun(Context& context, Runners& runners)
      : context_(context),
        runners_(runners),
        windows_(context.desktop.windows),
        processes_(context.desktop.processes) {}

  void Run();

 private:
  StartOutcome TestStart();
  std::optional<QString> TestCancel();
  StartOutcome StartFile(bool contains);
  StartOutcome StartMeasure(Measure measure, double free);
  void RunMember(int position, int row);
  void WaitForQueuedProgram(int row);
  bool Pause(int ms);

  Context& context_;
  Runners& runners_;
  WindowServices& windows_;
  ProcessServices& processes_;
  Row row_;
  QString label_;
  // Cleared when the host stops waiting (the program is ending): the list then stops too, rather
  // than spinning on waits that return at once.
  bool host_waits_ = true;
};

void MultiListRun::Run() {
  const int index = context_.current_row;
  if (!context_.table.Valid(index)) return;
  row_ = context_.table.rows[index];
  label_ = RunLabelOf(row_, index);
  context_.host.SetActivityLine(kCurrentlyRunning + label_);
  AppendLog(context_, {MultiStartLine(context_.clock, label_)});

  bool run = true;
  if (row_[kSlotStartOn] == kFlagOn) {
    const StartOutcome start = TestStart();
    run = start.tested && start.holds;
    if (start.tested) AppendLog(context_, {ConditionLine(start.text, label_)});
  }

  if (run) {
    const std::vector<int> members = ReadMemberList(row_[kSlotMembers]);
    if (members.empty()) AppendLog(context_, NoEventsGroup());
    for (size_t i = 0; i < members.size() && host_waits_; ++i) {
      if (row_[kSlotCancelOn] == kCancelConditionOn) {
        if (const std::optional<QString> cancel = TestCancel()) {
          AppendLog(context_, CancellationGroup(*cancel));
          break;
        }
      }
      RunMember(static_cast<int>(i) + 1, members[i]);
      Pause(static_cast<int>(kMemberPauseSeconds * 1000));
    }
  }

  context_.host.SetActivityLine(QString());
  AppendLog(context_, {kLogBlankLine});
}

StartOutcome MultiListRun::TestStart() {
  switch (SlotNumber(row_[kSlotStartKind])) {
    case kStartWindowExists: {
      const QString& title = row_[kSlotStartTitle];
      if (Unspecified(title)) return {true, false, kWindowUnspecifiedCondition};
      const bool found = WindowFound(windows_, title);
      return {true, found, WindowConditionText(title, found)};
    }
    case kStartFileExists:
      return StartFile(false);
    case kStartFileContains:
      return StartFile(true);
    case kStartPhysMemory:
      return StartMeasure(Measure::kPhysicalMemory, FreePhysicalMegabytes(processes_));
    case kStartVirtMemory:
      return StartMeasure(Measure::kVirtualMemory, FreeVirtualMegabytes(processes_));
    case kStartDiskSpace:
      return StartMeasure(Measure::kDiskSpace, static_cast<double>(FreeDiskMegabytes(
                                                   processes_, context_.program_folder)));
    default:
      return {};
  }
}

StartOutcome MultiListRun::StartFile(bool contains) {
  const QString& folder = row_[kSlotStartFolder];
  const QString& file = row_[kSlotStartFile];
  if (Unspecified(folder + file)) return {true, false, kFileUnspecifiedCondition};
  const QString found = LookUpConditionFile(processes_, folder, file);
  if (found.isEmpty()) return {true, false, FileConditionText(file, false)};
  if (!contains) return {true, true, FileConditionText(file, true)};
  const QString& text = row_[kSlotStartText];
  // Opened by its name on disk, which may differ in case from the stored one.
  const bool holds = FileHoldsText(folder + found, text);
  return {true, holds, TextConditionText(text, file, holds)};
}

StartOutcome MultiListRun::StartMeasure(Measure measure, double free) {
  const qint64 amount = Amount(row_[kSlotStartAmount]);
  const bool most = row_[kSlotStartCompare] == kCompareAtMost;
  const bool holds = most ? free <= amount : free >= amount;
  return {true, holds, MeasureConditionText(measure, most, amount, free, holds)};
}

std::optional<QString> MultiListRun::TestCancel() {
  const qint64 amount = Amount(row_[kSlotCancelAmount]);
  const bool most = row_[kSlotCancelCompare] == kCompareAtMost;
  // At Least cancels when the free amount falls below the amount, At Most when it rises above.
  auto crosses = [&](double free) { return most ? free > amount : free < amount; };
  switch (SlotNumber(row_[kSlotCancelKind])) {
    case kCancelEventError: {
      const QString& error = context_.settings.error_message;
      if (error.isEmpty()) return std::nullopt;
      return EventErrorCancelText(error);
    }
    case kCancelWindowExists: {
      const QString& title = row_[kSlotCancelTitle];
      if (Unspecified(title) || !WindowFound(windows_, title)) return std::nullopt;
      return WindowCancelText(title);
    }
    case kCancelFileExists: {
      const QString& file = row_[kSlotCancelFile];
      if (LookUpConditionFile(processes_, row_[kSlotCancelFolder], file).isEmpty()) {
        return std::nullopt;
      }
      return FileCancelText(file);
    }
    case kCancelFileContains: {
      const QString& folder = row_[kSlotCancelFolder];
      const QString& file = row_[kSlotCancelFile];
      const QString found = LookUpConditionFile(processes_, folder, file);
      const QString& text = row_[kSlotCancelText];
      if (found.isEmpty() || !FileHoldsText(folder + found, text)) return std::nullopt;
      return TextCancelText(text, file);
    }
    case kCancelPhysMemory:
      if (!crosses(FreePhysicalMegabytes(processes_))) return std::nullopt;
      return MeasureCancelText(Measure::kPhysicalMemory, most, amount);
    case kCancelVirtMemory:
      if (!crosses(FreeVirtualMegabytes(processes_))) return std::nullopt;
      return MeasureCancelText(Measure::kVirtualMemory, most, amount);
    case kCancelDiskSpace: {
      const double free =
          static_cast<double>(FreeDiskMegabytes(processes_, context_.program_folder));
      if (!crosses(free)) return std::nullopt;
      return MeasureCancelText(Measure::kDiskSpace, most, amount);
    }
    default:
      return std::nullopt;
  }
}

void MultiListRun::RunMember(int position, int row) {
  // Rows may have been removed since the list was made; a member that is gone is passed over.
  if (!context_.table.Valid(row)) {
    AppendLog(context_, MissingMemberGroup(position, row));
    return;
  }
  context_.current_row = row;
  switch (TypeOf(context_.table.rows[row], WordReader::kRunner)) {
    case ItemType::kEvent:
      runners_.DoEvent();
      WaitForQueuedProgram(row);
      break;
    case ItemType::kAlarm:
      context_.alarm_row = row;
      runners_.ShowAlarm();
      break;
    case ItemType::kTask:
      runners_.DoTask();
      break;
    case ItemType::kMulti:
    case ItemType::kUnknown:
      AppendLog(context_, NestedMultiGroup(position));
      break;
  }
}

// A member with a maximum run length is waited for until its program has ended, been closed or
// been taken out of the queue by the user. The wait sits in the event loop in short steps, so
// ticks, input and painting go on; the queue and the clock are serviced here as well, since the
// tick may be held up by the wait that brought us here.
void MultiListRun::WaitForQueuedProgram(int row) {
  const TerminationQueue& queue = context_.termination_queue;
  const int entry = queue.FindRow(row);
  if (entry < 0) return;
  // The launch, not the entry's place: a freed entry may be refilled by another program.
  const qint64 launch = queue.entry(entry).launch;
  while (queue.IsQueued(launch) && host_waits_) {
    Pause(kQueueWaitStepMs);
    ServiceTerminationQueue(context_);
    if (context_.update_clock) context_.update_clock();
  }
}

// Waits in the host's event loop. The host returns early only when the program is ending.
bool MultiListRun::Pause(int ms) {
  const qint64 start = context_.clock.MonotonicMs();
  context_.host.WaitSeconds(ms / 1000.0);
  if (context_.clock.MonotonicMs() - start < ms) host_waits_ = false;
  return host_waits_;
}

}  // namespace

bool FileHoldsText(const QString& path, const QString& text) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return false;
  FieldSearch search(text);
  while (!search.found() && !file.atEnd()) {
    const QByteArray line = file.readLine();
    if (line.isEmpty() && file.error() != QFileDevice::NoError) return false;
    search.Feed(DecodeText(line));
  }
  search.Finish();
  return search.found();
}

double FreePhysicalMegabytes(ProcessServices& processes) {
  return static_cast<double>(processes.Memory().physical_available) / kBytesPerMegabyte;
}

double FreeVirtualMegabytes(ProcessServices& processes) {
  return static_cast<double>(processes.Memory().virtual_available) / kBytesPerMegabyte;
}

qint64 FreeDiskMegabytes(ProcessServices& processes, const QString& program_folder) {
  const std::optional<quint64> bytes = processes.DiskFree(program_folder);
  if (!bytes) return 0;
  return static_cast<qint64>((*bytes + kBytesPerWholeMegabyte / 2) / kBytesPerWholeMegabyte);
}

void DoMultiList(Context& context, Runners& runners) { MultiListRun(context, runners).Run(); }

void DoMultiList(Context& context) {
  ItemRunners runners(context);
  DoMultiList(context, runners);
}

}  // namespace pendulix
