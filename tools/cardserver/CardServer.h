#pragma once

#include "SimulatedProcessor.h"

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <deque>

class QTcpSocket;
class QTimer;

namespace cardserver {

// The stand-in card server: answers the station's payment controls on a local socket, and lets a person or
// a test swipe a card for the read that waits.
class CardServer : public QObject {
    Q_OBJECT
public:
    explicit CardServer(QObject* parent = nullptr);

    // Listens on the address (127.0.0.1 unless told otherwise); port 0 picks a free one.
    bool listen(const QHostAddress& address, quint16 port);
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }

    // How long a card read waits for a swipe before it fails as not read (milliseconds).
    void setSwipeTimeout(int ms) { m_swipeTimeoutMs = ms; }
    // A card read is waiting for a swipe.
    bool readWaiting() const { return !m_reads.empty(); }

signals:
    void readStarted();
    void logLine(const QString& line); // never any part of a card number or track

private:
    struct PendingRead {
        QPointer<QTcpSocket> socket;
        QString request;
        qint64 deadline;
    };
    struct PendingSwipe {
        QPointer<QTcpSocket> socket;
        QString track;
        qint64 deadline;
    };

    void accept();
    void handle(QTcpSocket* socket, const QString& command, const QString& control, const QString& body);
    void matchSwipes();
    void expire();

    QTcpServer m_server;
    SimulatedProcessor m_processor;
    std::deque<PendingRead> m_reads;
    std::deque<PendingSwipe> m_swipes;
    QTimer* m_expiry;
    int m_swipeTimeoutMs = 20000;
};

} // namespace cardserver
