/*
 * Runs the data layer against each engine that OVT_INSTANTIATE_ENGINES registers, through the
 * DbTest fixture's conn(), settings(), engine() and openAnother(). The tests cover values that
 * must round-trip, SQL fragments from the dialect, nested transactions, and statements kept per
 * session and counted through roundTrips(). They also cover how errors are classified, how text is
 * cleaned and cut, and how a connection recovers after the server ends the session or the database
 * is absent. The plain TEST cases at the end call pure functions and need no database.
 */
#include "core/WallClock.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SchemaDdl.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "support/DbFixture.h"
#include "support/FailingWrites.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <functional>

using testsupport::DbTest;

class DataLayerTest : public DbTest {
protected:
    // Counts every row in "Room" on the fixture's own connection.
    int countRooms() { return db::scalar(conn(), QStringLiteral("SELECT COUNT(*) FROM \"Room\"")).toInt(); }
    void addRoom(db::Connection& c, int number) {
        db::insertRow(c, QStringLiteral("Room"), {{QStringLiteral("Number"), number}});
    }
};

// Each time goes in and is read back by its row number, then compared through toSqlText so that
// both sides use the same text form.
TEST_P(DataLayerTest, DateTimesRoundTripUnchanged) {
    // Includes a wall-clock time that does not exist in some zones (a spring-forward gap).
    const QDateTime times[] = {core::wallClock(QDate(2026, 3, 8), QTime(2, 30, 0)),
                               core::wallClock(QDate(2026, 12, 31), QTime(23, 59, 59)),
                               core::wallClock(QDate(2026, 9, 27), QTime(2, 15, 0))};
    for (const QDateTime& t : times) {
        const qint64 n =
            db::insertRow(conn(), QStringLiteral("WaitList"), {{QStringLiteral("Date Created"), t}});
        // "Number" is the key that insertRow returns for the new row.
        const QVariant stored = db::scalar(
            conn(), QStringLiteral("SELECT \"Date Created\" FROM \"WaitList\" WHERE \"Number\" = :n"),
            {{QStringLiteral(":n"), n}});
        EXPECT_EQ(db::toSqlText(db::toDateTime(stored)), db::toSqlText(t));
        // Compared in SQL against a bound value, the same instant matches.
        EXPECT_EQ(db::scalar(conn(),
                             QStringLiteral("SELECT COUNT(*) FROM \"WaitList\" WHERE \"Date Created\" = ") +
                                 conn().dialect().dateTimeParam(QStringLiteral(":t")),
                             {{QStringLiteral(":t"), t}})
                      .toInt(),
                  1);
    }
    // A business day stored as a date comes back as the same date.
    db::insertRow(conn(), QStringLiteral("Order"), {{QStringLiteral("Business Day"), QDate(2026, 3, 8)}});
    EXPECT_EQ(db::toDate(db::scalar(conn(), QStringLiteral("SELECT \"Business Day\" FROM \"Order\""))),
              QDate(2026, 3, 8));
}

// Columns are looked up by their result name, so the alias "Room Number" is what value() must
// receive.
TEST_P(DataLayerTest, ColumnsAreReadByNameAndAnUnknownNameFails) {
    addRoom(conn(), 7);
    db::Query q(conn(), QStringLiteral("SELECT \"Name\", \"Number\" AS \"Room Number\" FROM \"Room\"\n"
                                       "WHERE \"Number\" = :number AND \"Number\" > :above"));
    q.bind({{QStringLiteral(":number"), 7}, {QStringLiteral(":above"), 0}}).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(QStringLiteral("Room Number")).toInt(), 7);
    // A name missing from the result throws DbError instead of returning an empty value.
    EXPECT_THROW(q.value(QStringLiteral("Layout Position")), db::DbError);
}

TEST_P(DataLayerTest, WholeMinutesBetweenTwoTimesCutTowardZero) {
    struct Case {
        QDateTime from, to;
        int minutes;
    };
    const QDateTime base(QDate(2026, 12, 12), QTime(18, 0));
    // 1799 seconds gives 29 and 59 seconds gives 0. One day plus 60 seconds gives 1441. From 90
    // seconds after base back to base is -90 seconds, which gives -1 (toward zero) rather than the
    // -2 that flooring would give.
    const Case cases[] = {{base, base.addSecs(30 * 60), 30},
                          {base, base.addSecs(30 * 60 - 1), 29},
                          {base, base.addSecs(59), 0},
                          {base, base.addDays(1).addSecs(60), 1441},
                          {base.addSecs(90), base, -1}};
    // minutesBetween returns engine-specific SQL for the two wrapped placeholders; the same text
    // serves every case.
    const QString sql = QStringLiteral("SELECT ") +
                        conn().dialect().minutesBetween(conn().dialect().dateTimeParam(QStringLiteral(":a")),
                                                        conn().dialect().dateTimeParam(QStringLiteral(":b")));
    for (const Case& c : cases)
        EXPECT_EQ(
            db::scalar(conn(), sql, {{QStringLiteral(":a"), c.from}, {QStringLiteral(":b"), c.to}}).toInt(),
            c.minutes)
            << c.from.toString().toStdString() << " -> " << c.to.toString().toStdString();
}

// Texts compared without regard to case are the same on both engines, in every alphabet.
TEST_P(DataLayerTest, CaseBlindComparisonsFoldEveryAlphabet) {
    struct Case {
        const char* a;
        const char* b;
        bool same;
    };
    // The false cases show that folding neither strips accents ("Été" against "Ete") nor expands ß
    // into SS. It maps each character to its other case and nothing more.
    const Case cases[] = {{"Été", "ÉTÉ", true},     {"Zoë Rossi", "ZOË ROSSI", true},
                          {"Ωμέγα", "ΩΜΈΓΑ", true}, {"Weekday", "WEEKDAY", true},
                          {"Été", "Ete", false},    {"Straße", "STRASSE", false}};
    const db::Dialect& d = conn().dialect();
    // The CAST gives each placeholder a text type so that caseInsensitive can apply to a bound
    // parameter.
    const QString sql = QStringLiteral("SELECT CASE WHEN %1 = %2 THEN 1 ELSE 0 END")
                            .arg(d.caseInsensitive(QStringLiteral("CAST(:a AS VARCHAR)")),
                                 d.caseInsensitive(QStringLiteral("CAST(:b AS VARCHAR)")));
    for (const Case& c : cases)
        EXPECT_EQ(db::scalar(conn(), sql,
                             {{QStringLiteral(":a"), QString::fromUtf8(c.a)},
                              {QStringLiteral(":b"), QString::fromUtf8(c.b)}})
                      .toInt(),
                  c.same ? 1 : 0)
            << c.a << " / " << c.b;
}

TEST_P(DataLayerTest, TransactionRollsBackUnlessCommittedAndNests) {
    {
        // Leaving the scope without commit rolls back, so room 1 is gone afterwards.
        db::Transaction t(conn());
        addRoom(conn(), 1);
    }
    EXPECT_EQ(countRooms(), 0);
    {
        db::Transaction outer(conn());
        addRoom(conn(), 1);
        {
            // The inner transaction is dropped without commit, so only room 2 is undone and room 1
            // stays.
            db::Transaction inner(conn());
            addRoom(conn(), 2);
        } // the inner part alone is undone
        {
            db::Transaction inner(conn());
            addRoom(conn(), 3);
            inner.commit();
        }
        outer.commit();
    }
    // Rooms 1 and 3 remain, so the sum is 4.
    EXPECT_EQ(db::scalar(conn(), QStringLiteral("SELECT SUM(\"Number\") FROM \"Room\"")).toInt(), 4);
}

// A statement with bound values is prepared once per session and kept: on PostgreSQL each later run is one
// round trip. Kept statements outlive a rolled-back transaction, a failed statement and a second reader of
// the same text.
TEST_P(DataLayerTest, KeptStatementsRunAgainInOneRoundTrip) {
    const QString nameOf = QStringLiteral("SELECT \"Name\" FROM \"Room\" WHERE \"Number\" = :n");
    const auto roomName = [&](int number) {
        return db::scalar(conn(), nameOf, {{QStringLiteral(":n"), number}}).toString();
    };
    // Measures how many server round trips the action takes, using the connection's counter.
    const auto tripsOf = [&](const std::function<void()>& action) {
        const qint64 before = conn().roundTrips();
        action();
        return conn().roundTrips() - before;
    };
    db::insertRow(conn(), QStringLiteral("Room"),
                  {{QStringLiteral("Number"), 1}, {QStringLiteral("Name"), QStringLiteral("Hall")}});
    // The first run on PostgreSQL takes two trips, preparing and then executing; SQLite counts
    // one. Every later run is one trip on both.
    EXPECT_EQ(tripsOf([&] { EXPECT_EQ(roomName(1), QStringLiteral("Hall")); }),
              engine() == db::Engine::PostgreSQL ? 2 : 1);
    EXPECT_EQ(tripsOf([&] { EXPECT_EQ(roomName(1), QStringLiteral("Hall")); }), 1);

    {
        // The failed statement and the rollback of room 2 must leave the kept statement usable;
        // the next lines check both.
        db::Transaction t(conn());
        addRoom(conn(), 2);
        EXPECT_THROW(db::scalar(conn(),
                                QStringLiteral("SELECT \"Name\" FROM \"NoSuchTable\" WHERE \"Number\" = :n"),
                                {{QStringLiteral(":n"), 2}}),
                     db::DbError);
    }
    EXPECT_EQ(countRooms(), 1);
    addRoom(conn(), 2);
    EXPECT_EQ(countRooms(), 2);
    // Room 2 has no name, so the null value reads back as an empty QString.
    EXPECT_EQ(roomName(2), QString());

    // first keeps the cached statement open partway through its rows. The next call of the same
    // text must run on a separate statement and must not disturb it.
    db::Query first(conn(), nameOf);
    first.bind(QStringLiteral(":n"), 1).exec();
    ASSERT_TRUE(first.next());
    EXPECT_EQ(first.value(QStringLiteral("Name")).toString(), QStringLiteral("Hall"));
    EXPECT_EQ(roomName(3), QString()) << "a second query of the same text while the first is held";
    EXPECT_EQ(roomName(1), QStringLiteral("Hall"));
}

// A statement kept after reading part of its rows holds no lock: another station writes at once.
TEST_P(DataLayerTest, AKeptStatementLetsAnotherStationWrite) {
    addRoom(conn(), 1);
    addRoom(conn(), 2);
    // scalar reads one of the two matching rows and leaves the rest unread.
    EXPECT_TRUE(db::scalar(conn(), QStringLiteral("SELECT \"Number\" FROM \"Room\" WHERE \"Number\" > :n"),
                           {{QStringLiteral(":n"), 0}})
                    .isValid());
    auto other = openAnother();
    QElapsedTimer waited;
    waited.start();
    {
        db::Transaction t(*other);
        addRoom(*other, 3);
        t.commit();
    }
    // The write on the other connection must commit within 2 seconds, showing that the partly read
    // statement holds no blocking lock.
    EXPECT_LT(waited.elapsed(), 2000) << "the write waited for a lock";
    EXPECT_EQ(countRooms(), 3);
}

// The WHERE clause only matches while Status is still "Waiting". The other station's update
// changes 1 row, so the same update here then changes 0 rows, which is how a caller learns it lost
// the race.
TEST_P(DataLayerTest, ConditionalUpdateTellsWhenAnotherStationChangedTheRowFirst) {
    const qint64 n = db::insertRow(conn(), QStringLiteral("WaitList"),
                                   {{QStringLiteral("Status"), QStringLiteral("Waiting")}});
    auto other = openAnother();
    const QString where = QStringLiteral("\"Number\" = :n AND \"Status\" = :was");
    const db::Params params{{QStringLiteral(":n"), n}, {QStringLiteral(":was"), QStringLiteral("Waiting")}};
    EXPECT_EQ(db::updateRows(*other, QStringLiteral("WaitList"),
                             {{QStringLiteral("Status"), QStringLiteral("Seated")}}, where, params),
              1);
    EXPECT_EQ(db::updateRows(conn(), QStringLiteral("WaitList"),
                             {{QStringLiteral("Status"), QStringLiteral("Cancelled")}}, where, params),
              0);
}

TEST_P(DataLayerTest, ErrorsCarryTheirKind) {
    try {
        db::execute(conn(), QStringLiteral("SELECT * FROM \"NoSuchTable\""));
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::Other);
        EXPECT_FALSE(e.text().isEmpty());
    }
    // A write the database refuses while running it leaves the session as it was.
    {
        // FailingWrites makes the database itself refuse INSERT on "Room" while it runs.
        testsupport::FailingWrites failing(conn(), QStringLiteral("Room"), QStringLiteral("INSERT"));
        try {
            db::insertRow(conn(), QStringLiteral("Room"), {{QStringLiteral("Number"), 1}});
            FAIL();
        } catch (const db::DbError& e) {
            EXPECT_EQ(e.kind(), db::DbErrorKind::Other) << e.text().toStdString();
            // A refused write leaves the session open; it is not reported as lost.
            EXPECT_FALSE(conn().isLost());
        }
    }
    // Both the port and the SQLite file are changed, so the open fails on either engine.
    db::ConnectionSettings unreachable = settings();
    unreachable.port = 1; // nothing listens there
    unreachable.sqliteFile += QStringLiteral(".missing");
    try {
        // The constructor opens the connection at once, so it throws here with ConnectionLost.
        db::Connection c(unreachable);
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.text().toStdString();
    }
}

TEST_P(DataLayerTest, TextLosesZeroCharactersAndIsCutBetweenCharacters) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8D\x95"); // two UTF-16 units, one character
    struct Case {
        QString written;
        QString stored;
    };
    // The zero character is dropped. The column holds 30 characters and counts the emoji as one
    // even though it is two UTF-16 units. So 29 a's plus the emoji fit whole, while 30 a's plus
    // the emoji lose the whole emoji, never half of it.
    const Case cases[] = {
        {QStringLiteral("Ann") + QChar(0) + QStringLiteral("Lee"), QStringLiteral("AnnLee")},
        // "Customer Name" holds 30 characters.
        {QString(29, QLatin1Char('a')) + emoji, QString(29, QLatin1Char('a')) + emoji},
        {QString(30, QLatin1Char('a')) + emoji, QString(30, QLatin1Char('a'))},
        {QString(28, QLatin1Char('a')) + emoji + emoji, QString(28, QLatin1Char('a')) + emoji + emoji},
    };
    for (const Case& c : cases) {
        const qint64 n =
            db::insertRow(conn(), QStringLiteral("WaitList"), {{QStringLiteral("Customer Name"), c.written}});
        EXPECT_EQ(
            db::scalar(conn(),
                       QStringLiteral("SELECT \"Customer Name\" FROM \"WaitList\" WHERE \"Number\" = :n"),
                       {{QStringLiteral(":n"), n}})
                .toString(),
            c.stored);
        // A zero character in a search finds the same row as the text without it.
        EXPECT_EQ(
            db::scalar(conn(),
                       QStringLiteral("SELECT COUNT(*) FROM \"WaitList\" WHERE \"Customer Name\" = :name"),
                       {{QStringLiteral(":name"), c.stored + QChar(0)}})
                .toInt(),
            1);
    }
}

TEST_P(DataLayerTest, ASessionEndedByTheServerIsOpenedAgainWithoutRepeatingAWrite) {
    if (engine() != db::Engine::PostgreSQL)
        GTEST_SKIP() << "only a server ends sessions";
    auto admin = openAnother();
    // Ends conn()'s server session from the admin connection, using the backend id that conn()
    // reports.
    const auto endSession = [&] {
        const int pid = db::scalar(conn(), QStringLiteral("SELECT pg_backend_pid()")).toInt();
        db::scalar(*admin, QStringLiteral("SELECT pg_terminate_backend(:pid)"),
                   {{QStringLiteral(":pid"), pid}});
    };

    // A read is asked again on a new session, a kept statement prepared there again.
    addRoom(conn(), 1);
    endSession();
    // This read fails on the dead session and is retried on a new one; the caller only sees the
    // result.
    EXPECT_EQ(countRooms(), 1);
    const QString roomOne = QStringLiteral("SELECT COUNT(*) FROM \"Room\" WHERE \"Number\" = :n");
    EXPECT_EQ(db::scalar(conn(), roomOne, {{QStringLiteral(":n"), 1}}).toInt(), 1);
    endSession();
    // The kept statement is gone with the old session and is prepared again on the new one.
    EXPECT_EQ(db::scalar(conn(), roomOne, {{QStringLiteral(":n"), 1}}).toInt(), 1);

    // A write is not: it fails saying the connection is lost, and the next action works.
    endSession();
    try {
        addRoom(conn(), 2);
        FAIL() << "the write went through";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.text().toStdString();
    }
    // Counting on the admin connection confirms that room 2 was never written.
    EXPECT_EQ(db::scalar(*admin, QStringLiteral("SELECT COUNT(*) FROM \"Room\"")).toInt(), 1);
    addRoom(conn(), 2);
    EXPECT_EQ(countRooms(), 2);

    // A transaction begun on a dead session begins on a new one.
    endSession();
    {
        db::Transaction t(conn());
        addRoom(conn(), 3);
        t.commit();
    }
    EXPECT_EQ(countRooms(), 3);

    // Lost in the middle of a transaction: the rest of it fails, nothing of it stays, the next one works.
    try {
        // Once the session is lost mid-transaction, the later insert throws ConnectionLost and
        // room 4 is not kept, so the count stays at 3.
        db::Transaction t(conn());
        addRoom(conn(), 4);
        endSession();
        addRoom(conn(), 5);
        t.commit();
        FAIL() << "the transaction went through";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.text().toStdString();
    }
    EXPECT_EQ(countRooms(), 3);
    {
        db::Transaction t(conn());
        addRoom(conn(), 4);
        t.commit();
    }
    EXPECT_EQ(countRooms(), 4);
}

TEST_P(DataLayerTest, AnAbsentDatabaseIsTriedAgainOnlyAfterTheBackOff) {
    db::ConnectionSettings later = settings();
    if (engine() == db::Engine::SQLite)
        later.sqliteFile += QStringLiteral(".later");
    else
        later.database += QStringLiteral("_later");
    // OnFirstUse defers opening until the first query, so building the connection to a missing
    // database does not throw.
    db::Connection c(later, db::Connection::Opening::OnFirstUse);
    // Long enough to outlast making the database on a busy server.
    c.setReconnectBackOff(std::chrono::milliseconds(1500), std::chrono::milliseconds(1500));
    const auto ask = [&c] { return db::scalar(c, QStringLiteral("SELECT 7")).toInt(); };
    try {
        ask();
        FAIL();
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.kind(), db::DbErrorKind::ConnectionLost) << e.text().toStdString();
    }
    // The database appears; until the back-off has passed the session is not tried again.
    if (engine() == db::Engine::SQLite) {
        ASSERT_TRUE(QFile::copy(settings().sqliteFile, later.sqliteFile));
    } else {
        db::execute(conn(), QStringLiteral("CREATE DATABASE %1").arg(db::quoted(later.database)));
    }
    // The database exists now, but the back-off has not passed, so the connection is not tried
    // again and the call still throws.
    EXPECT_THROW(ask(), db::DbError);
    // Sleeping 1510 ms outlasts the 1500 ms back-off, so the next ask reconnects.
    QThread::msleep(1510);
    EXPECT_EQ(ask(), 7);
    if (engine() == db::Engine::PostgreSQL) {
        // FORCE drops the database even though c still holds a session on it.
        db::execute(conn(), QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(db::quoted(later.database)));
    }
}

OVT_INSTANTIATE_ENGINES(DataLayerTest);

TEST(DbErrorKinds, NativeCodesOfBothEngines) {
    using db::DbErrorKind;
    using db::Engine;
    struct Case {
        Engine engine;
        const char* code;
        const char* text;
        DbErrorKind kind;
    };
    // Each case gives the native code and message an engine reports and the kind they must map to.
    // SQLite code 19 appears twice with different kinds, so for that code the message text
    // decides: "UNIQUE" gives DuplicateKey and "NOT NULL" gives Other. An empty PostgreSQL code
    // with a closed-connection message still gives ConnectionLost.
    const Case cases[] = {
        {Engine::PostgreSQL, "23505", "", DbErrorKind::DuplicateKey},
        {Engine::PostgreSQL, "55P03", "", DbErrorKind::Locked},
        {Engine::PostgreSQL, "40P01", "", DbErrorKind::Conflict},
        {Engine::PostgreSQL, "40001", "", DbErrorKind::Conflict},
        {Engine::PostgreSQL, "08006", "", DbErrorKind::ConnectionLost},
        {Engine::PostgreSQL, "", "server closed the connection unexpectedly", DbErrorKind::ConnectionLost},
        {Engine::PostgreSQL, "42P01", "", DbErrorKind::Other},
        {Engine::SQLite, "5", "database is locked", DbErrorKind::Locked},
        {Engine::SQLite, "517", "", DbErrorKind::Locked},
        {Engine::SQLite, "2067", "", DbErrorKind::DuplicateKey},
        {Engine::SQLite, "19", "UNIQUE constraint failed", DbErrorKind::DuplicateKey},
        {Engine::SQLite, "19", "NOT NULL constraint failed", DbErrorKind::Other},
        {Engine::SQLite, "14", "", DbErrorKind::ConnectionLost},
        {Engine::SQLite, "1", "", DbErrorKind::Other},
    };
    for (const Case& c : cases)
        EXPECT_EQ(db::classifyNativeError(c.engine, QString::fromLatin1(c.code), QString::fromLatin1(c.text)),
                  c.kind)
            << c.code << " " << c.text;
}

TEST(SqlValue, DateTimesAreReadFromTheTextFormsTheEnginesGive) {
    const QDateTime evening = core::wallClock(QDate(2026, 12, 12), QTime(19, 30, 5));
    // toDateTime accepts either a space or "T" between date and time and drops fractional seconds.
    // It trims surrounding spaces, reads a missing seconds part as :00 (hence evening minus 5 s),
    // and reads a bare date as midnight. An impossible day, hour 24, a non-digit, a time alone or
    // empty text give an invalid QDateTime.
    const struct {
        const char* text;
        QDateTime expected;
    } cases[] = {
        {"2026-12-12 19:30:05", evening},
        {"2026-12-12T19:30:05.250", evening},
        {" 2026-12-12 19:30 ", evening.addSecs(-5)},
        {"2026-12-12", core::wallClock(QDate(2026, 12, 12), QTime(0, 0))},
        {"2026-02-30 19:30:05", {}},
        {"2026-12-12 24:00:00", {}},
        {"2026-12-1x 19:30:05", {}},
        {"19:30:05", {}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::toDateTime(QString::fromLatin1(c.text)), c.expected) << c.text;
}
