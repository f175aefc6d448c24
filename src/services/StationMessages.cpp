/*
 * Builds and reads the suite's UDP messages and sends or hears them under one computer name.
 * Outgoing payloads go through Send, which opens a socket for each message, binds it to the
 * route's local adapter when one is set, and writes one datagram made by StationDatagram; a
 * failure is reported through showDialog. Incoming datagrams arrive on the socket that
 * NetworkListen owns, are parsed by ParseStationMessage and are re-emitted as the Display or
 * OrderMonitorOn signal. Nothing is heard until NetworkListen(true) has bound a socket.
 */
#include "services/StationMessages.h"

#include "services/UserMessages.h"

#include <QNetworkDatagram>
#include <QUdpSocket>

namespace services {
namespace {

// The number a payload carries from its fifth character on.
std::optional<int> NumberOf(const QString& payload) {
    // mid(4) skips the four-character tag, so "DIS: 12 " gives 12 after trimming; an empty or
    // non-numeric rest leaves ok false and yields nullopt.
    bool ok = false;
    const int number = payload.mid(4).trimmed().toInt(&ok);
    return ok ? std::optional<int>(number) : std::nullopt;
}

} // namespace

StationMessage ParseStationMessage(const QByteArray& datagram) {
    // The last two bytes are dropped as CR LF without being checked, and qMin keeps the count
    // within the size for datagrams shorter than two bytes. Example: "POS1<DIS:3\r\n" becomes
    // "POS1<DIS:3", 10 characters, within the limit.
    QString text = QString::fromLatin1(datagram).chopped(qMin<qsizetype>(2, datagram.size()));
    if (text.size() > kStationMessageLineLimit)
        return {};
    // The sender's name goes: only table updates ("TAB:") depend on it, and those name tables that this
    // station does not keep, from any computer.
    if (const qsizetype mark = text.indexOf(QLatin1Char('<')); mark > 0)
        text = text.mid(mark + 1);
    // Continuing the example, the text after '<' is "DIS:3", NumberOf reads 3 and the result is
    // Display 3. A '<' at position 0 is kept, because mark must be above zero.
    std::optional<int> number;
    if (text.contains(QLatin1String("DIS:"))) {
        if ((number = NumberOf(text)))
            return {StationMessage::Kind::Display, *number};
    } else if (text.contains(QLatin1String("QON:"))) {
        // Only the order monitor answers whether it runs.
    } else if (text.contains(QLatin1String("ION:"))) {
        if ((number = NumberOf(text)))
            return {StationMessage::Kind::OrderMonitorOn, *number};
    }
    return {};
}

QByteArray StationDatagram(const QString& thisComputer, const QString& payload) {
    return (thisComputer + QLatin1Char('<') + payload + QStringLiteral("\r\n")).toLatin1();
}

StationMessages::StationMessages(StationMessageRoute route, QString thisComputer, QObject* parent)
    : QObject(parent), m_route(std::move(route)), m_thisComputer(std::move(thisComputer)) {}

StationMessages::~StationMessages() = default;

bool StationMessages::SendClientNetworkMessage(const QString& message) {
    return Send(m_route.clientPort, message);
}

bool StationMessages::SendServerNetworkMessage(const QString& message) {
    return Send(m_route.serverPort, message);
}

bool StationMessages::SendNetworkTableUpdate(const QString& table, const QString& data) {
    return SendClientNetworkMessage(QStringLiteral("TAB:") + table + QLatin1Char(';') + data);
}

bool StationMessages::Send(quint16 port, const QString& message) {
    // The socket is built afresh for each message. Binding to port 0 fixes the adapter and lets
    // the system pick the source port, and a null local address skips binding; writeDatagram
    // returns -1 on failure.
    QUdpSocket socket;
    const bool sent =
        (m_route.localAddress.isNull() || socket.bind(m_route.localAddress, 0)) &&
        socket.writeDatagram(StationDatagram(m_thisComputer, message), m_route.destination, port) >= 0;
    if (!sent)
        showDialog(DialogKind::Plain, QStringLiteral("The network message could not be sent"));
    return sent;
}

void StationMessages::NetworkListen(bool enable) {
    // Any earlier socket is dropped first, so enabling twice rebinds and disabling twice does
    // nothing more.
    delete m_listenSocket;
    m_listenSocket = nullptr;
    if (!enable)
        return;
    m_listenSocket = new QUdpSocket(this);
    connect(m_listenSocket, &QUdpSocket::readyRead, this, &StationMessages::ListenSocketDataAvailable);
    // A failed bind, such as a port already in use, discards the socket so ListenPort reports 0. A
    // listen port of 0 binds an ephemeral port, which ListenPort then reports.
    if (!m_listenSocket->bind(m_route.listenAddress, m_route.listenPort)) {
        delete m_listenSocket;
        m_listenSocket = nullptr;
    }
}

quint16 StationMessages::ListenPort() const {
    return m_listenSocket ? m_listenSocket->localPort() : 0;
}

void StationMessages::ListenSocketDataAvailable() {
    // Drains every pending datagram on each readyRead; kinds other than Display and OrderMonitorOn
    // parse to None and emit nothing. The pointer is tested on each pass because a receiver of the
    // emitted signals may call NetworkListen and clear it.
    while (m_listenSocket && m_listenSocket->hasPendingDatagrams()) {
        const StationMessage message = ParseStationMessage(m_listenSocket->receiveDatagram().data());
        if (message.kind == StationMessage::Kind::Display)
            emit Display(message.number);
        else if (message.kind == StationMessage::Kind::OrderMonitorOn)
            emit OrderMonitorOn(message.number);
    }
}

} // namespace services
