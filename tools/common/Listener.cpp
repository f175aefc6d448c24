#include "common/Listener.h"

#include <QTcpSocket>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace standin {

Listener::Listener(const ListenerLimits& limits, QObject* parent) : QObject(parent), m_limits(limits) {
    m_resume.setSingleShot(true);
    connect(&m_resume, &QTimer::timeout, this, &Listener::ResumeAccepting);
    connect(&m_server, &QTcpServer::newConnection, this, &Listener::Accept);
    connect(&m_server, &QTcpServer::acceptError, this, &Listener::PauseAccepting);
}

bool Listener::Listen(const QHostAddress& address, quint16 port) {
    return m_server.listen(address, port);
}

void Listener::Accept() {
    // Takes every pending connection in one call.
    while (QTcpSocket* connection = m_server.nextPendingConnection()) {
        // Over the cap the socket is aborted at once and deleted later, and the count is not
        // raised.
        if (m_connections >= m_limits.MaxConnections) {
            emit Said(QStringLiteral("%1 refused: already %2 connections")
                          .arg(PeerName(*connection))
                          .arg(m_connections));
            connection->abort();
            connection->deleteLater();
            continue;
        }
        Watch(connection);
        emit Connected(connection);
    }
    // Qt reports a failed accept only until one has found nothing waiting; after that, running out of
    // descriptors would go unnoticed and every try fail at once. So the last descriptor taken stops it here.
    if (!DescriptorLeft())
        PauseAccepting();
}

bool Listener::DescriptorLeft() const {
    // Duplicating the listening socket's descriptor shows whether one more descriptor can be
    // opened; the copy is closed at once. Any failure of fcntl counts as none left.
    const int probe = fcntl(static_cast<int>(m_server.socketDescriptor()), F_DUPFD_CLOEXEC, 0);
    if (probe < 0)
        return false;
    close(probe);
    return true;
}

void Listener::ResumeAccepting() {
    if (DescriptorLeft())
        m_server.resumeAccepting();
    else
        PauseAccepting();
}

void Listener::Watch(QTcpSocket* connection) {
    ++m_connections;
    connection->setReadBufferSize(m_limits.ReadBufferBytes);
    // The timer is a child of the connection, so it goes away with the socket.
    auto* idle = new QTimer(connection);
    idle->setSingleShot(true);
    idle->setInterval(m_limits.IdleTimeout);
    connect(idle, &QTimer::timeout, this, [this, connection] {
        emit Said(QStringLiteral("%1 idle, closed").arg(PeerName(*connection)));
        connection->abort();
    });
    // Every arrival of data starts the idle interval over.
    connect(connection, &QTcpSocket::readyRead, idle, qOverload<>(&QTimer::start));
    connect(connection, &QTcpSocket::disconnected, this, [this, connection] {
        --m_connections;
        connection->deleteLater();
    });
    idle->start();
}

// Out of descriptors (or any other failure to accept): trying again at once would fail the same way.
void Listener::PauseAccepting() {
    m_server.pauseAccepting();
    // While a pause is already running, the server stays paused with no second log line and no
    // restart of the timer.
    if (m_resume.isActive())
        return;
    emit Said(QStringLiteral("Cannot accept (%1): no new connections for %2 ms")
                  .arg(DescriptorLeft() ? m_server.errorString() : QString::fromLocal8Bit(strerror(EMFILE)))
                  .arg(m_limits.AcceptPause.count()));
    m_resume.start(m_limits.AcceptPause);
}

QString PeerName(const QTcpSocket& connection) {
    return QStringLiteral("%1:%2").arg(connection.peerAddress().toString(),
                                       QString::number(connection.peerPort()));
}

} // namespace standin
