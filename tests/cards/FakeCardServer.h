#pragma once

#include "cards/CardServerProtocol.h"

#include <QFile>
#include <QHostAddress>
#include <QList>
#include <QMap>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace testsupport {

// A card server on 127.0.0.1 for the station's payment controls. It greets every connection with the same
// bytes (an endless stream of them when told so), records the requests it receives and answers a command
// only when it has a reply for it: a server that takes requests and never answers them. It counts the
// connections the client dropped.
//
// Holding connections, it completes none: it takes none, and connections of its own fill the queue of those
// waiting, so that the system drops every further attempt and a client stays connecting.
class FakeCardServer : public QObject {
public:
    enum class Connections { Taken, Held };

    explicit FakeCardServer(QByteArray greeting = {}, bool endless = false,
                            Connections connections = Connections::Taken)
        : m_greeting(std::move(greeting)), m_endless(endless) {
        if (connections == Connections::Held)
            m_server.setListenBacklogSize(0);
        EXPECT_TRUE(m_server.listen(QHostAddress::LocalHost, 0));
        if (connections == Connections::Held)
            fillTheQueue();
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                take(socket);
        });
    }

    quint16 port() const { return m_server.serverPort(); }
    // The commands received so far, in order.
    QStringList commands() const {
        QStringList names;
        for (const cards::cardserver::Message& request : received)
            names << request.command;
        return names;
    }

    // A client waits for the system to complete its connection to this server: the system's table of
    // connections holds one to this port that has sent its opening and had no answer.
    bool clientConnecting() const {
        QFile table(QStringLiteral("/proc/net/tcp"));
        if (!table.open(QIODevice::ReadOnly)) {
            ADD_FAILURE() << "the system's table of connections cannot be read";
            return false;
        }
        const QByteArray server =
            "0100007F:" + QByteArray::number(port(), 16).toUpper().rightJustified(4, '0');
        const QByteArray synSent = "02";
        for (const QByteArray& line : table.readAll().split('\n')) {
            const QList<QByteArray> fields = line.simplified().split(' ');
            if (fields.size() > 3 && fields[2] == server && fields[3] == synSent)
                return true;
        }
        return false;
    }

    QMap<QString, QString> replies; // command -> reply
    QList<cards::cardserver::Message> received;
    int dropped = 0;

private:
    void take(QTcpSocket* socket) {
        auto buffer = std::make_shared<QByteArray>();
        QObject::connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            ++dropped;
            socket->deleteLater();
        });
        // Writes more whenever the last is gone, as long as the client takes it.
        QObject::connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] {
            if (m_endless && socket->bytesToWrite() == 0)
                socket->write(m_greeting);
        });
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
            *buffer += socket->readAll();
            cards::cardserver::Message request;
            while (cards::cardserver::takeRequest(*buffer, 1024 * 1024, request) ==
                   cards::cardserver::Frame::Whole) {
                received << request;
                if (replies.contains(request.command))
                    socket->write(cards::cardserver::encodeReply(replies.value(request.command)));
            }
        });
        if (!m_greeting.isEmpty())
            socket->write(m_greeting);
    }

    // Connects until a connection is not completed: the queue is then full.
    void fillTheQueue() {
        m_server.pauseAccepting();
        for (int tries = 0; tries < 100; ++tries) {
            auto connection = std::make_unique<QTcpSocket>();
            connection->connectToHost(QHostAddress::LocalHost, port());
            // A connection on this machine that the system completes does so at once.
            if (!connection->waitForConnected(500))
                return;
            m_queue.push_back(std::move(connection));
        }
        ADD_FAILURE() << "the queue of waiting connections never filled";
    }

    QTcpServer m_server;
    QByteArray m_greeting;
    bool m_endless;
    std::vector<std::unique_ptr<QTcpSocket>> m_queue;
};

} // namespace testsupport
