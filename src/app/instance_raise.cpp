#include "app/instance_raise.h"

#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace pendulix {
namespace {

const QByteArray kRaiseRequest = QByteArrayLiteral("raise\n");
// The second start ends at once: it waits no longer than this for the first to take the request.
constexpr int kDeliveryMs = 1000;

}  // namespace

QString RaiseSocketPath(const QString& program_folder) {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) folder = QDir::tempPath();
  // A hash keeps the name short (socket paths are limited) and the same for the same folder.
  const QByteArray hash =
      QCryptographicHash::hash(QDir::cleanPath(program_folder).toUtf8(), QCryptographicHash::Sha1)
          .toHex()
          .left(16);
  return folder + QStringLiteral("/pendulix-") + QString::fromLatin1(hash) +
         QStringLiteral(".sock");
}

bool AskRunningInstanceToRaise(const QString& program_folder) {
  QLocalSocket socket;
  socket.connectToServer(RaiseSocketPath(program_folder));
  if (!socket.waitForConnected(kDeliveryMs)) return false;
  socket.write(kRaiseRequest);
  const bool sent = socket.waitForBytesWritten(kDeliveryMs);
  socket.disconnectFromServer();
  if (socket.state() != QLocalSocket::UnconnectedState) socket.waitForDisconnected(kDeliveryMs);
  return sent;
}

RaiseListener::RaiseListener(const QString& program_folder, std::function<void()> raise,
                             QObject* parent)
    : QObject(parent), server_(new QLocalServer(this)), raise_(std::move(raise)) {
  const QString path = RaiseSocketPath(program_folder);
  // Only the instance that holds the program folder's lock gets here: a socket left behind by
  // one that crashed is stale.
  QLocalServer::removeServer(path);
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) return;  // no second-start raise; the lock still keeps one instance
  connect(server_, &QLocalServer::newConnection, this, [this] {
    while (QLocalSocket* peer = server_->nextPendingConnection()) {
      connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
      connect(peer, &QLocalSocket::readyRead, this, [this, peer] {
        // Anything but the one request is ignored; the request carries nothing else.
        while (peer->canReadLine()) {
          if (peer->readLine(64) == kRaiseRequest && raise_) raise_();
        }
        if (peer->bytesAvailable() > 64) peer->abort();
      });
    }
  });
}

RaiseListener::~RaiseListener() {
  if (server_->isListening()) server_->close();
}

}  // namespace pendulix
