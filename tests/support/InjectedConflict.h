#pragma once

#include "db/Query.h"
#include "db/SchemaDdl.h"

namespace testsupport {

// While it lives, every row written to the table fails as a serialization failure of PostgreSQL does
// (SQLSTATE 40001), so a test meets the conflict another station would cause. PostgreSQL only: SQLite runs
// writers one after the other and has no such failure.
class InjectedConflict {
public:
    InjectedConflict(db::Connection& connection, const QString& table)
        : m_connection(connection), m_table(db::quoted(table)) {
        db::execute(m_connection,
                    QStringLiteral("CREATE OR REPLACE FUNCTION ovt_test_conflict() RETURNS trigger AS $$\n"
                                   "BEGIN\n"
                                   "  RAISE EXCEPTION 'could not serialize access' USING ERRCODE = "
                                   "'serialization_failure';\n"
                                   "END $$ LANGUAGE plpgsql"));
        db::execute(m_connection,
                    QStringLiteral("CREATE TRIGGER ovt_test_conflict BEFORE INSERT OR UPDATE OR "
                                   "DELETE ON %1\nFOR EACH ROW EXECUTE FUNCTION ovt_test_conflict()")
                        .arg(m_table));
    }
    ~InjectedConflict() {
        db::execute(m_connection, QStringLiteral("DROP TRIGGER ovt_test_conflict ON %1").arg(m_table));
        db::execute(m_connection, QStringLiteral("DROP FUNCTION ovt_test_conflict()"));
    }
    InjectedConflict(const InjectedConflict&) = delete;
    InjectedConflict& operator=(const InjectedConflict&) = delete;

private:
    db::Connection& m_connection;
    QString m_table;
};

} // namespace testsupport
