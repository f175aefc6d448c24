#include "data/FloorFigures.h"

#include "core/WallClock.h"
#include "db/Query.h"

#include <cmath>

namespace data {
namespace {

const QString kNow = QStringLiteral(":now");
const QString kDay = QStringLiteral(":day");
const QString kNextDay = QStringLiteral(":nextDay");

db::Params dayRange(const QDate& day) {
    return {{kDay, core::wallClock(day, QTime(0, 0))},
            {kNextDay, core::wallClock(day.addDays(1), QTime(0, 0))}};
}

// The statuses are written into the statements, not bound: PostgreSQL then knows from its statistics how few
// rows have the status and keeps one plan of a prepared statement for every run. With the status bound it
// plans every run anew against the history, which with years of it costs more than the run itself.
// The finished parties of a day lie among that history, where a bound day in view of the planner would still
// have it plan anew each time. Read through a sub-select, the day (and the number of last parties) is a value
// it does not look at: it keeps one plan, the range over the status and start-time index, for every day.
QString dayOfFinished(const db::Dialect& d) {
    return QStringLiteral("\"Status\" = 'Done'\n"
                          "  AND \"Start Time\" >= (SELECT %1) AND \"Start Time\" < (SELECT %2)")
        .arg(d.dateTimeParam(kDay), d.dateTimeParam(kNextDay));
}

// A figure as the statement gives it: NULL (an aggregate over no rows) reads 0 and a fraction is dropped.
int whole(const QVariant& value) {
    return static_cast<int>(std::trunc(value.toDouble()));
}

// The one row of an aggregate statement.
db::Query aggregate(db::Connection& connection, const QString& sql, const db::Params& params) {
    db::Query q(connection, sql);
    q.bind(params).exec();
    q.next();
    return q;
}

PartiesAndGuests partiesAndGuests(db::Connection& connection, const QString& fromWhere,
                                  const db::Params& params) {
    const db::Query q = aggregate(
        connection,
        QStringLiteral("SELECT COUNT(*) AS \"Parties\", SUM(\"Party Size\") AS \"Guests\"\n") + fromWhere,
        params);
    return {whole(q.value(QStringLiteral("Parties"))), whole(q.value(QStringLiteral("Guests")))};
}

} // namespace

WaitMinutes FloorFigures::waitMinutes(const QDate& day, const QDateTime& now) {
    const db::Dialect& d = m_connection.dialect();
    db::Params params = dayRange(day);
    params.append({kNow, now});
    const QString minutes = d.minutesBetween(QStringLiteral("\"Date Created\""), d.dateTimeParam(kNow));
    const db::Query q = aggregate(
        m_connection,
        QStringLiteral("SELECT MAX(%1) AS \"Longest\", MIN(%1) AS \"Shortest\", AVG(%1) AS \"Average\"\n"
                       "FROM \"WaitList\"\n"
                       "WHERE \"Status\" = 'Waiting'\n"
                       "  AND \"Date Created\" >= :day AND \"Date Created\" < :nextDay")
            .arg(minutes),
        params);
    return {whole(q.value(QStringLiteral("Longest"))), whole(q.value(QStringLiteral("Shortest"))),
            whole(q.value(QStringLiteral("Average")))};
}

PartiesAndGuests FloorFigures::waiting() {
    return partiesAndGuests(m_connection, QStringLiteral("FROM \"WaitList\" WHERE \"Status\" = 'Waiting'"),
                            {});
}

PartiesAndGuests FloorFigures::checkedIn(const QDate& day) {
    // By the time booked, not the day of booking: a party booked yesterday for tonight waits tonight.
    return partiesAndGuests(m_connection,
                            QStringLiteral("FROM \"Reservation\"\n"
                                           "WHERE \"Status\" = 'Waiting'\n"
                                           "  AND \"Start Time\" >= :day AND \"Start Time\" < :nextDay"),
                            dayRange(day));
}

PartiesAndGuests FloorFigures::seated() {
    return partiesAndGuests(m_connection,
                            QStringLiteral("FROM \"DiningTableItem\" WHERE \"Status\" = 'Seated'"), {});
}

int FloorFigures::begunHolds(const QDateTime& now) {
    return whole(db::scalar(m_connection,
                            QStringLiteral("SELECT COUNT(*) FROM \"DiningTableItem\"\n"
                                           "WHERE \"Status\" = 'Hold' AND \"Start Time\" < %1")
                                .arg(m_connection.dialect().dateTimeParam(kNow)),
                            {{kNow, now}}));
}

DiningTableCounts FloorFigures::diningTables() {
    const db::Query q = aggregate(
        m_connection,
        QStringLiteral(
            "SELECT SUM(CASE WHEN \"Type\" = 1 THEN 1 ELSE 0 END) AS \"Tables\",\n"
            "       SUM(CASE WHEN \"Type\" = 1 AND \"Available\" = :closed THEN 1 ELSE 0 END)\n"
            "         AS \"Closed\",\n"
            "       SUM(\"Seats\") AS \"Seats\",\n"
            "       SUM(CASE WHEN \"Type\" = 1 AND \"Available\" = :open THEN \"Seats\" ELSE 0 END)\n"
            "         AS \"Open Seats\"\n"
            "FROM \"DiningTable\""),
        {{QStringLiteral(":closed"), false}, {QStringLiteral(":open"), true}});
    return {whole(q.value(QStringLiteral("Tables"))), whole(q.value(QStringLiteral("Closed"))),
            whole(q.value(QStringLiteral("Seats"))), whole(q.value(QStringLiteral("Open Seats")))};
}

int FloorFigures::averageTurn(const QDate& day) {
    const db::Dialect& d = m_connection.dialect();
    return whole(db::scalar(
        m_connection,
        QStringLiteral("SELECT AVG(%1)\n"
                       "FROM \"DiningTableItem\"\n"
                       "WHERE %2")
            .arg(d.minutesBetween(QStringLiteral("\"Start Time\""), QStringLiteral("\"End Time\"")),
                 dayOfFinished(d)),
        dayRange(day)));
}

std::pair<qint64, qint64> FloorFigures::lastTurns(const QDate& day, int parties) {
    db::Params params = dayRange(day);
    params.append({QStringLiteral(":lastParties"), parties});
    const db::Dialect& d = m_connection.dialect();
    const db::Query q =
        aggregate(m_connection,
                  QStringLiteral("SELECT SUM(\"Turn Time\") AS \"Minutes\", COUNT(*) AS \"Parties\"\n"
                                 "FROM (SELECT %1 AS \"Turn Time\"\n"
                                 "      FROM \"DiningTableItem\"\n"
                                 "      WHERE %2\n"
                                 "      ORDER BY \"Start Time\" DESC, \"Number\" DESC\n"
                                 "      LIMIT (SELECT CAST(:lastParties AS INTEGER))) AS \"LastParties\"")
                      .arg(d.minutesBetween(QStringLiteral("\"Start Time\""), QStringLiteral("\"End Time\"")),
                           dayOfFinished(d)),
                  params);
    return {q.value(QStringLiteral("Minutes")).toLongLong(), q.value(QStringLiteral("Parties")).toLongLong()};
}

} // namespace data
