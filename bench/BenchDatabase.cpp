/*
 * Makes and removes the benchmarks' databases, keeps shared ones filled once per program run, and
 * builds the engine-specific SQL pieces that bulk-load history. create either puts a SQLite file
 * in the object's temporary folder or drops and re-creates a PostgreSQL database through an admin
 * connection, then lays down the application schema. sharedDatabase caches databases by engine and
 * name in a file-level map, which runBenchmarks clears after the run.
 */
#include "BenchDatabase.h"

#include "core/WallClock.h"
#include "dataserver/Provisioning.h"
#include "db/Query.h"
#include "db/SchemaDdl.h"

#include <benchmark/benchmark.h>
#include <map>

namespace bench {

std::unique_ptr<BenchDatabase> BenchDatabase::create(db::Engine engine, const QString& name) {
    std::unique_ptr<BenchDatabase> b(new BenchDatabase);
    db::ConnectionSettings settings;
    if (engine == db::Engine::SQLite) {
        settings = db::ConnectionSettings::sqlite(db::sqliteFileOf(b->m_dir.path(), name));
        settings.createIfMissing = true;
    } else {
        bool ok = false;
        // ok stays false when the variable is unset or not a number, and the null result makes
        // callers skip the benchmark.
        const int port = qEnvironmentVariableIntValue("OVT_TEST_PG_PORT", &ok);
        if (!ok)
            return nullptr;
        b->m_admin = db::ConnectionSettings::postgres(
            QStringLiteral("127.0.0.1"), port, QStringLiteral("postgres"),
            qEnvironmentVariable("OVT_TEST_PG_USER", QStringLiteral("postgres")),
            qEnvironmentVariable("OVT_TEST_PG_PASSWORD"));
        b->m_pgName = QStringLiteral("ovt_bench_") + name;
        db::Connection server(*b->m_admin);
        // Dropping first discards a database left by a run that never reached the destructor, so
        // the schema is always created on an empty database.
        db::execute(server, QStringLiteral("DROP DATABASE IF EXISTS %1").arg(db::quoted(b->m_pgName)));
        db::execute(server, QStringLiteral("CREATE DATABASE %1").arg(db::quoted(b->m_pgName)));
        // The benchmark connection keeps the admin host, port and credentials and changes only the
        // database.
        settings = *b->m_admin;
        settings.database = b->m_pgName;
    }
    b->m_connection = std::make_unique<db::Connection>(settings);
    dataserver::createSchema(*b->m_connection, db::SchemaKind::Application, QStringLiteral("bench"));
    return b;
}

BenchDatabase::~BenchDatabase() {
    // Closing this object's own connection first means it no longer holds the database when the
    // drop runs; WITH (FORCE) also ends any other sessions on it.
    m_connection.reset();
    // Only the PostgreSQL path sets m_admin. The SQLite file goes with m_dir, the last member
    // destroyed.
    if (m_admin) {
        db::Connection server(*m_admin);
        db::execute(server,
                    QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(db::quoted(m_pgName)));
    }
}

namespace {
std::map<std::pair<db::Engine, QString>, std::unique_ptr<BenchDatabase>> sharedDatabases;
}

BenchDatabase* sharedDatabase(db::Engine engine, const QString& name,
                              const std::function<void(db::Connection&)>& fill) {
    // operator[] inserts an empty slot on first lookup. If create returns null, the slot stays
    // empty and each later call tries create again.
    auto& b = sharedDatabases[{engine, name}];
    if (!b) {
        b = BenchDatabase::create(engine, name);
        // fill runs only when the database was just created, so later runs reuse its rows.
        if (b)
            fill(b->conn());
    }
    return b.get();
}

BenchDatabase* eveningDatabase(db::Engine engine, const QString& name, bool withHistory,
                               const std::function<void(db::Connection&)>& fillEvening,
                               const std::function<void(db::Connection&)>& fillHistory) {
    // The suffix keeps the two databases apart, e.g. "floorplan" gives "floorplan_evening" and
    // "floorplan_history", so history rows never reach the evening-only database.
    return sharedDatabase(engine,
                          name + (withHistory ? QStringLiteral("_history") : QStringLiteral("_evening")),
                          [&](db::Connection& c) {
                              fillEvening(c);
                              if (withHistory)
                                  fillHistory(c);
                          });
}

int runBenchmarks(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Clearing here removes the databases while Qt is still running, not during static
    // destruction.
    sharedDatabases.clear();
    return 0;
}

QDateTime at(int hour, int minute) {
    return core::wallClock(kToday, QTime(hour, minute));
}

namespace {

bool isPostgres(const db::Connection& c) {
    return c.engine() == db::Engine::PostgreSQL;
}

QString today() {
    return kToday.toString(Qt::ISODate);
}

} // namespace

QString numberedRows(const db::Connection& c, int count) {
    // Both forms include their upper bound, so count - 1 is passed: count 3 gives i = 0, 1, 2.
    return (isPostgres(c)
                ? QStringLiteral("FROM generate_series(0, %1) AS g(i)")
                : QStringLiteral("FROM (WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                                 "WHERE i < %1) SELECT i FROM n)"))
        .arg(count - 1);
}

QString timeBeforeToday(const db::Connection& c, const QString& daysBack, const QString& minutes) {
    // Example with daysBack "1 + i / 70" and minutes "660 + i % 600": at i = 140 this gives 13:20,
    // three days before kToday.
    return (isPostgres(c)
                ? QStringLiteral("(TIMESTAMP '%1 00:00:00' - (%2) * INTERVAL '1 day' + (%3) * "
                                 "INTERVAL '1 minute')")
                : QStringLiteral("datetime('%1', '-' || (%2) || ' days', '+' || (%3) || ' minutes')"))
        .arg(today(), daysBack, minutes);
}

QString dayBeforeToday(const db::Connection& c, const QString& daysBack) {
    return (isPostgres(c) ? QStringLiteral("(DATE '%1' - (%2))")
                          : QStringLiteral("date('%1', '-' || (%2) || ' days')"))
        .arg(today(), daysBack);
}

void fillOldWaitList(db::Connection& c) {
    // i runs from 0 to 199,999 at 70 parties an evening, so the rows cover 2,858 earlier evenings;
    // every fifth party is cancelled.
    db::execute(
        c,
        (QStringLiteral("INSERT INTO \"WaitList\"\n"
                        "  (\"Customer Name\", \"Party Size\", \"Status\", \"Estimated Wait Time\",\n"
                        "   \"Actual Wait Time\", \"Date Created\")\n"
                        "SELECT 'Guest', 2 + i % 5, CASE WHEN i % 5 = 0 THEN 'Cancelled' ELSE 'Done' END,\n"
                        "  20, i % 40, %1\n") +
         numberedRows(c, 200000))
            .arg(timeBeforeToday(c, QStringLiteral("1 + i / 70"), QStringLiteral("660 + i % 600"))));
}

void fillOldReservations(db::Connection& c, int count) {
    const QString daysBack = QStringLiteral("1 + i / 150");
    db::execute(
        c, (QStringLiteral("INSERT INTO \"Reservation\"\n"
                           "  (\"Customer Name\", \"Start Time\", \"End Time\", \"Estimated Duration\",\n"
                           "   \"Party Size\", \"Status\", \"Slot\", \"Confirmed\", \"Actual Wait Time\")\n"
                           "SELECT 'Guest', %1, %2, 90, 2 + i % 6,\n"
                           "  CASE WHEN i % 7 = 0 THEN 'Cancelled' ELSE 'Done' END, i % 6, %3, i % 20\n") +
            numberedRows(c, count))
               .arg(timeBeforeToday(c, daysBack, QStringLiteral("660 + i % 600")),
                    timeBeforeToday(c, daysBack, QStringLiteral("750 + i % 600")),
                    isPostgres(c) ? QStringLiteral("i % 2 = 0") : QStringLiteral("i % 2")));
}

void analyzeAfterLoad(db::Connection& c) {
    // SQLite gets no ANALYZE here.
    if (isPostgres(c))
        db::execute(c, QStringLiteral("ANALYZE"));
}

} // namespace bench
