#include "data/FloorFigures.h"

#include "core/WallClock.h"
#include "db/Query.h"

#include <cmath>

namespace data {
namespace {

const QString kStatus = QStringLiteral(":status");
const QString kNow = QStringLiteral(":now");
const QString kDay = QStringLiteral(":day");
const QString kNextDay = QStringLiteral(":nextDay");

db::Params dayRange(const QDate& day) {
    return {{kDay, core::wallClock(day, QTime(0, 0))},
            {kNextDay, core::wallClock(day.addDays(1), QTime(0, 0))}};
}

// The one value a statement gives; NULL (an aggregate over no rows) reads 0 and a fraction is dropped.
int figure(db::Connection& connection, const QString& sql, const db::Params& params) {
    return static_cast<int>(std::trunc(db::scalar(connection, sql, params).toDouble()));
}

QString aggregateOf(WaitFigure figure) {
    switch (figure) {
    case WaitFigure::Longest:
        return QStringLiteral("MAX");
    case WaitFigure::Shortest:
        return QStringLiteral("MIN");
    case WaitFigure::Average:
        break;
    }
    return QStringLiteral("AVG");
}

int checkedIn(db::Connection& connection, const QString& aggregate, const QDate& day) {
    db::Params params = dayRange(day);
    params.append({kStatus, QStringLiteral("Waiting")});
    return figure(connection,
                  QStringLiteral("SELECT %1\n"
                                 "FROM \"Reservation\"\n"
                                 "WHERE \"Status\" = :status\n"
                                 "  AND \"Date Created\" >= :day AND \"Date Created\" < :nextDay")
                      .arg(aggregate),
                  params);
}

const QString kBegunHolds = QStringLiteral("SELECT COUNT(*) FROM \"DiningTableItem\"\n"
                                           "WHERE \"Status\" = :status AND \"Start Time\" < %1");

} // namespace

int FloorFigures::waitMinutes(WaitFigure which, const QDate& day, const QDateTime& now) {
    const db::Dialect& d = m_connection.dialect();
    db::Params params = dayRange(day);
    params.append({{kStatus, QStringLiteral("Waiting")}, {kNow, now}});
    return figure(m_connection,
                  QStringLiteral("SELECT %1(%2)\n"
                                 "FROM \"WaitList\"\n"
                                 "WHERE \"Status\" = :status\n"
                                 "  AND \"Date Created\" >= :day AND \"Date Created\" < :nextDay")
                      .arg(aggregateOf(which),
                           d.minutesBetween(QStringLiteral("\"Date Created\""), d.dateTimeParam(kNow))),
                  params);
}

int FloorFigures::waitingParties() {
    return figure(m_connection,
                  QStringLiteral("SELECT COUNT(*) FROM \"WaitList\" WHERE \"Status\" = :status"),
                  {{kStatus, QStringLiteral("Waiting")}});
}

int FloorFigures::waitingGuests() {
    return figure(m_connection,
                  QStringLiteral("SELECT SUM(\"Party Size\") FROM \"WaitList\" WHERE \"Status\" = :status"),
                  {{kStatus, QStringLiteral("Waiting")}});
}

int FloorFigures::checkedInReservations(const QDate& day) {
    return checkedIn(m_connection, QStringLiteral("COUNT(*)"), day);
}

int FloorFigures::checkedInGuests(const QDate& day) {
    return checkedIn(m_connection, QStringLiteral("SUM(\"Party Size\")"), day);
}

int FloorFigures::seatedParties() {
    return figure(m_connection,
                  QStringLiteral("SELECT COUNT(*) FROM \"DiningTableItem\" WHERE \"Status\" = :status"),
                  {{kStatus, QStringLiteral("Seated")}});
}

int FloorFigures::seatedGuests() {
    return figure(
        m_connection,
        QStringLiteral("SELECT SUM(\"Party Size\") FROM \"DiningTableItem\" WHERE \"Status\" = :status"),
        {{kStatus, QStringLiteral("Seated")}});
}

int FloorFigures::begunHolds(const QDateTime& now) {
    return figure(m_connection, kBegunHolds.arg(m_connection.dialect().dateTimeParam(kNow)),
                  {{kStatus, QStringLiteral("Hold")}, {kNow, now}});
}

int FloorFigures::closedTablesLessBegunHolds(const QDateTime& now) {
    return figure(m_connection,
                  QStringLiteral("SELECT\n"
                                 "  (SELECT COUNT(*) FROM \"DiningTable\"\n"
                                 "   WHERE \"Available\" = :available AND \"Type\" = 1)\n"
                                 "  - (%1)")
                      .arg(kBegunHolds.arg(m_connection.dialect().dateTimeParam(kNow))),
                  {{QStringLiteral(":available"), false}, {kStatus, QStringLiteral("Hold")}, {kNow, now}});
}

int FloorFigures::diningTables() {
    return figure(m_connection, QStringLiteral("SELECT COUNT(*) FROM \"DiningTable\" WHERE \"Type\" = 1"),
                  {});
}

int FloorFigures::totalSeats() {
    return figure(m_connection, QStringLiteral("SELECT SUM(\"Seats\") FROM \"DiningTable\""), {});
}

int FloorFigures::openSeats() {
    return figure(m_connection,
                  QStringLiteral("SELECT SUM(\"Seats\") FROM \"DiningTable\"\n"
                                 "WHERE \"Available\" = :available AND \"Type\" = 1"),
                  {{QStringLiteral(":available"), true}});
}

int FloorFigures::averageTurn(const QDate& day) {
    db::Params params = dayRange(day);
    params.append({kStatus, QStringLiteral("Done")});
    const db::Dialect& d = m_connection.dialect();
    return figure(
        m_connection,
        QStringLiteral("SELECT AVG(%1)\n"
                       "FROM \"DiningTableItem\"\n"
                       "WHERE \"Status\" = :status\n"
                       "  AND \"Start Time\" >= :day AND \"Start Time\" < :nextDay")
            .arg(d.minutesBetween(QStringLiteral("\"Start Time\""), QStringLiteral("\"End Time\""))),
        params);
}

std::pair<qint64, qint64> FloorFigures::lastTurns(const QDate& day, int parties) {
    db::Params params = dayRange(day);
    params.append({{kStatus, QStringLiteral("Done")}, {QStringLiteral(":lastParties"), parties}});
    const db::Dialect& d = m_connection.dialect();
    db::Query q(m_connection,
                QStringLiteral("SELECT SUM(\"Turn Time\") AS \"Minutes\", COUNT(*) AS \"Parties\"\n"
                               "FROM (SELECT %1 AS \"Turn Time\"\n"
                               "      FROM \"DiningTableItem\"\n"
                               "      WHERE \"Status\" = :status\n"
                               "        AND \"Start Time\" >= :day AND \"Start Time\" < :nextDay\n"
                               "      ORDER BY \"Start Time\" DESC, \"Number\" DESC\n"
                               "      LIMIT :lastParties) AS \"LastParties\"")
                    .arg(d.minutesBetween(QStringLiteral("\"Start Time\""), QStringLiteral("\"End Time\""))));
    q.bind(params).exec();
    q.next();
    return {q.value(QStringLiteral("Minutes")).toLongLong(), q.value(QStringLiteral("Parties")).toLongLong()};
}

} // namespace data
