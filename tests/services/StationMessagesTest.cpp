/*
 * Tests ParseStationMessage on raw datagrams, and StationMessages sending and receiving over UDP
 * on the loopback. Parsing reads an optional sender before "<", then a command and its argument,
 * and keeps only the display and order-monitor commands with a numeric argument. The other tests
 * cover what a table update puts on the wire, how a listening station raises its Display signal,
 * and how a failed send is reported.
 */
#include "services/StationMessages.h"
#include "support/DialogRecorder.h"

#include <QNetworkDatagram>
#include <QSignalSpy>
#include <QUdpSocket>
#include <gtest/gtest.h>

using services::ParseStationMessage;
using services::StationMessage;
using Kind = services::StationMessage::Kind;

TEST(StationMessages, ReadsWhatADatagramAsks) {
    struct Case {
        QByteArray datagram;
        Kind kind;
        int number;
    };
    // The sender is everything before the first "<", so in "DIS:PC<ION:7" only "ION:7" is read as
    // the command. TAB and QON are never returned as a kind here, whatever their argument.
    const Case cases[] = {
        {"OTHER-PC<DIS:3\r\n", Kind::Display, 3},
        {"THIS-PC<DIS:3\r\n", Kind::Display, 3}, // whichever computer sent it
        {"DIS:4\r\n", Kind::Display, 4},         // no sender
        {"DIS:PC<ION:7\r\n", Kind::OrderMonitorOn, 7},
        {"OTHER-PC<TAB:Orders;5\r\n", Kind::None, 0}, // no table is known by name
        {"THIS-PC<TAB:Orders;5\r\n", Kind::None, 0},
        {"OTHER-PC<QON:station\r\n", Kind::None, 0}, // only the order monitor answers
        {"OTHER-PC<QON:ION:2\r\n", Kind::None, 0},
        {"OTHER-PC<DIS:three\r\n", Kind::None, 0}, // no number: ignored, not an error
        {"<DIS:4\r\n", Kind::None, 0},             // "<" first is no sender: the number is not where read
        {"OTHER-PC<HELLO\r\n", Kind::None, 0},
        {"\r\n", Kind::None, 0},
        {"", Kind::None, 0},
        {"PC<DIS:" + QByteArray(100, '1') + "\r\n", Kind::None, 0}, // over the line limit
    };
    for (const Case& c : cases) {
        const StationMessage m = ParseStationMessage(c.datagram);
        EXPECT_EQ(m.kind, c.kind) << c.datagram.toStdString();
        EXPECT_EQ(m.number, c.number) << c.datagram.toStdString();
    }
}

// Everything on 127.0.0.1 and ephemeral ports: never the suite's broadcast.
TEST(StationMessages, SendsAndHearsOnTheLoopback) {
    QUdpSocket wire;
    // Port 0 lets the system choose a free port. `wire` receives what the station sends to
    // clientPort.
    ASSERT_TRUE(wire.bind(QHostAddress::LocalHost, 0));
    services::StationMessageRoute route;
    route.destination = QHostAddress::LocalHost;
    route.clientPort = wire.localPort();
    route.listenAddress = QHostAddress::LocalHost;
    route.listenPort = 0;
    services::StationMessages station(route, QStringLiteral("HOST-1"));

    // A table update is sent as "<sender><TAB:<table>;<number>" ended by CRLF, with the name given
    // at construction as the sender.
    ASSERT_TRUE(station.SendNetworkTableUpdate(QStringLiteral("Orders"), QStringLiteral("5")));
    ASSERT_TRUE(wire.waitForReadyRead(5000));
    EXPECT_EQ(wire.receiveDatagram().data(), QByteArray("HOST-1<TAB:Orders;5\r\n"));

    station.NetworkListen(true);
    // listenPort was 0, so ListenPort reports the port the system chose. The second station's
    // serverPort is then set to it.
    ASSERT_NE(station.ListenPort(), 0);
    route.serverPort = station.ListenPort();
    services::StationMessages other(route, QStringLiteral("HOST-2"));
    QSignalSpy display(&station, &services::StationMessages::Display);
    ASSERT_TRUE(other.SendServerNetworkMessage(QStringLiteral("DIS:3")));
    // The DIS:3 from HOST-2 arrives as a Display signal whose first argument is 3.
    ASSERT_TRUE(display.wait(5000));
    EXPECT_EQ(display.first().first().toInt(), 3);

    station.NetworkListen(false);
    // Stopping listening sets ListenPort back to 0.
    EXPECT_EQ(station.ListenPort(), 0);
}

TEST(StationMessages, AMessageThatCannotGoSaysSo) {
    testsupport::DialogRecorder dialogs;
    services::StationMessageRoute route;
    route.destination = QHostAddress::LocalHost;
    route.localAddress = QHostAddress(QStringLiteral("192.0.2.1")); // no adapter of this computer
    services::StationMessages station(route, QStringLiteral("HOST-1"));
    // A failed send returns false and shows one Plain dialog.
    EXPECT_FALSE(station.SendClientNetworkMessage(QStringLiteral("DIS:1")));
    EXPECT_EQ(dialogs.texts, QStringList{QStringLiteral("The network message could not be sent")});
    ASSERT_EQ(dialogs.kinds.size(), 1u);
    EXPECT_EQ(dialogs.kinds[0], services::DialogKind::Plain);
}
