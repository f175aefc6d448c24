#pragma once

#include "db/Connection.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <memory>
#include <utility>

namespace db {

using Params = QList<std::pair<QString, QVariant>>;

// A statement with named placeholders, prepared when values are bound (statements without any, such as
// CREATE, run as they stand) and kept prepared by the connection for its next run. Every failure throws
// DbError. A read outside a transaction that meets a session lost while idle (a restarted server) is asked
// once more on the reopened session; anything else is never repeated behind the caller's back.
class Query {
public:
    Query(Connection& connection, const QString& sql);
    ~Query();
    Query(Query&&) = default;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    // Date-times and dates are bound as text.
    Query& bind(const QString& placeholder, const QVariant& value);
    Query& bind(const Params& params);
    Query& exec();

    bool next() { return m_query && m_query->next(); }
    QVariant value(int index) const { return m_query ? m_query->value(index) : QVariant(); }
    // The column of that name in the current row; throws DbError when the result has no such column.
    QVariant value(const QString& column) const;
    int rowsAffected() const { return m_query ? m_query->numRowsAffected() : 0; }

    Connection& connection() { return m_connection; }

private:
    bool run();
    bool runBound(const QSqlDatabase& session);
    bool forwardOnly() const;
    bool mayAskAgain(const class DbError& error) const;
    // Lets the statement go; a kept one is reset so that it holds no rows (nor, on SQLite, a read lock).
    void release();

    Connection& m_connection;
    std::shared_ptr<QSqlQuery> m_query;
    QSqlRecord m_columns;
    QStringList m_columnNames;
    QList<int> m_firstOfName;     // for each column, the first one of its name
    mutable int m_nextColumn = 0; // where a lookup by name starts: callers mostly read columns in order

    QString m_sql;
    Params m_bound;
};

// Runs a statement that changes rows; returns how many rows it changed.
int execute(Connection& connection, const QString& sql, const Params& params = {});

// The first column of the first row, or an invalid value when there is no row.
QVariant scalar(Connection& connection, const QString& sql, const Params& params = {});

} // namespace db
