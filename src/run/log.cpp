/*
 * Keeps the event log on disk: appends groups of lines, moves an outgrown log aside, reads the log
 * for the viewer and empties it on request. Paths come from the program folder in Context, and no
 * file stays open once a function returns, so each call finds the log as it is at that moment.
 * AppendLog is silent when it fails, while the viewer steps tell the user through TellFailure.
 * OpenLogView sets the order of those steps: purge first, then read.
 */
#include "run/log.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "store/context.h"
#include "store/event_table.h"
#include "store/text_codec.h"

namespace pendulix {
namespace {

// The file is opened without text translation, so these two bytes reach the disk exactly as they
// stand.
const QByteArray kLineEnd = QByteArrayLiteral("\r\n");
const QChar kViewLineBreak = QLatin1Char('\n');

// A file another program holds busy reads as "in use"; every other failure is worded by the
// system itself.
QString FailureText(int error_number, const QFileDevice& file) {
  switch (error_number) {
    case EBUSY:
    case ETXTBSY:
    case EMFILE:
    case ENFILE:
      return kLogInUseMessage;
    default:
      return file.errorString();
  }
}

// OK is the only button, so the answer from Ask() carries nothing and is dropped.
void Tell(Context& context, const QString& text, const QString& title, Icon icon) {
  Question message;
  message.text = text;
  message.title = title;
  message.buttons = Buttons::kOk;
  message.icon = icon;
  message.default_first = true;
  context.host.Ask(message);
}

void TellFailure(Context& context, const QString& text) {
  Tell(context, text, context.application_title, Icon::kNone);
}

// The purge steps; on failure `error` holds what to tell the user.
bool MoveLogAside(const Context& context, QString* error) {
  QFile old_log(OldLogFilePath(context));
  // QFile::rename() does not replace an existing file, so the older log has to go first. From here
  // on it is gone, even if the rename below fails.
  if (old_log.exists() && !old_log.remove()) {
    *error = FailureText(errno, old_log);
    return false;
  }
  QFile log(LogFilePath(context));
  if (!log.rename(OldLogFilePath(context))) {
    *error = FailureText(errno, log);
    return false;
  }
  // After the rename, `log` stands for the old file's name, so the new empty log needs a QFile of
  // its own.
  QFile fresh(LogFilePath(context));
  if (!fresh.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    *error = FailureText(errno, fresh);
    return false;
  }
  fresh.close();
  return true;
}

}  // namespace

QString LogFilePath(const Context& context) { return context.program_folder + kLogFileName; }

QString OldLogFilePath(const Context& context) { return context.program_folder + kOldLogFileName; }

bool LogFileExists(const Context& context) { return QFileInfo(LogFilePath(context)).isFile(); }

bool LoggingOn(const Context& context) { return context.settings.keep_log != 0; }

void SetLogging(Context& context, bool on) { context.settings.keep_log = on ? -1 : 0; }

bool AppendLog(Context& context, const QStringList& lines) {
  // A false result can therefore also mean that logging is off or the group was empty, not just
  // that writing failed.
  if (!LoggingOn(context) || lines.isEmpty()) return false;
  QByteArray bytes;
  for (const QString& line : lines) {
    bytes += line.toUtf8();
    bytes += kLineEnd;
  }
  // Unbuffered: the whole group is one write to a file opened for appending, so nothing another
  // writer appends can land inside it.
  QFile file(LogFilePath(context));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) return false;
  // A short write counts as a failure, though the bytes that did get out stay in the file.
  bool written = file.write(bytes) == bytes.size();
  file.close();
  return written;
}

PurgeOutcome PurgeLogIfTooLarge(Context& context) {
  QFileInfo info(LogFilePath(context));
  // A log of exactly 40000 bytes is left alone; 40001 bytes starts the purge.
  if (!info.isFile() || info.size() <= kLogPurgeThreshold) return PurgeOutcome::kNotNeeded;
  // The user hears of the purge before it happens; should it then fail, that is told as well.
  Tell(context, kPurgeMessage, kPurgeTitle, Icon::kExclamation);
  QString error;
  if (!MoveLogAside(context, &error)) {
    TellFailure(context, error);
    return PurgeOutcome::kFailed;
  }
  return PurgeOutcome::kPurged;
}

QString ReadLogView(Context& context) {
  QFile file(LogFilePath(context));
  if (!file.open(QIODevice::ReadOnly)) {
    TellFailure(context, FailureText(errno, file));
    return {};
  }
  QByteArray bytes = file.readAll();
  // readAll() hands back whatever it got before an error, so the error state is what tells a
  // partial log from a whole one.
  if (file.error() != QFileDevice::NoError) {
    TellFailure(context, FailureText(errno, file));
    return {};
  }
  file.close();
  QString view;
  // Lines "a" and "b" give "\na\nb".
  for (const QString& line : SplitLines(DecodeText(bytes))) {
    view += kViewLineBreak;
    view += line;
  }
  return view;
}

QString OpenLogView(Context& context) {
  // After a successful purge the reading goes on, with the fresh log.
  if (PurgeLogIfTooLarge(context) == PurgeOutcome::kFailed) return {};
  return ReadLogView(context);
}

bool ClearLog(Context& context) {
  if (!LogFileExists(context)) {
    TellFailure(context, kLogFileMissingMessage);
    return false;
  }
  Question question;
  question.text = kEraseLogQuestion;
  question.title = kEraseLogTitle;
  // Any answer but yes leaves the file untouched.
  if (context.host.Ask(question) != Answer::kYes) return false;
  QFile file(LogFilePath(context));
  if (!file.resize(0)) {
    TellFailure(context, FailureText(errno, file));
    return false;
  }
  return true;
}

QString RunErrorText(const Context& context, int number, const QString& procedure) {
  // The current row may not point into the table; the name is then empty and the row is not read.
  const QString name = context.table.Valid(context.current_row)
                           ? context.table.rows[context.current_row][kSlotDescription]
                           : QString();
  return RunErrorLine(name, number, procedure);
}

void ReportAndLogError(Context& context, const QString& text) {
  context.ReportError(text);
  AppendLog(context, {text});
}

}  // namespace pendulix
