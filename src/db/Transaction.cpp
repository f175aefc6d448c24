#include "db/Transaction.h"

#include "db/DbError.h"

#include <QSqlError>
#include <QSqlQuery>

namespace db {

Transaction::Transaction(Connection& connection)
    : m_connection(connection), m_level(connection.transactionDepth()) {
    if (m_level == 0)
        run(connection.engine() == Engine::SQLite ? QStringLiteral("BEGIN IMMEDIATE")
                                                  : QStringLiteral("BEGIN"));
    else
        run(QStringLiteral("SAVEPOINT ovt_%1").arg(m_level));
    ++connection.transactionDepth();
}

Transaction::~Transaction() {
    if (m_done)
        return;
    --m_connection.transactionDepth();
    QSqlQuery q(m_connection.database());
    if (m_level == 0) {
        q.exec(QStringLiteral("ROLLBACK"));
    } else {
        q.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ovt_%1").arg(m_level));
        q.exec(QStringLiteral("RELEASE SAVEPOINT ovt_%1").arg(m_level));
    }
}

void Transaction::commit() {
    run(m_level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE SAVEPOINT ovt_%1").arg(m_level));
    m_done = true;
    --m_connection.transactionDepth();
}

void Transaction::run(const QString& sql) {
    QSqlQuery q(m_connection.database());
    if (!q.exec(sql))
        throw DbError::fromSqlError(m_connection.engine(), q.lastError());
}

} // namespace db
