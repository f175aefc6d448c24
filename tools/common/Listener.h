#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTcpServer>
#include <QTimer>
#include <chrono>

class QTcpSocket;

namespace standin {

// What a stand-in server allows its clients.
struct ListenerLimits {
    // Connections at once; one more is closed as soon as it is accepted.
    int MaxConnections = 100;
    // A connection that sends nothing for this long is closed.
    std::chrono::milliseconds IdleTimeout = std::chrono::minutes(30);
    // After accepting failed (out of descriptors), no accepting for this long.
    std::chrono::milliseconds AcceptPause = std::chrono::seconds(1);
    // What a connection may have received and not yet taken; the socket reads no more until it is taken.
    qint64 ReadBufferBytes = 16 * 1024;
};

// The TCP listener of a stand-in server: it caps the connections, closes idle ones, bounds what each may
// have waiting, and stops accepting for a while when the process runs out of descriptors instead of trying
// again and again.
class Listener : public QObject {
    Q_OBJECT
public:
    explicit Listener(const ListenerLimits& limits, QObject* parent = nullptr);

    // Port 0 takes a free one.
    bool Listen(const QHostAddress& address, quint16 port);
    quint16 Port() const { return m_server.serverPort(); }
    QString ErrorString() const { return m_server.errorString(); }
    int Connections() const { return m_connections; }

signals:
    // A client came. The listener owns the socket and deletes it once it disconnected.
    void Connected(QTcpSocket* connection);
    // A line for the server's log: a client refused or closed by the limits, accepting paused.
    void Said(const QString& line);

private:
    void Accept();
    void Watch(QTcpSocket* connection);
    void PauseAccepting();

    ListenerLimits m_limits;
    int m_connections = 0;
    QTimer m_resume;
    QTcpServer m_server;
};

// The client's address and port, for the log.
QString PeerName(const QTcpSocket& connection);

} // namespace standin
