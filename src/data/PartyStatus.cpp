/*
 * Maps a PartyList to the words stored in rows and to the table names of the two lists.
 */
#include "data/PartyStatus.h"

namespace data {

QString sourceListWord(PartyList list) {
    return list == PartyList::Reservation ? QStringLiteral("Reservation") : QStringLiteral("Wait");
}

// The match is exact and case-sensitive; any other text, empty included, gives nothing.
std::optional<PartyList> partyListOf(const QString& sourceList) {
    if (sourceList == QLatin1String("Wait"))
        return PartyList::WaitList;
    if (sourceList == QLatin1String("Reservation"))
        return PartyList::Reservation;
    return std::nullopt;
}

QString listTable(PartyList list) {
    return list == PartyList::Reservation ? QStringLiteral("Reservation") : QStringLiteral("WaitList");
}

} // namespace data
