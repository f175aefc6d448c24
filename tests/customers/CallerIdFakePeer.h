#pragma once

#include <QByteArray>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace customertest {

// One end of a TCP connection on 127.0.0.1, worked with plain calls from a thread of the test's own, so that
// it talks while the station or the server under test is busy.
class RawPeer {
public:
    explicit RawPeer(int descriptor) : m_fd(descriptor) {}
    ~RawPeer() { Close(); }
    RawPeer(const RawPeer&) = delete;
    RawPeer& operator=(const RawPeer&) = delete;

    static sockaddr_in Loopback(quint16 port) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return address;
    }
    static std::unique_ptr<RawPeer> ConnectTo(quint16 port) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        const sockaddr_in address = Loopback(port);
        EXPECT_EQ(connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        return std::make_unique<RawPeer>(fd);
    }

    void Close() {
        if (m_fd >= 0)
            close(std::exchange(m_fd, -1));
    }

    // False once the other end is gone.
    bool Send(const QByteArray& bytes) {
        qsizetype done = 0;
        while (done < bytes.size()) {
            const ssize_t n = send(m_fd, bytes.constData() + done, bytes.size() - done, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            done += n;
        }
        Sent += done;
        return true;
    }

    // A line without its CR LF; empty when none came within the time or the other end is gone.
    QByteArray ReadLine(int timeoutMs = 5000) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!m_received.contains('\n') && std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_fd, POLLIN, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = recv(m_fd, buffer, sizeof buffer, 0);
            if (n <= 0)
                break;
            m_received.append(buffer, n);
        }
        const qsizetype end = m_received.indexOf('\n');
        if (end < 0)
            return {};
        QByteArray line = m_received.left(end);
        m_received.remove(0, end + 1);
        if (line.endsWith('\r'))
            line.chop(1);
        return line;
    }

    // Sends the chunk again and again, never reading, until the other end hangs up, `most` bytes went or
    // stop is set; true when the other end hung up.
    bool Stream(const QByteArray& chunk, qint64 most, const std::atomic<bool>& stop) {
        while (Sent < most && !stop) {
            pollfd p{m_fd, POLLOUT, 0};
            if (poll(&p, 1, 20) <= 0)
                continue;
            if (p.revents & (POLLERR | POLLHUP))
                return true;
            const ssize_t n = send(m_fd, chunk.constData(), chunk.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
            if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK)
                return true;
            if (n > 0)
                Sent += n;
        }
        return false;
    }

    std::atomic<qint64> Sent{0};

private:
    int m_fd;
    QByteArray m_received;
};

// A caller-ID server of the test's own on 127.0.0.1: it takes one station and plays the script with it in a
// thread of its own.
class FakeCallerIdServer {
public:
    explicit FakeCallerIdServer(std::function<void(RawPeer&, const std::atomic<bool>& stop)> script) {
        m_listening = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address = RawPeer::Loopback(0);
        socklen_t length = sizeof address;
        EXPECT_EQ(bind(m_listening, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(listen(m_listening, 4), 0);
        getsockname(m_listening, reinterpret_cast<sockaddr*>(&address), &length);
        Port = ntohs(address.sin_port);
        m_thread = std::thread([this, script = std::move(script)] {
            pollfd p{m_listening, POLLIN, 0};
            while (!m_stop && poll(&p, 1, 20) <= 0) {
            }
            if (m_stop)
                return;
            RawPeer station(accept(m_listening, nullptr, nullptr));
            script(station, m_stop);
            Sent = station.Sent.load();
            Finished = true;
        });
    }
    ~FakeCallerIdServer() {
        m_stop = true;
        m_thread.join();
        close(m_listening);
    }

    quint16 Port = 0;
    std::atomic<qint64> Sent{0}; // once the script has finished
    std::atomic<bool> Finished{false};

private:
    int m_listening = -1;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace customertest
