#include "db/Query.h"

#include "db/DbError.h"
#include "db/SqlValue.h"

#include <QSqlError>

namespace db {

Query::Query(Connection& connection, const QString& sql)
    : m_connection(connection), m_query(connection.database()), m_sql(sql) {
    m_query.setForwardOnly(true);
}

Query& Query::bind(const QString& placeholder, const QVariant& value) {
    if (!m_prepared) {
        if (!m_query.prepare(m_sql))
            throw DbError::fromSqlError(m_connection.engine(), m_query.lastError());
        m_prepared = true;
    }
    m_query.bindValue(placeholder, toBindable(value));
    return *this;
}

Query& Query::exec() {
    const bool ok = m_prepared ? m_query.exec() : m_query.exec(m_sql);
    if (!ok)
        throw DbError::fromSqlError(m_connection.engine(), m_query.lastError());
    return *this;
}

int execute(Connection& connection, const QString& sql, const Params& params) {
    Query q(connection, sql);
    for (const auto& [name, value] : params)
        q.bind(name, value);
    q.exec();
    return q.rowsAffected();
}

QVariant scalar(Connection& connection, const QString& sql, const Params& params) {
    Query q(connection, sql);
    for (const auto& [name, value] : params)
        q.bind(name, value);
    q.exec();
    return q.next() ? q.value(0) : QVariant();
}

} // namespace db
