#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace pendulix {

// A profile (ini) file that keeps every line it does not change: comments, blank lines, other
// sections and keys stay exactly as they were. Section and key names match without regard to
// case; a key present with an empty value is empty, not missing.
class IniFile {
 public:
  static IniFile Parse(const QString& text);

  // The value, without the spaces around it and without one pair of enclosing quotes; nullopt
  // when the section or the key is missing.
  std::optional<QString> Value(const QString& section, const QString& key) const;
  // Replaces the key's value, or adds the key (and the section) at the end of the section.
  void SetValue(const QString& section, const QString& key, const QString& value);

  QString ToText() const;

 private:
  // Index of the section's header line, or -1.
  int FindSection(const QString& section) const;
  // Index of the key's line inside the section starting after `header`, or -1.
  int FindKey(int header, const QString& key) const;
  int SectionEnd(int header) const;

  QStringList lines_;
  QString line_end_ = QStringLiteral("\n");
};

}  // namespace pendulix
