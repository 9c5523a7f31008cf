#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "store/context.h"

namespace pendulix {

inline const QString kPasswordFileName = QStringLiteral("Pendulix.pdf");

// The password file in the program folder.
QString PasswordFilePath(const Context& context);

// What the bytes of a password file give: whether they are a password file at all, and its
// protection row (the default row when they are not).
struct PasswordFileContent {
  QStringList row;
  bool whole = false;
};

// Ten lines, line N holding slot N scrambled with key phrase N; line 1 holds the password's hash
// as it is. Bytes of another shape (a line missing or added, a line longer than its slot, cut
// short) are damaged and give nothing. In a whole file a switch slot holding neither of its
// words reads as its restricting word (in force), and a timeout outside the choices as the
// default. A line 1 that is no hash comes from a file that kept the password scrambled: it is
// taken only when every other line holds one of its own words, unscrambled and hashed at once,
// so that the password itself is never held.
PasswordFileContent ParsePasswordFile(const QByteArray& bytes);

// The file's bytes for a row: ten lines, each ending CR LF. Slot 1 is written only when it holds
// a hash; anything else there gives an empty line, never a readable password.
QByteArray PasswordFileBytes(const QStringList& row);

// `ReadPasswordFile`: fills the context's protection row from the file. Called once at start-up,
// after the data file is loaded. A missing file (a first start) gives the default row quietly.
// A file that cannot be read (damaged, not a regular file, longer than a few kilobytes, refused
// by the system) gives the default row, so the program starts unprotected, is reported on the
// error line with its path, and is marked unread so that only the user's own OK in Password
// Options replaces it. Opening never waits (a FIFO is refused at once). A readable file that
// others may read is made private.
void ReadPasswordFile(Context& context);

// `WritePasswordFile`: writes the protection row, replacing the file in one step so that a
// failed write leaves the old file whole. The file is private to the user (mode 0600). Returns
// false after reporting the error. Called by the options' OK, the user's explicit write.
bool WritePasswordFile(Context& context);

// The write of Exit and of the final save: the same, except that a file that could not be read
// at start-up is left as it is (nothing of it was known, so nothing of it is replaced unasked).
bool WritePasswordFileUnlessUnread(Context& context);

}  // namespace pendulix
