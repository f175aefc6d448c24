#pragma once

#include "db/Query.h"

namespace testsupport {

// While it lives, every INSERT, UPDATE or DELETE (the `statement` given) of rows of the table fails, as a
// statement the server refuses would; with a row condition (over OLD or NEW), only the writes of the rows it
// picks, so that a write may fail after others went through.
class FailingWrites {
public:
    FailingWrites(db::Connection& connection, const QString& table, const QString& statement,
                  const QString& rowCondition = {})
        : m_connection(connection), m_table(table) {
        if (connection.engine() == db::Engine::SQLite) {
            const QString when = rowCondition.isEmpty() ? QString() : QStringLiteral("WHEN ") + rowCondition;
            db::execute(connection, QStringLiteral("CREATE TRIGGER ovt_test_fail BEFORE %1 ON \"%2\" %3\n"
                                                   "BEGIN SELECT RAISE(ABORT, 'injected failure'); END")
                                        .arg(statement, table, when));
            return;
        }
        const QString when =
            rowCondition.isEmpty() ? QString() : QStringLiteral("WHEN (%1) ").arg(rowCondition);
        db::execute(connection,
                    QStringLiteral("CREATE OR REPLACE FUNCTION ovt_test_fail() RETURNS trigger AS $$\n"
                                   "BEGIN RAISE EXCEPTION 'injected failure'; END $$ LANGUAGE plpgsql"));
        db::execute(connection, QStringLiteral("CREATE TRIGGER ovt_test_fail BEFORE %1 ON \"%2\"\n"
                                               "FOR EACH ROW %3EXECUTE FUNCTION ovt_test_fail()")
                                    .arg(statement, table, when));
    }
    ~FailingWrites() {
        if (m_connection.engine() == db::Engine::SQLite) {
            db::execute(m_connection, QStringLiteral("DROP TRIGGER ovt_test_fail"));
            return;
        }
        db::execute(m_connection, QStringLiteral("DROP TRIGGER ovt_test_fail ON \"%1\"").arg(m_table));
        db::execute(m_connection, QStringLiteral("DROP FUNCTION ovt_test_fail()"));
    }
    FailingWrites(const FailingWrites&) = delete;
    FailingWrites& operator=(const FailingWrites&) = delete;

private:
    db::Connection& m_connection;
    QString m_table;
};

} // namespace testsupport
