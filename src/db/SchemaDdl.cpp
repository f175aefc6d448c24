/*
 * Turns the schema definitions of one kind of database into CREATE statements, with column types
 * and case folding supplied by the Dialect. Each table comes before its own indexes, and every
 * identifier passes through quoted().
 */
#include "db/SchemaDdl.h"

namespace db {

// Doubles each embedded double quote, so a"b becomes "a""b"; names with spaces stay one
// identifier.
QString quoted(const QString& identifier) {
    QString q = identifier;
    q.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}

// Table Stock with index BY CODE gives "Stock BY CODE", so two tables may both have a BY CODE
// index.
QString physicalIndexName(const QString& tableName, const QString& indexName) {
    return tableName + QLatin1Char(' ') + indexName;
}

QStringList createStatements(const Dialect& dialect, SchemaKind kind) {
    QStringList statements;
    for (const TableDef& table : schemaTables(kind)) {
        QStringList columns;
        for (const ColumnDef& c : table.columns)
            columns << QStringLiteral("  %1 %2").arg(quoted(c.name), dialect.columnType(c));
        statements << QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (\n%2\n)")
                          .arg(quoted(table.name), columns.join(QStringLiteral(",\n")));
        for (const IndexDef& index : table.indexes) {
            QStringList keys;
            for (const QString& c : index.columns)
                keys << (index.caseInsensitive ? dialect.caseInsensitive(quoted(c)) : quoted(c));
            statements << QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
                              .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
                                   quoted(physicalIndexName(table.name, index.name)), quoted(table.name),
                                   keys.join(QStringLiteral(", ")));
        }
    }
    return statements;
}

} // namespace db
