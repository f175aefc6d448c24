/*
 * Answers the stations' UDP discovery requests. listen checks that the reply fits what a station
 * reads, binds the socket and connects readRequests to it. readRequests passes each datagram
 * through answerFor and sends any reply to the sender's address on the reply port. answerFor gives
 * no answer for a program whose code the system database lists as un-registered, asking the
 * UnregisteredCodes function afresh for each coded request. unregisteredCodesOf builds that
 * function around one connection, opened on first use and shared by all copies, so a database
 * server that is down does not stop the responder from starting.
 */
#include "dataserver/Responder.h"

#include "dataserver/ServerProcedures.h"
#include "db/DbError.h"

#include <QNetworkDatagram>
#include <QUdpSocket>
#include <stdexcept>

namespace dataserver {
namespace {
// A datagram must equal this exactly, or be it followed by a colon and a program code; any other
// datagram gets no reply.
const QByteArray kRequest = QByteArrayLiteral("Helloooo dbserver");
// A station reads at most this much of a reply.
constexpr int kLongestReply = 1023;

// The code a request asks for ("Helloooo dbserver:" and the code; "Helloooo dbserver" asks for none). Empty
// for any other datagram.
std::optional<QString> requestedCode(const QByteArray& datagram) {
    if (datagram == kRequest)
        return QString();
    // The code is everything after the colon, so the request followed by a bare ":" gives an empty
    // code and is treated like a request without one.
    if (datagram.startsWith(kRequest + ':'))
        return QString::fromLatin1(datagram.mid(kRequest.size() + 1));
    return std::nullopt;
}

} // namespace

QByteArray replyFor(const ResponderOptions& options) {
    // With the name "Main" and the default ports this gives "dbsFound:Main`22007~22008".
    QByteArray reply = "dbsFound:" + options.name.toLatin1() + '`' + QByteArray::number(options.mainPort) +
                       '~' + QByteArray::number(options.adminPort);
    if (!options.version.isEmpty())
        reply += '#' + options.version.toLatin1();
    return reply;
}

UnregisteredCodes unregisteredCodesOf(const db::ConnectionSettings& systemDatabase, Log log) {
    struct Reader {
        explicit Reader(const db::ConnectionSettings& settings)
            : connection(settings, db::Connection::Opening::OnFirstUse) {}
        db::Connection connection;
        bool failing = false;
    };
    // Shared, so every copy of the returned function uses one connection and one failing flag;
    // OnFirstUse lets it be built while the server is down, and the connection opens again on
    // later calls.
    auto reader = std::make_shared<Reader>(systemDatabase);
    return [reader, log = std::move(log)]() -> QStringList {
        try {
            QStringList codes = unregisteredCodes(reader->connection);
            if (reader->failing)
                log(QStringLiteral("The system database can be read again."));
            reader->failing = false;
            return codes;
        } catch (const db::DbError& e) {
            // Only the change from readable to unreadable is logged, not each failed request, and
            // the return is logged once in the same way.
            if (!reader->failing)
                log(QStringLiteral(
                        "The system database cannot be read, so every program is answered until it "
                        "can: ") +
                    e.text());
            reader->failing = true;
            return {};
        }
    };
}

Responder::Responder(const ResponderOptions& options, UnregisteredCodes unregistered, QObject* parent)
    : QObject(parent), m_options(options), m_unregistered(std::move(unregistered)) {}

Responder::~Responder() = default;

void Responder::listen() {
    // The station takes the name up to the first back-quote and reads a limited length.
    if (m_options.name.contains(QLatin1Char('`')) || m_options.name.contains(QChar(0)))
        throw std::runtime_error("The server name must not contain a back-quote or a zero character.");
    if (replyFor(m_options).size() > kLongestReply)
        throw std::runtime_error("The server name and version are too long for a discovery reply.");
    auto socket = std::make_unique<QUdpSocket>();
    if (!socket->bind(m_options.listenAddress, m_options.port))
        throw std::runtime_error(QStringLiteral("Cannot receive discovery requests on %1:%2: %3")
                                     .arg(m_options.listenAddress.toString(), QString::number(m_options.port),
                                          socket->errorString())
                                     .toStdString());
    // The socket is kept only once it is bound, so localPort stays 0 until listen succeeds.
    m_socket = std::move(socket);
    connect(m_socket.get(), &QUdpSocket::readyRead, this, &Responder::readRequests);
}

quint16 Responder::localPort() const {
    return m_socket ? m_socket->localPort() : 0;
}

std::optional<QByteArray> Responder::answerFor(const QByteArray& datagram) const {
    const std::optional<QString> code = requestedCode(datagram);
    if (!code)
        return std::nullopt;
    // A request without a code is answered without reading the database.
    if (!code->isEmpty() && m_unregistered().contains(*code))
        return std::nullopt; // this server no longer offers data for that program
    return replyFor(m_options);
}

void Responder::readRequests() {
    // Reads until none are pending, so one readyRead answers every datagram queued by then.
    while (m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram request = m_socket->receiveDatagram();
        if (!request.isValid())
            continue;
        // The reply goes to replyPort at the sender's address, not to the port the request came
        // from.
        if (const std::optional<QByteArray> reply = answerFor(request.data()))
            m_socket->writeDatagram(*reply, request.senderAddress(), m_options.replyPort);
    }
}

} // namespace dataserver
