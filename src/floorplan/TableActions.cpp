/*
 * Reads and writes the party rows in "DiningTableItem", together with the open orders and the
 * WaitList or Reservation rows tied to them. A row with "Table Group" 0 is a party at one table; a
 * combined party's rows all carry the "Number" of its lead row. Each public change opens a
 * db::Transaction, locks the party with LockParty, re-reads it, writes, and commits last, so an
 * early return skips the commit. FinishTable is the shared step that runs inside a caller's
 * transaction. m_clock supplies "End Time", and m_businessDay limits which orders count or move.
 */
#include "floorplan/TableActions.h"

#include "app/BusinessDay.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"

namespace floorplan {
namespace {

// Table name passed to db::updateRows for the party rows.
const QString kItem = QStringLiteral("DiningTableItem");
// The column order here must match the indexes 0 to 9 in partyOf and the field order of
// TablePartyRow.
const QString kPartyColumns =
    QStringLiteral("SELECT \"Number\", \"Table Code\", \"Table Group\", \"Source List\", "
                   "\"Source Number\", \"Customer Name\", \"Party Size\", \"Status\",\n"
                   "  \"Customer Code\", \"Note\"\n"
                   "FROM \"DiningTableItem\"\n");

// Takes only the first row of an already executed query, so with ORDER BY "Number" the lowest
// number wins; nothing when the query returned no row.
std::optional<TablePartyRow> partyOf(db::Query& q) {
    if (!q.next())
        return std::nullopt;
    return TablePartyRow{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toInt(),
                         q.value(3).toString(), q.value(4).toInt(),    q.value(5).toString(),
                         q.value(6).toInt(),    q.value(7).toString(), q.value(8).toString(),
                         q.value(9).toString()};
}

// A plain read with no lock; LockParty uses it after taking its locks, so the value it returns is
// current.
std::optional<TablePartyRow> partyRow(db::Connection& connection, int number) {
    db::Query q(connection, kPartyColumns + QStringLiteral("WHERE \"Number\" = :number"));
    q.bind(QStringLiteral(":number"), number).exec();
    return partyOf(q);
}

// Binds the group number to the ":group" placeholder.
db::Params groupParam(int group) {
    return {{QStringLiteral(":group"), group}};
}

} // namespace

// The stored business day when app::BusinessDayInUse yields one, else the date part of the
// server's current time.
QDate TableActionsBusinessDay(db::Connection& connection, core::ServerClock& clock) {
    return app::BusinessDayInUse(connection).value_or(clock.serverNow().date());
}

// Only rows still "Seated" count; rows that are "Done" stay in the group but are ignored.
// Single-table rows also carry 0, so callers check group != 0 first.
int SeatedRowsOfGroup(db::Connection& connection, int group) {
    return db::scalar(connection,
                      QStringLiteral("SELECT COUNT(*)\n"
                                     "FROM \"DiningTableItem\"\n"
                                     "WHERE \"Table Group\" = :group\n"
                                     "  AND \"Status\" = 'Seated'"),
                      groupParam(group))
        .toInt();
}

// This first read takes no lock; an invalid QVariant means no row has that number.
std::optional<TablePartyRow> LockParty(db::Connection& connection, int number) {
    const QVariant firstGroup = db::scalar(
        connection, QStringLiteral("SELECT \"Table Group\" FROM \"DiningTableItem\" WHERE \"Number\" = :n"),
        {{QStringLiteral(":n"), number}});
    if (!firstGroup.isValid())
        return std::nullopt;
    // The dialect's row-lock clause, appended to each SELECT that must lock.
    const QString lock = connection.dialect().lockRowsSuffix();
    int group = firstGroup.toInt();
    // The group may be renamed while this station waits (its lead table left): then the new group is locked.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The lead row is locked first. For a combined party it is the row whose "Number" equals
        // the group; for a single party it is the row itself.
        db::execute(connection,
                    QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\" WHERE \"Number\" = :lead") +
                        lock,
                    {{QStringLiteral(":lead"), group != 0 ? group : number}});
        // The group's rows are locked in "Number" order, in a separate statement, so that every
        // station takes the locks in the same sequence.
        if (group != 0)
            db::execute(connection,
                        QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\"\n"
                                       "WHERE \"Table Group\" = :group\n"
                                       "ORDER BY \"Number\"") +
                            lock,
                        groupParam(group));
        // Example: row 12 was read in group 7, and rows 7 and group 7 are now locked. If the
        // re-read shows group 9 because lead 7 left, the next pass locks row 9 and group 9. The
        // loop returns once the group is unchanged or the row is gone.
        std::optional<TablePartyRow> party = partyRow(connection, number);
        if (!party || party->tableGroup == group)
            return party;
        group = party->tableGroup;
    }
    // After three passes in which the group kept changing, the step gives up as a conflict.
    throw db::DbError(db::DbErrorKind::Conflict,
                      QStringLiteral("The tables of the party kept changing while they were being locked."));
}

// The lowest-numbered seated row at that table code.
std::optional<TablePartyRow> TableActions::SeatedPartyAt(const QString& tableCode) {
    db::Query q(m_connection,
                kPartyColumns + QStringLiteral("WHERE \"Status\" = 'Seated' AND \"Table Code\" = :code\n"
                                               "ORDER BY \"Number\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    return partyOf(q);
}

std::optional<TablePartyRow> TableActions::PartyRow(int number) {
    return partyRow(m_connection, number);
}

// For a combined party, orders are matched to any seated table of the group by joining through
// "DiningTable" codes; for a single party, by its own table code. Every row is counted, and only
// the first (lowest order "Number") is kept.
int TableActions::CountAttachedOrders(const TablePartyRow& party, int& orderNumber) {
    const QString sql =
        party.tableGroup != 0
            ? QStringLiteral("SELECT o.\"Number\"\n"
                             "FROM \"Order\" o, \"DiningTable\" DT, \"DiningTableItem\" DTI\n"
                             "WHERE o.\"Table Code\" = DT.\"Code\" AND DTI.\"Table Code\" = DT.\"Code\" AND\n"
                             "o.\"Status\" = 'Open' AND DTI.\"Status\" = 'Seated'\n"
                             " AND o.\"Business Day\" = :day\n"
                             "AND DTI.\"Table Group\" = :group\n"
                             "ORDER BY o.\"Number\"")
            : QStringLiteral("SELECT \"Number\"\n"
                             "FROM \"Order\"\n"
                             "WHERE \"Status\" = 'Open'\n"
                             " AND \"Business Day\" = :day\n"
                             "AND \"Table Code\" = :code\n"
                             "ORDER BY \"Number\"");
    db::Query q(m_connection, sql);
    q.bind(QStringLiteral(":day"), m_businessDay);
    if (party.tableGroup != 0)
        q.bind(QStringLiteral(":group"), party.tableGroup);
    else
        q.bind(QStringLiteral(":code"), party.tableCode);
    q.exec();
    int count = 0;
    orderNumber = 0;
    while (q.next()) {
        if (count++ == 0)
            orderNumber = q.value(0).toInt();
    }
    return count;
}

// scalar yields a valid value as soon as one matching order exists, so this is a test for
// existence.
bool TableActions::HasOpenOrdersInGroup(int group) {
    return db::scalar(m_connection,
                      QStringLiteral(
                          "SELECT O.\"Number\" AS \"Order Number\"\n"
                          "FROM \"Order\" O, \"DiningTable\" DT, \"DiningTableItem\" DTI\n"
                          "WHERE O.\"Table Code\" = DT.\"Code\" AND DTI.\"Table Code\" = DT.\"Code\" AND\n"
                          "O.\"Status\" = 'Open' AND DTI.\"Status\" = 'Seated'\n"
                          "AND DTI.\"Table Group\" = :group\n"
                          " AND O.\"Business Day\" = :day"),
                      {{QStringLiteral(":group"), group}, {QStringLiteral(":day"), m_businessDay}})
        .isValid();
}

// The guard on 0 keeps single-table rows, which also carry 0, from being counted as a group.
bool TableActions::IsGroupWithSeatedTables(int group) {
    return group != 0 && SeatedRowsOfGroup(m_connection, group) > 0;
}

// "Wait" maps to the WaitList table and "Reservation" to the Reservation table. Any other source,
// including an empty one, writes nothing. sourceNumber picks the list row.
void TableActions::finishListRow(const TablePartyRow& party) {
    QString list;
    if (party.sourceList == QLatin1String("Wait"))
        list = QStringLiteral("WaitList");
    else if (party.sourceList == QLatin1String("Reservation"))
        list = QStringLiteral("Reservation");
    else
        return;
    db::updateRows(m_connection, list, {{QStringLiteral("Status"), QStringLiteral("Done")}},
                   QStringLiteral("\"Number\" = :number"), {{QStringLiteral(":number"), party.sourceNumber}});
}

// The appended "Seated" condition leaves rows already "Done" with their earlier "End Time". The
// return value is the number of rows changed.
int TableActions::finishSeatedRows(const QString& where, const db::Params& key) {
    return db::updateRows(m_connection, kItem,
                          {{QStringLiteral("Status"), QStringLiteral("Done")},
                           {QStringLiteral("End Time"), m_clock.serverNow()}},
                          where + QStringLiteral(" AND \"Status\" = 'Seated'"), key);
}

// The freshly locked row is used rather than the caller's copy, because another station may
// already have finished or regrouped it.
bool TableActions::MakeTableAvailable(const TablePartyRow& party) {
    db::Transaction transaction(m_connection);
    const std::optional<TablePartyRow> locked = LockParty(m_connection, party.number);
    if (!locked || locked->status != QLatin1String("Seated"))
        return false;
    FinishTable(*locked);
    transaction.commit();
    return true;
}

// When no row was still seated, the list row is left untouched and no commit happens.
bool TableActions::MakeGroupAvailable(const TablePartyRow& party) {
    db::Transaction transaction(m_connection);
    const std::optional<TablePartyRow> locked = LockParty(m_connection, party.number);
    if (!locked)
        return false;
    const bool finished =
        locked->tableGroup != 0
            ? finishSeatedRows(QStringLiteral("\"Table Group\" = :group"), groupParam(locked->tableGroup)) > 0
            : finishSeatedRows(QStringLiteral("\"Number\" = :number"),
                               {{QStringLiteral(":number"), locked->number}}) > 0;
    if (!finished)
        return false;
    finishListRow(*locked);
    transaction.commit();
    return true;
}

// where must use the ":value" placeholder. Returns the table code of the lowest-numbered seated
// row it picks, or an empty string when none is seated.
QString TableActions::seatedTableCodeWhere(const QString& where, int value) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Table Code\"\n"
                                     "FROM \"DiningTableItem\"\n"
                                     "WHERE \"Status\" = 'Seated'\n"
                                     "AND ") +
                          where + QStringLiteral("\nORDER BY \"Number\""),
                      {{QStringLiteral(":value"), value}})
        .toString();
}

// Only open orders of the business day on the old lead's table move.
void TableActions::moveOpenOrders(const QString& fromTableCode, const QString& toTableCode) {
    // Without a lead table there is nothing to follow: the orders that have no table stay as they are.
    if (fromTableCode.isEmpty() || fromTableCode == toTableCode)
        return;
    db::updateRows(m_connection, QStringLiteral("Order"), {{QStringLiteral("Table Code"), toTableCode}},
                   QStringLiteral("\"Status\" = 'Open'\n"
                                  "AND \"Table Code\" = :lead\n"
                                  " AND \"Business Day\" = :day"),
                   {{QStringLiteral(":lead"), fromTableCode}, {QStringLiteral(":day"), m_businessDay}});
}

// The lead's table code is read before this row is finished. If the lead itself is leaving, its
// row would no longer be seated afterwards and the lookup would return an empty string.
void TableActions::FinishTable(const TablePartyRow& party) {
    const int group = party.tableGroup;
    const QString leadTableCode =
        group != 0 ? seatedTableCodeWhere(QStringLiteral("\"Number\" = :value"), group) : QString();
    finishSeatedRows(QStringLiteral("\"Number\" = :number"), {{QStringLiteral(":number"), party.number}});
    // A single party always ends up here with 0, so only its list row is finished.
    const int rowsLeft = group != 0 ? SeatedRowsOfGroup(m_connection, group) : 0;
    if (rowsLeft == 0) {
        finishListRow(party);
    } else if (rowsLeft == 1) {
        moveOpenOrders(leadTableCode,
                       seatedTableCodeWhere(QStringLiteral("\"Table Group\" = :value"), group));
        db::updateRows(m_connection, kItem, {{QStringLiteral("Table Group"), 0}},
                       QStringLiteral("\"Status\" = 'Seated'\n  AND \"Table Group\" = :group"),
                       groupParam(group));
    } else {
        db::Query newLead(m_connection, QStringLiteral("SELECT \"Number\", \"Table Code\"\n"
                                                       "FROM \"DiningTableItem\"\n"
                                                       "WHERE \"Table Group\" = :group\n"
                                                       "AND \"Status\" = 'Seated'\n"
                                                       "ORDER BY \"Number\""));
        newLead.bind(QStringLiteral(":group"), group).exec();
        newLead.next();
        const int newLeadNumber = newLead.value(0).toInt();
        moveOpenOrders(leadTableCode, newLead.value(1).toString());
        db::updateRows(m_connection, kItem, {{QStringLiteral("Table Group"), newLeadNumber}},
                       QStringLiteral("\"Status\" = 'Seated'\nAND \"Table Group\" = :group"),
                       groupParam(group));
    }
}

// The name and size come from the locked row and go to every row of the group, including rows
// already "Done", since the condition has no status filter. There is no commit when the party is
// not combined or has at most one seated row.
void TableActions::UpdateTableGroupFields(int partyNumber) {
    db::Transaction transaction(m_connection);
    const std::optional<TablePartyRow> party = LockParty(m_connection, partyNumber);
    if (!party || party->tableGroup == 0 || SeatedRowsOfGroup(m_connection, party->tableGroup) <= 1)
        return;
    db::updateRows(m_connection, kItem,
                   {{QStringLiteral("Customer Name"), party->customerName},
                    {QStringLiteral("Party Size"), party->partySize}},
                   QStringLiteral("\"Table Group\" = :group"), groupParam(party->tableGroup));
    transaction.commit();
}
// There is no transaction or lock of its own. A row already in a group is left unchanged, because
// only rows with group 0 match.
void TableActions::BeginCombining(int partyNumber) {
    db::execute(m_connection,
                QStringLiteral("UPDATE \"DiningTableItem\"\n"
                               "SET \"Table Group\" = \"Number\"\n"
                               "WHERE \"Number\" = :number AND \"Table Group\" = 0"),
                {{QStringLiteral(":number"), partyNumber}});
}

} // namespace floorplan
