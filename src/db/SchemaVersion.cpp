/*
 * Reads, checks and writes the version number each database keeps in its SchemaVersion table. The
 * data server calls createOrUpgradeSchema, which runs every upgrade step from the stored version
 * up to kSchemaVersion, then the create pass, then rewrites the version, all in one transaction.
 * Stations call requireSchemaVersion, which only reads. Both go through storedSchemaVersion and
 * raise SchemaVersionError naming the database.
 */
#include "db/SchemaVersion.h"

#include "db/Query.h"
#include "db/SchemaDdl.h"
#include "db/Transaction.h"

#include <QFileInfo>

namespace db {
namespace {

const QString kVersionTable = QStringLiteral("SchemaVersion");

// Names the database in messages: the server's database setting, or for SQLite the file's name
// without its last extension, so "OVT Data.db" gives "OVT Data".
QString databaseName(const Connection& connection) {
    const ConnectionSettings& s = connection.settings();
    return s.database.isEmpty() ? QFileInfo(s.sqliteFile).completeBaseName() : s.database;
}

void writeVersion(Connection& connection) {
    // Every row goes first, so the table is left with exactly one row, the current version.
    execute(connection, QStringLiteral("DELETE FROM \"SchemaVersion\""));
    execute(connection, QStringLiteral("INSERT INTO \"SchemaVersion\" (\"Version\") VALUES (:version)"),
            {{QStringLiteral(":version"), kSchemaVersion}});
}

SchemaVersionError newerThanProgram(const Connection& connection, int stored) {
    return SchemaVersionError(
        QStringLiteral(
            "The database \"%1\" has tables of version %2, but this program knows only version %3.\n"
            "Install the newer version of this program.")
            .arg(databaseName(connection), QString::number(stored), QString::number(kSchemaVersion)));
}

} // namespace

SchemaVersionError::SchemaVersionError(const QString& text)
    : std::runtime_error(text.toStdString()), m_text(text) {}

int storedSchemaVersion(Connection& connection, SchemaKind kind) {
    const QStringList existing = connection.database().tables();
    // Without the version table, any known table of this kind marks a database made before
    // versions were kept; none of them marks an empty one.
    if (!existing.contains(kVersionTable)) {
        for (const TableDef& table : schemaTables(kind))
            if (existing.contains(table.name))
                return 1;
        return 0;
    }
    const QVariant version =
        scalar(connection, QStringLiteral("SELECT MAX(\"Version\") FROM \"SchemaVersion\""));
    // MAX over an empty table yields NULL, which counts as version 1.
    return version.isNull() ? 1 : version.toInt();
}

QStringList upgradeStatements(const Dialect& dialect, SchemaKind kind, int to) {
    QStringList statements;
    // Their entries were made by SQLite's own LOWER(), which folds A to Z only.
    if (to == 3 && dialect.engine() == Engine::SQLite)
        for (const TableDef& table : schemaTables(kind))
            for (const IndexDef& index : table.indexes)
                if (index.caseInsensitive)
                    statements << QStringLiteral("REINDEX %1")
                                      .arg(quoted(physicalIndexName(table.name, index.name)));
    return statements;
}

int createOrUpgradeSchema(Connection& connection, SchemaKind kind) {
    Transaction transaction(connection);
    const int stored = storedSchemaVersion(connection, kind);
    // Checked before any statement runs; the Transaction's destructor then issues the rollback.
    if (stored > kSchemaVersion)
        throw newerThanProgram(connection, stored);
    // A new database (0) skips the upgrade steps; a stored 1 runs the steps for 2 and then 3
    // before the create pass adds the tables that are new since.
    if (stored > 0)
        for (int to = stored + 1; to <= kSchemaVersion; ++to)
            for (const QString& statement : upgradeStatements(connection.dialect(), kind, to))
                execute(connection, statement);
    for (const QString& statement : createStatements(connection.dialect(), kind))
        execute(connection, statement);
    writeVersion(connection);
    transaction.commit();
    return stored;
}

void requireSchemaVersion(Connection& connection, SchemaKind kind) {
    const int stored = storedSchemaVersion(connection, kind);
    if (stored > kSchemaVersion)
        throw newerThanProgram(connection, stored);
    if (stored < kSchemaVersion)
        throw SchemaVersionError(
            QStringLiteral(
                "The database \"%1\" has tables of version %2, but this program needs version %3.\n"
                "Run \"ovt-dataserver init\" on the data server to bring it up to date.")
                .arg(databaseName(connection), QString::number(stored), QString::number(kSchemaVersion)));
}

} // namespace db
