#include "LineServer.h"

#include "core/WallClock.h"

#include <QTcpSocket>
#include <QUrl>
#include <stdexcept>

namespace callerid {
namespace {

QString FormDecoded(const QByteArray& value) {
    QByteArray plain = value;
    plain.replace('+', ' ');
    return QString::fromLatin1(QByteArray::fromPercentEncoding(plain));
}

} // namespace

LineServer::LineServer(data::CallerIdLines& lines, const LineServerOptions& options, QTextStream& out)
    : m_lines(lines), m_options(options), m_out(out) {
    connect(&m_server, &QTcpServer::newConnection, this, &LineServer::Accept);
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
    m_lines.ensure(m_options.Lines);
    if (!m_server.listen(m_options.ListenAddress, m_options.Port))
        throw std::runtime_error(QStringLiteral("Cannot listen on %1:%2: %3")
                                     .arg(m_options.ListenAddress.toString())
                                     .arg(m_options.Port)
                                     .arg(m_server.errorString())
                                     .toStdString());
    m_ageing.start();
    m_out << "Caller ID lines 1 to " << m_options.Lines << " on " << m_options.ListenAddress.toString() << ":"
          << Port() << " (yellow " << m_options.YellowSeconds << " s, red " << m_options.RedSeconds
          << " s, automatic clear " << m_options.ClearSeconds << " s)" << Qt::endl;
}

void LineServer::AgeLines() {
    const QDateTime now = core::wallClockNow();
    m_lines.age(now.addSecs(-m_options.YellowSeconds), now.addSecs(-m_options.RedSeconds),
                now.addSecs(-m_options.ClearSeconds));
}

void LineServer::Accept() {
    while (QTcpSocket* station = m_server.nextPendingConnection()) {
        m_held.insert(station, {});
        connect(station, &QTcpSocket::readyRead, this, [this, station] { Read(station); });
        connect(station, &QTcpSocket::disconnected, this, [this, station] { Leave(station); });
        station->write(QStringLiteral("%1;%2;%3;\r\n")
                           .arg(m_options.YellowSeconds)
                           .arg(m_options.RedSeconds)
                           .arg(m_options.ClearSeconds)
                           .toLatin1());
        m_out << "Station " << station->peerAddress().toString() << ":" << station->peerPort() << " connected"
              << Qt::endl;
    }
}

void LineServer::Read(QTcpSocket* station) {
    while (station->canReadLine()) {
        const QByteArray request = station->readLine().trimmed();
        QByteArrayList replies;
        try {
            replies = Answer(station, request);
        } catch (const std::exception& e) {
            m_out << "  failed: " << e.what() << Qt::endl;
            replies = {"N"};
        }
        m_out << request << " -> " << (replies.isEmpty() ? QByteArray("(nothing)") : replies.join(' '))
              << Qt::endl;
        for (const QByteArray& reply : replies)
            station->write(reply + "\r\n");
    }
}

// A station that goes away lets go of the lines it claimed but did not answer.
void LineServer::Leave(QTcpSocket* station) {
    for (const int line : m_held.take(station)) {
        try {
            m_lines.release(line, 0);
        } catch (const std::exception& e) {
            m_out << "Cannot release line " << line << ": " << e.what() << Qt::endl;
        }
    }
    station->deleteLater();
}

QByteArrayList LineServer::Answer(QTcpSocket* station, const QByteArray& request) {
    const QByteArrayList words = request.split(' ');
    const QByteArray verb = words.value(0);
    bool isLine = false;
    const int line = FormDecoded(words.value(1)).toInt(&isLine);
    const bool decided = verb == "lock" || verb == "unlock" || verb == "clear";
    if (decided && m_options.Replies)
        return *m_options.Replies;
    if (!isLine)
        return {"N"};
    QSet<int>& held = m_held[station];
    if (verb == "lock") {
        if (HeldElsewhere(station, line) || !m_lines.claim(line))
            return {"N"};
        held.insert(line);
        return {"Y"};
    }
    if (verb == "unlock") {
        if (!held.remove(line))
            return {"N"};
        m_lines.release(line, 0); // the next ageing gives it its colour again
        return {"Y"};
    }
    if (verb == "clear") {
        if (HeldElsewhere(station, line))
            return {"N"};
        m_lines.clear(line);
        return {"Y"};
    }
    if (verb == "answer") {
        held.remove(line); // answered: the line stays taken
        m_out << "Line " << line << " answered by " << FormDecoded(words.value(2)) << Qt::endl;
        return {"Y"};
    }
    return {"N"};
}

bool LineServer::HeldElsewhere(QTcpSocket* station, int line) const {
    for (auto it = m_held.begin(); it != m_held.end(); ++it)
        if (it.key() != station && it.value().contains(line))
            return true;
    return false;
}

} // namespace callerid
