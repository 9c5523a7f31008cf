#include "protect/password_file.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <cerrno>

#include "protect/key_phrases.h"
#include "protect/password_hash.h"
#include "protect/protection_row.h"
#include "store/atomic_file.h"
#include "store/file_errors.h"
#include "store/file_read.h"

namespace pendulix {
namespace {

const QString kPlaceRead = QStringLiteral("Sub ReadPasswordFile");
const QString kPlaceWrite = QStringLiteral("Sub WritePasswordFile");
constexpr mode_t kPrivateMode = 0600;
// Ten short lines: a file longer than this is damaged, and is not read any further.
constexpr qint64 kLongestPasswordFile = 4096;
// A hash in libsodium's string form, as it is.
constexpr qsizetype kLongestHashLine = 127;

const QString kDamaged = QStringLiteral("Damaged password file (%1)");
const QString kNotRegular = QStringLiteral("Password file is not a regular file (%1)");
// What the error line adds to a password file that was not read: what happens, what to do.
const QString kKeptAsItIs = QStringLiteral(
    ": protection is off for this run, and the file is kept as it is until OK in Password "
    "Options replaces it");

// Lines end at CR LF, and also at a CR or an LF alone. Scrambled bytes are never CR or LF (a
// letter's code added to a 7-bit code is at least 66), nor is any byte of a hash.
QList<QByteArray> SplitLines(const QByteArray& bytes) {
  QList<QByteArray> lines;
  qsizetype start = 0;
  for (qsizetype i = 0; i < bytes.size(); ++i) {
    if (bytes[i] != '\r' && bytes[i] != '\n') continue;
    lines.append(bytes.mid(start, i - start));
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < bytes.size()) lines.append(bytes.mid(start));
  return lines;
}

// A switch slot's word as read: its allowed or its restricting word (in any case) as it is,
// anything else as the restricting word, since a slot holding anything but its allowed word
// is in force. `exact` is cleared for a value that was neither word.
QString SwitchValue(int slot, const QString& text, bool* exact) {
  for (const SwitchWords& s : SwitchSlots()) {
    if (s.slot != slot) continue;
    if (text.compare(s.allowed, Qt::CaseInsensitive) == 0 ||
        text.compare(s.restricted, Qt::CaseInsensitive) == 0) {
      return text;
    }
    *exact = false;
    return s.restricted;
  }
  return text;
}

// Slot 1 of a line that is no hash: the old scrambled password, hashed now. Empty when nothing
// was set; false when the line does not unscramble to 7-bit text.
bool ReadOldPassword(QByteArray line, const QByteArray& key_phrase, QString* hash) {
  hash->clear();
  DecodeProtectionValue(line, key_phrase);
  for (char c : line) {
    const int code = static_cast<unsigned char>(c);
    if (code < 1 || code > 127) {
      WipeBytes(line);
      return false;
    }
  }
  if (line.isEmpty() || line == " ") return true;  // no password was set
  TypedSecret password(line);
  *hash = HashPassword(password);
  return !hash->isEmpty();
}

// Whether the file has the password file's shape: ten lines, each no longer than its slot can
// be. A line removed or added, a file cut short or filled with other bytes fails here, and
// then no line of it is trusted: with one line gone, each of the others stands in the slot
// above its own.
bool HasItsShape(const QList<QByteArray>& lines) {
  if (lines.size() != kProtectionSlotCount) return false;
  for (int n = 0; n < kProtectionSlotCount; ++n) {
    const qsizetype longest = n == kProtectPassword ? kLongestHashLine : kKeyPhraseLength;
    if (lines[n].size() > longest) return false;
  }
  return true;
}

// A file that group or others may read is made the user's own.
void MakePrivate(const QByteArray& path) {
  struct stat st {};
  if (::stat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 077) != 0) {
    ::chmod(path.constData(), st.st_mode & 0700);
  }
}

}  // namespace

QString PasswordFilePath(const Context& context) {
  return context.program_folder + kPasswordFileName;
}

PasswordFileContent ParsePasswordFile(const QByteArray& bytes) {
  KeyPhrases phrases;
  SetKeyPhrases(phrases);
  PasswordFileContent content{DefaultProtectionRow(), false};
  QList<QByteArray> lines = SplitLines(bytes);
  const auto wipe = [&lines] {
    for (QByteArray& line : lines) WipeBytes(line);
  };
  if (!HasItsShape(lines)) {
    wipe();
    return content;
  }

  QStringList row = DefaultProtectionRow();
  // Every value one of its own words: only such a file is trusted with an old-form password,
  // since a shifted or garbled line unscrambles to 7-bit text often enough.
  bool exact = true;
  for (int n = 0; n < kProtectionSlotCount; ++n) {
    if (n == kProtectPassword) continue;
    QByteArray value = lines[n];
    DecodeProtectionValue(value, phrases[n]);
    const QString text = QString::fromLatin1(value);
    if (n == kProtectTimeout) {
      if (TimeoutChoices().contains(text)) {
        row[n] = text;
      } else {
        exact = false;  // the default time limit stands
      }
    } else {
      row[n] = SwitchValue(n, text, &exact);
    }
  }

  const QByteArray& line = lines[kProtectPassword];
  const QString as_text = QString::fromLatin1(line);
  if (IsPasswordHash(as_text)) {
    row[kProtectPassword] = as_text;
  } else if (line.isEmpty()) {
    row[kProtectPassword].clear();
  } else {
    QString hash;
    if (!exact || !ReadOldPassword(line, phrases[kProtectPassword], &hash)) {
      wipe();
      return content;
    }
    row[kProtectPassword] = hash;
  }
  wipe();
  content.row = row;
  content.whole = true;
  return content;
}

QByteArray PasswordFileBytes(const QStringList& row) {
  KeyPhrases phrases;
  SetKeyPhrases(phrases);
  QByteArray bytes;
  for (int n = 0; n < kProtectionSlotCount; ++n) {
    const QString value = row.value(n);
    if (n == kProtectPassword) {
      if (IsPasswordHash(value)) bytes += value.toLatin1();
    } else {
      QByteArray line = value.toLatin1();
      EncodeProtectionValue(line, phrases[n]);
      bytes += line;
    }
    bytes += "\r\n";
  }
  return bytes;
}

void ReadPasswordFile(Context& context) {
  context.protection = DefaultProtectionRow();
  context.password_file_unread = false;
  const QString path = PasswordFilePath(context);
  FileRead read = ReadRegularFile(path, kLongestPasswordFile);
  if (read.fault == ReadFault::kMissing) return;  // a first start

  PasswordFileContent content;
  if (read.ok()) content = ParsePasswordFile(read.bytes);
  WipeBytes(read.bytes);
  if (content.whole) {
    MakePrivate(QFile::encodeName(path));
    context.protection = content.row;
    return;
  }
  // A file we cannot read must not lock the user out of a window they may not reach, nor be
  // replaced by a row they never chose: the program starts unprotected on the default row,
  // and the file stays as it is until the user writes it with Password Options.
  context.password_file_unread = true;
  const QString where = QDir::toNativeSeparators(path);
  switch (read.fault) {
    case ReadFault::kNone:
    case ReadFault::kTooLarge:
      context.ReportError(kErrorPathFileAccess, kDamaged.arg(where) + kKeptAsItIs, kPlaceRead);
      break;
    case ReadFault::kNotRegular:
      context.ReportError(kErrorPathFileAccess, kNotRegular.arg(where) + kKeptAsItIs, kPlaceRead);
      break;
    case ReadFault::kMissing:
    case ReadFault::kFailed: {
      const RunError e = FileError(read.error_number, path);
      context.ReportError(e.number, e.description + kKeptAsItIs, kPlaceRead);
      break;
    }
  }
}

bool WritePasswordFile(Context& context) {
  const QString path = PasswordFilePath(context);
  MakePrivate(QFile::encodeName(path));
  AtomicWriteOptions options;
  options.new_file_mode = kPrivateMode;
  RunError error;
  if (!WriteFileAtomically(path, PasswordFileBytes(context.protection), options, &error)) {
    context.ReportError(error.number, error.description, kPlaceWrite);
    return false;
  }
  context.password_file_unread = false;
  return true;
}

bool WritePasswordFileUnlessUnread(Context& context) {
  if (context.password_file_unread) return true;
  return WritePasswordFile(context);
}

}  // namespace pendulix
