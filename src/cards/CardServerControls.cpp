#include "cards/CardServerControls.h"

#include "cards/CardServerProtocol.h"

#include <QDeadlineTimer>
#include <QTcpSocket>
#include <atomic>

namespace cards {
namespace {

using namespace cardserver;

class CardServerControl : public PaymentControl {
public:
    CardServerControl(QString host, quint16 port, QString control)
        : m_host(std::move(host)), m_port(port), m_control(std::move(control)) {}

    void SetResponseTimeout(int seconds) override { m_responseSeconds = seconds; }
    void SetConnectTimeout(int seconds) override { m_connectSeconds = seconds; }

    QString GetDevicesInfo() override {
        const std::optional<QString> reply = call(kDevices, QString());
        if (!reply)
            throw PaymentControlMissing(unreachable().toStdString());
        return *reply;
    }
    QString ProcessTransaction(const QString& request) override { return answer(kProcess, request); }
    QString GetIPAddressFromHostName(const QString& serverList) override {
        return answer(kHostLookup, serverList);
    }
    QString ServerIPConfig(const QString& serverList) override { return answer(kServerConfig, serverList); }
    QString PingStoredServerList() override { return answer(kPing, QString()); }
    void CancelRequest() override { m_cancelled = true; }

private:
    QString unreachable() const {
        return QStringLiteral("The card server at %1:%2 does not answer")
            .arg(m_host, QString::number(m_port));
    }

    QString answer(const QString& command, const QString& body) {
        m_cancelled = false;
        if (const std::optional<QString> reply = call(command, body))
            return *reply;
        if (m_cancelled)
            return clientReply(QStringLiteral("Error"), QStringLiteral("Cancelled"),
                               QStringLiteral("000000"));
        return clientReply(QStringLiteral("Error"), unreachable(), QStringLiteral("004003"));
    }

    // One request on a connection of its own; nothing when the server cannot be reached, does not answer in
    // time or the request is cancelled (closing the connection tells the server to drop it).
    std::optional<QString> call(const QString& command, const QString& body) {
        QTcpSocket socket;
        socket.connectToHost(m_host, m_port);
        if (!socket.waitForConnected(m_connectSeconds * 1000))
            return std::nullopt;
        socket.write(encodeRequest({command, m_control, body}));
        QByteArray buffer;
        const QDeadlineTimer deadline{std::chrono::seconds(m_responseSeconds)};
        while (!m_cancelled && !deadline.hasExpired()) {
            if (socket.bytesToWrite() > 0)
                socket.waitForBytesWritten(50);
            if (socket.waitForReadyRead(50) || socket.bytesAvailable() > 0) {
                buffer += socket.readAll();
                if (std::optional<QString> reply = takeReply(buffer))
                    return reply;
            } else if (socket.state() != QAbstractSocket::ConnectedState) {
                return std::nullopt;
            }
        }
        socket.abort();
        return std::nullopt;
    }

    QString m_host;
    quint16 m_port;
    QString m_control;
    int m_responseSeconds = 60;
    int m_connectSeconds = 10;
    std::atomic<bool> m_cancelled = false;
};

} // namespace

std::unique_ptr<PaymentControl> CardServerControls::CreateReaderControl() {
    return std::make_unique<CardServerControl>(m_host, m_port, kReaderControl);
}

std::unique_ptr<PaymentControl> CardServerControls::CreateEmvControl() {
    return std::make_unique<CardServerControl>(m_host, m_port, kEmvControl);
}

std::unique_ptr<CardServerControls> CardServerControls::fromAddress(const QString& address) {
    const qsizetype colon = address.lastIndexOf(QLatin1Char(':'));
    const QString host = colon < 0 ? QStringLiteral("127.0.0.1") : address.left(colon);
    bool ok = false;
    const uint port = address.mid(colon + 1).toUInt(&ok);
    if (!ok || port == 0 || port > 65535 || host.isEmpty())
        return nullptr;
    return std::make_unique<CardServerControls>(host, static_cast<quint16>(port));
}

} // namespace cards
