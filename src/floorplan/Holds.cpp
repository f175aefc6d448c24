/*
 * Reads, adds and deletes table holds. A hold is a DiningTableItem row whose Status is 'Hold', the
 * same table that holds seated parties, so every statement here filters on or writes that status.
 */
#include "floorplan/Holds.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"

namespace floorplan {
namespace {

// Notes longer than this are cut to their first 60 characters before the insert.
constexpr int kNoteLength = 60;

} // namespace

std::vector<HoldRow> Holds::HoldsOf(const QString& tableCode) {
    // Ordering by Number after Start Time keeps holds that start at the same moment in a fixed
    // order.
    db::Query q(m_connection, QStringLiteral("SELECT \"Start Time\", \"Number\", \"Note\"\n"
                                             "FROM \"DiningTableItem\"\n"
                                             "WHERE \"Status\" = 'Hold'\n"
                                             "AND \"Table Code\" = :code\n"
                                             "ORDER BY \"Start Time\", \"Number\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    std::vector<HoldRow> holds;
    while (q.next())
        holds.push_back({q.value(1).toInt(), db::toDateTime(q.value(0)), q.value(2).toString()});
    return holds;
}

int Holds::AddHold(const QString& tableCode, const QDateTime& startTime, const QString& note) {
    // Table Group 0 is the value UpdateParty treats as no group. The result is insertRow's return
    // value cast to int.
    return int(db::insertRow(m_connection, QStringLiteral("DiningTableItem"),
                             {{QStringLiteral("Table Code"), tableCode},
                              {QStringLiteral("Status"), QStringLiteral("Hold")},
                              {QStringLiteral("Start Time"), startTime},
                              {QStringLiteral("Note"), note.left(kNoteLength)},
                              {QStringLiteral("Table Group"), 0},
                              {QStringLiteral("User Code"), m_userCode},
                              {QStringLiteral("Date Created"), m_clock.serverNow()}}));
}

bool Holds::RemoveHold(int number) {
    // Matching on Status as well means a number that no longer belongs to a hold deletes nothing.
    // The method returns true only when at least one row was deleted.
    return db::execute(m_connection,
                       QStringLiteral("DELETE FROM \"DiningTableItem\"\n"
                                      "WHERE \"Number\" = :number AND \"Status\" = 'Hold'"),
                       {{QStringLiteral(":number"), number}}) > 0;
}

} // namespace floorplan
