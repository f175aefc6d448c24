#include "db/Query.h"

#include "db/DbError.h"
#include "db/SqlValue.h"

#include <QSqlError>

namespace db {

Query::Query(Connection& connection, const QString& sql) : m_connection(connection), m_sql(sql) {}

Query& Query::bind(const QString& placeholder, const QVariant& value) {
    for (auto& [name, bound] : m_bound)
        if (name == placeholder) {
            bound = toBindable(value);
            return *this;
        }
    m_bound.append({placeholder, toBindable(value)});
    return *this;
}

Query& Query::exec() {
    if (run())
        return *this;
    const DbError error = m_connection.errorOf(m_query.lastError());
    if (!mayAskAgain(error))
        throw error;
    if (run())
        return *this;
    throw m_connection.errorOf(m_query.lastError());
}

bool Query::run() {
    m_query = QSqlQuery(m_connection.database());
    m_query.setForwardOnly(true);
    if (m_bound.isEmpty())
        return m_query.exec(m_sql);
    if (!m_query.prepare(m_sql))
        return false;
    for (const auto& [name, value] : m_bound)
        m_query.bindValue(name, value);
    return m_query.exec();
}

bool Query::mayAskAgain(const DbError& error) const {
    return error.kind() == DbErrorKind::ConnectionLost && m_connection.transactionDepth() == 0 &&
           m_sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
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
