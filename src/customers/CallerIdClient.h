#pragma once

#include <QTcpSocket>
#include <functional>
#include <stdexcept>

namespace customers {

// The connection to the caller-ID server failed or was lost; what() is the socket's own text.
class CallerIdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The server sent a line longer than the limit, or more than a late reply between requests; the connection
// has been dropped.
class CallerIdMisbehaved : public CallerIdError {
public:
    using CallerIdError::CallerIdError;
};

// The line-based TCP connection to the caller-ID server. It blocks the caller, at most for its time-out on
// the connect and on each line read, and keeps at most kReadBufferBytes of what the server sent unread.
class CallerIdClient {
public:
    static constexpr int kTimeoutMs = 3000;

    // The time-out of every client made from now on; returns the one it replaces (tests shorten it).
    static int SetDefaultTimeout(int milliseconds);

    CallerIdClient();

    // Connects over IPv4 and reads the server's greeting (empty when it says nothing in time). Throws when
    // the server refuses, does not answer, closes the connection or misbehaves.
    QString Connect(const QString& host, quint16 port);
    bool IsConnected() const;
    void Disconnect();

    // Called, after the connection was dropped, when the server sends too much while no request waits.
    void OnMisbehaviour(std::function<void()> handler) { m_onMisbehaviour = std::move(handler); }

    // Sends one request and reads one reply line; what came before the request (a reply too late for the
    // last one) is thrown away. Throws when the connection is lost or the server misbehaves.
    QString Ask(const QByteArray& request);
    // Claim, release and clear: a reply other than "Y" gets one more line read; the last line read decides.
    bool Request(const QByteArray& request);

private:
    QString ReadLine();
    QByteArray Received();
    void DiscardStale();
    void WatchBetweenRequests();
    [[noreturn]] void Fail();
    [[noreturn]] void Misbehaved(const char* what);

    QTcpSocket m_socket;
    int m_timeoutMs;
    bool m_inRequest = false;
    std::function<void()> m_onMisbehaviour;
};

} // namespace customers
