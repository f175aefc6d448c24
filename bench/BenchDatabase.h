#pragma once

#include "db/Connection.h"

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

// Drops the shared databases; call it before the Qt application ends.
void releaseSharedDatabases();

} // namespace bench
