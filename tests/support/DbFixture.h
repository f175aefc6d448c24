#pragma once

#include "db/Connection.h"
#include "db/Schema.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace testsupport {

// PostgreSQL of the test run (scripts/test starts one): OVT_TEST_PG_PORT, OVT_TEST_PG_USER,
// OVT_TEST_PG_PASSWORD. Empty when none is set up.
std::optional<db::ConnectionSettings> testServerAdmin();

// Skips the test when no PostgreSQL is set up, or fails it under CI=true, where one must be.
#define OVT_REQUIRE_ENGINE(engine)                                                                           \
    do {                                                                                                     \
        if ((engine) == db::Engine::PostgreSQL && !::testsupport::testServerAdmin()) {                       \
            if (qEnvironmentVariable("CI") == QLatin1String("true"))                                         \
                FAIL() << "PostgreSQL is required under CI but OVT_TEST_PG_PORT is not set";                 \
            GTEST_SKIP() << "no PostgreSQL for tests (OVT_TEST_PG_PORT not set)";                            \
        }                                                                                                    \
    } while (0)

// A fresh, empty application database for every test, on the engine of the test's parameter. On SQLite a
// copy of a file made once per program; on PostgreSQL one database per program, emptied before each test.
class DbTest : public ::testing::TestWithParam<db::Engine> {
protected:
    void SetUp() override;
    void TearDown() override;

    db::Engine engine() const { return GetParam(); }
    db::Connection& conn() { return *m_connection; }
    db::ConnectionSettings settings() const { return m_settings; }
    // A second station on the same database.
    std::unique_ptr<db::Connection> openAnother() const;

private:
    QTemporaryDir m_dir;
    db::ConnectionSettings m_settings;
    std::unique_ptr<db::Connection> m_connection;
};

std::string engineName(const ::testing::TestParamInfo<db::Engine>& info);

// Makes a one-off database without any table.
db::ConnectionSettings makeEmptyDatabase(db::Engine engine, const QString& folder, const QString& name);

// Makes a one-off database of the given kind for tests that need more than the application database.
// PostgreSQL databases are dropped when the test program ends.
db::ConnectionSettings makeScratchDatabase(db::Engine engine, db::SchemaKind kind, const QString& folder,
                                           const QString& name);

} // namespace testsupport

#define OVT_INSTANTIATE_ENGINES(Suite)                                                                       \
    INSTANTIATE_TEST_SUITE_P(Engines, Suite, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),  \
                             ::testsupport::engineName)
