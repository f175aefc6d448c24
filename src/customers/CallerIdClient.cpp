/*
 * Runs a blocking, line-at-a-time exchange with the caller-ID server over one QTcpSocket. Connect
 * and Ask raise m_inRequest for their wait, write, then poll ReadLine, which peeks at the unread
 * bytes and lets CutLine decide whether a whole line is there. Between requests the readyRead
 * handler lets the server send no more than one late line, and Ask discards whatever came before
 * its own request. Lost connections and misbehaviour abort the socket before throwing.
 */
#include "customers/CallerIdClient.h"

#include "customers/CallerIdProtocol.h"

#include <QElapsedTimer>
#include <utility>

namespace customers {
namespace {

// Read when each client is made, so a changed default reaches only clients made later.
int defaultTimeoutMs = CallerIdClient::kTimeoutMs;

// Marks the time a request waits for its reply, when what comes is expected.
class InRequest {
public:
    // Raises the flag for its own lifetime and lowers it on any exit, a throw included, so the
    // readyRead watch leaves alone a reply that a request is about to read.
    explicit InRequest(bool& flag) : m_flag(flag) { m_flag = true; }
    ~InRequest() { m_flag = false; }
    InRequest(const InRequest&) = delete;
    InRequest& operator=(const InRequest&) = delete;

private:
    bool& m_flag;
};

} // namespace

int CallerIdClient::SetDefaultTimeout(int milliseconds) {
    return std::exchange(defaultTimeoutMs, milliseconds);
}

CallerIdClient::CallerIdClient() : m_timeoutMs(defaultTimeoutMs) {
    // Caps the unread data Qt buffers for the socket, so a flooding server cannot make it grow
    // without bound.
    m_socket.setReadBufferSize(kReadBufferBytes);
    // Qt emits readyRead from the event loop and also within waitForReadyRead, so this handler
    // also runs during requests, where m_inRequest keeps it quiet.
    QObject::connect(&m_socket, &QTcpSocket::readyRead, [this] { WatchBetweenRequests(); });
}

QString CallerIdClient::Connect(const QString& host, quint16 port) {
    // Any earlier connection is dropped first, so a reconnect starts from an unconnected socket.
    Disconnect();
    InRequest waiting(m_inRequest);
    m_socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    // The socket's error text is taken before the abort and becomes the exception's message.
    if (!m_socket.waitForConnected(m_timeoutMs)) {
        const QString text = m_socket.errorString();
        m_socket.abort();
        throw CallerIdError(text.toStdString());
    }
    // The greeting is the first line; it comes back empty when none arrives within the time-out.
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
    InRequest waiting(m_inRequest);
    // Discarding before the write makes the reply read next the one to this request.
    DiscardStale();
    if (!IsConnected())
        Fail();
    m_socket.write(request + "\r\n");
    // A slow write alone is not a failure; it throws only when the connection has been lost too.
    if (!m_socket.waitForBytesWritten(m_timeoutMs) && !IsConnected())
        Fail();
    return ReadLine();
}

bool CallerIdClient::Request(const QByteArray& request) {
    // A first reply "N", or an empty one after a time-out, gets one more line read, so "N" then
    // "Y" gives true.
    QString reply = Ask(request);
    if (reply != QLatin1String("Y")) {
        InRequest waiting(m_inRequest);
        reply = ReadLine();
    }
    return reply == QLatin1String("Y");
}

QString CallerIdClient::ReadLine() {
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        // Received only peeks, so bytes stay in the socket until a whole line is cut; skip then
        // removes just that line.
        const LineCut cut = CutLine(Received());
        if (cut.Result == LineCut::Line) {
            m_socket.skip(cut.Length);
            return cut.Text;
        }
        if (cut.Result == LineCut::TooLong)
            Misbehaved("The Caller ID Server sent a line that is too long.");
        // The time-out covers the whole line, not each wait: with 3000 ms and 2500 already spent,
        // the next wait is 500 ms.
        const qint64 left = m_timeoutMs - waited.elapsed();
        if (left <= 0)
            return {};
        // A failed wait throws only when the connection is gone and no complete line remains; a
        // line already buffered is still returned on the next pass.
        if (!m_socket.waitForReadyRead(static_cast<int>(left)) && !IsConnected() &&
            CutLine(Received()).Result == LineCut::Incomplete)
            Fail();
    }
}

// The start of what the server sent and no line was taken from yet.
QByteArray CallerIdClient::Received() {
    // Peeking leaves the bytes in place; a closed socket gives an empty array instead.
    return m_socket.isOpen() ? m_socket.peek(kMaxLineBytes) : QByteArray();
}

// A reply that came after its request gave up waiting would be read as the answer to this one.
void CallerIdClient::DiscardStale() {
    // The loop drains what arrived, then polls again with no wait, so bytes still arriving are
    // taken too; more than one line's worth is more than a late reply.
    qint64 discarded = 0;
    do {
        if (m_socket.bytesAvailable() > 0)
            discarded += m_socket.skip(m_socket.bytesAvailable());
        if (discarded > kMaxLineBytes)
            Misbehaved("The Caller ID Server sent more than a late reply.");
    } while (IsConnected() && m_socket.waitForReadyRead(0));
}

// Between requests the server has nothing to say but a reply too late for the last one.
void CallerIdClient::WatchBetweenRequests() {
    // Up to kMaxLineBytes may wait, which holds at most one late reply; the next Ask discards it.
    if (m_inRequest || m_socket.bytesAvailable() <= kMaxLineBytes)
        return;
    m_socket.abort();
    if (m_onMisbehaviour)
        m_onMisbehaviour();
}

void CallerIdClient::Fail() {
    // UnknownSocketError means the socket reported no error, as when Ask finds no connection, so a
    // fixed text is used.
    const QString text = m_socket.error() == QAbstractSocket::UnknownSocketError
                             ? QStringLiteral("Not connected to the Caller ID Server.")
                             : m_socket.errorString();
    m_socket.abort();
    throw CallerIdError(text.toStdString());
}

void CallerIdClient::Misbehaved(const char* what) {
    m_socket.abort();
    // The subclass lets callers tell misbehaviour from a lost connection while still catching both
    // as CallerIdError.
    throw CallerIdMisbehaved(what);
}

} // namespace customers
