#include "cards/CardServerControls.h"

#include "cards/CardServerProtocol.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <optional>

namespace cards {
namespace {

using namespace cardserver;

// Why a request has no reply of the server.
enum class NoReply { Unreachable, Cancelled, Unreadable };

class CardServerControl : public PaymentControl {
public:
    CardServerControl(QString host, quint16 port, QString control)
        : m_host(std::move(host)), m_port(port), m_control(std::move(control)) {}

    void SetResponseTimeout(int seconds) override { m_responseSeconds = seconds; }
    void SetConnectTimeout(int seconds) override { m_connectSeconds = seconds; }

    QString GetDevicesInfo() override {
        NoReply why = NoReply::Unreachable;
        const std::optional<QString> reply = call(kDevices, QString(), why);
        if (!reply)
            throw PaymentControlMissing(reason(why).toStdString());
        return *reply;
    }
    QString ProcessTransaction(const QString& request) override { return answer(kProcess, request); }
    QString GetIPAddressFromHostName(const QString& serverList) override {
        return answer(kHostLookup, serverList);
    }
    QString ServerIPConfig(const QString& serverList) override { return answer(kServerConfig, serverList); }
    QString PingStoredServerList() override { return answer(kPing, QString()); }
    void CancelRequest() override { m_cancelled = true; }
    void ClearCancel() override { m_cancelled = false; }

private:
    QString reason(NoReply why) const {
        const QString server =
            QStringLiteral("The card server at %1:%2").arg(m_host, QString::number(m_port));
        if (why == NoReply::Unreadable)
            return server + QStringLiteral(" sent a reply that cannot be read");
        return server + QStringLiteral(" does not answer");
    }

    QString answer(const QString& command, const QString& body) {
        NoReply why = NoReply::Unreachable;
        if (const std::optional<QString> reply = call(command, body, why))
            return *reply;
        switch (why) {
        case NoReply::Cancelled:
            return clientReply(QStringLiteral("Error"), QStringLiteral("Cancelled"),
                               QStringLiteral("000000"));
        case NoReply::Unreadable:
            return clientReply(QStringLiteral("Error"), reason(why), QStringLiteral("004005"));
        case NoReply::Unreachable:
            break;
        }
        return clientReply(QStringLiteral("Error"), reason(why), QStringLiteral("004003"));
    }

    // One request on a connection of its own; nothing, and why, when the server cannot be reached, does not
    // answer in time, answers what cannot be read (a header past its limit or announcing more than
    // kMaxReplyBody), or the request is cancelled. Closing the connection tells the server to drop it.
    std::optional<QString> call(const QString& command, const QString& body, NoReply& why) {
        QTcpSocket socket;
        // Qt reads no further ahead than this, so that a server that floods is read no faster than judged.
        socket.setReadBufferSize(64 * 1024);
        if (!connectUnlessCancelled(socket)) {
            why = m_cancelled ? NoReply::Cancelled : NoReply::Unreachable;
            return std::nullopt;
        }
        socket.write(encodeRequest({command, m_control, body}));
        QByteArray buffer;
        QString reply;
        const QDeadlineTimer deadline{std::chrono::seconds(m_responseSeconds)};
        why = NoReply::Unreachable;
        while (!m_cancelled && !deadline.hasExpired()) {
            if (socket.bytesToWrite() > 0)
                socket.waitForBytesWritten(50);
            if (socket.waitForReadyRead(50) || socket.bytesAvailable() > 0) {
                buffer += socket.readAll();
                const Frame frame = takeReply(buffer, reply);
                if (frame == Frame::Whole)
                    return reply;
                if (frame == Frame::Garbage) {
                    why = NoReply::Unreadable;
                    break;
                }
            } else if (socket.state() != QAbstractSocket::ConnectedState) {
                return std::nullopt;
            }
        }
        if (m_cancelled)
            why = NoReply::Cancelled;
        socket.abort();
        return std::nullopt;
    }

    // Connects within the connect time-out, unless the request is cancelled first: the wait runs this
    // thread's events instead of blocking in the socket, so that a cancel is seen while the system still
    // tries to connect (a blocking wait that times out gives the attempt up, so it cannot be cut in slices).
    bool connectUnlessCancelled(QTcpSocket& socket) {
        if (m_cancelled)
            return false;
        QEventLoop loop;
        QObject::connect(&socket, &QTcpSocket::connected, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        const QDeadlineTimer deadline{std::chrono::seconds(m_connectSeconds)};
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (m_cancelled || deadline.hasExpired())
                loop.quit();
        });
        watch.start(50);
        socket.connectToHost(m_host, m_port);
        // A connection on this machine may be made, or refused, before connectToHost returns.
        if (socket.state() != QAbstractSocket::ConnectedState &&
            socket.state() != QAbstractSocket::UnconnectedState)
            loop.exec();
        if (socket.state() == QAbstractSocket::ConnectedState)
            return true;
        socket.abort();
        return false;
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
