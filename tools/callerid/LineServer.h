#pragma once

#include "data/CallerIdLines.h"

#include <QByteArrayList>
#include <QHash>
#include <QHostAddress>
#include <QSet>
#include <QTcpServer>
#include <QTextStream>
#include <QTimer>
#include <optional>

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

// The stand-in caller-ID line server: greets each station with its three times, lets one station at a time
// claim a ringing line, and keeps the lines in CALLERID: ringing lines turn yellow and red with age and are
// cleared after the clear time; taken lines stay until a station clears them or they ring again.
class LineServer : public QObject {
    Q_OBJECT
public:
    LineServer(data::CallerIdLines& lines, const LineServerOptions& options, QTextStream& out);

    // Throws std::runtime_error when the address cannot be listened on.
    void Listen();
    quint16 Port() const { return m_server.serverPort(); }

    // Writes a line's ages into CALLERID; runs every second.
    void AgeLines();

private:
    void Accept();
    void Read(QTcpSocket* station);
    void Leave(QTcpSocket* station);
    QByteArrayList Answer(QTcpSocket* station, const QByteArray& request);
    bool HeldElsewhere(QTcpSocket* station, int line) const;

    data::CallerIdLines& m_lines;
    LineServerOptions m_options;
    QTextStream& m_out;
    QTcpServer m_server;
    QTimer m_ageing;
    QHash<QTcpSocket*, QSet<int>> m_held; // the lines each station claimed and has not let go
};

} // namespace callerid
