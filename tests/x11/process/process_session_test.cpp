#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

#include "desktop/linux/linux_process_services.h"

namespace pendulix {
namespace {

// A private bus with a stand-in login manager on it, put where the program looks for the
// system bus. Qt connects to the system bus once per process, so the address is set before the
// first use and holds for every case of this program.
class EndSessionTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new QTemporaryDir;
    bus_ = new QProcess;
    bus_->start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
    if (!bus_->waitForStarted(5000) || !bus_->waitForReadyRead(10000)) return;
    const QByteArray address = bus_->readLine().trimmed();
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    logind_ = new QProcess;
    logind_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    logind_->start("/usr/bin/python3", {PENDULIX_HELPERS_DIR "/fake_logind.py",
                                        QString::fromUtf8(address), Record(), RefuseFile()});
    ready_ = logind_->waitForReadyRead(10000) && logind_->readLine().trimmed() == "ready";
  }

  static void TearDownTestSuite() {
    for (QProcess* process : {logind_, bus_}) {
      if (process == nullptr) continue;
      process->terminate();
      if (!process->waitForFinished(5000)) process->kill();
      process->waitForFinished();
      delete process;
    }
    logind_ = bus_ = nullptr;
    delete dir_;
  }

  void SetUp() override {
    ASSERT_TRUE(ready_) << "the stand-in login manager did not start";
    QFile::remove(Record());
    QFile::remove(RefuseFile());
    saved_session_ = qgetenv("XDG_SESSION_ID");
    // An unset variable and an empty one both read as an empty array, so the flag is needed to
    // restore the right one.
    had_session_ = qEnvironmentVariableIsSet("XDG_SESSION_ID");
  }
  void TearDown() override {
    if (had_session_) {
      qputenv("XDG_SESSION_ID", saved_session_);
    } else {
      qunsetenv("XDG_SESSION_ID");
    }
  }

  static QString Record() { return dir_->path() + "/calls.txt"; }
  static QString RefuseFile() { return dir_->path() + "/refuse"; }
  // One entry for each recorded call; a record that does not exist counts as no calls.
  static QStringList Calls() {
    QFile record(Record());
    if (!record.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(record.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  // The file's presence is the signal, so it stays empty. A failed assertion here returns from
  // this function only, not from the calling test.
  static void Refuse() {
    QFile refuse(RefuseFile());
    ASSERT_TRUE(refuse.open(QIODevice::WriteOnly));
  }

  static inline QTemporaryDir* dir_ = nullptr;
  static inline QProcess* bus_ = nullptr;
  static inline QProcess* logind_ = nullptr;
  static inline bool ready_ = false;
  QByteArray saved_session_;
  bool had_session_ = false;
  LinuxProcessServices services_;
};

struct SessionCase {
  const char* what;
  int how;
  const char* session_id;  // null: none in the environment
  QStringList calls;
};

// Built at run time because the lookup carries our own pid. With session "c7" log off is a single
// call; with none it takes two, the lookup and then Terminate on the session found.
std::vector<SessionCase> SessionCases() {
  const QString pid = QString::number(getpid());
  return {
      {"log off, session known", kLogOff, "c7", {"TerminateSession s:c7"}},
      {"log off, session looked up",
       kLogOff,
       nullptr,
       {"GetSessionByPID u:" + pid, "Session.Terminate s:_31"}},
      {"shut down", kShutDown, nullptr, {"Halt b:true"}},
      {"reboot", kReboot, "c7", {"Reboot b:true"}},
      {"power off", kPowerOff, nullptr, {"PowerOff b:true"}},
  };
}

void SetSession(const char* session_id) {
  if (session_id == nullptr) {
    qunsetenv("XDG_SESSION_ID");
  } else {
    qputenv("XDG_SESSION_ID", session_id);
  }
}

// Interactive (the user may be asked to authenticate) and never forced.
TEST_F(EndSessionTest, AsksTheLoginManagerInteractivelyForEachWay) {
  for (const SessionCase& c : SessionCases()) {
    QFile::remove(Record());
    SetSession(c.session_id);
    EXPECT_TRUE(services_.EndSession(c.how)) << c.what;
    EXPECT_EQ(Calls(), c.calls) << c.what;
  }
}

TEST_F(EndSessionTest, ARefusalIsReported) {
  Refuse();
  for (const SessionCase& c : SessionCases()) {
    QFile::remove(Record());
    SetSession(c.session_id);
    EXPECT_FALSE(services_.EndSession(c.how)) << c.what;
    // Only the first call is compared, since a refused lookup leaves no session to terminate. With
    // nothing recorded, value(0) is an empty string and the check still fails.
    EXPECT_EQ(Calls().value(0), c.calls.value(0)) << c.what;
  }
}

TEST_F(EndSessionTest, AnUnknownWayAsksNothing) {
  for (const int how : {-1, 3, 4, 16, 9}) {
    EXPECT_FALSE(services_.EndSession(how)) << how;
  }
  EXPECT_EQ(Calls(), QStringList{});
}

// "challenge" (a password will be asked) counts as offered; "na" and a refusal do not. Log off
// is offered whenever the own session is known.
TEST_F(EndSessionTest, TellsWhichEndsTheLoginManagerOffers) {
  struct Case {
    const char* what;
    int how;
    const char* session_id;
    bool offered;
  };
  const Case cases[] = {
      {"log off, session known", kLogOff, "c7", true},
      {"log off, session looked up", kLogOff, nullptr, true},
      {"shut down: challenge", kShutDown, nullptr, true},
      {"reboot: yes", kReboot, nullptr, true},
      {"power off: na", kPowerOff, nullptr, false},
      {"unknown way", 3, nullptr, false},
  };
  for (const Case& c : cases) {
    SetSession(c.session_id);
    EXPECT_EQ(services_.CanEndSession(c.how), c.offered) << c.what;
  }
  Refuse();
  // Log off now depends on the lookup, which is refused; a known session would still be offered.
  // Power off is left out because it was not offered before the refusal either.
  SetSession(nullptr);
  for (const int how : {kLogOff, kShutDown, kReboot}) {
    EXPECT_FALSE(services_.CanEndSession(how)) << "refused " << how;
  }
  // The record was not cleared during this test, so this covers the questions from both loops.
  EXPECT_FALSE(Calls().contains("Halt b:true")) << "a question never ends the session";
}

}  // namespace
}  // namespace pendulix
