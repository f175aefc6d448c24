/*
 * Reads and writes WaitList rows over a database connection. Both updating writes use the same
 * WHERE clause, which matches the row's "Number" and the status it was read with, so zero changed
 * rows is reported as false. Columns maps a row to the thirteen columns that are written, and Find
 * reads them back by position. The waiting parties themselves come from floorplan::PartiesToSeat.
 */
#include "waitlist/WaitListData.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"

namespace waitlist {
namespace {

const QString kTable = QStringLiteral("WaitList");
// COALESCE lets a NULL status match an empty readStatus.
const QString kByNumberAndStatus =
    QStringLiteral("\"Number\" = :number AND COALESCE(\"Status\", '') = :readStatus");

// An empty optional becomes a null QVariant typed as int, so the column is written as NULL.
QVariant Nullable(const std::optional<int>& value) {
    return value ? QVariant(*value) : QVariant(QMetaType::fromType<int>());
}

std::optional<int> NullableInt(const QVariant& value) {
    return value.isNull() ? std::nullopt : std::optional<int>(value.toInt());
}

// "Number" is left out, so it is never written; Append returns the number the insert produced.
db::ColumnValues Columns(const TWaitListRow& row) {
    return {{QStringLiteral("Customer Code"), row.CustomerCode},
            {QStringLiteral("Customer Name"), row.CustomerName},
            {QStringLiteral("Phone"), row.Phone},
            {QStringLiteral("Party Size"), Nullable(row.PartySize)},
            {QStringLiteral("Status"), row.Status},
            {QStringLiteral("Estimated Wait Time"), row.EstimatedWaitTime},
            {QStringLiteral("Wait Station"), row.WaitStation},
            {QStringLiteral("Pager"), Nullable(row.Pager)},
            {QStringLiteral("Seating Preference"), row.SeatingPreference},
            {QStringLiteral("Partial Party"), row.PartialParty},
            {QStringLiteral("Notes"), row.Notes},
            {QStringLiteral("User Code"), row.UserCode},
            {QStringLiteral("Date Created"), row.DateCreated}};
}

} // namespace

// Matching is exact, so any other text, an empty one included, sorts by time waiting.
TWaitListColumn SortColumn(const QString& sortBy) {
    if (sortBy == kSortCustomerName)
        return wlcCustomerName;
    if (sortBy == kSortPartySize)
        return wlcPartySize;
    return wlcTimeWaiting;
}

std::vector<TWaitListEntry> TWaitListData::WaitingParties(const QString& sortBy) {
    // A new PartiesToSeat is built on each call from the shared connection and clock.
    return floorplan::PartiesToSeat(m_connection, m_clock).ReadWaitList(SortColumn(sortBy));
}

std::optional<TWaitListRow> TWaitListData::Find(int number) {
    db::Query q(
        m_connection,
        QStringLiteral(
            "SELECT \"Number\", \"Customer Code\", \"Customer Name\", \"Phone\", \"Party Size\",\n"
            "  \"Status\", \"Estimated Wait Time\", \"Wait Station\", \"Pager\",\n"
            "  \"Seating Preference\", \"Partial Party\", \"Notes\", \"User Code\", \"Date Created\"\n"
            "FROM \"WaitList\"\n"
            "WHERE \"Number\" = :number"));
    q.bind(QStringLiteral(":number"), number).exec();
    if (!q.next())
        return std::nullopt;
    TWaitListRow row;
    // These indexes follow the order of the SELECT list; a column added to one must be added at
    // the same place in the other.
    row.Number = q.value(0).toInt();
    row.CustomerCode = q.value(1).toString();
    row.CustomerName = q.value(2).toString();
    row.Phone = q.value(3).toString();
    row.PartySize = NullableInt(q.value(4));
    row.Status = q.value(5).toString();
    row.EstimatedWaitTime = q.value(6).toInt();
    row.WaitStation = q.value(7).toString();
    row.Pager = NullableInt(q.value(8));
    row.SeatingPreference = q.value(9).toString();
    row.PartialParty = q.value(10).toString();
    row.Notes = q.value(11).toString();
    row.UserCode = q.value(12).toString();
    row.DateCreated = db::toDateTime(q.value(13));
    return row;
}

int TWaitListData::Append(const TWaitListRow& row) {
    // insertRow's result is narrowed to int, the type of "Number".
    return static_cast<int>(db::insertRow(m_connection, kTable, Columns(row)));
}

bool TWaitListData::Update(const TWaitListRow& row, const QString& readStatus) {
    return db::updateRows(
               m_connection, kTable, Columns(row), kByNumberAndStatus,
               {{QStringLiteral(":number"), row.Number}, {QStringLiteral(":readStatus"), readStatus}}) > 0;
}

bool TWaitListData::ChangeStatus(int number, const QString& readStatus, const QString& status) {
    db::ColumnValues values{{QStringLiteral("Status"), status}};
    // Only a cancellation records the actual wait; every other status writes the status alone.
    if (status == kCancelled) {
        const QDateTime created = db::toDateTime(
            db::scalar(m_connection,
                       QStringLiteral("SELECT \"Date Created\" FROM \"WaitList\" WHERE \"Number\" = :number"),
                       {{QStringLiteral(":number"), number}}));
        // A NULL or unreadable "Date Created" gives an invalid time, and the actual wait is then
        // not written.
        if (created.isValid())
            values.append({QStringLiteral("Actual Wait Time"),
                           static_cast<int>(created.secsTo(m_clock.localNow()) / 60)});
    }
    return db::updateRows(
               m_connection, kTable, values, kByNumberAndStatus,
               {{QStringLiteral(":number"), number}, {QStringLiteral(":readStatus"), readStatus}}) > 0;
}

QStringList TWaitListData::WaitStations() {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Description\" FROM \"WaitStation\" ORDER BY \"Description\""));
    q.exec();
    QStringList stations;
    while (q.next())
        stations << q.value(0).toString();
    return stations;
}

bool TWaitListData::HasCustomers() {
    // LIMIT 1 stops at the first Customer row; only whether a value came back matters.
    return db::scalar(m_connection, QStringLiteral("SELECT 1 FROM \"Customer\" LIMIT 1")).isValid();
}

} // namespace waitlist
