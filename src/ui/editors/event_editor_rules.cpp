/*
 * Settles small questions for a dialog that launches programs: which style a code selects, where a
 * file chooser opens, which program is started again and what a keystroke box shows. The functions
 * work on the text or row passed in and keep nothing between calls except a fixed style table.
 * OfferReloadProgram is the one that changes its row.
 */
#include "ui/editors/event_editor_rules.h"

namespace pendulix {

const std::vector<WindowStyle>& WindowStyles() {
  static const std::vector<WindowStyle> styles = {
      {QStringLiteral("Normal"), QStringLiteral("1")},
      {QStringLiteral("Minimized"), QStringLiteral("2")},
      {QStringLiteral("Maximized"), QStringLiteral("3")},
      {QStringLiteral("Background"), QStringLiteral("7")},
      {QStringLiteral("Invisible"), QStringLiteral("0")},
  };
  return styles;
}

int WindowStylePosition(const QString& code) {
  const std::vector<WindowStyle>& styles = WindowStyles();
  for (size_t i = 0; i < styles.size(); ++i) {
    if (styles[i].code == code) return static_cast<int>(i);
  }
  return 0;
}

// "vi /etc/app.cfg -n" is cut three characters after its first dot, then after its last space,
// leaving "/etc/app.cfg": folder "/etc/", file "app.cfg".
PathChoice CommandLineChooserStart(const QString& command_line) {
  const qsizetype dot = command_line.indexOf(u'.');
  if (dot < 0) return {command_line, QString()};
  // The file name with its extension of up to three characters, and no arguments after it.
  QString name = command_line.left(dot + 4);
  name = name.mid(name.lastIndexOf(u' ') + 1);
  const qsizetype slash = name.lastIndexOf(u'/');
  if (slash < 0) return {};
  return {name.left(slash + 1), name.mid(slash + 1)};
}

bool OfferReloadProgram(Row& row, const QString& picked_program_file) {
  if (picked_program_file.isEmpty()) return false;
  // One filled slot is enough to count as a program already set, so a half-entered choice is not
  // overwritten.
  if (!row[kSlotReloadFile].isEmpty() || !row[kSlotReloadFolder].isEmpty()) return false;
  const qsizetype slash = picked_program_file.lastIndexOf(u'/');
  if (slash < 0) return false;
  // File names keep their case: on this system "XTerm" and "xterm" are two files.
  row.Set(kSlotReloadFolder, picked_program_file.left(slash + 1));
  row.Set(kSlotReloadFile, picked_program_file.mid(slash + 1));
  return true;
}

QString KeystrokeBoxText(const QString& keys) {
  return keys.startsWith(kMultiListKeysMark) ? QString() : keys;
}

}  // namespace pendulix
