#include "protect/password_file.h"

#include <sys/stat.h>

#include <QFile>
#include <cerrno>

#include "protect/key_phrases.h"
#include "protect/password_hash.h"
#include "protect/protection_row.h"
#include "store/atomic_file.h"
#include "store/file_errors.h"

namespace pendulix {
namespace {

const QString kPlaceRead = QStringLiteral("Sub ReadPasswordFile");
const QString kPlaceWrite = QStringLiteral("Sub WritePasswordFile");
constexpr mode_t kPrivateMode = 0600;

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

// A switch slot's value when it is one of its two words (in any case); empty otherwise.
QString SwitchValue(int slot, const QString& text) {
  for (const SwitchWords& s : SwitchSlots()) {
    if (s.slot != slot) continue;
    if (text.compare(s.allowed, Qt::CaseInsensitive) == 0 ||
        text.compare(s.restricted, Qt::CaseInsensitive) == 0) {
      return text;
    }
  }
  return QString();
}

// Slot 1 of a line that is no hash: the old scrambled password, hashed now. Empty when the line
// does not unscramble to 7-bit text (or when nothing was set); false when it is damaged.
bool ReadOldPassword(QByteArray line, const QByteArray& key_phrase, QString* hash) {
  hash->clear();
  if (line.size() > key_phrase.size()) return false;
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
  PasswordFileContent content{DefaultProtectionRow(), true};
  QList<QByteArray> lines = SplitLines(bytes);
  if (lines.size() < kProtectionSlotCount) content.whole = false;

  for (int n = 0; n < kProtectionSlotCount && n < lines.size(); ++n) {
    const QByteArray& line = lines[n];
    if (n == kProtectPassword) {
      const QString as_text = QString::fromLatin1(line);
      QString hash;
      if (IsPasswordHash(as_text)) {
        content.row[n] = as_text;
      } else if (ReadOldPassword(line, phrases[n], &hash)) {
        content.row[n] = hash;
      } else {
        content.whole = false;
      }
      continue;
    }
    QByteArray value = line;
    DecodeProtectionValue(value, phrases[n]);
    const QString text = QString::fromLatin1(value);
    const QString read = n == kProtectTimeout ? (TimeoutChoices().contains(text) ? text : QString())
                                              : SwitchValue(n, text);
    if (read.isEmpty()) {
      content.whole = false;
    } else {
      content.row[n] = read;
    }
  }
  if (lines.size() > kProtectPassword) WipeBytes(lines[kProtectPassword]);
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
  const QString path = PasswordFilePath(context);
  const QByteArray native = QFile::encodeName(path);
  struct stat st {};
  if (::stat(native.constData(), &st) != 0 && errno == ENOENT) return;

  MakePrivate(native);
  QFile file(path);
  QByteArray bytes;
  bool read = file.open(QIODevice::ReadOnly);
  int err = read ? 0 : (errno ? errno : EIO);
  if (read) {
    bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
      read = false;
      err = EIO;
    }
  }
  PasswordFileContent content = read ? ParsePasswordFile(bytes) : PasswordFileContent{};
  WipeBytes(bytes);
  if (read) context.protection = content.row;
  if (!read || !content.whole) {
    // A file we cannot read whole must not lock the user out of a window they may not reach:
    // the program starts unprotected, and stays so after the next write.
    context.protection[kProtectOnStartup] = protect_words::kOffAtStartup;
    const RunError e = FileError(read ? EIO : err, path);
    context.ReportError(e.number, e.description, kPlaceRead);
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
  return true;
}

}  // namespace pendulix
