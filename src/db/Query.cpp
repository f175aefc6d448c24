/*
 * Runs one SQL statement on a Connection and reads its result. Statements with bound values go
 * through the connection's statement cache: runBound takes a prepared one from it or prepares and
 * keeps a new one, while statements without values run as they stand; both count their round trips
 * on the connection. exec runs once and, only for a SELECT outside a transaction whose session was
 * lost, once more.
 */
#include "db/Query.h"

#include "db/DbError.h"
#include "db/SqlValue.h"

#include <QSqlError>

namespace db {

Query::Query(Connection& connection, const QString& sql) : m_connection(connection), m_sql(sql) {}

Query::~Query() {
    release();
}

void Query::release() {
    // A count above one means another owner, such as the cache after keep, shares the statement,
    // so finish resets it for its next user; a sole owner is simply destroyed.
    if (m_query && m_query.use_count() > 1)
        m_query->finish();
    m_query.reset();
}

Query& Query::bind(const QString& placeholder, const QVariant& value) {
    // Binding a placeholder again replaces its value in place, so each placeholder is bound once,
    // in the order first seen.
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
    const int count = int(m_columnNames.size());
    for (int k = 0; k < count; ++k) {
        // The search starts after the last column found, so reading a, b, c in order finds each at
        // the first try; a repeated name resolves to its first column.
        const int index = (m_nextColumn + k) % count;
        if (m_columnNames[index] == column) {
            m_nextColumn = index + 1;
            return m_query->value(m_firstOfName[index]);
        }
    }
    // The engines may fold the case of a name.
    const int index = m_columns.indexOf(column);
    if (index < 0)
        throw DbError(DbErrorKind::Other,
                      QStringLiteral("The column \"%1\" is not in the result of:\n%2").arg(column, m_sql));
    return m_query->value(index);
}

Query& Query::exec() {
    if (run())
        return *this;
    const DbError error = m_connection.errorOf(m_query->lastError());
    // The retry calls database() again, which reopens the session or throws ConnectionLost itself
    // while it cannot yet.
    if (!mayAskAgain(error))
        throw error;
    if (run())
        return *this;
    throw m_connection.errorOf(m_query->lastError());
}

// PostgreSQL hands over a result whole in one reply; read row by row it costs a reply per row. SQLite
// steps through its rows as they are read.
bool Query::forwardOnly() const {
    return m_connection.engine() != Engine::PostgreSQL;
}

bool Query::run() {
    // Releasing first resets a kept statement before the cache may hand it out again.
    release();
    const QSqlDatabase session = m_connection.database();
    bool ran = false;
    if (m_bound.isEmpty()) {
        m_query = std::make_shared<QSqlQuery>(session);
        m_query->setForwardOnly(forwardOnly());
        m_connection.countRoundTrip();
        ran = m_query->exec(m_sql);
    } else {
        ran = runBound(session);
    }
    m_columns = ran ? m_query->record() : QSqlRecord();
    m_columnNames.clear();
    m_firstOfName.clear();
    for (int i = 0; i < m_columns.count(); ++i) {
        m_columnNames << m_columns.fieldName(i);
        // For names [id, x, id] this gives [0, 1, 0], so value("id") always reads column 0.
        m_firstOfName << int(m_columnNames.indexOf(m_columnNames.back()));
    }
    m_nextColumn = 0;
    return ran;
}

bool Query::runBound(const QSqlDatabase& session) {
    const bool postgres = m_connection.engine() == Engine::PostgreSQL;
    bool prepared = false;
    m_query = m_connection.statements().take(m_sql, session, prepared);
    if (!prepared) {
        m_query->setForwardOnly(forwardOnly());
        // Only PostgreSQL prepares on the server, so only there do preparing and each statement
        // that keep drops cost a trip.
        if (postgres)
            m_connection.countRoundTrip();
        if (!m_query->prepare(m_sql))
            return false;
        const int dropped = m_connection.statements().keep(m_sql, m_query);
        for (int i = 0; postgres && i < dropped; ++i)
            m_connection.countRoundTrip();
    }
    for (const auto& [name, value] : m_bound)
        m_query->bindValue(name, value);
    m_connection.countRoundTrip();
    return m_query->exec();
}

bool Query::mayAskAgain(const DbError& error) const {
    // A leading SELECT in any case, after trimming, qualifies; writes, and reads inside a
    // transaction, are never repeated.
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
