#pragma once

#include "common/Listener.h"
#include "data/CallerIdLines.h"

#include <QByteArrayList>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QTextStream>
#include <QTimer>
#include <optional>

class QTcpSocket;

namespace callerid {

struct LineServerOptions {
    QHostAddress ListenAddress = QHostAddress(QHostAddress::LocalHost);
    quint16 Port = 22011;
    int Lines = 4;
    int YellowSeconds = 15;
    int RedSeconds = 30;
    int ClearSeconds = 120;
    // Fixed replies to every lock, unlock and clear instead of the server's own decision (an empty list
    // answers nothing), for trying a station's handling of them.
    std::optional<QByteArrayList> Replies;
};

// What the server allows a station: connections at once, idle time, a request line (its end included),
// requests answered in one turn before the other stations are served, and replies waiting unsent before it
// reads no more of that station's requests.
inline constexpr standin::ListenerLimits kStationLimits{.MaxConnections = 100,
                                                        .IdleTimeout = std::chrono::minutes(30),
                                                        .AcceptPause = std::chrono::seconds(1),
                                                        .ReadBufferBytes = 16 * 1024};
inline constexpr qsizetype kMaxRequestBytes = 1024;
inline constexpr int kRequestsPerTurn = 8;
inline constexpr qint64 kMaxUnsentBytes = 16 * 1024;

// The stand-in caller-ID line server: greets each station with its three times, lets one station at a time
// claim a ringing line, and keeps the lines in CALLERID: ringing lines turn yellow and red with age, and
// ringing and answered lines are cleared after the clear time; a claimed line stays taken until its station
// lets it go, answers it or leaves.
class LineServer : public QObject {
    Q_OBJECT
public:
    LineServer(data::CallerIdLines& lines, const LineServerOptions& options, QTextStream& out);

    // Throws std::runtime_error when the address cannot be listened on.
    void Listen();
    quint16 Port() const { return m_listener.Port(); }

    // Writes a line's ages into CALLERID; runs every second.
    void AgeLines();

private:
    struct Station {
        QSet<int> Held; // the lines it claimed and has not let go
        bool TurnPosted = false;
    };

    void Greet(QTcpSocket* station);
    void Serve(QTcpSocket* station);
    void ServeLater(QTcpSocket* station);
    void Reply(QTcpSocket* station, const QByteArray& request);
    void Leave(QTcpSocket* station);
    QByteArrayList Answer(QTcpSocket* station, const QByteArray& request);
    bool HeldElsewhere(QTcpSocket* station, int line) const;
    QSet<int> HeldLines() const;

    data::CallerIdLines& m_lines;
    LineServerOptions m_options;
    QTextStream& m_out;
    standin::Listener m_listener;
    QTimer m_ageing;
    QHash<QTcpSocket*, Station> m_stations;
};

} // namespace callerid
