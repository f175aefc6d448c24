/*
 * Builds and runs single-table INSERT and UPDATE statements from lists of column and value pairs,
 * quoting names through quoted and cutting text with fitToColumn against the schema. Values go
 * under generated placeholders, so column names never appear in a placeholder.
 */
#include "db/RowWriter.h"

#include "db/Schema.h"
#include "db/SchemaDdl.h"

#include <QStringList>

namespace db {
namespace {
// The first AutoInc column of the table, or empty when the schema does not know the table or it
// has none.
QString autoIncColumn(const QString& table) {
    const TableDef* def = findTable(table);
    if (def)
        for (const ColumnDef& c : def->columns)
            if (c.type == ColumnType::AutoInc)
                return c.name;
    return {};
}
} // namespace

qint64 insertRow(Connection& connection, const QString& table, const ColumnValues& values) {
    QStringList columns;
    QStringList placeholders;
    for (int i = 0; i < values.size(); ++i) {
        columns << quoted(values[i].first);
        placeholders << QStringLiteral(":v%1").arg(i);
    }
    const QString key = autoIncColumn(table);
    QString sql =
        QStringLiteral("INSERT INTO %1 (%2)\nVALUES (%3)")
            .arg(quoted(table), columns.join(QStringLiteral(", ")), placeholders.join(QStringLiteral(", ")));
    // Only a table with an AutoInc column asks for its new key back; the row read after exec holds
    // it.
    if (!key.isEmpty())
        sql += QStringLiteral("\nRETURNING %1").arg(quoted(key));
    Query q(connection, sql);
    for (int i = 0; i < values.size(); ++i)
        q.bind(placeholders[i], fitToColumn(table, values[i].first, values[i].second));
    q.exec();
    // Without such a column, or when no row came back, the result is 0.
    return !key.isEmpty() && q.next() ? q.value(0).toLongLong() : 0;
}

int updateRows(Connection& connection, const QString& table, const ColumnValues& values, const QString& where,
               const Params& whereParams) {
    QStringList assignments;
    // Placeholders are :set0, :set1 and so on, by position in values.
    for (int i = 0; i < values.size(); ++i)
        assignments << QStringLiteral("%1 = :set%2").arg(quoted(values[i].first), QString::number(i));
    Query q(connection, QStringLiteral("UPDATE %1\nSET %2\nWHERE %3")
                            .arg(quoted(table), assignments.join(QStringLiteral(", ")), where));
    for (int i = 0; i < values.size(); ++i)
        q.bind(QStringLiteral(":set%1").arg(i), fitToColumn(table, values[i].first, values[i].second));
    // The where placeholders are bound after the :setN ones; a name reused from those would
    // replace the value already bound.
    q.bind(whereParams).exec();
    return q.rowsAffected();
}

} // namespace db
