#pragma once

#include "SimulatedProcessor.h"
#include "WaitQueue.h"
#include "common/Listener.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <unordered_map>
#include <vector>

class QTcpSocket;

namespace cardserver {

// What the card server allows one client, beside the listener's limits on connections.
struct CardServerLimits {
    standin::ListenerLimits Listener{
        .MaxConnections = 100,
        .IdleTimeout = std::chrono::minutes(11), // longer than a swipe or a read may wait
    };
    // Longest request body: a card request is a few hundred bytes.
    qsizetype MaxRequestBytes = 32 * 1024;
    // Card reads and swipes waiting on one connection; one more is refused at once.
    int MaxWaitingPerConnection = 4;
    // Requests of one client answered before the others get their turn.
    int RequestsPerTurn = 8;
    // Replies a client has not read; past this its requests are not read until it reads them.
    qint64 MaxUnreadReplyBytes = 256 * 1024;
};

// The stand-in card server: answers the station's payment controls on a local socket, and lets a person or
// a test swipe a card for the read that waits.
class CardServer : public QObject {
    Q_OBJECT
public:
    explicit CardServer(const CardServerLimits& limits = {}, QObject* parent = nullptr);

    // Listens on the address (127.0.0.1 unless told otherwise); port 0 picks a free one.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_listener.Port(); }
    QString errorString() const { return m_listener.ErrorString(); }

    // How long a card read waits for a swipe before it fails as not read (milliseconds).
    void setSwipeTimeout(int ms) { m_swipeTimeoutMs = ms; }
    // A card read is waiting for a swipe.
    bool readWaiting() const { return !m_reads.empty(); }
    std::size_t waiting() const { return m_reads.size() + m_swipes.size(); }

    // Longest time a swipe waits for a read, in seconds.
    static constexpr int kMaxSwipeWaitSeconds = 600;

signals:
    void readStarted();
    void logLine(const QString& line); // never any part of a card number or track

private:
    struct PendingRead {
        QPointer<QTcpSocket> socket;
        QString request; // what its answer needs of the request (SimulatedProcessor::essentials)
    };
    struct PendingSwipe {
        QPointer<QTcpSocket> socket;
        QString track;
    };
    struct Client {
        QByteArray buffer; // the start of a request not yet whole
        std::vector<WaitQueue<PendingRead>::Handle> reads;
        std::vector<WaitQueue<PendingSwipe>::Handle> swipes;
        bool turnQueued = false; // more of its requests are answered on a later turn
        bool paused = false;     // its replies are not being read
    };

    void connected(QTcpSocket* socket);
    void disconnected(QTcpSocket* socket);
    // Answers what the client sent, a bounded number of requests per turn.
    void serve(QTcpSocket* socket);
    void handle(QTcpSocket* socket, const QString& command, const QString& control, const QString& body);
    void waitForCard(QTcpSocket* socket, const QString& body);
    void waitForRead(QTcpSocket* socket, const QString& control, const QString& body);
    void matchSwipes();
    void expire();
    void scheduleExpiry();
    qint64 now() const { return m_clock.elapsed(); }

    CardServerLimits m_limits;
    SimulatedProcessor m_processor;
    std::unordered_map<QTcpSocket*, Client> m_clients;
    WaitQueue<PendingRead> m_reads;
    WaitQueue<PendingSwipe> m_swipes;
    QTimer m_expiry;
    QElapsedTimer m_clock;
    int m_swipeTimeoutMs = 20000;
    // Last, so that it goes first: its connections may still tell their end to the members above.
    standin::Listener m_listener;
};

} // namespace cardserver
