#pragma once

#include "core/ServerClock.h"
#include "db/Connection.h"

namespace services {

// The data server's clock. PostgreSQL is asked on every reading ("GetDateTime"); with the embedded databases
// the server is this machine. The local clock is never set: it is this machine's time plus the offset
// measured at connect.
class DataServerClock : public core::ServerClock {
public:
    explicit DataServerClock(db::Connection& connection) : m_connection(connection) {}

    QDateTime serverNow() override;
    QDateTime localNow() const override;

    // Takes the server's time plus one second as the local clock's present reading.
    void setLocalClockTo(const QDateTime& serverTime);
    qint64 offsetMs() const { return m_offsetMs; }

private:
    db::Connection& m_connection;
    qint64 m_offsetMs = 0;
};

} // namespace services
