/*
 * Gives the data server's time and a local clock kept in step with it. serverNow reads the time on
 * each call, from the server or from this machine with the embedded databases. setLocalClockTo
 * stores an offset that localNow adds to this machine's time.
 */
#include "services/DataServerClock.h"

#include "core/WallClock.h"
#include "data/ServerProcedures.h"
#include "db/DbError.h"

namespace services {

QDateTime DataServerClock::serverNow() {
    if (m_connection.engine() == db::Engine::SQLite) {
        const QDateTime now = core::wallClockNow();
        // Drops the milliseconds: 10:15:07.842 becomes 10:15:07.
        return core::wallClock(now.date(),
                               QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }
    const QDateTime t = data::serverDateTime(m_connection);
    if (!t.isValid())
        throw db::DbError(db::DbErrorKind::Other,
                          QStringLiteral("The data server did not give its date and time."));
    return t;
}

QDateTime DataServerClock::localNow() const {
    return core::wallClockNow().addMSecs(m_offsetMs);
}

void DataServerClock::setLocalClockTo(const QDateTime& serverTime) {
    // Server 10:00:00 with this machine at 09:59:58 gives 3000 ms, so localNow runs one second
    // ahead of that reading.
    m_offsetMs = core::wallClockNow().msecsTo(serverTime.addSecs(1));
}

} // namespace services
