#pragma once

#include "db/Query.h"
#include "db/SchemaDdl.h"

namespace testsupport {

// Takes a table out of reach, so that every statement on it fails with the engine's own error, until it is
// put back (at the latest when this ends).
class TableAway {
public:
    TableAway(db::Connection& connection, const QString& table) : m_connection(connection), m_table(table) {
        rename(m_table, away());
    }
    ~TableAway() { putBack(); }
    TableAway(const TableAway&) = delete;
    TableAway& operator=(const TableAway&) = delete;

    void putBack() {
        if (m_away) {
            rename(away(), m_table);
            m_away = false;
        }
    }

private:
    QString away() const { return m_table + QStringLiteral("_away"); }
    void rename(const QString& from, const QString& to) {
        db::execute(m_connection,
                    QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(db::quoted(from), db::quoted(to)));
    }

    db::Connection& m_connection;
    QString m_table;
    bool m_away = true;
};

} // namespace testsupport
