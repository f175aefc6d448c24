/*
 * Exercises Listener's limits on a loopback port: the connection cap, the idle timeout, the read
 * buffer and the pause in accepting when descriptors run out. Listening collects everything the
 * listener says and every connection it reports, and opens clients on the port the listener
 * picked. The tests cannot see the server side at once, so each one polls with QTest::qWaitFor,
 * which keeps the event loop running while it waits.
 */
#include "common/Listener.h"
#include "support/DescriptorShortage.h"

#include <QTcpSocket>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace standin;
using namespace std::chrono_literals;

namespace {

// A listener on 127.0.0.1 that keeps the clients it got and what it said.
struct Listening {
    // The signals are connected before Listen so that no early line or connection is missed.
    explicit Listening(const ListenerLimits& limits) : listener(limits) {
        QObject::connect(&listener, &Listener::Said, [this](const QString& line) { said << line; });
        QObject::connect(&listener, &Listener::Connected,
                         [this](QTcpSocket* connection) { connections << connection; });
        // Port 0 lets the system choose a free port; Port() reads it back.
        EXPECT_TRUE(listener.Listen(QHostAddress::LocalHost, 0));
    }
    // waitForConnected only shows the TCP handshake is done; the listener may not have accepted
    // yet, which is why the tests wait on Connections().
    std::unique_ptr<QTcpSocket> Client() {
        auto client = std::make_unique<QTcpSocket>();
        client->connectToHost(QHostAddress::LocalHost, listener.Port());
        EXPECT_TRUE(client->waitForConnected(3000));
        return client;
    }
    bool SaidSomething(const QString& part) const {
        return std::any_of(said.begin(), said.end(),
                           [&](const QString& line) { return line.contains(part); });
    }

    Listener listener;
    QStringList said;
    QList<QTcpSocket*> connections;
};

// With a cap of 2, the third client is dropped while the count stays at 2. Once a slot frees up, a
// fourth client is kept.
TEST(ListenerTest, OneConnectionOverTheCapIsClosedAtOnce) {
    Listening l({.MaxConnections = 2});
    auto first = l.Client();
    auto second = l.Client();
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.listener.Connections() == 2; }, 3000));
    auto third = l.Client();
    EXPECT_TRUE(QTest::qWaitFor([&] { return third->state() == QAbstractSocket::UnconnectedState; }, 3000));
    EXPECT_TRUE(l.SaidSomething(QStringLiteral("refused: already 2 connections")));
    EXPECT_EQ(l.listener.Connections(), 2);

    first->abort();
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.listener.Connections() == 1; }, 3000));
    auto fourth = l.Client();
    EXPECT_TRUE(QTest::qWaitFor([&] { return l.listener.Connections() == 2; }, 3000));
    // Gives a late close of the fourth client time to show before its state is checked.
    QTest::qWait(100);
    EXPECT_EQ(fourth->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(second->state(), QAbstractSocket::ConnectedState);
}

// talking writes every 100 ms, well inside the 1000 ms idle time, so only silent should be closed.
TEST(ListenerTest, AConnectionThatSendsNothingIsClosedAfterTheIdleTime) {
    Listening l({.IdleTimeout = 1000ms});
    auto silent = l.Client();
    auto talking = l.Client();
    QTimer talk;
    QObject::connect(&talk, &QTimer::timeout, [&] { talking->write("x"); });
    talk.start(100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return silent->state() == QAbstractSocket::UnconnectedState; }, 3000));
    // Waits longer than a further idle period, to show that the writes keep talking open.
    QTest::qWait(1200);
    EXPECT_EQ(talking->state(), QAbstractSocket::ConnectedState);
    EXPECT_EQ(l.listener.Connections(), 1);
    EXPECT_TRUE(l.SaidSomething(QStringLiteral("idle, closed")));
}

TEST(ListenerTest, AConnectionHoldsNoMoreThanItsReadBuffer) {
    Listening l({.ReadBufferBytes = 4096});
    auto client = l.Client();
    ASSERT_TRUE(QTest::qWaitFor([&] { return l.connections.size() == 1; }, 3000));
    // 1 << 18 is 262144 bytes, 64 times the 4096-byte buffer, so most of it must still be waiting
    // outside the socket's buffer.
    client->write(QByteArray(1 << 18, 'x'));
    QTest::qWait(300);
    QTcpSocket* connection = l.connections[0];
    EXPECT_GT(connection->bytesAvailable(), 0);
    EXPECT_LE(connection->bytesAvailable(), 4096);
    qint64 taken = 0;
    // Sums the reads until all 262144 bytes have come through; this shows the rest flows in as the
    // buffer is emptied.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            taken += connection->readAll().size();
            return taken == (1 << 18);
        },
        5000)); // reading goes on as it is taken
}

// Out of descriptors, the listener waits instead of failing to accept again and again, and takes the
// clients that waited once descriptors are free again; also when it has taken clients before (after which
// Qt no longer reports the failed accept).
TEST(ListenerTest, OutOfDescriptorsAcceptingPausesAndResumes) {
    // Runs once with no earlier client and once after one was accepted, since the two cases fail
    // in different ways.
    for (const bool servedBefore : {false, true}) {
        Listening l({.AcceptPause = 300ms});
        std::unique_ptr<QTcpSocket> earlier;
        if (servedBefore) {
            earlier = l.Client();
            ASSERT_TRUE(QTest::qWaitFor([&] { return l.listener.Connections() == 1; }, 3000));
        }
        const int before = l.listener.Connections();
        constexpr int kClients = 12;
        testsupport::DescriptorShortage shortage;
        ASSERT_TRUE(shortage.Start(l.listener.Port(), kClients));

        // Measures the CPU used over one second while descriptors are short. Retrying the accept
        // in a loop would use far more than the 0.3 s allowed.
        const double cpuBefore = testsupport::CpuSeconds();
        QTest::qWait(1000);
        const double cpuUsed = testsupport::CpuSeconds() - cpuBefore;
        const int acceptedWhileOut = l.listener.Connections() - before;
        ASSERT_TRUE(shortage.Restore());

        EXPECT_LT(acceptedWhileOut, kClients) << servedBefore;
        EXPECT_TRUE(l.SaidSomething(QStringLiteral("no new connections for 300 ms"))) << servedBefore;
        // With a 300 ms pause over one second there are only a few pauses, each said once, so five
        // lines is the limit.
        EXPECT_LE(l.said.size(), 5) << servedBefore; // once per pause, not once per try
        EXPECT_LT(cpuUsed, 0.3) << servedBefore;
        // After Restore, all kClients clients must be accepted in addition to the ones taken
        // before.
        EXPECT_TRUE(QTest::qWaitFor([&] { return l.listener.Connections() == before + kClients; }, 3000))
            << servedBefore;
    }
}

} // namespace
