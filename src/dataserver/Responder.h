#pragma once

#include "db/Connection.h"

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QUdpSocket;

namespace dataserver {

// What the responder announces and where it listens and answers.
struct ResponderOptions {
    QString name;         // the server's name in the replies
    int mainPort = 22007; // where the stations open their sessions
    int adminPort = 22008;
    QString version; // announced after "#"; nothing when empty
    QHostAddress listenAddress{QHostAddress::AnyIPv4};
    quint16 port = 22009;      // requests arrive here (0: any free port)
    quint16 replyPort = 22010; // replies go to the requester's address on this port
};

// The program codes that get no answer: those that "UnRegApp" has un-registered.
using UnregisteredCodes = std::function<QStringList()>;

// "dbsFound:" name "`" main port "~" administration port, then "#" version when there is one.
QByteArray replyFor(const ResponderOptions& options);

// Where the responder tells what happens to its database.
using Log = std::function<void(const QString& line)>;

// The codes of the table "UnRegisteredApps" in the system database, read afresh for every request over one
// session that is opened again when lost. A database that cannot be read counts as none un-registered: its
// loss and its return are logged once each.
UnregisteredCodes unregisteredCodesOf(const db::ConnectionSettings& systemDatabase, Log log);

// Answers the stations' discovery requests with one datagram each.
class Responder : public QObject {
    Q_OBJECT
public:
    Responder(const ResponderOptions& options, UnregisteredCodes unregistered, QObject* parent = nullptr);
    ~Responder() override;

    // Throws std::runtime_error when the options make no valid reply or the port cannot be opened.
    void listen();
    quint16 localPort() const;
    // The reply to one datagram; none for anything but a request, or for an un-registered program.
    std::optional<QByteArray> answerFor(const QByteArray& datagram) const;

private:
    void readRequests();

    ResponderOptions m_options;
    UnregisteredCodes m_unregistered;
    std::unique_ptr<QUdpSocket> m_socket;
};

} // namespace dataserver
