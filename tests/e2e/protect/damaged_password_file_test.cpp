// A password file that cannot be read, seen from outside: the program starts at once, without
// protection, says so, and a session end (SIGTERM, with its final save) leaves the file's bytes
// exactly as they were. The 3 GB case also says how long the window took and how much memory
// the program held at its peak.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <csignal>
#include <functional>
#include <iostream>

#include "protect/password_file.h"
#include "protect/protection_row.h"
#include "support/data_file_row.h"
#include "support/pendulix_process.h"
#include "support/protected_file.h"

namespace pendulix::testing {
namespace {

const QString kPassword = QStringLiteral("Pendulum5");
constexpr qint64 kThreeGb = qint64(3) << 30;

QByteArray WithoutLine(const QByteArray& bytes, int n) {
  QList<QByteArray> lines = bytes.split('\n');
  lines.removeAt(n);
  return lines.join('\n');
}

// The peak resident memory of a process in kilobytes (VmHWM), -1 when it cannot be read.
long PeakKb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  }
  return -1;
}

// What the file is, to compare before and after: its type, size, blocks and (for a regular
// file of reasonable size) its bytes.
QString Fingerprint(const QString& path) {
  struct stat st {};
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return QStringLiteral("missing");
  QString print = QStringLiteral("mode %1 size %2 blocks %3")
                      .arg(st.st_mode, 0, 8)
                      .arg(st.st_size)
                      .arg(st.st_blocks);
  if (S_ISREG(st.st_mode) && st.st_size < (1 << 20)) {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    print += " " + QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex();
  }
  return print;
}

TEST(DamagedPasswordFile, StartsUnprotectedAtOnceAndLeavesTheFileAsItWas) {
  const QByteArray whole = ProtectedFile({kProtectRun, kProtectList}, kPassword);
  struct Case {
    const char* name;
    std::function<void(const QString& path)> make;
  };
  const auto bytes = [](const QByteArray& content) {
    return [content](const QString& path) {
      QFile f(path);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(content);
    };
  };
  const Case cases[] = {
      {"line 0 removed", bytes(WithoutLine(whole, 0))},
      {"line 1 removed", bytes(WithoutLine(whole, 1))},
      {"cut short", bytes(whole.left(whole.size() / 2))},
      {"garbage", bytes(QByteArray("\x01\xfe garbage\r\n\x80\x81\r\n", 16).repeated(40))},
      {"FIFO",
       [](const QString& path) {
         ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
       }},
      {"3 GB sparse",
       [](const QString& path) {
         QFile f(path);
         ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         f.write(ProtectedFile({kProtectRun}, QStringLiteral("Pendulum5")));
         ASSERT_TRUE(f.resize(kThreeGb));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PendulixProcess p;
    p.WriteFile("pendulix.ini", "[pendulix]\nDataFileName=Event.dat\n");
    p.WriteFile("Event.dat", DataFileRow(kNeverDue, {{kSlotDescription, "Backup"}}));
    const QString path = p.File(kPasswordFileName);
    c.make(path);
    const QString before = Fingerprint(path);

    QElapsedTimer started;
    started.start();
    p.Start();
    ASSERT_TRUE(p.WaitForWindow("Pendulix", 30000)) << "no window";
    const qint64 to_window = started.elapsed();
    const long peak = PeakKb(p.Pid());
    if (QString::fromLatin1(c.name) == "3 GB sparse") {
      std::cout << "[ measure  ] 3 GB password file: window after " << to_window
                << " ms, peak resident memory " << peak << " kB\n";
      EXPECT_LT(peak, 60 * 1024) << "the file was read";
    }
    // Unprotected: the prompt's way in is off, as it is only while protected.
    EXPECT_TRUE(p.Windows("Password").isEmpty());

    p.Signal(SIGTERM);
    ASSERT_TRUE(p.WaitForExit(30000)) << "SIGTERM did not end the program";
    EXPECT_EQ(Fingerprint(path).toStdString(), before.toStdString());
    const QByteArray ini = p.ReadFile("pendulix.ini");
    EXPECT_TRUE(ini.contains("password file") || ini.contains("Password file"))
        << "the error line did not name the file: " << ini.constData();
    EXPECT_TRUE(ini.contains("CheckFreq=")) << "no final save";
  }
}

}  // namespace
}  // namespace pendulix::testing
