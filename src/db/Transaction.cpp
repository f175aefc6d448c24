/*
 * Maps nested Transaction objects onto one engine transaction. The connection's depth counter
 * picks BEGIN for the outermost and a savepoint named ovt_<depth> for each inner one, so the first
 * nested one is ovt_1.
 */
#include "db/Transaction.h"

#include "db/DbError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

Transaction::Transaction(Connection& connection, Snapshot snapshot)
    : m_connection(connection), m_level(connection.transactionDepth()) {
    if (m_level == 0)
        begin(snapshot);
    else
        run(QStringLiteral("SAVEPOINT ovt_%1").arg(m_level));
    // Raised only after the statement succeeded; a throwing constructor leaves the depth as it
    // was.
    ++connection.transactionDepth();
}

Transaction::~Transaction() {
    if (m_done)
        return;
    --m_connection.transactionDepth();
    if (m_connection.isLost())
        return; // the server has undone it with the session
    QSqlQuery q(m_connection.currentSession());
    m_connection.countRoundTrip();
    if (m_level == 0) {
        // Results are ignored: a destructor must not throw.
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        m_connection.countRoundTrip();
        // ROLLBACK TO keeps the savepoint open, so it is released as well; that makes two round
        // trips.
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ovt_%1").arg(m_level));
        q.exec(QStringLiteral("RELEASE SAVEPOINT ovt_%1").arg(m_level));
    }
}

void Transaction::commit() {
    // If this throws, m_done stays false and the destructor still rolls back.
    run(m_level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ovt_%1").arg(m_level));
    m_done = true;
    --m_connection.transactionDepth();
}

void Transaction::begin(Snapshot snapshot) {
    const QString sql = m_connection.engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                        : snapshot == Snapshot::Whole
                            ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ")
                            : QStringLiteral("BEGIN");
    try {
        run(sql);
    } catch (const DbError& e) {
        // Nothing has been done yet: a session that died while idle may simply be opened again.
        if (e.kind() != DbErrorKind::ConnectionLost)
            throw;
        run(sql);
    }
}

void Transaction::run(const QString& sql) {
    QSqlQuery q(m_connection.database());
    m_connection.countRoundTrip();
    if (!q.exec(sql))
        throw m_connection.errorOf(q.lastError());
}

} // namespace db
