/*
 * Tests WriteAuditRecord and the audit and table-edit error helpers, and runs the fixture against
 * each database engine. The row test checks what each audit type stores. The failure test shows
 * that neither an unreadable clock nor a refused insert reaches the caller. The error-text test
 * checks which message each kind of database error produces and whether the caller is told to
 * re-read.
 */
#include "app/Audit.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "support/BigMessageRecorder.h"
#include "support/DbFixture.h"
#include "support/DialogRecorder.h"
#include "support/FakeClock.h"

using testsupport::DbTest;

namespace {

// A server clock that cannot be read.
class BrokenClock : public testsupport::FakeClock {
public:
    // Throws before any time is available, so the audit write fails before it builds a row.
    QDateTime serverNow() override {
        throw db::DbError(db::DbErrorKind::ConnectionLost, QStringLiteral("server gone"));
    }
};

// The expected text is checked both on its own and with a prefix for duplicate keys.
const QString kPostError =
    QStringLiteral("Could not write to audit file. \n\nUse Database Maintenance to repair your data.");

} // namespace

class AuditTest : public DbTest {
protected:
    // Fixes the table, item, user and override values, so only the type, comment and amount vary
    // between rows.
    void write(app::TAuditType type, const QString& comment, double amount) {
        app::WriteAuditRecord(conn(), clock, type, QStringLiteral("DiningTable"), QStringLiteral("T12"),
                              comment, QStringLiteral("200"), QStringLiteral("100"), amount);
    }
    int auditRows() { return db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Audit\"")).toInt(); }

    testsupport::FakeClock clock;
    testsupport::DialogRecorder dialogs;
};

TEST_P(AuditTest, RowsCarryTypeTextStampAndAmountOnlyForRemovals) {
    struct Case {
        app::TAuditType type;
        double amount;
        const char* typeText;
        bool amountKept;
    };
    // An amount is kept only for Delete, Discard and a non-zero Void. Void with 0 stores null, and
    // type 9 is written as Unknown.
    const Case cases[] = {
        {app::autChange, 5, "Change", false},    {app::autDelete, 12.5, "Delete", true},
        {app::autAccess, 12.5, "Access", false}, {app::autOverride, 3, "Override", false},
        {app::autVoid, 0, "Void", false},        {app::autVoid, 7.25, "Void", true},
        {app::autDiscard, 1, "Discard", true},   {static_cast<app::TAuditType>(9), 1, "Unknown", false},
    };
    for (const Case& c : cases)
        write(c.type, QStringLiteral("Table T12 closed."), c.amount);

    db::Query q(conn(), QStringLiteral(
                            "SELECT \"Type\", \"Deleted Amount\", \"Change Date\", \"Table\", \"Item ID\",\n"
                            "  \"Description\", \"User Code\", \"Override By\"\n"
                            "FROM \"Audit\" ORDER BY \"Number\""));
    q.exec();
    for (const Case& c : cases) {
        ASSERT_TRUE(q.next());
        EXPECT_EQ(q.value(0).toString(), QString::fromLatin1(c.typeText));
        // The type and amount are streamed so that a failing case names itself.
        EXPECT_EQ(q.value(1).isNull(), !c.amountKept) << c.typeText << " " << c.amount;
        if (c.amountKept) {
            EXPECT_DOUBLE_EQ(q.value(1).toDouble(), c.amount);
        }
        // Each row is stamped with the fake clock's server time, not the local time.
        EXPECT_EQ(db::toDateTime(q.value(2)), clock.serverNow());
        EXPECT_EQ(q.value(3).toString(), QStringLiteral("DiningTable"));
        EXPECT_EQ(q.value(4).toString(), QStringLiteral("T12"));
        // The description is "Program: " plus the table name and CRLF, followed by the comment.
        EXPECT_EQ(q.value(5).toString(), QStringLiteral("Program: Table\r\nTable T12 closed."));
        EXPECT_EQ(q.value(6).toString(), QStringLiteral("200"));
        EXPECT_EQ(q.value(7).toString(), QStringLiteral("100"));
    }
    // This is the ninth row after the eight cases, hence Number = 9. With an empty comment only
    // the prefix remains.
    write(app::autAccess, QString(), 0);
    EXPECT_EQ(
        db::scalar(conn(), QStringLiteral("SELECT \"Description\" FROM \"Audit\" WHERE \"Number\" = 9")),
        QStringLiteral("Program: Table\r\n"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_P(AuditTest, FailuresNeverReachTheCaller) {
    // No server time: dropped without a word.
    BrokenClock broken;
    // The broken clock means no row is written and no message is shown.
    app::WriteAuditRecord(conn(), broken, app::autAccess, {}, {}, QStringLiteral("x"), {}, {}, 0);
    EXPECT_EQ(auditRows(), 0);
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // A row the database refuses is reported once, and the caller's own transaction goes on unharmed.
    struct AuditTableAway {
        // Renaming the table makes the insert fail. The destructor renames it back even when an
        // assertion fails.
        explicit AuditTableAway(db::Connection& c) : c(c) { rename("Audit", "Audit Away"); }
        ~AuditTableAway() { rename("Audit Away", "Audit"); } // the next test shares a PostgreSQL database
        void rename(const char* from, const char* to) {
            db::execute(c, QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"")
                               .arg(QLatin1String(from), QLatin1String(to)));
        }
        db::Connection& c;
    } away(conn());
    {
        // The audit write sits between two inserts in the caller's transaction, and both rooms are
        // still committed afterwards.
        db::Transaction work(conn());
        db::insertRow(conn(), QStringLiteral("Room"), {{QStringLiteral("Number"), 1}});
        write(app::autChange, QStringLiteral("Room added."), 0);
        db::insertRow(conn(), QStringLiteral("Room"), {{QStringLiteral("Number"), 2}});
        work.commit();
    }
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Room\"")).toInt(), 2);
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Audit Away\"")).toInt(), 0);
    // The refused insert shows exactly one plain dialog with the post-error text.
    EXPECT_EQ(dialogs.texts, QStringList{kPostError});
    EXPECT_EQ(dialogs.kinds, std::vector{app::DialogKind::Plain});
}

TEST(AuditErrorTexts, ByKindOfError) {
    testsupport::DialogRecorder dialogs;
    // A duplicate key gets a "Duplicate Key: " prefix. A locked row gets only the plain text.
    EXPECT_EQ(app::AuditPostErrorText(db::DbError(db::DbErrorKind::DuplicateKey, QStringLiteral("dup"))),
              QStringLiteral("Duplicate Key: ") + kPostError);
    EXPECT_EQ(app::AuditPostErrorText(db::DbError(db::DbErrorKind::Locked, QStringLiteral("busy"))),
              kPostError);

    // Another station holding or changing the row is a large warning; anything else the error's own text.
    testsupport::BigMessageRecorder bigMessages;
    struct Case {
        int action;
        db::DbErrorKind kind;
        bool warning;
        const char* text;
        bool reread;
    };
    // Action 1, 2 and 3 choose "edit", "delete" and "do something with". Locked and ConnectionLost
    // ask for no re-read, while ChangedByAnotherStation and Conflict do. A duplicate key shows the
    // engine's own text.
    const Case cases[] = {
        {1, db::DbErrorKind::Locked, true,
         "The program setting you are trying to edit is currently in use by another user.\r\r", false},
        {2, db::DbErrorKind::ChangedByAnotherStation, true,
         "The program setting you are trying to delete was deleted (or changed) by another user.", true},
        {3, db::DbErrorKind::Locked, true,
         "The program setting you are trying to do something with is currently in use by another user.\r\r",
         false},
        {1, db::DbErrorKind::Conflict, true,
         "Another station changed this table at the same moment. Please try again.", true},
        {2, db::DbErrorKind::DuplicateKey, false, "engine text", false},
        {0, db::DbErrorKind::ConnectionLost, false,
         "The server cannot be reached, so the program setting could not be read or saved.\r\rThe station "
         "tries again at the next action.",
         false},
    };
    for (const Case& c : cases) {
        // Both recorders are cleared for each case, so every case is judged only on its own
        // messages.
        dialogs.texts.clear();
        dialogs.kinds.clear();
        bigMessages.texts.clear();
        bigMessages.kinds.clear();
        EXPECT_EQ(app::TableEditError(c.action, QStringLiteral("program setting"),
                                      db::DbError(c.kind, QStringLiteral("engine text"))),
                  c.reread);
        const QStringList shown{QString::fromLatin1(c.text)};
        // A warning goes only to the big message box, and any other error goes only to an error
        // dialog.
        if (c.warning) {
            EXPECT_EQ(bigMessages.texts, shown);
            EXPECT_EQ(bigMessages.kinds, std::vector{app::bmWarning});
            EXPECT_TRUE(dialogs.texts.isEmpty());
        } else {
            EXPECT_EQ(dialogs.texts, shown);
            EXPECT_EQ(dialogs.kinds, std::vector{app::DialogKind::Error});
            EXPECT_TRUE(bigMessages.texts.isEmpty());
        }
    }
}

OVT_INSTANTIATE_ENGINES(AuditTest);
