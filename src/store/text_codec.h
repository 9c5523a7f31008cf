#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace pendulix {

// Files written by the original program are Windows-1252; files edited on Linux are UTF-8.
// Reading takes UTF-8 when the bytes are valid UTF-8 and Windows-1252 otherwise.
QString DecodeText(const QByteArray& bytes);

// Windows-1252 when every character fits and those bytes read back as the same text, so the
// original program can still read the file; UTF-8 otherwise, so no typed character is lost.
// DecodeText of the result gives back `text` for every text without a lone surrogate.
QByteArray EncodeLegacyText(const QString& text);

QString DecodeWindows1252(const QByteArray& bytes);
// nullopt-like: returns false when a character has no Windows-1252 byte.
bool EncodeWindows1252(const QString& text, QByteArray* out);

// The first `n` UTF-16 units of `text`. A character that the cut splits in two leaves U+FFFD in
// its place: half of it could never be written to a file, so the text would change on the next
// save. The length is `n` (or less, for a shorter text), as the fixed-width rules expect.
QString LeftUnits(const QString& text, qsizetype n);

// Splits at CR LF, CR or LF. A line end at the very end does not start another line, so "a\r\n"
// is one line and "" is none.
QStringList SplitLines(const QString& text);
// The same lines as views into `text`, which must outlive them: no copy of each line is made,
// for a long file whose lines are only looked at once.
QList<QStringView> SplitLineViews(QStringView text);

}  // namespace pendulix
