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

Query& Query::bind(const Params& params) {
    for (const auto& [name, value] : params)
        bind(name, value);
    return *this;
}

QVariant Query::value(const QString& column) const {
    const int index = m_columns.indexOf(column);
    if (index < 0)
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("The column \"%1\" is not in the result of:\n%2").arg(column, m_sql));
    return m_query.value(index);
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
    m_connection.countRoundTrip();
    bool ran = false;
    if (m_bound.isEmpty()) {
        ran = m_query.exec(m_sql);
    } else if (m_query.prepare(m_sql)) {
        for (const auto& [name, value] : m_bound)
            m_query.bindValue(name, value);
        ran = m_query.exec();
    }
    m_columns = ran ? m_query.record() : QSqlRecord();
    return ran;
}

bool Query::mayAskAgain(const DbError& error) const {
    return error.kind() == DbErrorKind::ConnectionLost && m_connection.transactionDepth() == 0 &&
           m_sql.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive);
}

int execute(Connection& connection, const QString& sql, const Params& params) {
    Query q(connection, sql);
    q.bind(params).exec();
    return q.rowsAffected();
}

QVariant scalar(Connection& connection, const QString& sql, const Params& params) {
    Query q(connection, sql);
    q.bind(params).exec();
    return q.next() ? q.value(0) : QVariant();
}

} // namespace db
