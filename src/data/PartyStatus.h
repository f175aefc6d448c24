#pragma once

#include <QString>
#include <optional>

// The words the rows of parties carry: their status, and the list a party at a table was seated from.
namespace data {

namespace status {
// A WaitList or Reservation row.
inline const QString kNotYetArrived = QStringLiteral("Not Yet Arrived");
inline const QString kWaiting = QStringLiteral("Waiting");
inline const QString kCancelled = QStringLiteral("Cancelled");
// Those rows and a DiningTableItem row.
inline const QString kSeated = QStringLiteral("Seated");
inline const QString kDone = QStringLiteral("Done");
// A DiningTableItem row that keeps its table for a party to come.
inline const QString kHold = QStringLiteral("Hold");
} // namespace status

// The lists a party waits on before it sits down.
enum class PartyList { WaitList, Reservation };

// "Source List" of the party's rows at tables: "Wait" or "Reservation".
QString sourceListWord(PartyList list);
// The list a "Source List" names; nothing for a party that came from no list.
std::optional<PartyList> partyListOf(const QString& sourceList);
// The table that keeps the list's rows: "WaitList" or "Reservation".
QString listTable(PartyList list);

} // namespace data
