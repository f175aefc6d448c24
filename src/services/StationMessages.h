#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>

class QUdpSocket;

// Messages between the suite's programs on the network: one UDP datagram each, the sender's computer name,
// "<", the payload and CR LF. This station sends none and never listens; the service is here for the
// programs of the suite that do.
namespace services {

// What a received datagram asks of this program.
struct StationMessage {
    enum class Kind { None, Display, OrderMonitorOn };
    Kind kind = Kind::None;
    int number = 0;
};

// The longest datagram, CR LF excluded, that a listener reads.
constexpr int kStationMessageLineLimit = 100;

// Reads a datagram. "DIS:n" asks the main window to show display n, "ION:n" tells that order monitor n is
// on, whoever sent them; "TAB:" updates tables by names that this station does not keep, and "QON:" is
// answered only by the order monitor, so both ask nothing here. A datagram over the line limit, or whose
// number is no number, asks nothing.
StationMessage ParseStationMessage(const QByteArray& datagram);

// The datagram that carries the payload from this computer.
QByteArray StationDatagram(const QString& thisComputer, const QString& payload);

// Where messages go and where they are heard. The defaults are the suite's own; tests and demos pass
// 127.0.0.1 and ephemeral ports.
struct StationMessageRoute {
    QHostAddress destination{QHostAddress::Broadcast};
    quint16 clientPort = 22011; // the order monitors
    quint16 serverPort = 22012; // the other programs
    QHostAddress localAddress;  // the adapter that data-server discovery chose; null: any
    QHostAddress listenAddress{QHostAddress::AnyIPv4};
    quint16 listenPort = 22012; // an order monitor listens on the client port
};

class StationMessages : public QObject {
    Q_OBJECT
public:
    StationMessages(StationMessageRoute route, QString thisComputer, QObject* parent = nullptr);
    ~StationMessages() override;

    // False after telling the user "The network message could not be sent".
    bool SendClientNetworkMessage(const QString& message);
    bool SendServerNetworkMessage(const QString& message);
    // The client message "TAB:" + table + ";" + data.
    bool SendNetworkTableUpdate(const QString& table, const QString& data);

    // Starts or stops hearing messages; a port that cannot be had leaves it deaf, without a word.
    void NetworkListen(bool enable);
    // The port it hears on (0 while deaf).
    quint16 ListenPort() const;

signals:
    void Display(int number);
    void OrderMonitorOn(int number);

private:
    bool Send(quint16 port, const QString& message);
    void ListenSocketDataAvailable();

    StationMessageRoute m_route;
    QString m_thisComputer;
    QUdpSocket* m_listenSocket = nullptr;
};

} // namespace services
