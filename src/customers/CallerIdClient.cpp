#include "customers/CallerIdClient.h"

#include <QElapsedTimer>
#include <utility>

namespace customers {
namespace {
int defaultTimeoutMs = CallerIdClient::kTimeoutMs;
}

int CallerIdClient::SetDefaultTimeout(int milliseconds) {
    return std::exchange(defaultTimeoutMs, milliseconds);
}

CallerIdClient::CallerIdClient() : m_timeoutMs(defaultTimeoutMs) {}

QString CallerIdClient::Connect(const QString& host, quint16 port) {
    Disconnect();
    m_socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    if (!m_socket.waitForConnected(m_timeoutMs)) {
        const QString text = m_socket.errorString();
        m_socket.abort();
        throw CallerIdError(text.toStdString());
    }
    return ReadLine();
}

bool CallerIdClient::IsConnected() const {
    return m_socket.state() == QAbstractSocket::ConnectedState;
}

void CallerIdClient::Disconnect() {
    if (m_socket.state() != QAbstractSocket::UnconnectedState)
        m_socket.abort();
}

QString CallerIdClient::Ask(const QByteArray& request) {
    if (!IsConnected())
        Fail();
    m_socket.write(request + "\r\n");
    if (!m_socket.waitForBytesWritten(m_timeoutMs) && !IsConnected())
        Fail();
    return ReadLine();
}

bool CallerIdClient::Request(const QByteArray& request) {
    QString reply = Ask(request);
    if (reply != QLatin1String("Y"))
        reply = ReadLine();
    return reply == QLatin1String("Y");
}

QString CallerIdClient::ReadLine() {
    QElapsedTimer waited;
    waited.start();
    while (!m_socket.canReadLine()) {
        const qint64 left = m_timeoutMs - waited.elapsed();
        if (left <= 0)
            return {};
        if (!m_socket.waitForReadyRead(static_cast<int>(left)) && !IsConnected() && !m_socket.canReadLine())
            Fail();
    }
    QByteArray line = m_socket.readLine();
    line.chop(1); // the line feed
    if (line.endsWith('\r'))
        line.chop(1);
    return QString::fromLatin1(line);
}

void CallerIdClient::Fail() {
    const QString text = m_socket.error() == QAbstractSocket::UnknownSocketError
                             ? QStringLiteral("Not connected to the Caller ID Server.")
                             : m_socket.errorString();
    m_socket.abort();
    throw CallerIdError(text.toStdString());
}

} // namespace customers
