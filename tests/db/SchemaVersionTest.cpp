/*
 * Checks, once per instantiated database engine, how the schema version kept in a database is
 * created, upgraded and enforced. Each test brings a database to a starting state: empty, built
 * from the first version's SQL file, or a version-2 SQLite file written through a raw Qt
 * connection. It then calls createOrUpgradeSchema, which returns the version it found. The test
 * checks the result with storedSchemaVersion and requireSchemaVersion, and checks that every known
 * column can be selected. The refusal test works on the fixture's own connection and rewrites its
 * version row directly to fake a newer or older database.
 */
#include "db/SchemaVersion.h"
#include "db/Query.h"
#include "db/SchemaDdl.h"
#include "support/DbFixture.h"
#include "support/QtPrinters.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>

using db::Engine;
using db::SchemaKind;

namespace {

// conn() and engine() are inherited from testsupport::DbTest. m_dir holds the files of the extra
// databases that emptyDatabase makes, so they are removed along with the fixture.
class SchemaVersionTest : public testsupport::DbTest {
protected:
    // An empty database of the test's engine, with its own connection.
    std::unique_ptr<db::Connection> emptyDatabase(const QString& name) {
        // The returned pointer owns the connection. The database file lives under m_dir, a fixture
        // member that outlives the test body.
        return std::make_unique<db::Connection>(testsupport::makeEmptyDatabase(engine(), m_dir.path(), name));
    }

    // The UPDATE has no WHERE clause, so every row of SchemaVersion takes the new value. Tests use
    // it to fake a database from another build without running any upgrade.
    void setStoredVersion(db::Connection& c, int version) {
        db::execute(c, QStringLiteral("UPDATE \"SchemaVersion\" SET \"Version\" = :v"),
                    {{QStringLiteral(":v"), version}});
    }

    // Every table and column the program knows can be read.
    void expectEveryColumn(db::Connection& c) {
        // For each application table, builds one SELECT that names every column quoted, e.g.
        // SELECT "A", "B" FROM "T" WHERE 1 = 0. The false WHERE returns no rows, so only preparing
        // and running the statement is checked, and that fails when a table or column is missing.
        for (const db::TableDef& table : db::schemaTables(SchemaKind::Application)) {
            QStringList columns;
            for (const db::ColumnDef& column : table.columns)
                columns << db::quoted(column.name);
            // The table name is streamed after the check so a failure says which table lacks a
            // column.
            EXPECT_NO_THROW(db::Query(c, QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0")
                                             .arg(columns.join(QStringLiteral(", ")), db::quoted(table.name)))
                                .exec())
                << table.name.toStdString();
        }
    }

    QTemporaryDir m_dir;
};

// The tables as the first version of the data server made them, before versions were kept.
QStringList versionOneStatements(Engine engine) {
    // Picks the SQL file by engine: schema-v1-sqlite.sql for SQLite and schema-v1-postgresql.sql
    // for any other engine.
    QFile file(QStringLiteral(OVT_TEST_DATA_DIR "/schema-v1-%1.sql")
                   .arg(engine == Engine::SQLite ? QStringLiteral("sqlite") : QStringLiteral("postgresql")));
    // A missing file is reported but does not stop the test. readAll on the unopened file then
    // gives nothing, and the list comes back empty.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QStringList statements;
    // Splits on a semicolon followed by optional whitespace and a newline, so a semicolon inside a
    // line is kept. For example "A;\nB;\n" gives "A", "B" and a trailing blank piece, which the
    // emptiness test drops.
    for (const QString& s :
         QString::fromUtf8(file.readAll()).split(QRegularExpression(QStringLiteral(";\\s*\\n"))))
        if (!s.trimmed().isEmpty())
            statements << s.trimmed();
    return statements;
}

} // namespace

// On an empty database the stored version reads 0, the first call returns 0 as the version it
// found and leaves kSchemaVersion stored. A second call returns kSchemaVersion, keeps the inserted
// option and adds no second version row.
TEST_P(SchemaVersionTest, NewDatabaseGetsThisVersionAndRunningAgainKeepsItsRows) {
    auto c = emptyDatabase(QStringLiteral("fresh"));
    EXPECT_EQ(db::storedSchemaVersion(*c, SchemaKind::Application), 0);
    EXPECT_EQ(db::createOrUpgradeSchema(*c, SchemaKind::Application), 0);
    EXPECT_EQ(db::storedSchemaVersion(*c, SchemaKind::Application), db::kSchemaVersion);
    EXPECT_NO_THROW(db::requireSchemaVersion(*c, SchemaKind::Application));
    expectEveryColumn(*c);

    // A row inserted between the two runs shows that the second run does not recreate the tables.
    db::execute(
        *c, QStringLiteral("INSERT INTO \"ProgramOptions\" (\"Property\", \"Value\") VALUES ('Kept', 'T')"));
    EXPECT_EQ(db::createOrUpgradeSchema(*c, SchemaKind::Application), db::kSchemaVersion);
    EXPECT_EQ(db::scalar(*c, QStringLiteral("SELECT \"Value\" FROM \"ProgramOptions\"")).toString(),
              QStringLiteral("T"));
    EXPECT_EQ(db::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM \"SchemaVersion\"")).toInt(), 1);
}

// The first version's tables give a stored version of 1 even though they predate the version table
// being kept. CardTransaction is absent until the upgrade adds it.
TEST_P(SchemaVersionTest, DatabaseOfTheFirstVersionIsUpgradedWhole) {
    auto c = emptyDatabase(QStringLiteral("first"));
    for (const QString& statement : versionOneStatements(engine()))
        db::execute(*c, statement);
    db::execute(
        *c, QStringLiteral("INSERT INTO \"ProgramOptions\" (\"Property\", \"Value\") VALUES ('Kept', 'T')"));
    EXPECT_EQ(db::storedSchemaVersion(*c, SchemaKind::Application), 1);
    // ASSERT, so that the later check that the upgrade created the table means something.
    ASSERT_FALSE(c->database().tables().contains(QStringLiteral("CardTransaction")));

    EXPECT_EQ(db::createOrUpgradeSchema(*c, SchemaKind::Application), 1);
    EXPECT_EQ(db::storedSchemaVersion(*c, SchemaKind::Application), db::kSchemaVersion);
    EXPECT_TRUE(c->database().tables().contains(QStringLiteral("CardTransaction")));
    EXPECT_NO_THROW(db::requireSchemaVersion(*c, SchemaKind::Application));
    expectEveryColumn(*c);
    // The option row written into the first version survives the upgrade.
    EXPECT_EQ(db::scalar(*c, QStringLiteral("SELECT COUNT(*) FROM \"ProgramOptions\"")).toInt(), 1);
}

// A file of version 2, its index on LOWER("Property") built by SQLite's own LOWER(), which folds A to Z only:
// the upgrade builds it again with the folding of every alphabet, and a case variant finds the option.
TEST_P(SchemaVersionTest, TheUpgradeRebuildsSQLitesIndexesThatIgnoreCase) {
    if (engine() != Engine::SQLite)
        GTEST_SKIP() << "PostgreSQL's LOWER() has always folded every alphabet";
    // The database file is created by the helper but filled through a plain QSQLITE connection
    // named "older", so the program's own Connection plays no part in building it.
    const db::ConnectionSettings settings = testsupport::makeEmptyDatabase(engine(), m_dir.path(), "older");
    {
        QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("older"));
        raw.setDatabaseName(settings.sqliteFile);
        ASSERT_TRUE(raw.open());
        QSqlQuery q(raw);
        // createStatements gives the current SQLite DDL. The version row set to 2 makes the
        // upgrade treat the file as version 2.
        for (const QString& statement :
             db::createStatements(db::Dialect(Engine::SQLite), SchemaKind::Application))
            ASSERT_TRUE(q.exec(statement)) << statement.toStdString();
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO \"ProgramOptions\" (\"Property\", \"Value\") VALUES ('Été Hours', 'T')")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO \"SchemaVersion\" (\"Version\") VALUES (2)")));
    }
    // The inner block destroys the QSqlDatabase and QSqlQuery first. removeDatabase must only run
    // once no copy of the connection remains, and the file is closed before db::Connection opens
    // it.
    QSqlDatabase::removeDatabase(QStringLiteral("older"));

    db::Connection c(settings);
    EXPECT_EQ(db::createOrUpgradeSchema(c, SchemaKind::Application), 2);
    // integrity_check returns the single row "ok" when it finds no problem in the tables or their
    // indexes.
    EXPECT_EQ(db::scalar(c, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    // Looks the option up by an upper-case accented name. Finding 'T' requires LOWER to fold É to
    // é on both sides of the comparison.
    EXPECT_EQ(db::scalar(c,
                         QStringLiteral("SELECT \"Value\" FROM \"ProgramOptions\"\n"
                                        "WHERE LOWER(\"Property\") = LOWER(:name)"),
                         {{QStringLiteral(":name"), QStringLiteral("ÉTÉ HOURS")}})
                  .toString(),
              QStringLiteral("T"));
}

// Stores kSchemaVersion + 1 and expects the text to quote both numbers. For example, if
// kSchemaVersion were 5, the text must contain "version 6," and "only version 5.".
TEST_P(SchemaVersionTest, OtherVersionsAreRefusedNamingBoth) {
    setStoredVersion(conn(), db::kSchemaVersion + 1);
    try {
        db::requireSchemaVersion(conn(), SchemaKind::Application);
        // Reached only when no exception is thrown.
        ADD_FAILURE() << "a newer database was taken";
    } catch (const db::SchemaVersionError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("version %1,").arg(db::kSchemaVersion + 1))) << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("only version %1.").arg(db::kSchemaVersion)))
            << e.what();
    }
    // The data server does not touch a database newer than itself either.
    EXPECT_THROW(db::createOrUpgradeSchema(conn(), SchemaKind::Application), db::SchemaVersionError);
    // The refused upgrade leaves the stored version unchanged.
    EXPECT_EQ(db::storedSchemaVersion(conn(), SchemaKind::Application), db::kSchemaVersion + 1);

    // An older database gets the other message, which names the needed version and the command to
    // run.
    setStoredVersion(conn(), db::kSchemaVersion - 1);
    try {
        db::requireSchemaVersion(conn(), SchemaKind::Application);
        ADD_FAILURE() << "an older database was taken";
    } catch (const db::SchemaVersionError& e) {
        EXPECT_TRUE(e.text().contains(QStringLiteral("needs version %1.").arg(db::kSchemaVersion)))
            << e.what();
        EXPECT_TRUE(e.text().contains(QStringLiteral("ovt-dataserver init"))) << e.what();
    }
}

OVT_INSTANTIATE_ENGINES(SchemaVersionTest);
