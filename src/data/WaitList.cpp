/*
 * Reads and writes the restaurant's wait list in "WaitList" and lists waiting areas from
 * "WaitStation", all over one connection whose dialect supplies engine-specific SQL.
 * waitingParties computes minutes waited inside the query against the server clock's now, while
 * changeStatus times a cancellation by the local clock. Writes are guarded by what the caller
 * read: update re-reads the row under a row lock inside a transaction and compares every column,
 * and changeStatus only matches a row still carrying its read status. columns is the one
 * field-to-column mapping that both inserting and updating use.
 */
#include "data/WaitList.h"

#include "core/MinutesWaited.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"

namespace data {
namespace {

const QString kTable = QStringLiteral("WaitList");
// COALESCE lets a NULL status match an empty readStatus, so a row read with no status can still be
// changed by passing an empty string.
const QString kByNumberAndStatus =
    QStringLiteral("\"Number\" = :number AND COALESCE(\"Status\", '') = :readStatus");

// Every order ends on "Number", so rows with equal names or sizes keep a fixed order; time waiting
// uses "Number" alone.
QString orderBy(WaitListColumn sortedBy) {
    switch (sortedBy) {
    case wlcCustomerName:
        return QStringLiteral("ORDER BY UPPER(wl.\"Customer Name\"), wl.\"Number\"");
    case wlcPartySize:
        return QStringLiteral("ORDER BY wl.\"Party Size\", wl.\"Number\"");
    case wlcTimeWaiting:
        break;
    }
    return QStringLiteral("ORDER BY wl.\"Number\"");
}

// "Number" is left out, so an insert leaves it to the database and an update never rewrites the
// key it matches on.
db::ColumnValues columns(const WaitListRow& row) {
    return {{QStringLiteral("Customer Code"), row.customerCode},
            {QStringLiteral("Customer Name"), row.customerName},
            {QStringLiteral("Phone"), row.phone},
            {QStringLiteral("Party Size"), db::fromOptionalInt(row.partySize)},
            {QStringLiteral("Status"), row.status},
            {QStringLiteral("Estimated Wait Time"), row.estimatedWaitTime},
            {QStringLiteral("Wait Station"), row.waitStation},
            {QStringLiteral("Pager"), db::fromOptionalInt(row.pager)},
            {QStringLiteral("Seating Preference"), row.seatingPreference},
            {QStringLiteral("Partial Party"), row.partialParty},
            {QStringLiteral("Notes"), row.notes},
            {QStringLiteral("User Code"), row.userCode},
            {QStringLiteral("Date Created"), row.dateCreated}};
}

} // namespace

// Matches the stored text exactly; any other text, including an empty one, falls back to time
// waiting.
WaitListColumn sortColumn(const QString& sortBy) {
    if (sortBy == kSortCustomerName)
        return wlcCustomerName;
    if (sortBy == kSortPartySize)
        return wlcPartySize;
    return wlcTimeWaiting;
}

std::vector<WaitingPartyRow> WaitList::waitingParties(WaitListColumn sortedBy) {
    const db::Dialect& d = m_connection.dialect();
    // Both markers are filled by one arg call: %1 with the dialect's minutes between creation and
    // the bound :now, %2 with the ORDER BY clause.
    db::Query q(m_connection,
                QStringLiteral("SELECT wl.\"Number\", wl.\"Customer Name\", wl.\"Party Size\",\n"
                               "  wl.\"Estimated Wait Time\", %1 AS \"Time Waiting Int\",\n"
                               "  wl.\"Status\", wl.\"Partial Party\"\n"
                               "FROM \"WaitList\" wl\n"
                               "WHERE wl.\"Status\" IN (:notYetArrived, :waiting)\n"
                               "%2")
                    .arg(d.minutesBetween(QStringLiteral("wl.\"Date Created\""),
                                          d.dateTimeParam(QStringLiteral(":now"))),
                         orderBy(sortedBy)));
    q.bind(QStringLiteral(":notYetArrived"), status::kNotYetArrived)
        .bind(QStringLiteral(":waiting"), status::kWaiting)
        .bind(QStringLiteral(":now"), m_clock.serverNow())
        .exec();
    std::vector<WaitingPartyRow> rows;
    // A NULL party size, estimate or minutes value reads as 0 through QVariant::toInt.
    while (q.next())
        rows.push_back({q.value(QStringLiteral("Number")).toInt(),
                        q.value(QStringLiteral("Customer Name")).toString(),
                        q.value(QStringLiteral("Party Size")).toInt(),
                        q.value(QStringLiteral("Estimated Wait Time")).toInt(),
                        q.value(QStringLiteral("Time Waiting Int")).toInt(),
                        q.value(QStringLiteral("Status")).toString(),
                        q.value(QStringLiteral("Partial Party")).toString()});
    return rows;
}

std::optional<WaitListRow> WaitList::find(int number) {
    return findRow(number, QString());
}

std::optional<WaitListRow> WaitList::findRow(int number, const QString& lock) {
    db::Query q(
        m_connection,
        QStringLiteral(
            "SELECT \"Number\", \"Customer Code\", \"Customer Name\", \"Phone\", \"Party Size\",\n"
            "  \"Status\", \"Estimated Wait Time\", \"Wait Station\", \"Pager\",\n"
            "  \"Seating Preference\", \"Partial Party\", \"Notes\", \"User Code\", \"Date Created\"\n"
            "FROM \"WaitList\"\n"
            "WHERE \"Number\" = :number") +
            lock);
    q.bind(QStringLiteral(":number"), number).exec();
    // nullopt when no row has that number.
    if (!q.next())
        return std::nullopt;
    const auto text = [&q](const char* column) { return q.value(QString::fromLatin1(column)).toString(); };
    WaitListRow row;
    row.number = q.value(QStringLiteral("Number")).toInt();
    row.customerCode = text("Customer Code");
    row.customerName = text("Customer Name");
    row.phone = text("Phone");
    // Party size and pager stay optional, so update's whole-row comparison compares them as
    // optional values rather than as plain numbers.
    row.partySize = db::toOptionalInt(q.value(QStringLiteral("Party Size")));
    row.status = text("Status");
    row.estimatedWaitTime = q.value(QStringLiteral("Estimated Wait Time")).toInt();
    row.waitStation = text("Wait Station");
    row.pager = db::toOptionalInt(q.value(QStringLiteral("Pager")));
    row.seatingPreference = text("Seating Preference");
    row.partialParty = text("Partial Party");
    row.notes = text("Notes");
    row.userCode = text("User Code");
    row.dateCreated = db::toDateTime(q.value(QStringLiteral("Date Created")));
    return row;
}

int WaitList::append(const WaitListRow& row) {
    // insertRow's result is narrowed to int to serve as the new row's "Number".
    return static_cast<int>(db::insertRow(m_connection, kTable, columns(row)));
}

bool WaitList::update(const WaitListRow& read, const WaitListRow& row) {
    // The locking read and the write share this transaction; returning before commit leaves
    // nothing written.
    db::Transaction transaction(m_connection);
    // Every column goes back, so every column must still be as it was read: a change made elsewhere
    // meanwhile (another entry's OK, a seating, a cancel) is not written over.
    if (findRow(read.number, m_connection.dialect().lockRowsSuffix()) != read)
        return false;
    // The row is matched by read.number; row.number itself is never written.
    db::updateRows(m_connection, kTable, columns(row), QStringLiteral("\"Number\" = :number"),
                   {{QStringLiteral(":number"), read.number}});
    transaction.commit();
    return true;
}

bool WaitList::changeStatus(int number, const QString& readStatus, const QString& newStatus) {
    db::ColumnValues values{{QStringLiteral("Status"), newStatus}};
    // Only a cancellation records "Actual Wait Time", as whole minutes from creation to the local
    // clock's now.
    if (newStatus == status::kCancelled) {
        const QDateTime created = db::toDateTime(
            db::scalar(m_connection,
                       QStringLiteral("SELECT \"Date Created\" FROM \"WaitList\" WHERE \"Number\" = :number"),
                       {{QStringLiteral(":number"), number}}));
        // An invalid time, as when no row has that number, leaves the wait time out so only the
        // status is set.
        if (created.isValid())
            values.append(
                {QStringLiteral("Actual Wait Time"), core::wholeMinutesWaited(created, m_clock.localNow())});
    }
    // The status condition makes the update match nothing once the row's status has changed since
    // it was read, and zero rows touched returns false; for example readStatus "Waiting" on a row
    // no longer waiting writes nothing.
    return db::updateRows(
               m_connection, kTable, values, kByNumberAndStatus,
               {{QStringLiteral(":number"), number}, {QStringLiteral(":readStatus"), readStatus}}) > 0;
}

QStringList WaitList::waitStations() {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Description\" FROM \"WaitStation\" ORDER BY \"Description\""));
    q.exec();
    QStringList stations;
    while (q.next())
        stations << q.value(QStringLiteral("Description")).toString();
    return stations;
}

} // namespace data
