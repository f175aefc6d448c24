/*
 * Runs the card server's client connections. Each client socket gets a Client entry whose buffer
 * collects bytes until takeRequest yields a whole request. handle then either answers the request
 * at once through SimulatedProcessor or parks it as a waiting card read or swipe. Reads and swipes
 * wait in two WaitQueues with deadlines: matchSwipes pairs the oldest of each, and one single-shot
 * timer, set by scheduleExpiry to the earliest deadline of either queue, answers those that run
 * out. Each Client keeps the handles of its own waiting entries so that matching, expiry and
 * disconnecting keep the queues and these lists in step. serve answers a bounded number of
 * requests per turn and stops reading from a client whose replies pile up unread.
 */
#include "CardServer.h"

#include "cards/CardServerProtocol.h"
#include "cards/XmlReply.h"
#include "common/BoundedLine.h"

#include <QTcpSocket>
#include <algorithm>

namespace cardserver {
namespace {

using namespace cards::cardserver;

// A track as a person may type it, kept to what a card stripe holds.
QString stripeCharacters(const QString& text) {
    // Keeps only printable ASCII without the space (codes 33 to 126), drops the three characters
    // that would break the XML the track is later placed in, and cuts the result to 79 characters;
    // for example "%B41 11^X?" becomes "%B4111^X?".
    QString track;
    for (const QChar c : text)
        if (c.unicode() > 32 && c.unicode() < 127 && c != QLatin1Char('<') && c != QLatin1Char('>') &&
            c != QLatin1Char('&'))
            track += c;
    return track.left(79);
}

void send(QTcpSocket* socket, const QString& body) {
    // A QPointer whose socket is gone arrives here as null, so a reply to a vanished client is
    // dropped.
    if (socket)
        socket->write(encodeReply(body));
}

// A client's text as the log shows it: never more than a short piece.
QString forLog(const QString& text) {
    // Applied to client-supplied command names and TranCodes before they are logged.
    return QString::fromUtf8(standin::CutForLog(text.toUtf8(), 40));
}

template <typename Handle> void forget(std::vector<Handle>& handles, Handle handle) {
    // Removes every copy of the handle; a handle not in the vector leaves it unchanged.
    std::erase(handles, handle);
}

} // namespace

CardServer::CardServer(const CardServerLimits& limits, QObject* parent)
    : QObject(parent), m_limits(limits), m_listener(limits.Listener) {
    // Started here so that now() counts milliseconds from construction, the scale every queue
    // deadline uses.
    m_clock.start();
    // scheduleExpiry restarts it after each change of the queues, so it only fires for the
    // deadline that is earliest at that moment.
    m_expiry.setSingleShot(true);
    connect(&m_expiry, &QTimer::timeout, this, &CardServer::expire);
    connect(&m_listener, &standin::Listener::Connected, this, &CardServer::connected);
    connect(&m_listener, &standin::Listener::Said, this, &CardServer::logLine);
}

bool CardServer::listen(const QHostAddress& address, quint16 port) {
    return m_listener.Listen(address, port);
}

void CardServer::connected(QTcpSocket* socket) {
    // Every later lookup by socket depends on this entry, which lasts until disconnected erases
    // it.
    m_clients.emplace(socket, Client());
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
        const auto it = m_clients.find(socket);
        // While a turn is queued or the client is paused, new data stays in the socket: the queued
        // turn or the bytesWritten handler picks it up, so a second serve is not started beside
        // them.
        if (it != m_clients.end() && !it->second.turnQueued && !it->second.paused)
            serve(socket);
    });
    connect(socket, &QTcpSocket::bytesWritten, this, [this, socket] {
        const auto it = m_clients.find(socket);
        // Resumes only once unread replies fall to half the limit (128 KiB of the default 256
        // KiB), so a slow reader is not paused and resumed on every write.
        if (it != m_clients.end() && it->second.paused &&
            socket->bytesToWrite() <= m_limits.MaxUnreadReplyBytes / 2) {
            it->second.paused = false;
            serve(socket);
        }
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] { disconnected(socket); });
}

void CardServer::disconnected(QTcpSocket* socket) {
    const auto it = m_clients.find(socket);
    if (it == m_clients.end())
        return;
    // A read whose station hung up (a cancelled read) takes no swipe.
    for (const auto handle : it->second.reads)
        m_reads.remove(handle);
    for (const auto handle : it->second.swipes)
        m_swipes.remove(handle);
    // Erased only after both queues have dropped its entries; the timer is then rearmed because
    // the earliest deadline may have been this client's.
    m_clients.erase(it);
    scheduleExpiry();
}

void CardServer::serve(QTcpSocket* socket) {
    // Only answered requests count toward RequestsPerTurn; reading more bytes for an incomplete
    // request loops without counting.
    for (int answered = 0; answered < m_limits.RequestsPerTurn;) {
        // Looked up again each time: a request may have ended the connection.
        const auto it = m_clients.find(socket);
        if (it == m_clients.end() || socket->state() != QAbstractSocket::ConnectedState)
            return;
        Client& client = it->second;
        client.turnQueued = false;
        // Checked before each request, so no more replies are produced once the unread bytes pass
        // MaxUnreadReplyBytes; the bytesWritten handler clears paused.
        if (socket->bytesToWrite() > m_limits.MaxUnreadReplyBytes) {
            client.paused = true; // goes on once the client has read its replies
            emit logLine(QStringLiteral("%1 does not read its replies: not read until it does")
                             .arg(standin::PeerName(*socket)));
            return;
        }
        Message message;
        const Frame frame = takeRequest(client.buffer, m_limits.MaxRequestBytes, message);
        if (frame == Frame::Garbage) {
            emit logLine(
                QStringLiteral("%1 sent what is not a request, closed").arg(standin::PeerName(*socket)));
            socket->abort();
            return;
        }
        if (frame == Frame::Incomplete) {
            // No more than one request may hold is taken off the socket.
            const qint64 room = kMaxHeader + 1 + m_limits.MaxRequestBytes - client.buffer.size();
            const QByteArray more = socket->read(room);
            if (more.isEmpty())
                return; // all taken: the next readyRead brings more
            client.buffer += more;
            continue;
        }
        handle(socket, message.command, message.control, message.body);
        ++answered;
    }
    // The rest of this client's requests wait until everything else waiting now has had its turn.
    const auto it = m_clients.find(socket);
    if (it == m_clients.end() || it->second.turnQueued)
        return;
    // Set before queueing so that readyRead does not start a serve of its own; serve clears it
    // when the queued call runs.
    it->second.turnQueued = true;
    QMetaObject::invokeMethod(
        this,
        [this, socket = QPointer<QTcpSocket>(socket)] {
            if (socket)
                serve(socket);
        },
        Qt::QueuedConnection);
}

void CardServer::handle(QTcpSocket* socket, const QString& command, const QString& control,
                        const QString& body) {
    if (command == kDevices) {
        // The control field chooses the list: kEmvControl gives the EMV pads, anything else gives
        // the card readers.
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
        // A request that needs a card gets no reply now; its reply is sent when a swipe arrives or
        // when the read times out.
        if (SimulatedProcessor::needsCard(body)) {
            waitForCard(socket, body);
        } else {
            const QString reply = m_processor.answer(body);
            // Only the shortened TranCode and the reply's CmdStatus are logged, not the request
            // body.
            emit logLine(QStringLiteral("%1: %2").arg(forLog(tranCode),
                                                      cards::xmlValue(QStringLiteral("CmdStatus"), reply)));
            send(socket, reply);
        }
    } else if (command == kSwipe) {
        waitForRead(socket, control, body);
    } else {
        emit logLine(QStringLiteral("%1 sent the unknown command %2, closed")
                         .arg(standin::PeerName(*socket), forLog(command)));
        socket->abort();
    }
}

void CardServer::waitForCard(QTcpSocket* socket, const QString& body) {
    Client& client = m_clients.at(socket);
    // Reads and swipes share one allowance per connection; with the default of 4, a fifth waiting
    // entry is refused with an immediate error reply.
    if (int(client.reads.size() + client.swipes.size()) >= m_limits.MaxWaitingPerConnection) {
        send(socket,
             SimulatedProcessor::reply(QStringLiteral("Error"), QStringLiteral("Too many card reads waiting"),
                                       QStringLiteral("004014")));
        return;
    }
    const QString tranCode = cards::xmlValue(QStringLiteral("TranCode"), body);
    emit logLine(QStringLiteral("%1 waits for a card").arg(forLog(tranCode)));
    // Only the essentials of the request are kept, and the deadline is the swipe timeout: 20
    // seconds unless setSwipeTimeout changed it.
    client.reads.push_back(
        m_reads.push({socket, SimulatedProcessor::essentials(body)}, now() + m_swipeTimeoutMs));
    emit readStarted();
    // A swipe may already be waiting, and then this read is answered at once.
    matchSwipes();
    scheduleExpiry();
}

void CardServer::waitForRead(QTcpSocket* socket, const QString& control, const QString& body) {
    Client& client = m_clients.at(socket);
    if (int(client.reads.size() + client.swipes.size()) >= m_limits.MaxWaitingPerConnection) {
        send(socket, QStringLiteral("Too many swipes waiting"));
        return;
    }
    // The control field gives the wait in seconds, held to 0..600: "30" waits 30000 ms, and text
    // that is not a number reads as 0, so the swipe only meets a read that is waiting now or by
    // the next expiry.
    const qint64 waitMs = qint64(std::clamp(control.toInt(), 0, kMaxSwipeWaitSeconds)) * 1000;
    client.swipes.push_back(m_swipes.push({socket, stripeCharacters(body)}, now() + waitMs));
    matchSwipes();
    scheduleExpiry();
}

void CardServer::matchSwipes() {
    while (!m_reads.empty() && !m_swipes.empty()) {
        // The oldest read meets the oldest swipe, and both leave their queues before any reply, so
        // each swipe answers exactly one read.
        auto [readHandle, read] = m_reads.takeOldest();
        auto [swipeHandle, swipe] = m_swipes.takeOldest();
        // The taken handles leave the clients' lists too, so the per-client lists and the queues
        // keep the same entries.
        if (const auto it = m_clients.find(read.socket.data()); it != m_clients.end())
            forget(it->second.reads, readHandle);
        if (const auto it = m_clients.find(swipe.socket.data()); it != m_clients.end())
            forget(it->second.swipes, swipeHandle);
        // Nothing of the track: an employee card's digits are a PIN.
        emit logLine(QStringLiteral("a card was swiped"));
        // Both sides are answered through their QPointers, so a side that has disconnected is
        // skipped by send.
        send(read.socket, m_processor.answerCardRead(read.request, swipe.track));
        send(swipe.socket, QStringLiteral("Swiped"));
    }
}

void CardServer::expire() {
    const qint64 time = now();
    for (auto& [handle, read] : m_reads.takeExpired(time)) {
        if (const auto it = m_clients.find(read.socket.data()); it != m_clients.end())
            forget(it->second.reads, handle);
        emit logLine(QStringLiteral("card read timed out"));
        // With an empty track, answerCardRead returns the "No card was read" error reply.
        send(read.socket, m_processor.answerCardRead(read.request, QString()));
    }
    for (auto& [handle, swipe] : m_swipes.takeExpired(time)) {
        if (const auto it = m_clients.find(swipe.socket.data()); it != m_clients.end())
            forget(it->second.swipes, handle);
        send(swipe.socket, QStringLiteral("No card read was waiting"));
    }
    // Rearms the timer for whatever deadline is now earliest, or stops it when both queues are
    // empty.
    scheduleExpiry();
}

// One timer for the earliest deadline of both queues, instead of scanning them.
void CardServer::scheduleExpiry() {
    std::optional<qint64> next = m_reads.nextDeadline();
    if (const std::optional<qint64> swipe = m_swipes.nextDeadline(); swipe && (!next || *swipe < *next))
        next = swipe;
    if (!next) {
        m_expiry.stop();
        return;
    }
    // An overdue deadline becomes 0 ms, so the timer fires on the next pass of the event loop; the
    // one-day upper bound keeps the delay within int.
    m_expiry.start(int(std::clamp<qint64>(*next - now(), 0, 24 * 3600 * 1000)));
}

} // namespace cardserver
