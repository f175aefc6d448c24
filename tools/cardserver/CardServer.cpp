#include "CardServer.h"

#include "cards/CardServerProtocol.h"
#include "cards/XmlReply.h"

#include <QDateTime>
#include <QTcpSocket>
#include <QTimer>

namespace cardserver {
namespace {

using namespace cards::cardserver;

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// A track as a person may type it, kept to what a card stripe holds.
QString stripeCharacters(const QString& text) {
    QString track;
    for (const QChar c : text)
        if (c.unicode() > 32 && c.unicode() < 127 && c != QLatin1Char('<') && c != QLatin1Char('>') &&
            c != QLatin1Char('&'))
            track += c;
    return track.left(79);
}

void send(QTcpSocket* socket, const QString& body) {
    if (socket) {
        socket->write(encodeReply(body));
        socket->flush();
    }
}

} // namespace

CardServer::CardServer(QObject* parent) : QObject(parent), m_expiry(new QTimer(this)) {
    connect(&m_server, &QTcpServer::newConnection, this, &CardServer::accept);
    m_expiry->setInterval(100);
    connect(m_expiry, &QTimer::timeout, this, &CardServer::expire);
}

bool CardServer::listen(const QHostAddress& address, quint16 port) {
    return m_server.listen(address, port);
}

void CardServer::accept() {
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            Message message;
            for (Frame frame; (frame = takeRequest(*buffer, kMaxReplyBody, message)) != Frame::Incomplete;) {
                if (frame == Frame::Garbage) {
                    socket->abort();
                    return;
                }
                handle(socket, message.command, message.control, message.body);
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void CardServer::handle(QTcpSocket* socket, const QString& command, const QString& control,
                        const QString& body) {
    if (command == kDevices) {
        send(socket, m_processor.devicesInfo(control == kEmvControl));
    } else if (command == kHostLookup) {
        send(socket, SimulatedProcessor::reply(QStringLiteral("Success"), QStringLiteral("Address found"),
                                               QStringLiteral("000000"),
                                               QStringLiteral("<IpAddress>127.0.0.1</IpAddress>\r\n")));
    } else if (command == kServerConfig) {
        send(socket, SimulatedProcessor::reply(QStringLiteral("Success"), QStringLiteral("Servers set"),
                                               QStringLiteral("000000")));
    } else if (command == kPing) {
        send(socket, SimulatedProcessor::reply(QStringLiteral("Success"), QStringLiteral("1 server answered"),
                                               QStringLiteral("000000")));
    } else if (command == kProcess) {
        const QString tranCode = cards::xmlValue(QStringLiteral("TranCode"), body);
        if (SimulatedProcessor::needsCard(body)) {
            emit logLine(QStringLiteral("%1 waits for a card").arg(tranCode));
            m_reads.push_back({socket, body, nowMs() + m_swipeTimeoutMs});
            m_expiry->start();
            emit readStarted();
            matchSwipes();
        } else {
            const QString reply = m_processor.answer(body);
            emit logLine(
                QStringLiteral("%1: %2").arg(tranCode, cards::xmlValue(QStringLiteral("CmdStatus"), reply)));
            send(socket, reply);
        }
    } else if (command == kSwipe) {
        const int waitSeconds = control.toInt();
        m_swipes.push_back({socket, stripeCharacters(body), nowMs() + qMax(0, waitSeconds) * 1000});
        m_expiry->start();
        matchSwipes();
    } else {
        socket->abort();
    }
}

void CardServer::matchSwipes() {
    // A read whose station hung up (a cancelled read) takes no swipe.
    const auto gone = [](const auto& pending) {
        return !pending.socket || pending.socket->state() != QAbstractSocket::ConnectedState;
    };
    std::erase_if(m_reads, gone);
    std::erase_if(m_swipes, gone);
    while (!m_reads.empty() && !m_swipes.empty()) {
        const PendingRead read = m_reads.front();
        const PendingSwipe swipe = m_swipes.front();
        m_reads.pop_front();
        m_swipes.pop_front();
        // Nothing of the track: an employee card's digits are a PIN.
        emit logLine(QStringLiteral("a card was swiped"));
        send(read.socket, m_processor.answerCardRead(read.request, swipe.track));
        send(swipe.socket, QStringLiteral("Swiped"));
    }
}

void CardServer::expire() {
    matchSwipes();
    const qint64 now = nowMs();
    std::erase_if(m_reads, [&](const PendingRead& read) {
        if (read.deadline > now)
            return false;
        emit logLine(QStringLiteral("card read timed out"));
        send(read.socket, m_processor.answerCardRead(read.request, QString()));
        return true;
    });
    std::erase_if(m_swipes, [&](const PendingSwipe& swipe) {
        if (swipe.deadline > now)
            return false;
        send(swipe.socket, QStringLiteral("No card read was waiting"));
        return true;
    });
    if (m_reads.empty() && m_swipes.empty())
        m_expiry->stop();
}

} // namespace cardserver
