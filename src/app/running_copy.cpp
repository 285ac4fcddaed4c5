#include "app/running_copy.h"

#include "helpers/log.h"
#include "repository/locale/private_files.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>

#include <cstdlib>

namespace {

const QByteArray showRequest = QByteArrayLiteral("show\n");
const QByteArray shownAnswer = QByteArrayLiteral("shown\n");
constexpr int kAnswerMs = 2000;
// How long a later start waits for the owner: it may be between taking the
// lock and listening.
constexpr int kHandOverMs = 5000;
constexpr int kRetryMs = 50;
// A copy fills its lock right after making it; one still empty or unreadable
// after this long was left by a crash or a power loss in between.
constexpr qint64 kFillMs = 500;

// The same for every path that leads to the folder.
QString serverName(const QString &folder)
{
    const QByteArray path = QFileInfo(folder).canonicalFilePath().toUtf8();
    const QByteArray hash = QCryptographicHash::hash(path, QCryptographicHash::Sha256).toHex();
    return QStringLiteral("lumaro-") + QString::fromLatin1(hash.left(32));
}

} // namespace

RunningCopy::RunningCopy(const QString &folder, QObject *parent)
    : QObject(parent), m_folder(folder), m_lock(folder + QStringLiteral("/lumaro.lock"))
{
    // Only the lock of a copy that is no longer running is stale, however long a copy runs.
    m_lock.setStaleLockTime(0);
    connect(&m_server, &QLocalServer::newConnection, this, &RunningCopy::answerLaterStart);
}

RunningCopy::Claim RunningCopy::claim()
{
    if (!makePrivateFolder(m_folder))
        return Claim::Unlockable;
    const QString name = serverName(m_folder);
    const QDeadlineTimer deadline(kHandOverMs);
    for (int wait = 0;; wait = kRetryMs) {
        if (m_lock.tryLock(wait)) {
            QFile::setPermissions(m_lock.fileName(), QFile::ReadOwner | QFile::WriteOwner);
            listen(name);
            return Claim::Owner;
        }
        if (m_lock.error() != QLockFile::LockFailedError)
            return Claim::Unlockable;
        if (askOwnerToShow(name))
            return Claim::HandedOver;
        // A lock that names no answering copy is stale. The removal is
        // refused while a running copy holds the lock, answering or not.
        if ((namesNoCopy() || deadline.hasExpired()) && m_lock.removeStaleLockFile()) {
            writeLog(QStringLiteral("The lock of the data folder named no running copy: taken "
                                    "over"));
            continue;
        }
        if (deadline.hasExpired())
            return Claim::OwnerSilent;
    }
}

bool RunningCopy::namesNoCopy() const
{
    qint64 pid = 0;
    QString hostName;
    QString application;
    if (m_lock.getLockInfo(&pid, &hostName, &application))
        return false;
    const QDateTime modified = QFileInfo(m_lock.fileName()).lastModified();
    return modified.isValid() &&
           std::abs(modified.msecsTo(QDateTime::currentDateTime())) >= kFillMs;
}

void RunningCopy::listen(const QString &name)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(name))
        return;
    // Left by a copy that was killed: this one holds the lock, so no other listens.
    QLocalServer::removeServer(name);
    if (!m_server.listen(name))
        writeLog(QStringLiteral("Later starts with this data folder cannot reach this one: ") +
                 m_server.errorString());
}

void RunningCopy::answerLaterStart()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QIODevice::readyRead, this, [this, socket] {
            if (!socket->canReadLine() && socket->bytesAvailable() < showRequest.size())
                return;
            if (socket->readLine(showRequest.size() + 1) == showRequest) {
                Q_EMIT showRequested();
                socket->write(shownAnswer);
            }
            socket->disconnectFromServer();
        });
    }
}

bool RunningCopy::askOwnerToShow(const QString &name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(kAnswerMs))
        return false;
    socket.write(showRequest);
    // The owner answers once it has been asked, then hangs up.
    while (!socket.canReadLine() && socket.waitForReadyRead(kAnswerMs)) {
    }
    return socket.readLine(shownAnswer.size() + 1) == shownAnswer;
}
