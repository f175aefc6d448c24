#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class Connection;
}

namespace data {

// One traced action.
struct AuditRow {
    QString type;
    QDateTime changeDate;
    QString table;
    QString itemId;
    QString description;
    QString userCode;
    QString overrideBy;
    std::optional<double> deletedAmount;
};

// "Audit": the trail of traced actions.
class AuditTrail {
public:
    explicit AuditTrail(db::Connection& connection) : m_connection(connection) {}

    // Appends the row; inside the caller's transaction as a savepoint of it, so that a row the database
    // refuses spoils nothing else. Throws what the database says.
    void add(const AuditRow& row);

private:
    db::Connection& m_connection;
};

} // namespace data
