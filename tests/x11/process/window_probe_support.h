/*
 * Lets tests examine X11 windows from outside through the text that command-line tools print, and
 * read back the report a probe program writes. A test finds a window's id by title, then passes
 * that id to the property, managed and viewable checks. Each answer is a snapshot, so a state that
 * takes time to settle has to be polled.
 */
#pragma once

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "support/command_output.h"
#include "support/wait_until.h"

namespace pendulix::testing {

inline const QString kHelpersDir = QStringLiteral(PENDULIX_HELPERS_DIR);
inline const QString kShowProbe = kHelpersDir + QStringLiteral("/show_probe_app");

// Looks at windows from outside, the way a user's tools see them.
inline quint64 WindowNamed(const QString& title) {
  // The escaped title is anchored at both ends, so "Show probe 1" does not match "Show probe 10";
  // no match ends as 0.
  const QString ids =
      SearchWindows({QStringLiteral("--name"),
                     QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')});
  return ids.split(QLatin1Char('\n'), Qt::SkipEmptyParts).value(0).toULongLong();
}

inline QString Hex(quint64 window) { return QStringLiteral("0x%1").arg(window, 0, 16); }

inline QString Property(quint64 window, const QString& name) {
  return Output(QStringLiteral("xprop"), {QStringLiteral("-id"), Hex(window), name});
}

inline QString RootProperty(const QString& name) {
  return Output(QStringLiteral("xprop"), {QStringLiteral("-root"), name});
}

inline bool IsManaged(quint64 window) {
  const QString list = RootProperty(QStringLiteral("_NET_CLIENT_LIST"));
  // The word boundaries keep 0x1a from matching inside 0x1a5.
  return list.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(Hex(window))));
}

inline quint64 ActiveWindow() {
  const QString text = RootProperty(QStringLiteral("_NET_ACTIVE_WINDOW"));
  const QRegularExpressionMatch match =
      QRegularExpression(QStringLiteral("0x[0-9a-f]+")).match(text);
  return match.hasMatch() ? match.captured().mid(2).toULongLong(nullptr, 16) : 0;
}

inline bool IsViewable(quint64 window) {
  return Output(QStringLiteral("xwininfo"), {QStringLiteral("-id"), Hex(window)})
      .contains(QStringLiteral("IsViewable"));
}

// The lines "key=value" of a probe's report, in order.
inline QStringList ReportValues(const QString& file, const QString& key) {
  QFile report(file);
  QStringList values;
  if (!report.open(QIODevice::ReadOnly)) return values;
  for (const QString& line : QString::fromUtf8(report.readAll()).split(QLatin1Char('\n'))) {
    // Only the key's own "=" is cut off, so "arg=a=b" yields "a=b".
    if (line.startsWith(key + QLatin1Char('='))) values << line.mid(key.size() + 1);
  }
  return values;
}

}  // namespace pendulix::testing
