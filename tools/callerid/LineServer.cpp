/*
 * Serves caller-ID lines to stations over TCP and keeps their state in the database through
 * data::CallerIdLines. Greet registers each connected socket in m_stations and sends it the
 * yellow, red and clear seconds. Serve then reads its request lines a few at a time, Answer
 * decides each and Reply writes the answers back. Lines a station claimed sit in its Station::Held
 * set, so other stations' claims on them are refused and the lines are released when it leaves.
 * Listen starts a one-second timer that calls AgeLines, which ages lines and passes the held ones
 * to clearAnswered.
 */
#include "LineServer.h"

#include "common/BoundedLine.h"
#include "core/WallClock.h"

#include <QPointer>
#include <QTcpSocket>
#include <stdexcept>

namespace callerid {
namespace {

QString FormDecoded(const QByteArray& value) {
    // '+' becomes a space before percent decoding, so an encoded plus ("%2B") still comes out as
    // '+'; "Ann+Lee" gives "Ann Lee".
    QByteArray plain = value;
    plain.replace('+', ' ');
    return QString::fromLatin1(QByteArray::fromPercentEncoding(plain));
}

} // namespace

LineServer::LineServer(data::CallerIdLines& lines, const LineServerOptions& options, QTextStream& out)
    : m_lines(lines), m_options(options), m_out(out), m_listener(kStationLimits) {
    connect(&m_listener, &standin::Listener::Connected, this, &LineServer::Greet);
    connect(&m_listener, &standin::Listener::Said, this,
            [this](const QString& line) { m_out << line << Qt::endl; });
    // The slot catches every std::exception so a database failure is logged and the next tick
    // tries again, instead of throwing into the event loop.
    m_ageing.setInterval(1000);
    connect(&m_ageing, &QTimer::timeout, this, [this] {
        try {
            AgeLines();
        } catch (const std::exception& e) {
            m_out << "Cannot update the lines: " << e.what() << Qt::endl;
        }
    });
}

void LineServer::Listen() {
    // The lines are made before listening, so no station can ask about a line that does not exist
    // yet.
    m_lines.ensure(m_options.Lines);
    if (!m_listener.Listen(m_options.ListenAddress, m_options.Port))
        throw std::runtime_error(QStringLiteral("Cannot listen on %1:%2: %3")
                                     .arg(m_options.ListenAddress.toString())
                                     .arg(m_options.Port)
                                     .arg(m_listener.ErrorString())
                                     .toStdString());
    m_ageing.start();
    // Port() is the port actually bound, which differs from Port when the option is 0.
    m_out << "Caller ID lines 1 to " << m_options.Lines << " on " << m_options.ListenAddress.toString() << ":"
          << Port() << " (yellow " << m_options.YellowSeconds << " s, red " << m_options.RedSeconds
          << " s, automatic clear " << m_options.ClearSeconds << " s)" << Qt::endl;
}

void LineServer::AgeLines() {
    const QDateTime now = core::wallClockNow();
    // Thresholds are instants: with yellow 15 s at 12:00:00 a line rung before 11:59:45 is past
    // yellow; the clear instant is shared by both calls.
    const QDateTime clearSince = now.addSecs(-m_options.ClearSeconds);
    m_lines.age(now.addSecs(-m_options.YellowSeconds), now.addSecs(-m_options.RedSeconds), clearSince);
    m_lines.clearAnswered(clearSince, HeldLines());
}

void LineServer::Greet(QTcpSocket* station) {
    // Registered before any signal is connected, so Serve finds the station on its first request.
    m_stations.insert(station, {});
    connect(station, &QTcpSocket::readyRead, this, [this, station] { Serve(station); });
    // bytesWritten also calls Serve, so a station paused for too many unsent bytes is read again
    // once they drain.
    connect(station, &QTcpSocket::bytesWritten, this, [this, station] { Serve(station); });
    connect(station, &QTcpSocket::disconnected, this, [this, station] { Leave(station); });
    // With the default options the greeting is "15;30;120;" followed by CR LF.
    station->write(QStringLiteral("%1;%2;%3;\r\n")
                       .arg(m_options.YellowSeconds)
                       .arg(m_options.RedSeconds)
                       .arg(m_options.ClearSeconds)
                       .toLatin1());
    m_out << "Station " << standin::PeerName(*station) << " connected" << Qt::endl;
}

// A few requests, then the other stations have their turn: one station's flood holds up nobody. While its
// replies wait unsent, a station's requests wait too.
void LineServer::Serve(QTcpSocket* station) {
    for (int served = 0; served < kRequestsPerTurn; ++served) {
        // Checked before each request: a station removed by Leave, or one with more than
        // kMaxUnsentBytes waiting, is not read further.
        if (!m_stations.contains(station) || station->bytesToWrite() > kMaxUnsentBytes)
            return; // bytesWritten serves it again
        QByteArray request;
        switch (standin::TakeLine(*station, kMaxRequestBytes, request)) {
        case standin::LineTaken::None:
            return;
        case standin::LineTaken::TooLong:
            m_out << "Station " << standin::PeerName(*station) << " sent a request longer than "
                  << kMaxRequestBytes << " bytes: disconnected" << Qt::endl;
            // abort drops the connection at once, so whatever else it sent is not read.
            station->abort();
            return;
        case standin::LineTaken::Line:
            Reply(station, request.trimmed());
            break;
        }
    }
    // Reached only after kRequestsPerTurn requests; the rest wait for a queued turn, behind events
    // already waiting.
    ServeLater(station);
}

void LineServer::ServeLater(QTcpSocket* station) {
    const auto it = m_stations.find(station);
    // std::exchange sets TurnPosted and returns its old value, so each station has at most one
    // queued turn.
    if (it == m_stations.end() || std::exchange(it->TurnPosted, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this, station = QPointer<QTcpSocket>(station)] {
            // The QPointer is null if the socket was deleted, and the contains check covers a
            // station that Leave has already removed.
            if (!station || !m_stations.contains(station))
                return;
            // Cleared before Serve, so this turn may queue the next one.
            m_stations[station].TurnPosted = false;
            Serve(station);
        },
        Qt::QueuedConnection);
}

void LineServer::Reply(QTcpSocket* station, const QByteArray& request) {
    QByteArrayList replies;
    try {
        replies = Answer(station, request);
    } catch (const std::exception& e) {
        m_out << "  failed: " << e.what() << Qt::endl;
        // A failing request is refused with "N" rather than left without a reply.
        replies = {"N"};
    }
    m_out << standin::CutForLog(request) << " -> "
          << (replies.isEmpty() ? QByteArray("(nothing)") : replies.join(' ')) << Qt::endl;
    // An empty list, from fixed empty replies, writes nothing.
    for (const QByteArray& reply : replies)
        station->write(reply + "\r\n");
}

// A station that goes away lets go of the lines it claimed but did not answer.
void LineServer::Leave(QTcpSocket* station) {
    // take removes the station and returns its Held set; an unknown socket gives an empty one.
    // Each release is caught on its own, so one failure does not keep the other lines held.
    for (const int line : m_stations.take(station).Held) {
        try {
            m_lines.release(line, 0);
        } catch (const std::exception& e) {
            m_out << "Cannot release line " << line << ": " << e.what() << Qt::endl;
        }
    }
}

QByteArrayList LineServer::Answer(QTcpSocket* station, const QByteArray& request) {
    const QByteArrayList words = request.split(' ');
    const QByteArray verb = words.value(0);
    bool isLine = false;
    const int line = FormDecoded(words.value(1)).toInt(&isLine);
    const bool decided = verb == "lock" || verb == "unlock" || verb == "clear";
    // Fixed replies come before the line check, so even a lock without a valid line gets them;
    // "answer" is always decided here.
    if (decided && m_options.Replies)
        return *m_options.Replies;
    if (!isLine)
        return {"N"};
    // operator[] would add an entry for an unknown socket; Serve calls this only for stations
    // still in m_stations.
    QSet<int>& held = m_stations[station].Held;
    if (verb == "lock") {
        // Refused if another station holds the line or claim returns false; the claim is recorded
        // only on success.
        if (HeldElsewhere(station, line) || !m_lines.claim(line))
            return {"N"};
        held.insert(line);
        return {"Y"};
    }
    if (verb == "unlock") {
        // Only a line this station holds can be unlocked.
        if (!held.remove(line))
            return {"N"};
        m_lines.release(line, 0); // the next ageing gives it its colour again
        return {"Y"};
    }
    if (verb == "clear") {
        // A line held by this station, or held by nobody, can be cleared.
        if (HeldElsewhere(station, line))
            return {"N"};
        m_lines.clear(line);
        return {"Y"};
    }
    if (verb == "answer") {
        // The line leaves Held without a release, so leaving later does not release it; word 2
        // names who answered.
        held.remove(line); // answered: taken until the clear time
        m_out << "Line " << line << " answered by "
              << standin::CutForLog(FormDecoded(words.value(2)).toUtf8()) << Qt::endl;
        return {"Y"};
    }
    return {"N"};
}

bool LineServer::HeldElsewhere(QTcpSocket* station, int line) const {
    // Scans every station, so the cost grows with the number connected.
    for (auto it = m_stations.begin(); it != m_stations.end(); ++it)
        if (it.key() != station && it->Held.contains(line))
            return true;
    return false;
}

QSet<int> LineServer::HeldLines() const {
    // The union of all stations' Held sets, passed to clearAnswered each second.
    QSet<int> held;
    for (const Station& station : m_stations)
        held.unite(station.Held);
    return held;
}

} // namespace callerid
