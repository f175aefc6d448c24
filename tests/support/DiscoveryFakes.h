#pragma once

#include "discovery/Search.h"

#include <QNetworkDatagram>
#include <QTest>
#include <QUdpSocket>
#include <gtest/gtest.h>

namespace testsupport {

// The search's timer on a clock that moves only when a test lets the running interval pass.
class FakeCycleTimer : public discovery::CycleTimer {
public:
    void start(int ms) override {
        m_running = true;
        m_interval = ms;
    }
    void stop() override { m_running = false; }
    QTime now() const override { return QTime(19, 30).addMSecs(int(m_elapsedMs)); }

    bool running() const { return m_running; }
    int interval() const { return m_interval; }
    qint64 elapsedMs() const { return m_elapsedMs; }
    // Lets the running interval pass: the timer fires.
    void fire() {
        ASSERT_TRUE(m_running) << "the cycle timer is not running";
        m_elapsedMs += m_interval;
        m_running = false;
        timeout();
    }

private:
    bool m_running = false;
    int m_interval = 0;
    qint64 m_elapsedMs = 0;
};

// A UDP port on 127.0.0.1 that was free a moment ago.
inline quint16 freeUdpPort() {
    QUdpSocket probe;
    probe.bind(QHostAddress::LocalHost, 0);
    return probe.localPort();
}

// Data servers on 127.0.0.1: answers every request with the queued replies, sent to the reply port.
class FakeResponder {
public:
    FakeResponder() : replyPort(freeUdpPort()) {
        m_socket.bind(QHostAddress::LocalHost, 0);
        QObject::connect(&m_socket, &QUdpSocket::readyRead, [this] {
            while (m_socket.hasPendingDatagrams()) {
                requests << m_socket.receiveDatagram().data();
                for (const QByteArray& reply : replies)
                    m_socket.writeDatagram(reply, QHostAddress::LocalHost, replyPort);
            }
        });
    }
    quint16 port() const { return m_socket.localPort(); }
    bool waitForRequests(int count) {
        return QTest::qWaitFor([&] { return requests.size() >= count; }, 5000);
    }

    quint16 replyPort;
    QList<QByteArray> replies;
    QList<QByteArray> requests;

private:
    QUdpSocket m_socket;
};

inline discovery::AdapterSource adapters(const QVector<discovery::AdapterInfo>& rows) {
    return [rows] { return discovery::AdapterTable{rows, QString()}; };
}

inline discovery::AdapterInfo adapter(const QString& name, const QString& address, const QString& mac) {
    return {name, mac, {address}, {QStringLiteral("255.0.0.0")}};
}

// The search on 127.0.0.1 against `responder`, from one adapter, on the fake clock.
inline discovery::DiscoveryParameters loopbackDiscovery(const FakeResponder& responder,
                                                        const std::shared_ptr<FakeCycleTimer>& timer) {
    discovery::DiscoveryParameters p;
    p.broadcastAddress = QHostAddress::LocalHost;
    p.requestPort = responder.port();
    p.replyPort = responder.replyPort;
    p.timer = timer;
    p.adapters = adapters(
        {adapter(QStringLiteral("eth0"), QStringLiteral("192.0.2.10"), QStringLiteral("02-00-00-00-00-01"))});
    return p;
}

} // namespace testsupport
