#pragma once

#include <QTcpSocket>
#include <stdexcept>

namespace customers {

// The connection to the caller-ID server failed or was lost; what() is the socket's own text.
class CallerIdError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The line-based TCP connection to the caller-ID server. It blocks the caller, at most for its time-out on
// the connect and on each line read.
class CallerIdClient {
public:
    static constexpr int kTimeoutMs = 3000;

    // The time-out of every client made from now on; returns the one it replaces (tests shorten it).
    static int SetDefaultTimeout(int milliseconds);

    CallerIdClient();

    // Connects over IPv4 and reads the server's greeting (empty when it says nothing in time). Throws when
    // the server refuses, does not answer, or closes the connection.
    QString Connect(const QString& host, quint16 port);
    bool IsConnected() const;
    void Disconnect();

    // Sends one request and reads one reply line. Throws when the connection is lost.
    QString Ask(const QByteArray& request);
    // Claim, release and clear: a reply other than "Y" gets one more line read; the last line read decides.
    bool Request(const QByteArray& request);

private:
    QString ReadLine();
    [[noreturn]] void Fail();

    QTcpSocket m_socket;
    int m_timeoutMs;
};

} // namespace customers
