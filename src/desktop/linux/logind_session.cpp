/*
 * Turns a session-end number into D-Bus calls to logind: one function performs the end, the other
 * only asks whether it is offered. Both address the manager through ManagerCall on the system bus,
 * and for a log-off both look at XDG_SESSION_ID before asking for the session of our pid. No bus,
 * an error reply or an unknown number gives false.
 */
#include "desktop/linux/logind_session.h"

#include <unistd.h>

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>

#include "desktop/process_services.h"

namespace pendulix {
namespace {

// The user may be answering an authentication prompt of the login manager meanwhile.
constexpr int kSessionEndTimeoutMs = 120000;
// Questions about the session are answered at once; an editor waits for them.
constexpr int kSessionQuestionTimeoutMs = 2000;

const char kLogindService[] = "org.freedesktop.login1";
const char kLogindPath[] = "/org/freedesktop/login1";
const char kLogindManager[] = "org.freedesktop.login1.Manager";
const char kLogindSession[] = "org.freedesktop.login1.Session";

QDBusMessage ManagerCall(const char* method) {
  return QDBusMessage::createMethodCall(kLogindService, kLogindPath, kLogindManager, method);
}

}  // namespace

bool EndSessionThroughLogind(int how) {
  QDBusMessage call;
  switch (how) {
    case kLogOff: {
      // With an id from the environment the manager can end the session in one call; without it,
      // logind is first asked which session our pid belongs to.
      const QString session = qEnvironmentVariable("XDG_SESSION_ID");
      if (!session.isEmpty()) {
        call = ManagerCall("TerminateSession");
        call << session;
        break;
      }
      QDBusConnection bus = QDBusConnection::systemBus();
      if (!bus.isConnected()) return false;
      QDBusMessage lookup = ManagerCall("GetSessionByPID");
      lookup << static_cast<quint32>(getpid());
      const QDBusMessage reply = bus.call(lookup);
      if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
      const QString session_path = reply.arguments().front().value<QDBusObjectPath>().path();
      if (session_path.isEmpty()) return false;
      // The lookup returns an object path, not an id, so Terminate is called on the session object
      // itself and takes no argument.
      call =
          QDBusMessage::createMethodCall(kLogindService, session_path, kLogindSession, "Terminate");
      break;
    }
    // Interactive (true): the login manager may ask the user to authenticate.
    case kShutDown:
      call = ManagerCall("Halt");
      call << true;
      break;
    case kReboot:
      call = ManagerCall("Reboot");
      call << true;
      break;
    case kPowerOff:
      call = ManagerCall("PowerOff");
      call << true;
      break;
    default:
      return false;
  }
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return false;
  // BlockWithGui keeps the event loop running during the wait of up to 120 seconds, so windows
  // still repaint, but other handlers can run before this call returns.
  const QDBusMessage reply = bus.call(call, QDBus::BlockWithGui, kSessionEndTimeoutMs);
  return reply.type() == QDBusMessage::ReplyMessage;
}

bool LogindOffersSessionEnd(int how) {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected()) return false;
  const char* question = nullptr;
  switch (how) {
    case kLogOff: {
      // No yes-or-no question is sent for a log-off: having a session id, or a session found for
      // our pid, counts as an offer.
      if (!qEnvironmentVariable("XDG_SESSION_ID").isEmpty()) return true;
      QDBusMessage lookup = ManagerCall("GetSessionByPID");
      lookup << static_cast<quint32>(getpid());
      return bus.call(lookup, QDBus::Block, kSessionQuestionTimeoutMs).type() ==
             QDBusMessage::ReplyMessage;
    }
    case kShutDown:
      question = "CanHalt";
      break;
    case kReboot:
      question = "CanReboot";
      break;
    case kPowerOff:
      question = "CanPowerOff";
      break;
    default:
      return false;
  }
  // This wait handles no events, so the 2-second limit also bounds how long the calling thread
  // stands still.
  const QDBusMessage reply =
      bus.call(ManagerCall(question), QDBus::Block, kSessionQuestionTimeoutMs);
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return false;
  // "challenge": allowed once the user has given a password; "no" and "na": never.
  const QString answer = reply.arguments().front().toString();
  return answer == QLatin1String("yes") || answer == QLatin1String("challenge");
}

}  // namespace pendulix
