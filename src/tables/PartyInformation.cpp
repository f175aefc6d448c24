/*
 * Builds a new party entry, reads a stored one back, and saves it: a party numbered 0 is seated as
 * a walk-in through Seating, any other is updated in place after checking under a lock that it is
 * unchanged since it was read.
 */
#include "tables/PartyInformation.h"

#include "data/DiningRoom.h"
#include "db/Transaction.h"
#include "tables/TableActions.h"

namespace tables {

data::PartyInformationRow PartyInformation::NewParty(const QString& tableCode) {
    data::PartyInformationRow party;
    party.tableCode = tableCode;
    // Both times come from the server clock rather than the station's own.
    party.startTime = m_clock.serverNow();
    party.dateCreated = m_clock.serverNow();
    return party;
}

std::optional<data::PartyInformationRow> PartyInformation::Party(int number) {
    return data::TableItems(m_connection).partyInformation(number);
}

std::optional<QString> PartyInformation::StationOf(const QString& tableCode) {
    return data::DiningRoom(m_connection).stationDescriptionOfTable(tableCode);
}

SeatingOutcome PartyInformation::Save(const data::PartyInformationRow& read, data::PartyInformationRow& party,
                                      const SeatingTarget& allowed) {
    // Number 0 marks a party not yet stored.
    return party.number == 0 ? SeatWalkIn(party, allowed) : UpdateParty(read, party);
}

SeatingOutcome PartyInformation::SeatWalkIn(data::PartyInformationRow& party, SeatingTarget target) {
    WalkInParty walkIn{party.customerName, party.partySize, party.note, party.startTime, party.dateCreated};
    // target is a copy, so the caller's allowed keeps its own table code.
    target.tableCode = party.tableCode;
    const SeatingOutcome outcome =
        Seating(m_connection, m_clock, m_userCode, TableActionsBusinessDay(m_connection, m_clock))
            .SeatWalkIn(target, walkIn);
    // Seating fills walkIn.number; copying it back makes a second Save of the same entry update
    // rather than seat again.
    party.number = walkIn.number;
    return outcome;
}

SeatingOutcome PartyInformation::UpdateParty(const data::PartyInformationRow& read,
                                             const data::PartyInformationRow& party) {
    db::Transaction transaction(m_connection);
    data::TableItems items(m_connection);
    const std::optional<data::PartyRow> locked = items.lockParty(party.number);
    // Freed, moved or edited at another station while the entry was open: every field goes back, so every
    // field must still be as it was read.
    if (!locked || locked->status != data::status::kSeated || locked->tableCode != read.tableCode ||
        locked->customerName != read.customerName || locked->partySize != read.partySize ||
        locked->note != read.note)
        return SeatingOutcome::PartyGone;
    items.updateParty(party.number, party.customerName, party.partySize, party.note);
    // With more than one seated row in the group, the group's other rows take the same name, size
    // and note.
    if (locked->tableGroup != 0 && items.seatedRowsOfGroup(locked->tableGroup) > 1)
        items.updateGroupParty(locked->tableGroup, party.customerName, party.partySize, party.note);
    transaction.commit();
    return SeatingOutcome::Seated;
}

} // namespace tables
