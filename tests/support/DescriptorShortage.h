#pragma once

#include <QtGlobal>
#include <algorithm>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace testsupport {

// The processor time this process has used so far, in seconds.
inline double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Clients that the system connects to a server on 127.0.0.1 before the server accepts them, with the
// process's descriptor limit then lowered to just above them, so that accepting them fails. The limit comes
// back with Restore or at the end; the clients are closed at the end.
class DescriptorShortage {
public:
    DescriptorShortage() = default;
    DescriptorShortage(const DescriptorShortage&) = delete;
    DescriptorShortage& operator=(const DescriptorShortage&) = delete;
    ~DescriptorShortage() {
        Restore();
        for (const int client : m_clients)
            close(client);
    }

    // False, with the failure reported, when a client cannot connect or the limit cannot be lowered.
    [[nodiscard]] bool Start(quint16 port, int clients) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        for (int i = 0; i < clients; ++i) {
            m_clients.push_back(socket(AF_INET, SOCK_STREAM, 0));
            if (::connect(m_clients.back(), reinterpret_cast<const sockaddr*>(&address), sizeof address) !=
                0) {
                ADD_FAILURE() << "client " << i << " did not connect";
                return false;
            }
        }
        if (getrlimit(RLIMIT_NOFILE, &m_normal) != 0) {
            ADD_FAILURE() << "no descriptor limit";
            return false;
        }
        rlimit low = m_normal;
        low.rlim_cur = static_cast<rlim_t>(*std::max_element(m_clients.begin(), m_clients.end()) + 4);
        m_lowered = setrlimit(RLIMIT_NOFILE, &low) == 0;
        EXPECT_TRUE(m_lowered) << "the descriptor limit was not lowered";
        return m_lowered;
    }

    // The process's normal limit again; false when it could not be set.
    bool Restore() {
        if (!m_lowered)
            return true;
        m_lowered = setrlimit(RLIMIT_NOFILE, &m_normal) != 0;
        return !m_lowered;
    }

private:
    std::vector<int> m_clients;
    rlimit m_normal{};
    bool m_lowered = false;
};

} // namespace testsupport
