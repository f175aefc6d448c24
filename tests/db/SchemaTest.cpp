/*
 * Checks the application schema that the fixture creates against its definitions in
 * db::schemaTables. The tests confirm that every defined column exists, that writes cut text to
 * each column's width, and that "Property" is unique regardless of case. They also confirm that
 * running createStatements again keeps existing rows. columnsInDatabase reads the actual column
 * names from each engine's catalog, and every test runs once per engine.
 */
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SchemaDdl.h"
#include "support/DbFixture.h"

#include <QSet>

using testsupport::DbTest;

namespace {

QSet<QString> columnsInDatabase(db::Connection& c, const QString& table) {
    QSet<QString> names;
    db::Query q(
        c, c.engine() == db::Engine::PostgreSQL
               ? QStringLiteral("SELECT column_name FROM information_schema.columns WHERE table_name = :t")
               : QStringLiteral("SELECT name FROM pragma_table_info(:t)"));
    q.bind(QStringLiteral(":t"), table).exec();
    while (q.next())
        names << q.value(0).toString();
    return names;
}

} // namespace

class SchemaTest : public DbTest {};

// Only the defined columns are checked; extra columns in the database do not fail the test.
TEST_P(SchemaTest, EveryTableHoldsEveryColumnOfItsDefinition) {
    for (const db::TableDef& table : db::schemaTables(db::SchemaKind::Application)) {
        const QSet<QString> actual = columnsInDatabase(conn(), table.name);
        for (const db::ColumnDef& column : table.columns)
            EXPECT_TRUE(actual.contains(column.name))
                << table.name.toStdString() << "." << column.name.toStdString();
    }
}

TEST_P(SchemaTest, WritesCutTextToTheColumnWidth) {
    const QString longName(40, QLatin1Char('N'));
    // 40 characters go into the 30-character "Customer Name", so only the first 30 are stored.
    const qint64 number = db::insertRow(
        conn(), QStringLiteral("WaitList"),
        {{QStringLiteral("Customer Name"), longName}, {QStringLiteral("Status"), QStringLiteral("Waiting")}});
    ASSERT_GT(number, 0);
    EXPECT_EQ(db::scalar(conn(),
                         QStringLiteral("SELECT \"Customer Name\" FROM \"WaitList\" WHERE \"Number\" = :n"),
                         {{QStringLiteral(":n"), number}})
                  .toString(),
              longName.left(30));

    db::updateRows(conn(), QStringLiteral("WaitList"),
                   {{QStringLiteral("Notes"), QString(80, QLatin1Char('x'))}},
                   QStringLiteral("\"Number\" = :n"), {{QStringLiteral(":n"), number}});
    // 80 characters written to "Notes" read back as 50.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT \"Notes\" FROM \"WaitList\"")).toString().size(), 50);
    // A staff code of ten characters fits the station's server column whole.
    db::insertRow(conn(), QStringLiteral("ServerStation"),
                  {{QStringLiteral("Server Code"), QStringLiteral("ABCDEFGHIJ")}});
    // Exactly ten characters are stored whole, with nothing cut.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT \"Server Code\" FROM \"ServerStation\"")).toString(),
              QStringLiteral("ABCDEFGHIJ"));
}

TEST_P(SchemaTest, PropertyIsUniqueWithoutRegardToCase) {
    db::insertRow(conn(), QStringLiteral("ProgramOptions"),
                  {{QStringLiteral("Property"), QStringLiteral("Use Business Day")},
                   {QStringLiteral("Value"), QStringLiteral("T")}});
    // Differing only in case, this second row must be refused as DuplicateKey rather than stored
    // alongside the first.
    try {
        db::insertRow(conn(), QStringLiteral("ProgramOptions"),
                      {{QStringLiteral("Property"), QStringLiteral("USE BUSINESS DAY")},
                       {QStringLiteral("Value"), QStringLiteral("F")}});
        FAIL() << "a second row differing only in case was accepted";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::DuplicateKey) << e.text().toStdString();
    }
}

TEST_P(SchemaTest, CreatingTheSchemaAgainChangesNothing) {
    db::insertRow(conn(), QStringLiteral("Room"),
                  {{QStringLiteral("Number"), 1}, {QStringLiteral("Name"), QStringLiteral("Patio")}});
    // Runs every create statement again over the existing tables; none may fail or remove data, so
    // "Patio" must survive.
    for (const QString& statement : db::createStatements(conn().dialect(), db::SchemaKind::Application))
        db::execute(conn(), statement);
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT \"Name\" FROM \"Room\"")).toString(),
              QStringLiteral("Patio"));
}

// Registers SchemaTest once for each engine.
OVT_INSTANTIATE_ENGINES(SchemaTest);
