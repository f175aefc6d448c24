#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

#include <QDate>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>

namespace bench {

// A fresh application database for a benchmark: a SQLite file in a temporary folder, or a database on the
// PostgreSQL of OVT_TEST_PG_PORT (OVT_TEST_PG_USER, OVT_TEST_PG_PASSWORD) that is dropped afterwards.
class BenchDatabase {
public:
    // Empty (and the benchmark skipped) when PostgreSQL is asked for but none is set up.
    static std::unique_ptr<BenchDatabase> create(db::Engine engine, const QString& name);
    ~BenchDatabase();

    db::Connection& conn() { return *m_connection; }

private:
    BenchDatabase() = default;
    QTemporaryDir m_dir;
    std::optional<db::ConnectionSettings> m_admin;
    QString m_pgName;
    std::unique_ptr<db::Connection> m_connection;
};

// The database of this name and engine, made and filled on first use and kept for every later run of the
// benchmarks in this program. Null when PostgreSQL is asked for but none is set up.
BenchDatabase* sharedDatabase(db::Engine engine, const QString& name,
                              const std::function<void(db::Connection&)>& fill);

// The shared database "<name>_evening" made by `fillEvening`, or with `withHistory` "<name>_history", made
// by `fillEvening` and then `fillHistory`.
BenchDatabase* eveningDatabase(db::Engine engine, const QString& name, bool withHistory,
                               const std::function<void(db::Connection&)>& fillEvening,
                               const std::function<void(db::Connection&)>& fillHistory);

// A benchmark program's main once its Qt application is made: runs the benchmarks the command line asks
// for, then drops the shared databases while Qt is still up.
int runBenchmarks(int argc, char** argv);

// The evening every benchmark's restaurant is filled for and measured on.
inline const QDate kToday(2026, 12, 12);
QDateTime at(int hour, int minute); // a time of that day

// The server's and the local clock stand at 19:30 of that evening.
class EveningClock : public core::ServerClock {
public:
    QDateTime serverNow() override { return at(19, 30); }
    QDateTime localNow() const override { return at(19, 30); }
};

// Pieces of the INSERT ... SELECT statements that have the server itself make years of history: the FROM
// clause of `count` rows numbered `i` from 0, and the date-time or the date a number of days (an SQL
// expression of `i`) before the evening's day, that date-time `minutes` after midnight.
QString numberedRows(const db::Connection& c, int count);
QString timeBeforeToday(const db::Connection& c, const QString& daysBack, const QString& minutes);
QString dayBeforeToday(const db::Connection& c, const QString& daysBack);

// 200,000 finished or cancelled wait-list parties of earlier evenings.
void fillOldWaitList(db::Connection& c);

// `count` finished or cancelled reservations of earlier evenings, 150 an evening.
void fillOldReservations(db::Connection& c, int count);

// What the server's autovacuum does after a large load: fresh statistics for the planner.
void analyzeAfterLoad(db::Connection& c);

} // namespace bench
