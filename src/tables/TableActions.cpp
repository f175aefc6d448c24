/*
 * Carries out the actions on seated tables, each in a transaction that first locks the party's
 * rows through lockSeatedParty and gives up when the row has moved or finished. FinishTable is the
 * core shared by MakeTableAvailable, FinishSeatedRows and FinishSeatedPartiesAt. It finishes one
 * row, then, by how many rows of the group stay seated, finishes the list row, turns the group
 * back into a single party, or hands the lead to the first table left. The open orders follow the
 * lead. Order queries are limited to m_businessDay.
 */
#include "tables/TableActions.h"

#include "data/Orders.h"
#include "data/PartyLists.h"
#include "db/Transaction.h"
#include "services/BusinessDay.h"

namespace tables {

QDate TableActionsBusinessDay(db::Connection& connection, core::ServerClock& clock) {
    // The server's date is used whenever BusinessDayInUse gives no day.
    return services::BusinessDayInUse(connection).value_or(clock.serverNow().date());
}

std::optional<data::PartyRow> TableActions::PartyRow(int number) {
    return data::TableItems(m_connection).partyRow(number);
}

// A grouped party's orders are looked up across its group, a single party's at its table. With
// open = {812, 815}, orderNumber becomes 812 and 2 is returned.
int TableActions::CountAttachedOrders(const data::PartyRow& party, int& orderNumber) {
    data::Orders orders(m_connection);
    const std::vector<int> open = party.tableGroup != 0
                                      ? orders.openOrdersOfGroup(party.tableGroup, m_businessDay)
                                      : orders.openOrdersAt(party.tableCode, m_businessDay);
    orderNumber = open.empty() ? 0 : open.front();
    return int(open.size());
}

bool TableActions::hasOpenOrders(const data::PartyRow& party) {
    int orderNumber = 0;
    return CountAttachedOrders(party, orderNumber) > 0;
}

bool TableActions::HasOpenOrdersInGroup(int group) {
    return data::Orders(m_connection).hasOpenOrdersInGroup(group, m_businessDay);
}

bool TableActions::IsGroupWithSeatedTables(int group) {
    // Group 0 is no group and gives false without a query; a group with one seated row counts as a
    // single party.
    return group != 0 && data::TableItems(m_connection).seatedRowsOfGroup(group) > 1;
}

// The locked row must still match the caller's row by status and table; a row another station
// moved or finished gives nothing.
std::optional<data::PartyRow> TableActions::lockSeatedParty(const data::PartyRow& party) {
    std::optional<data::PartyRow> locked = data::TableItems(m_connection).lockParty(party.number);
    if (!locked || locked->status != data::status::kSeated || locked->tableCode != party.tableCode)
        return std::nullopt;
    return locked;
}

void TableActions::finishListRow(const data::PartyRow& party) {
    // When partyListOf gives nothing for the row's sourceList, no list row is marked.
    if (const std::optional<data::PartyList> list = data::partyListOf(party.sourceList))
        data::PartyLists(m_connection).markDone(*list, party.sourceNumber);
}

MadeAvailable TableActions::MakeTableAvailable(const data::PartyRow& party) {
    db::Transaction transaction(m_connection);
    const std::optional<data::PartyRow> locked = lockSeatedParty(party);
    if (!locked)
        return MadeAvailable::PartyGone;
    // The host was shown no open order: one opened since stays with a party that is finished here. The
    // orders of a combined party seated at other tables follow it there.
    if (!IsGroupWithSeatedTables(locked->tableGroup) && hasOpenOrders(*locked))
        return MadeAvailable::OpenOrders;
    FinishTable(*locked);
    transaction.commit();
    return MadeAvailable::Yes;
}

MadeAvailable TableActions::MakeGroupAvailable(const data::PartyRow& party) {
    db::Transaction transaction(m_connection);
    data::TableItems items(m_connection);
    const std::optional<data::PartyRow> locked = lockSeatedParty(party);
    if (!locked)
        return MadeAvailable::PartyGone;
    if (hasOpenOrders(*locked))
        return MadeAvailable::OpenOrders;
    // finishGroup and finishRow return how many rows they changed. Zero means nothing was left to
    // finish, so PartyGone is returned before commit().
    const bool finished = locked->tableGroup != 0
                              ? items.finishGroup(locked->tableGroup, m_clock.serverNow()) > 0
                              : items.finishRow(locked->number, m_clock.serverNow()) > 0;
    if (!finished)
        return MadeAvailable::PartyGone;
    finishListRow(*locked);
    transaction.commit();
    return MadeAvailable::Yes;
}

void TableActions::moveOpenOrders(const QString& fromTableCode, const QString& toTableCode) {
    // Without a lead table there is nothing to follow: the orders that have no table stay as they are.
    if (fromTableCode.isEmpty() || fromTableCode == toTableCode)
        return;
    data::Orders(m_connection).moveOpenOrders(fromTableCode, toTableCode, m_businessDay);
}

void TableActions::FinishTable(const data::PartyRow& party) {
    data::TableItems items(m_connection);
    const int group = party.tableGroup;
    // The lead's table is read before finishRow: the lead is the row numbered as the group, and
    // once finished it is no longer seated.
    const QString leadTableCode = group != 0 ? items.seatedTableOfRow(group) : QString();
    items.finishRow(party.number, m_clock.serverNow());
    const int rowsLeft = group != 0 ? items.seatedRowsOfGroup(group) : 0;
    // Counted after the finish. A group of three seated tables losing one leaves 2: the first
    // seated row leads and the orders move to its table. Leaving 1 ungroups the last table; 0, or
    // no group, finishes the party's list row.
    if (rowsLeft == 0) {
        finishListRow(party);
    } else if (rowsLeft == 1) {
        moveOpenOrders(leadTableCode, items.firstSeatedTableOfGroup(group));
        items.ungroupSeated(group);
    } else {
        const data::GroupRow newLead = items.firstSeatedRowOfGroup(group);
        moveOpenOrders(leadTableCode, newLead.tableCode);
        items.regroupSeated(group, newLead.number);
    }
}

void TableActions::FinishSeatedPartiesAt(const QString& tableCode) {
    // Only the numbers are collected here; FinishSeatedRows locks and re-checks each row.
    std::vector<int> rows;
    for (const data::PartyRow& party : data::TableItems(m_connection).seatedPartiesAt(tableCode))
        rows.push_back(party.number);
    FinishSeatedRows(rows, tableCode);
}

void TableActions::FinishSeatedRows(const std::vector<int>& rows, const QString& tableCode) {
    data::TableItems items(m_connection);
    // Rows are handled in the given order, each locked and re-checked before FinishTable, so one
    // moved or finished meanwhile is skipped.
    for (int number : rows) {
        const std::optional<data::PartyRow> party = items.lockParty(number);
        if (party && party->status == data::status::kSeated && party->tableCode == tableCode)
            FinishTable(*party);
    }
}

void TableActions::UpdateTableGroupFields(const data::PartyRow& party) {
    db::Transaction transaction(m_connection);
    data::TableItems items(m_connection);
    const std::optional<data::PartyRow> locked = lockSeatedParty(party);
    // The name and size copied are those of the locked row, not the caller's. A party with no
    // group, or at most one seated row, returns before commit().
    if (!locked || locked->tableGroup == 0 || items.seatedRowsOfGroup(locked->tableGroup) <= 1)
        return;
    items.updateGroupNameAndSize(locked->tableGroup, locked->customerName, locked->partySize);
    transaction.commit();
}

} // namespace tables
