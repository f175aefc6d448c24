#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace data {

// One line of the caller-ID server as it keeps it in CALLERID.
struct CallerIdLine {
    int line = 0;
    QString phone; // empty while the line is idle
    QString name;
    QDateTime dateCreated;
    int status = 0; // 0 to 2 ringing, 3 past the yellow time, 4 past the red time, 5 taken
};

inline constexpr int kLineTaken = 5;

// "CALLERID": the lines of the caller-ID server. The stations read them; the server writes them.
class CallerIdLines {
public:
    explicit CallerIdLines(db::Connection& connection) : m_connection(connection) {}

    // The lines in line order.
    std::vector<CallerIdLine> all();
    std::optional<CallerIdLine> find(int line);

    // What the caller-ID server writes.
    void ensure(int count); // lines 1 to count exist, idle when new
    void ring(int line, const QString& phone, const QString& name, const QDateTime& at);
    bool claim(int line);               // false when idle or already taken
    bool release(int line, int status); // a taken line goes back to ringing with that status
    void clear(int line);
    // Ringing lines: status 3 once they rang at or before yellowSince, 4 at or before redSince; cleared when
    // they rang at or before clearSince. Taken lines stay as they are.
    void age(const QDateTime& yellowSince, const QDateTime& redSince, const QDateTime& clearSince);
    // Taken lines that no station holds any more (answered): cleared when they rang at or before clearSince.
    void clearAnswered(const QDateTime& clearSince, const QSet<int>& held);

private:
    db::Connection& m_connection;
};

} // namespace data
