/*
 * Looks for inconsistencies in the floor tables and returns one sentence for each one found; an
 * empty list means none was found. CheckTheFloor runs SQL over DiningTableItem, DiningTable and
 * the WaitList and Reservation tables through findRows, which turns each offending row into a
 * finding. It then compares the list rows with the party numbers the caller says were created and
 * finished. ReadFinishedParties collects the Done rows of both lists, and FinishedParties::add
 * appends more numbers to them.
 */
#include "FloorChecks.h"

#include "data/PartyStatus.h"
#include "db/Query.h"

#include <QHash>
#include <QSet>

namespace stress {
namespace {

// Runs the query and gives one finding per row: the text with %1, %2 and so on replaced by the row's columns.
void findRows(db::Connection& connection, const QString& sql, const QString& finding, QStringList& found) {
    db::Query q(connection, sql);
    q.exec();
    while (q.next()) {
        QString text = finding;
        // arg replaces the lowest-numbered placeholder left, so the columns fill %1, %2 and so on
        // in order, and the loop stops at the first number the text lacks. For "table %1 seats %2
        // parties" and the row (T4, 2), the result is "table T4 seats 2 parties".
        for (int column = 0; text.contains(QStringLiteral("%%1").arg(column + 1)); ++column)
            text = text.arg(q.value(column).toString());
        found << text;
    }
}

// The rows of the list that are "Seated" with no seated row at a table naming them, and the rows in any
// other status that one names.
void checkList(db::Connection& connection, data::PartyList list, QStringList& found) {
    const QString table = data::listTable(list);
    // The subquery refers to the outer query's alias l, so it asks about one list row at a time.
    const QString seatedItem =
        QStringLiteral("EXISTS (SELECT 1 FROM \"DiningTableItem\" i WHERE i.\"Status\" = 'Seated'\n"
                       "  AND i.\"Source List\" = '%1' AND i.\"Source Number\" = l.\"Number\")")
            .arg(data::sourceListWord(list));
    findRows(connection,
             QStringLiteral("SELECT l.\"Number\" FROM \"%1\" l WHERE l.\"Status\" = 'Seated' AND NOT %2")
                 .arg(table, seatedItem),
             table + QStringLiteral(" party %1 is \"Seated\" but sits at no table"), found);
    // With COALESCE, a NULL status counts as not Seated, so a party at a table with no status is
    // reported too.
    findRows(connection,
             QStringLiteral("SELECT l.\"Number\", l.\"Status\" FROM \"%1\" l\n"
                            "WHERE COALESCE(l.\"Status\", '') <> 'Seated' AND %2")
                 .arg(table, seatedItem),
             table + QStringLiteral(" party %1 is \"%2\" but sits at a table"), found);
}

// "Number" and "Status" of every row of the table.
QHash<int, QString> statuses(db::Connection& connection, const QString& table) {
    // Keyed by Number, so a row whose Number is read twice keeps its last status.
    QHash<int, QString> rows;
    db::Query q(connection, QStringLiteral("SELECT \"Number\", \"Status\" FROM \"%1\"").arg(table));
    q.exec();
    while (q.next())
        rows.insert(q.value(0).toInt(), q.value(1).toString());
    return rows;
}

void checkCreated(const QHash<int, QString>& rows, const std::vector<int>& created,
                  const QSet<QString>& states, const QString& what, QStringList& found) {
    // Each created number must still have a row, and that row's status must be one of the given
    // states; otherwise it is reported.
    for (int number : created) {
        const auto row = rows.constFind(number);
        if (row == rows.cend())
            found << QStringLiteral("%1 %2 is lost: its row is gone").arg(what, QString::number(number));
        else if (!states.contains(*row))
            found << QStringLiteral("%1 %2 is in no known state (\"%3\")").arg(what).arg(number).arg(*row);
    }
}

// The rows of the list in the status, by "Number".
std::vector<int> numbersIn(const QHash<int, QString>& rows, const QString& status) {
    std::vector<int> numbers;
    // QHash iteration has no set order, so the numbers come back unordered.
    for (auto row = rows.cbegin(); row != rows.cend(); ++row)
        if (*row == status)
            numbers.push_back(row.key());
    return numbers;
}

void checkFinished(const QHash<int, QString>& rows, const std::vector<int>& finished, const QString& what,
                   QStringList& found) {
    // Only one direction is checked: every Done row must be among the finished numbers, while a
    // finished number whose row is not Done is not reported here.
    const QSet<int> known(finished.begin(), finished.end());
    for (int number : numbersIn(rows, data::status::kDone))
        if (!known.contains(number))
            found
                << QStringLiteral("%1 party %2 is \"Done\" but no station finished it").arg(what).arg(number);
}

} // namespace

void FinishedParties::add(const std::vector<int>& moreWaitListParties,
                          const std::vector<int>& moreReservations) {
    // Appends as they come; duplicates are kept.
    waitListParties.insert(waitListParties.end(), moreWaitListParties.begin(), moreWaitListParties.end());
    reservations.insert(reservations.end(), moreReservations.begin(), moreReservations.end());
}

FinishedParties ReadFinishedParties(db::Connection& connection) {
    // Passed to CheckTheFloor as the finished parties, these rows are not reported as Done without
    // a station that finished them.
    return {numbersIn(statuses(connection, QStringLiteral("WaitList")), data::status::kDone),
            numbersIn(statuses(connection, QStringLiteral("Reservation")), data::status::kDone)};
}

QStringList CheckTheFloor(db::Connection& connection, const CreatedParties& created,
                          const FinishedParties& finished) {
    QStringList found;
    findRows(connection,
             QStringLiteral("SELECT \"Table Code\", COUNT(*) FROM \"DiningTableItem\"\n"
                            "WHERE \"Status\" = 'Seated'\n"
                            "GROUP BY \"Table Code\" HAVING COUNT(*) > 1"),
             QStringLiteral("table %1 seats %2 parties"), found);
    // A party at several tables must have them all in one nonzero group. Party 7 on two rows in
    // group 12 passes; two rows in group 0 fail because MIN is 0 and the count is above one. %3 is
    // the number of rows.
    findRows(connection,
             QStringLiteral("SELECT \"Source List\", \"Source Number\", COUNT(*) FROM \"DiningTableItem\"\n"
                            "WHERE \"Status\" = 'Seated' AND \"Source List\" IN ('Wait', 'Reservation')\n"
                            "GROUP BY \"Source List\", \"Source Number\"\n"
                            "HAVING COUNT(DISTINCT \"Table Group\") > 1\n"
                            "    OR (COUNT(*) > 1 AND MIN(\"Table Group\") = 0)"),
             QStringLiteral("the %1 party %2 sits at %3 tables that are not one group"), found);
    // The rows of one group must all come from a single party; COALESCE lets a NULL source list
    // count as a value of its own.
    findRows(connection,
             QStringLiteral("SELECT \"Table Group\" FROM \"DiningTableItem\"\n"
                            "WHERE \"Status\" = 'Seated' AND \"Table Group\" <> 0\n"
                            "GROUP BY \"Table Group\"\n"
                            "HAVING COUNT(DISTINCT COALESCE(\"Source List\", '')) > 1\n"
                            "    OR COUNT(DISTINCT \"Source Number\") > 1"),
             QStringLiteral("the tables of group %1 seat more than one party"), found);
    // The lead row of a group is the one whose Number equals the group's number, and it must
    // itself be seated in that group.
    findRows(connection,
             QStringLiteral("SELECT DISTINCT g.\"Table Group\" FROM \"DiningTableItem\" g\n"
                            "WHERE g.\"Status\" = 'Seated' AND g.\"Table Group\" <> 0\n"
                            "  AND NOT EXISTS (SELECT 1 FROM \"DiningTableItem\" lead\n"
                            "    WHERE lead.\"Number\" = g.\"Table Group\" AND lead.\"Status\" = 'Seated'\n"
                            "      AND lead.\"Table Group\" = g.\"Table Group\")"),
             QStringLiteral("group %1 has seated tables but its lead row is not seated in it"), found);
    findRows(connection,
             QStringLiteral("SELECT t.\"Code\" FROM \"DiningTable\" t\n"
                            "WHERE NOT t.\"Available\"\n"
                            "  AND EXISTS (SELECT 1 FROM \"DiningTableItem\" i\n"
                            "              WHERE i.\"Table Code\" = t.\"Code\" AND i.\"Status\" = 'Seated')"),
             QStringLiteral("table %1 is closed but seats a party"), found);
    // A group with only one seated table is reported.
    findRows(connection,
             QStringLiteral("SELECT \"Table Group\" FROM \"DiningTableItem\"\n"
                            "WHERE \"Status\" = 'Seated' AND \"Table Group\" <> 0\n"
                            "GROUP BY \"Table Group\" HAVING COUNT(*) = 1"),
             QStringLiteral("group %1 seats one table only"), found);
    checkList(connection, data::PartyList::WaitList, found);
    checkList(connection, data::PartyList::Reservation, found);
    // A Done row at a table must carry its end time.
    findRows(connection,
             QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\"\n"
                            "WHERE \"Status\" = 'Done' AND \"End Time\" IS NULL"),
             QStringLiteral("the finished row %1 at a table has no end time"), found);
    using namespace data::status;
    // Each list is read once and used both for the created checks and for the finished checks.
    const QHash<int, QString> waitList = statuses(connection, QStringLiteral("WaitList"));
    const QHash<int, QString> reservations = statuses(connection, QStringLiteral("Reservation"));
    checkCreated(waitList, created.waitListParties, {kWaiting, kNotYetArrived, kSeated, kDone, kCancelled},
                 QStringLiteral("the wait-list party"), found);
    // Walk-ins are DiningTableItem rows, and only Seated or Done counts as a known state for them.
    checkCreated(statuses(connection, QStringLiteral("DiningTableItem")), created.walkIns, {kSeated, kDone},
                 QStringLiteral("the walk-in of row"), found);
    checkCreated(reservations, created.reservations, {kWaiting, kNotYetArrived, kSeated, kDone, kCancelled},
                 QStringLiteral("the reservation"), found);
    // The table name is the label here, giving findings such as "WaitList party 5 is "Done" but no
    // station finished it".
    checkFinished(waitList, finished.waitListParties, QStringLiteral("WaitList"), found);
    checkFinished(reservations, finished.reservations, QStringLiteral("Reservation"), found);
    return found;
}

} // namespace stress
