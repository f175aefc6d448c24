#pragma once

#include "core/ServerClock.h"
#include "data/TableItems.h"
#include "db/Connection.h"

#include <QDateTime>
#include <vector>

namespace tables {

// The holds of the tables, each stamped with who added it and when.
class Holds {
public:
    Holds(db::Connection& connection, core::ServerClock& clock, const QString& userCode)
        : m_connection(connection), m_clock(clock), m_userCode(userCode) {}

    // The table's holds, earliest first; holds whose time has passed are still listed.
    std::vector<data::HoldRow> HoldsOf(const QString& tableCode);
    // A hold from startTime on, with its note cut to 60 characters; returns its "Number".
    int AddHold(const QString& tableCode, const QDateTime& startTime, const QString& note);
    // Deletes the hold of that number; false when no hold has it any more (another station removed it).
    bool RemoveHold(int number);

private:
    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QString m_userCode;
};

} // namespace tables
