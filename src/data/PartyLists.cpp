/*
 * Reads and changes rows of the wait list or the reservation book, picking the table from the
 * PartyList through listTable and quoting it into each statement. Seating runs in order: lockParty
 * reads and locks the row inside the caller's transaction, then markSeated writes "Seated" only if
 * the status is still the one read. A party another station changed in the meantime is therefore
 * not seated twice. backToWaiting and markDone move a party on afterwards, and the remaining
 * methods only read.
 */
#include "data/PartyLists.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SchemaDdl.h"
#include "db/SqlValue.h"

namespace data {
namespace {

// The :number parameter for the statements that pick a row by number alone.
db::Params numbered(int number) {
    return {{QStringLiteral(":number"), number}};
}

} // namespace

std::optional<ListedParty> PartyLists::lockParty(PartyList list, int number) {
    const bool reservation = list == PartyList::Reservation;
    // The two lists keep the moment a wait began in different columns. The same name picks the
    // column in the statement and reads its value back.
    const QString waitBegan = reservation ? QStringLiteral("Check In Time") : QStringLiteral("Date Created");
    // The dialect's row-lock suffix goes after the WHERE clause, so it applies to the one row
    // selected.
    db::Query party(m_connection,
                    QStringLiteral("SELECT \"Status\", \"Customer Name\", \"Party Size\", \"Notes\", %1\n"
                                   "FROM %2\n"
                                   "WHERE \"Number\" = :number")
                            .arg(db::quoted(waitBegan), db::quoted(listTable(list))) +
                        m_connection.dialect().lockRowsSuffix());
    party.bind(numbered(number)).exec();
    if (!party.next())
        return std::nullopt;
    return ListedParty{party.value(QStringLiteral("Status")).toString(),
                       party.value(QStringLiteral("Customer Name")).toString(),
                       party.value(QStringLiteral("Party Size")).toInt(),
                       party.value(QStringLiteral("Notes")).toString(),
                       db::toDateTime(party.value(waitBegan))};
}

bool PartyLists::markSeated(PartyList list, int number, const QString& readStatus,
                            std::optional<int> minutesWaited) {
    // The status always becomes "Seated"; "Actual Wait Time" is written only when minutes are
    // given, and otherwise the row keeps what it had.
    db::ColumnValues seated{{QStringLiteral("Status"), status::kSeated}};
    if (minutesWaited)
        seated.append({QStringLiteral("Actual Wait Time"), *minutesWaited});
    // The status condition uses readStatus as lockParty read it. A row changed since then matches
    // nothing, updateRows returns 0 and the call reports false.
    return db::updateRows(m_connection, listTable(list), seated,
                          QStringLiteral("\"Number\" = :number AND \"Status\" = :status"),
                          {{QStringLiteral(":number"), number}, {QStringLiteral(":status"), readStatus}}) > 0;
}

bool PartyLists::backToWaiting(PartyList list, int number, const QString& customerName, int partySize,
                               const QString& notes) {
    return db::updateRows(m_connection, listTable(list),
                          {{QStringLiteral("Status"), status::kWaiting},
                           {QStringLiteral("Customer Name"), customerName},
                           {QStringLiteral("Party Size"), partySize},
                           {QStringLiteral("Actual Wait Time"), 0},
                           {QStringLiteral("Notes"), notes}},
                          QStringLiteral("\"Number\" = :number AND \"Status\" = 'Seated'"),
                          numbered(number)) > 0;
}

void PartyLists::markDone(PartyList list, int number) {
    // There is no status condition: the row becomes "Done" whatever it was, and a missing number
    // changes nothing without error.
    db::updateRows(m_connection, listTable(list), {{QStringLiteral("Status"), status::kDone}},
                   QStringLiteral("\"Number\" = :number"), numbered(number));
}

int PartyLists::finishAllSeated(PartyList list) {
    // Not limited to a day: every "Seated" row of the list is closed, whenever it was seated.
    return db::updateRows(m_connection, listTable(list), {{QStringLiteral("Status"), status::kDone}},
                          QStringLiteral("\"Status\" = 'Seated'"), {});
}

bool PartyLists::exists(PartyList list, int number) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Number\" FROM %1 WHERE \"Number\" = :number")
                          .arg(db::quoted(listTable(list))),
                      numbered(number))
        .isValid();
}

QString PartyLists::customerName(PartyList list, int number) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Customer Name\" FROM %1 WHERE \"Number\" = :number")
                          .arg(db::quoted(listTable(list))),
                      numbered(number))
        .toString();
}

std::optional<ListedPartyDetails> PartyLists::details(PartyList list, int number) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Status\", \"Wait Station\", \"Pager\", \"Seating Preference\"\n"
                               "FROM %1\n"
                               "WHERE \"Number\" = :number")
                    .arg(db::quoted(listTable(list))));
    q.bind(numbered(number)).exec();
    // No row with the number gives nothing rather than a record of empty fields.
    if (!q.next())
        return std::nullopt;
    return ListedPartyDetails{q.value(QStringLiteral("Status")).toString(),
                              q.value(QStringLiteral("Wait Station")).toString(),
                              db::toOptionalInt(q.value(QStringLiteral("Pager"))),
                              q.value(QStringLiteral("Seating Preference")).toString()};
}

} // namespace data
