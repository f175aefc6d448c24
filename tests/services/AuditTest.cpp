/*
 * Checks what services::WriteAuditRecord stores and how it fails. One test writes one row per
 * audit type and reads them back in write order, expecting the type's text, the server clock's
 * stamp, the fixed table and item, a description with a "Program: Table\r\n" prefix, and an amount
 * only for removals. Another shows that failures stay inside the call: an unreadable server clock
 * writes nothing and shows nothing, while a refused insert shows one plain dialog and leaves the
 * caller's open transaction able to commit. AuditPostErrorText is checked for each kind of error.
 */
#include "services/Audit.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "support/DbFixture.h"
#include "support/DialogRecorder.h"
#include "support/FakeClock.h"

using testsupport::DbTest;

namespace {

// A server clock that cannot be read.
class BrokenClock : public testsupport::FakeClock {
public:
    // Throws on every call, so a record written with this clock has no time stamp, and the test
    // expects no row at all.
    QDateTime serverNow() override {
        throw db::DbError(db::DbErrorKind::ConnectionLost, QStringLiteral("server gone"));
    }
};

const QString kPostError =
    QStringLiteral("Could not write to audit file. \n\nUse Database Maintenance to repair your data.");

} // namespace

// write always passes the same table, item and the codes "200" and "100", so rows differ only in
// type, comment and amount.
class AuditTest : public DbTest {
protected:
    void write(services::AuditType type, const QString& comment, double amount) {
        services::WriteAuditRecord(conn(), clock, type, QStringLiteral("DiningTable"), QStringLiteral("T12"),
                                   comment, QStringLiteral("200"), QStringLiteral("100"), amount);
    }
    int auditRows() { return db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Audit\"")).toInt(); }

    testsupport::FakeClock clock;
    testsupport::DialogRecorder dialogs;
};

TEST_P(AuditTest, RowsCarryTypeTextStampAndAmountOnlyForRemovals) {
    struct Case {
        services::AuditType type;
        double amount;
        const char* typeText;
        bool amountKept;
    };
    // The amount is kept only for Delete, Void and Discard, and the Void of 0 shows that a zero
    // removal is stored as null. Type 9 is outside the named types and is written as "Unknown".
    const Case cases[] = {
        {services::autChange, 5, "Change", false},
        {services::autDelete, 12.5, "Delete", true},
        {services::autAccess, 12.5, "Access", false},
        {services::autOverride, 3, "Override", false},
        {services::autVoid, 0, "Void", false},
        {services::autVoid, 7.25, "Void", true},
        {services::autDiscard, 1, "Discard", true},
        {static_cast<services::AuditType>(9), 1, "Unknown", false},
    };
    for (const Case& c : cases)
        write(c.type, QStringLiteral("Table T12 closed."), c.amount);

    // Ordering by "Number" pairs each row with its case in the order the rows were written.
    db::Query q(conn(), QStringLiteral(
                            "SELECT \"Type\", \"Deleted Amount\", \"Change Date\", \"Table\", \"Item ID\",\n"
                            "  \"Description\", \"User Code\", \"Override By\"\n"
                            "FROM \"Audit\" ORDER BY \"Number\""));
    q.exec();
    for (const Case& c : cases) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.typeText));
        EXPECT_EQ(q.value(1).isNull(), !c.amountKept) << c.typeText << " " << c.amount;
        if (c.amountKept) {
            EXPECT_DOUBLE_EQ(q.value(1).toDouble(), c.amount);
        }
        // The test relies on serverNow giving the same time on every call.
        EXPECT_EQ(db::toDateTime(q.value(2)), clock.serverNow());
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("DiningTable"));
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("T12"));
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("Program: Table\r\nTable T12 closed."));
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("200"));
        EXPECT_EQ(q.value(7).toString(), QStringLiteral("100"));
    }
    // After the eight case rows, this becomes row 9. An empty comment leaves only the prefix and
    // its line break.
    write(services::autAccess, QString(), 0);
    EXPECT_EQ(
        db::scalar(conn(), QStringLiteral("SELECT \"Description\" FROM \"Audit\" WHERE \"Number\" = 9")),
        QStringLiteral("Program: Table\r\n"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_P(AuditTest, FailuresNeverReachTheCaller) {
    // No server time: dropped without a word.
    BrokenClock broken;
    services::WriteAuditRecord(conn(), broken, services::autAccess, {}, {}, QStringLiteral("x"), {}, {}, 0);
    EXPECT_EQ(auditRows(), 0);
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // A row the database refuses is reported once, and the caller's own transaction goes on unharmed.
    struct AuditTableAway {
        // With the table renamed, the audit insert fails while the Room inserts still succeed.
        explicit AuditTableAway(db::Connection& c) : c(c) { rename("Audit", "Audit Away"); }
        // Renames the table back even if an assertion fails, so later tests find "Audit" again.
        ~AuditTableAway() { rename("Audit Away", "Audit"); } // the next test shares a PostgreSQL database
        void rename(const char* from, const char* to) {
            db::execute(c, QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"")
                               .arg(QLatin1String(from), QLatin1String(to)));
        }
        db::Connection& c;
    } away(conn());
    {
        // The audit write sits between two inserts of one transaction. Both rooms being there
        // after the commit shows that the failed audit insert neither aborted nor rolled back the
        // caller's work.
        db::Transaction work(conn());
        db::insertRow(conn(), QStringLiteral("Room"), {{QStringLiteral("Number"), 1}});
        write(services::autChange, QStringLiteral("Room added."), 0);
        db::insertRow(conn(), QStringLiteral("Room"), {{QStringLiteral("Number"), 2}});
        work.commit();
    }
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Room\"")).toInt(), 2);
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Audit Away\"")).toInt(), 0);
    // A single dialog shows that the failure was reported once.
    EXPECT_EQ(dialogs.texts, QStringList{kPostError});
    EXPECT_EQ(dialogs.kinds, std::vector{services::DialogKind::Plain});
}

TEST(AuditErrorTexts, ByKindOfError) {
    testsupport::DialogRecorder dialogs;
    // Only a duplicate key gets a prefix. A locked database gets the bare text.
    EXPECT_EQ(services::AuditPostErrorText(db::DbError(db::DbErrorKind::DuplicateKey, QStringLiteral("dup"))),
              QStringLiteral("Duplicate Key: ") + kPostError);
    EXPECT_EQ(services::AuditPostErrorText(db::DbError(db::DbErrorKind::Locked, QStringLiteral("busy"))),
              kPostError);
}

OVT_INSTANTIATE_ENGINES(AuditTest);
