#pragma once

#include "core/ServerClock.h"
#include "data/TableItems.h"
#include "db/Connection.h"
#include "tables/Seating.h"

#include <QDateTime>
#include <optional>

namespace tables {

// Reading and writing the party of the party entry: a walk-in seated straight from the floor plan, or the
// name, size and note of a seated party, copied to every table of a combined party.
class PartyInformation {
public:
    PartyInformation(db::Connection& connection, core::ServerClock& clock, const QString& userCode)
        : m_connection(connection), m_clock(clock), m_userCode(userCode) {}

    // A walk-in at the table, seated from now by the server's clock; nothing is written yet.
    data::PartyInformationRow NewParty(const QString& tableCode);
    // The party row of that number, whatever its status; nothing when no row has it.
    std::optional<data::PartyInformationRow> Party(int number);
    // "Description" of the table's server station; nothing when the table has no station.
    std::optional<QString> StationOf(const QString& tableCode);

    // Writes the party in one transaction. A walk-in is seated at its table as every party is, with what
    // `allowed` lets be done to the table first (TableTaken or TableClosed, with nothing written, when
    // another party sits there or the table has been closed), and gets its "Number". An edited party is
    // updated while its row is still seated at the table it was read at, and the name, size and note go to
    // every row of its group when more than one of its tables is seated; PartyGone, with nothing written,
    // otherwise, or when its name, size or note is no longer what the entry `read`.
    SeatingOutcome Save(const data::PartyInformationRow& read, data::PartyInformationRow& party,
                        const SeatingTarget& allowed = {});

private:
    SeatingOutcome SeatWalkIn(data::PartyInformationRow& party, SeatingTarget target);
    SeatingOutcome UpdateParty(const data::PartyInformationRow& read, const data::PartyInformationRow& party);

    db::Connection& m_connection;
    core::ServerClock& m_clock;
    QString m_userCode;
};

} // namespace tables
