/*
 * Reads and writes the "Reservation" table through a borrowed db::Connection: read-only lists for
 * seating, the planner and pick lists, a full-row read, an insert, and three guarded changes.
 * update, changeStatus and move each open a db::Transaction, re-read the row with the dialect's
 * row lock suffix, and return ChangedElsewhere before commit when the row is gone or differs from
 * what the caller read. Otherwise they call write, whose WHERE clause requires the number and the
 * read status once more. The transaction is committed only after write returns, whichever result
 * write gives.
 */
#include "data/Reservations.h"

#include "core/MinutesWaited.h"
#include "core/WallClock.h"
#include "data/PartyStatus.h"
#include "db/RowWriter.h"
#include "db/SchemaDdl.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"

#include <algorithm>

namespace data {
namespace {

// The table name that both insertRow and updateRows receive.
const QString kTable = QStringLiteral("Reservation");
// COALESCE turns a null "Status" into '', so a row with no status still matches when the caller
// passes the empty string it read for it; a plain equality with NULL would never be true.
const QString kByNumberAndStatus =
    QStringLiteral("\"Number\" = :number AND COALESCE(\"Status\", '') = :readStatus");

// Pairs each stored column except "Number" with the row's field, for both append and update, so
// neither ever writes "Number". Party Size and Pager go through fromOptionalInt because the row
// holds them as optionals, as findRow reads them.
db::ColumnValues columns(const ReservationRow& row) {
    return {{QStringLiteral("Customer Code"), row.customerCode},
            {QStringLiteral("Customer Name"), row.customerName},
            {QStringLiteral("Phone"), row.phone},
            {QStringLiteral("Start Time"), row.startTime},
            {QStringLiteral("End Time"), row.endTime},
            {QStringLiteral("Estimated Duration"), row.estimatedDuration},
            {QStringLiteral("Party Size"), db::fromOptionalInt(row.partySize)},
            {QStringLiteral("Status"), row.status},
            {QStringLiteral("Wait Station"), row.waitStation},
            {QStringLiteral("Pager"), db::fromOptionalInt(row.pager)},
            {QStringLiteral("Seating Preference"), row.seatingPreference},
            {QStringLiteral("Slot"), row.slot},
            {QStringLiteral("Confirmed"), row.confirmed},
            {QStringLiteral("Check In Time"), row.checkInTime},
            {QStringLiteral("Actual Wait Time"), row.actualWaitTime},
            {QStringLiteral("Notes"), row.notes},
            {QStringLiteral("User Code"), row.userCode},
            {QStringLiteral("Date Created"), row.dateCreated}};
}

} // namespace

// Only builds the statement and its bindings; pickList joins the lines with line breaks and runs
// them. BETWEEN includes both bounds, so a reservation starting exactly at `to` is counted.
ReservationSearch slotSearch(const QDateTime& from, const QDateTime& to, int slot) {
    return {{QStringLiteral("SELECT rs.\"Start Time\", rs.\"End Time\", rs.\"Status\","),
             QStringLiteral("       rs.\"Number\", rs.\"Slot\", rs.\"Customer Name\", rs.\"Party Size\""),
             QStringLiteral("FROM \"Reservation\" rs"),
             QStringLiteral("WHERE (rs.\"Status\" <> 'Cancelled') AND"),
             QStringLiteral("      (rs.\"Start Time\" BETWEEN :from AND :to)"),
             QStringLiteral("   AND (rs.\"Slot\" = :slot)"),
             QStringLiteral("ORDER BY rs.\"Start Time\", rs.\"Number\"")},
            {{QStringLiteral(":from"), from}, {QStringLiteral(":to"), to}, {QStringLiteral(":slot"), slot}}};
}

// The range runs from midnight of yesterday up to, but not including, midnight of tomorrow: two
// whole calendar days.
std::vector<ReservationToSeatRow> Reservations::toSeat(const QDate& today) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Start Time\", \"Customer Name\", \"Party Size\",\n"
                               "\"Status\", \"Number\", \"Check In Time\"\n"
                               "FROM \"Reservation\"\n"
                               "WHERE \"Start Time\" >= :yesterday AND \"Start Time\" < :tomorrow\n"
                               "AND \"Status\" <> 'Cancelled'\n"
                               "AND \"Status\" <> 'Seated'\n"
                               "AND \"Status\" <> 'Done'\n"
                               "ORDER BY \"Start Time\", \"Number\""));
    q.bind(QStringLiteral(":yesterday"), core::wallClock(today.addDays(-1), QTime(0, 0)))
        .bind(QStringLiteral(":tomorrow"), core::wallClock(today.addDays(1), QTime(0, 0)))
        .exec();
    // The braced values follow ReservationToSeatRow's field order: number, start, name, party
    // size, status, check-in. A null Party Size reads as 0 through toInt.
    std::vector<ReservationToSeatRow> rows;
    while (q.next())
        rows.push_back(
            {q.value(QStringLiteral("Number")).toInt(), db::toDateTime(q.value(QStringLiteral("Start Time"))),
             q.value(QStringLiteral("Customer Name")).toString(),
             q.value(QStringLiteral("Party Size")).toInt(), q.value(QStringLiteral("Status")).toString(),
             db::toDateTime(q.value(QStringLiteral("Check In Time")))});
    // The database returns rows by full start time then "Number"; the stable sort reorders by time
    // of day only. Example: yesterday 22:00 and today 09:00 come out as 09:00, then 22:00. When
    // yesterday and today share a time of day, the earlier date stays first because the input
    // order is kept.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const ReservationToSeatRow& a, const ReservationToSeatRow& b) {
                         return a.startTime.time() < b.startTime.time();
                     });
    return rows;
}

// Half-open range from the day's midnight to the next midnight, so a reservation starting at 00:00
// belongs to that day only.
std::vector<PlannedReservationRow> Reservations::day(const QDate& day) {
    db::Query q(m_connection,
                QStringLiteral("SELECT rs.\"Start Time\", rs.\"End Time\", rs.\"Customer Name\", "
                               "rs.\"Party Size\", rs.\"Status\",\n"
                               "       rs.\"Number\", rs.\"Slot\", rs.\"Confirmed\",\n"
                               "       rs.\"Check In Time\"\n"
                               "FROM \"Reservation\" rs\n"
                               "WHERE rs.\"Start Time\" >= :day AND rs.\"Start Time\" < :nextDay\n"
                               "  AND rs.\"Status\" <> 'Cancelled'\n"
                               "ORDER BY rs.\"Start Time\", rs.\"Number\""));
    q.bind(QStringLiteral(":day"), core::wallClock(day, QTime(0, 0)))
        .bind(QStringLiteral(":nextDay"), core::wallClock(day.addDays(1), QTime(0, 0)))
        .exec();
    std::vector<PlannedReservationRow> rows;
    // The braced values follow PlannedReservationRow's field order; toBool on "Confirmed" and
    // toInt on "Slot" give false and 0 for nulls.
    while (q.next())
        rows.push_back(
            {q.value(QStringLiteral("Number")).toInt(), db::toDateTime(q.value(QStringLiteral("Start Time"))),
             db::toDateTime(q.value(QStringLiteral("End Time"))),
             q.value(QStringLiteral("Customer Name")).toString(),
             q.value(QStringLiteral("Party Size")).toInt(), q.value(QStringLiteral("Status")).toString(),
             q.value(QStringLiteral("Slot")).toInt(), q.value(QStringLiteral("Confirmed")).toBool(),
             db::toDateTime(q.value(QStringLiteral("Check In Time")))});
    return rows;
}

// The statement must produce "Number", "Customer Name" and "Party Size" columns, as slotSearch's
// does, because each row is read by those names.
std::vector<PickListRow> Reservations::pickList(const QStringList& sql, const db::Params& params) {
    db::Query q(m_connection, sql.join(QLatin1Char('\n')));
    q.bind(params).exec();
    std::vector<PickListRow> rows;
    while (q.next())
        rows.push_back({q.value(QStringLiteral("Number")).toInt(),
                        q.value(QStringLiteral("Customer Name")).toString(),
                        q.value(QStringLiteral("Party Size")).toInt()});
    return rows;
}

// No lock suffix, so this is a plain read that holds nothing.
std::optional<ReservationRow> Reservations::find(int number) {
    return findRow(number, QString());
}

// `lock` is appended straight after the WHERE clause. The selected columns are those of columns()
// plus "Number", so a ReservationRow read here can be compared field by field with another one.
std::optional<ReservationRow> Reservations::findRow(int number, const QString& lock) {
    db::Query q(
        m_connection,
        QStringLiteral("SELECT \"Number\", \"Customer Code\", \"Customer Name\", \"Phone\",\n"
                       "  \"Start Time\", \"End Time\", \"Estimated Duration\", \"Party Size\",\n"
                       "  \"Status\", \"Wait Station\", \"Pager\", \"Seating Preference\", \"Slot\",\n"
                       "  \"Confirmed\", \"Check In Time\", \"Actual Wait Time\", \"Notes\",\n"
                       "  \"User Code\", \"Date Created\"\n"
                       "FROM \"Reservation\"\n"
                       "WHERE \"Number\" = :number") +
            lock);
    q.bind(QStringLiteral(":number"), number).exec();
    if (!q.next())
        return std::nullopt;
    // Looks columns up by name, so the order of fields in the SELECT does not matter.
    const auto value = [&q](const char* column) { return q.value(QString::fromLatin1(column)); };
    ReservationRow row;
    row.number = value("Number").toInt();
    row.customerCode = value("Customer Code").toString();
    row.customerName = value("Customer Name").toString();
    row.phone = value("Phone").toString();
    row.startTime = db::toDateTime(value("Start Time"));
    row.endTime = db::toDateTime(value("End Time"));
    row.estimatedDuration = value("Estimated Duration").toInt();
    // Party Size and Pager are read as optionals, the same way columns() writes them back through
    // fromOptionalInt.
    row.partySize = db::toOptionalInt(value("Party Size"));
    row.status = value("Status").toString();
    row.waitStation = value("Wait Station").toString();
    row.pager = db::toOptionalInt(value("Pager"));
    row.seatingPreference = value("Seating Preference").toString();
    row.slot = value("Slot").toInt();
    row.confirmed = value("Confirmed").toBool();
    row.checkInTime = db::toDateTime(value("Check In Time"));
    row.actualWaitTime = value("Actual Wait Time").toInt();
    row.notes = value("Notes").toString();
    row.userCode = value("User Code").toString();
    row.dateCreated = db::toDateTime(value("Date Created"));
    return row;
}

// The "Number" comes from insertRow's result, narrowed to int.
int Reservations::append(const ReservationRow& row) {
    return static_cast<int>(db::insertRow(m_connection, kTable, columns(row)));
}

// The comparison uses ReservationRow's defaulted operator== across all nineteen fields. A missing
// row gives nullopt, which never equals `read`. The write targets read.number; row.number is not
// used.
ReservationWrite Reservations::update(const ReservationRow& read, const ReservationRow& row) {
    db::Transaction transaction(m_connection);
    // Every column goes back, so every column must still be as it was read: a change made elsewhere
    // meanwhile (a move, a check-in, another entry's OK) is not written over.
    if (findRow(read.number, m_connection.dialect().lockRowsSuffix()) != read)
        return ReservationWrite::ChangedElsewhere;
    const ReservationWrite written = write(read.number, read.status, columns(row));
    transaction.commit();
    return written;
}

// Returns ChangedElsewhere when the row is gone or its status is no longer readStatus. Only in
// that case is nothing written.
ReservationWrite Reservations::changeStatus(int number, const QString& readStatus, const QString& newStatus,
                                            core::ServerClock& clock) {
    db::Transaction transaction(m_connection);
    const std::optional<QVariant> checkIn =
        lockWithStatus(number, readStatus, QStringLiteral("Check In Time"));
    if (!checkIn)
        return ReservationWrite::ChangedElsewhere;
    db::ColumnValues values{{QStringLiteral("Status"), newStatus}};
    // With no check-in, toDateTime gives an invalid value, so the isValid test below skips the
    // wait time.
    const QDateTime checkedIn = db::toDateTime(*checkIn);
    // Any other new status, and Cancelled without a check-in, writes "Status" alone.
    if (newStatus == status::kWaiting)
        values.append({QStringLiteral("Check In Time"), clock.serverNow()});
    else if (newStatus == status::kCancelled && checkedIn.isValid())
        values.append(
            {QStringLiteral("Actual Wait Time"), core::wholeMinutesWaited(checkedIn, clock.localNow())});
    const ReservationWrite written = write(number, readStatus, values);
    transaction.commit();
    return written;
}

// Only status, start and slot are compared, so other edits made elsewhere, such as a new name or
// note, do not block a move.
ReservationWrite Reservations::move(const ReservationRow& read, const QDateTime& start) {
    db::Transaction transaction(m_connection);
    const std::optional<ReservationRow> now = findRow(read.number, m_connection.dialect().lockRowsSuffix());
    if (!now || now->status != read.status || now->startTime != read.startTime || now->slot != read.slot)
        return ReservationWrite::ChangedElsewhere;
    // The end time uses the duration of the freshly read row. Example: a new start of 19:00 with
    // 90 minutes ends at 20:30. The duration is widened to qint64 before it is multiplied.
    const ReservationWrite written =
        write(read.number, read.status,
              {{QStringLiteral("Start Time"), start},
               {QStringLiteral("End Time"), start.addSecs(qint64(now->estimatedDuration) * 60)}});
    transaction.commit();
    return written;
}

// The requested column is quoted and placed in the select list. When it holds NULL, the result is
// an optional holding a null QVariant, which is distinct from nullopt.
std::optional<QVariant> Reservations::lockWithStatus(int number, const QString& readStatus,
                                                     const QString& column) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Status\", %1\nFROM \"Reservation\"\nWHERE \"Number\" = :number")
                        .arg(db::quoted(column)) +
                    m_connection.dialect().lockRowsSuffix());
    q.bind(QStringLiteral(":number"), number).exec();
    // A missing row and a different status both give nullopt; the caller cannot tell which
    // happened.
    if (!q.next() || q.value(QStringLiteral("Status")).toString() != readStatus)
        return std::nullopt;
    return q.value(column);
}

// updateRows returns the number of rows matched by number and read status; zero means the row is
// gone or its status changed since the caller read it.
ReservationWrite Reservations::write(int number, const QString& readStatus, const db::Params& values) {
    return db::updateRows(
               m_connection, kTable, values, kByNumberAndStatus,
               {{QStringLiteral(":number"), number}, {QStringLiteral(":readStatus"), readStatus}}) > 0
               ? ReservationWrite::Written
               : ReservationWrite::ChangedElsewhere;
}

} // namespace data
