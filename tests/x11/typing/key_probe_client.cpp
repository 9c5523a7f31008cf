/*
 * Starts a helper program that logs key presses to a file, and renders that log as text a test can
 * compare. WaitReady comes first and moves offset_ past the ready line. Received and WaitFor then
 * render what lies after offset_ without advancing it, so text accumulates until Forget is called.
 */
#include "key_probe_client.h"

#include <QFile>

#include "support/wait_until.h"

// X11 headers last: their macros would break the Qt headers above.
#include <X11/Xlib.h>

namespace pendulix {

namespace {

// A press line has four tab-separated fields: the word press, key name, text as hex code points,
// and hex keysym. Text "61" renders as a; a key without printable text renders as its name in
// angle brackets.
QString Render(const QByteArray& log) {
  QString out;
  for (const QByteArray& line : log.split('\n')) {
    QList<QByteArray> fields = line.split('\t');
    if (fields.size() != 4 || fields[0] != "press") continue;
    QString key = QString::fromUtf8(fields[1]);
    if (key.isEmpty() || key.endsWith(u'+')) {
      // A key Qt has no name for: the X keysym's name.
      const char* name = XKeysymToString(fields[3].toULong(nullptr, 16));
      key += QString::fromLatin1(name ? name : "?");
    }
    QString text;
    bool printable = !fields[2].isEmpty();
    for (const QByteArray& hex : fields[2].split(' ')) {
      if (hex.isEmpty()) continue;
      char32_t c = hex.toUInt(nullptr, 16);
      if (c < 0x20 || c == 0x7f) printable = false;
      text += QString::fromUcs4(&c, 1);
    }
    // Shift is absent here, so Shift+A with text "41" renders as A, while Ctrl+A is bracketed
    // whatever text it carries.
    bool command = key.contains(u"Ctrl+") || key.contains(u"Alt+") || key.contains(u"Meta+");
    if (printable && !command) {
      out += text;
    } else {
      out += u'<' + key + u'>';
    }
  }
  return out;
}

}  // namespace

KeyProbe::KeyProbe(const QString& title) {
  file_ = dir_.filePath(QStringLiteral("keys.log"));
  process_.setProgram(QStringLiteral(PENDULIX_HELPERS_DIR "/key_probe_app"));
  process_.setArguments({title, file_});
  process_.start();
}

KeyProbe::~KeyProbe() {
  process_.kill();
  process_.waitForFinished(5000);
}

QByteArray KeyProbe::ReadNew() const {
  QFile file(file_);
  if (!file.open(QIODevice::ReadOnly)) return {};
  file.seek(offset_);
  QByteArray data = file.readAll();
  // A line still being written is left for the next read.
  return data.left(data.lastIndexOf('\n') + 1);
}

bool KeyProbe::WaitReady(std::chrono::milliseconds timeout) {
  bool ready = false;
  testing::WaitUntil(
      [&] {
        const QByteArray all = ReadNew();
        ready = all.startsWith("ready\n") || all.contains("\nready\n");
        // A helper that has exited ends the wait early, with ready still false.
        return ready || process_.state() == QProcess::NotRunning;
      },
      static_cast<int>(timeout.count()), 5);
  if (ready) Forget();
  return ready;
}

QString KeyProbe::Received() const { return Render(ReadNew()); }

bool KeyProbe::WaitFor(const QString& expected, std::chrono::milliseconds timeout) {
  QString received;
  // Once something else has arrived, waiting cannot mend it.
  testing::WaitUntil(
      [&] {
        received = Received();
        // For "abc", receiving "ab" keeps waiting, while "abd" or "abcd" stops and fails.
        return !expected.startsWith(received) || received == expected;
      },
      static_cast<int>(timeout.count()), 5);
  return received == expected;
}

void KeyProbe::Forget() {
  QFile file(file_);
  // Zero covers a log the helper has not created yet.
  offset_ = file.exists() ? file.size() : 0;
}

}  // namespace pendulix
