/*
 * Edits ini text as a plain list of lines, with no parsed model beside it. Parse splits the text,
 * Value and SetValue search the lines afresh on each call, and ToText joins them again. Searches
 * stop at the first match, so a section or key that appears twice is read and changed only in its
 * first place.
 */
#include "store/ini_file.h"

namespace pendulix {
namespace {

bool IsSectionHeader(const QString& line, QString* name) {
  QString t = line.trimmed();
  // Text after the first ']' is ignored: "[a] x" is still the header of section a.
  if (!t.startsWith(QLatin1Char('['))) return false;
  qsizetype close = t.indexOf(QLatin1Char(']'));
  if (close < 0) return false;
  if (name) *name = t.mid(1, close - 1).trimmed();
  return true;
}

bool IsComment(const QString& trimmed) {
  return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

// Splits "key = value"; false for lines that hold no key.
bool SplitKey(const QString& line, QString* key, QString* raw_value) {
  QString t = line.trimmed();
  if (t.isEmpty() || IsComment(t)) return false;
  // Splits at the first '=', so "a=b=c" gives the key "a" and the value "b=c".
  qsizetype eq = t.indexOf(QLatin1Char('='));
  if (eq <= 0) return false;
  *key = t.left(eq).trimmed();
  *raw_value = t.mid(eq + 1);
  return !key->isEmpty();
}

QString Unquote(QString v) {
  v = v.trimmed();
  // The length test keeps a lone quote character from counting as both ends of a pair.
  if (v.size() >= 2) {
    QChar f = v.front();
    if ((f == QLatin1Char('"') || f == QLatin1Char('\'')) && v.back() == f) {
      return v.mid(1, v.size() - 2);
    }
  }
  return v;
}

// Values with spaces at either end, or that begin with a quote, are written quoted so that they
// come back exactly as they were (error reports start with a space).
QString Quote(QString v) {
  // An entry must stay on one line: Parse would split a value at its line break and lose the rest
  // of it.
  v.replace(QLatin1Char('\r'), QLatin1Char(' '));
  v.replace(QLatin1Char('\n'), QLatin1Char(' '));
  if (v.isEmpty()) return v;
  // Inner quotes need no escaping, because Unquote takes off just the outer pair.
  bool needs = v.front().isSpace() || v.back().isSpace() || v.front() == QLatin1Char('"') ||
               v.front() == QLatin1Char('\'');
  return needs ? QLatin1Char('"') + v + QLatin1Char('"') : v;
}

}  // namespace

IniFile IniFile::Parse(const QString& text) {
  IniFile ini;
  // A single CRLF anywhere makes ToText end every line with CRLF, in a file of mixed line ends
  // too.
  if (text.contains(QLatin1String("\r\n"))) ini.line_end_ = QStringLiteral("\r\n");
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      ini.lines_.append(text.mid(start, i - start));
      // Steps over the second half of a CRLF, which would otherwise add an empty line.
      if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
        ++i;
      }
      start = i + 1;
    }
  }
  // Keeps a last line that has no line end; ToText then gives it one.
  if (start < text.size()) ini.lines_.append(text.mid(start));
  return ini;
}

int IniFile::FindSection(const QString& section) const {
  QString name;
  for (int i = 0; i < lines_.size(); ++i) {
    if (IsSectionHeader(lines_[i], &name) && name.compare(section, Qt::CaseInsensitive) == 0) {
      return i;
    }
  }
  return -1;
}

int IniFile::SectionEnd(int header) const {
  for (int i = header + 1; i < lines_.size(); ++i) {
    if (IsSectionHeader(lines_[i], nullptr)) return i;
  }
  return static_cast<int>(lines_.size());
}

int IniFile::FindKey(int header, const QString& key) const {
  QString k, v;
  const int end = SectionEnd(header);
  for (int i = header + 1; i < end; ++i) {
    if (SplitKey(lines_[i], &k, &v) && k.compare(key, Qt::CaseInsensitive) == 0) return i;
  }
  return -1;
}

std::optional<QString> IniFile::Value(const QString& section, const QString& key) const {
  int header = FindSection(section);
  // This test must come first: FindKey given -1 would search the lines above the first section.
  if (header < 0) return std::nullopt;
  int line = FindKey(header, key);
  if (line < 0) return std::nullopt;
  QString k, v;
  SplitKey(lines_[line], &k, &v);
  return Unquote(v);
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value) {
  const QString entry = key + QLatin1Char('=') + Quote(value);
  int header = FindSection(section);
  if (header < 0) {
    if (!lines_.isEmpty() && !lines_.back().trimmed().isEmpty()) lines_.append(QString());
    lines_.append(QLatin1Char('[') + section + QLatin1Char(']'));
    lines_.append(entry);
    return;
  }
  int line = FindKey(header, key);
  if (line >= 0) {
    QString k, v;
    SplitKey(lines_[line], &k, &v);
    // Spaces around the '=' are not kept: "Key = 1" set to 2 becomes "Key=2".
    lines_[line] = k + QLatin1Char('=') + Quote(value);  // keeps the key's own spelling
    return;
  }
  // After the section's last non-blank line, so that a blank line before the next section stays.
  int at = SectionEnd(header);
  while (at > header + 1 && lines_[at - 1].trimmed().isEmpty()) --at;
  lines_.insert(at, entry);
}

QString IniFile::ToText() const {
  QString out;
  for (const QString& line : lines_) {
    out += line;
    out += line_end_;
  }
  return out;
}

}  // namespace pendulix
