#pragma once

// The helper programs of tests/helpers, as the end-to-end tests start them and read what they
// report.
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QString>
#include <optional>

namespace pendulix::testing {

// The folder of the built helper programs, with its trailing slash.
inline const QString kHelpers = QStringLiteral(PENDULIX_HELPERS_DIR) + "/";

// A title or name that no other test program running at the same time uses: "E2E-word-pid".
inline QString Unique(const QString& word) {
  return QString("E2E-%1-%2").arg(word).arg(QCoreApplication::applicationPid());
}

// Whether key_probe_app has written a press of Return to `keys_file` yet.
inline bool KeyProbeGotReturn(const QString& keys_file) {
  QFile f(keys_file);
  return f.open(QIODevice::ReadOnly) && f.readAll().contains("press\tReturn");
}

// The keys key_probe_app recorded in `keys_file`, each press followed by a blank ("H I Return
// "); nothing when the file cannot be read.
inline std::optional<QString> KeyProbePresses(const QString& keys_file) {
  QFile f(keys_file);
  if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
  QString typed;
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> fields = line.split('\t');
    if (fields.size() >= 2 && fields[0] == "press") typed += QString::fromUtf8(fields[1]) + " ";
  }
  return typed;
}

}  // namespace pendulix::testing
