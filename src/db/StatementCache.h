#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <memory>

namespace db {

// The statements with bound values that one session has prepared, kept for their next run: a statement the
// server has prepared once runs again in one round trip (Qt's PostgreSQL driver sends prepare, execute and
// deallocate otherwise). The least recently used goes when too many are kept.
class StatementCache {
public:
    explicit StatementCache(int capacity = 128) : m_capacity(capacity) {}

    // The kept statement for the SQL when no one else is running it, else a fresh one not yet prepared.
    // `prepared` tells which.
    std::shared_ptr<QSqlQuery> take(const QString& sql, const QSqlDatabase& session, bool& prepared);
    // Keeps a statement just prepared for the SQL, unless one is kept already. Returns how many kept
    // statements went to make room: the driver deallocates each, on PostgreSQL in a round trip.
    int keep(const QString& sql, const std::shared_ptr<QSqlQuery>& statement);
    // Forgets every statement; the session they were prepared on must be gone, so none is deallocated.
    void clear() { m_statements.clear(); }

    int size() const { return int(m_statements.size()); }

private:
    struct Kept {
        std::shared_ptr<QSqlQuery> statement;
        quint64 lastUse = 0;
    };

    int m_capacity;
    quint64 m_uses = 0;
    QHash<QString, Kept> m_statements;
};

} // namespace db
