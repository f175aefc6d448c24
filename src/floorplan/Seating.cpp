#include "floorplan/Seating.h"

#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SchemaDdl.h"
#include "db/SqlValue.h"
#include "db/Transaction.h"
#include "floorplan/TableAvailability.h"

namespace floorplan {
namespace {

const QString kItem = QStringLiteral("DiningTableItem");

QString listTable(TSourceList sourceList) {
    return sourceList == slReservation ? QStringLiteral("Reservation") : QStringLiteral("WaitList");
}

QString listTableOfSource(const QString& sourceListText) {
    if (sourceListText == QLatin1String("Wait"))
        return QStringLiteral("WaitList");
    if (sourceListText == QLatin1String("Reservation"))
        return QStringLiteral("Reservation");
    return {};
}

int wholeMinutesBetween(const QDateTime& from, const QDateTime& to) {
    return from.isValid() ? int(from.secsTo(to) / 60) : 0;
}

} // namespace

int Seating::lockTable(const QString& tableCode) {
    return db::scalar(
               m_connection,
               QStringLiteral("SELECT \"Server Station\" FROM \"DiningTable\" WHERE \"Code\" = :code") +
                   m_connection.dialect().lockRowsSuffix(),
               {{QStringLiteral(":code"), tableCode}})
        .toInt();
}

bool Seating::prepareTarget(const SeatingTarget& target) {
    if (SeatedPartyAt(target.tableCode)) {
        if (!target.replaceSeated)
            return false;
        finishSeatedParties(target.tableCode);
    }
    if (target.deletePastHolds)
        DeletePastHolds(m_connection, m_clock, target.tableCode);
    if (target.openTable || target.deletePastHolds)
        db::updateRows(m_connection, QStringLiteral("DiningTable"), {{QStringLiteral("Available"), true}},
                       QStringLiteral("\"Code\" = :code"), {{QStringLiteral(":code"), target.tableCode}});
    return true;
}

void Seating::finishSeatedParties(const QString& tableCode) {
    struct Finished {
        int number;
        QString sourceList;
        int sourceNumber;
        int tableGroup;
    };
    std::vector<Finished> parties;
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\", \"Source List\", \"Source Number\", "
                                             "\"Table Group\"\n"
                                             "FROM \"DiningTableItem\"\n"
                                             "WHERE \"Table Code\" = :code\n"
                                             "  AND \"Status\" = 'Seated'"));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    while (q.next())
        parties.push_back(
            {q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(), q.value(3).toInt()});

    for (const Finished& party : parties) {
        db::updateRows(m_connection, kItem,
                       {{QStringLiteral("Status"), QStringLiteral("Done")},
                        {QStringLiteral("End Time"), m_clock.serverNow()}},
                       QStringLiteral("\"Number\" = :number"), {{QStringLiteral(":number"), party.number}});
        // A combined party still seated at other tables keeps its place on its list.
        const bool stillSeated =
            party.tableGroup != 0 &&
            db::scalar(m_connection,
                       QStringLiteral("SELECT COUNT(*) FROM \"DiningTableItem\"\n"
                                      "WHERE \"Table Group\" = :group AND \"Status\" = 'Seated'"),
                       {{QStringLiteral(":group"), party.tableGroup}})
                    .toInt() > 0;
        const QString list = listTableOfSource(party.sourceList);
        if (!list.isEmpty() && !stillSeated)
            db::updateRows(m_connection, list, {{QStringLiteral("Status"), QStringLiteral("Done")}},
                           QStringLiteral("\"Number\" = :number"),
                           {{QStringLiteral(":number"), party.sourceNumber}});
    }
}

SeatingOutcome Seating::SeatListParty(TSourceList sourceList, int sourceNumber, const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    const bool reservation = sourceList == slReservation;
    const QString list = listTable(sourceList);

    const int serverStation = lockTable(target.tableCode);
    db::Query party(
        m_connection,
        QStringLiteral("SELECT \"Status\", \"Customer Name\", \"Party Size\", \"Notes\", %1\n"
                       "FROM %2\n"
                       "WHERE \"Number\" = :number")
                .arg(reservation ? QStringLiteral("\"Check In Time\"") : QStringLiteral("\"Date Created\""),
                     db::quoted(list)) +
            m_connection.dialect().lockRowsSuffix());
    party.bind(QStringLiteral(":number"), sourceNumber).exec();
    const bool listed = party.next();
    if (listed && party.value(0).toString() == QLatin1String("Seated"))
        return SeatingOutcome::PartySeatedElsewhere;
    if (!prepareTarget(target))
        return SeatingOutcome::TableTaken;

    const QDateTime startTime = m_clock.serverNow();
    db::ColumnValues item{
        {QStringLiteral("Table Code"), target.tableCode},
        {QStringLiteral("Source Number"), sourceNumber},
        {QStringLiteral("Status"), QStringLiteral("Seated")},
        {QStringLiteral("Start Time"), startTime},
        {QStringLiteral("Source List"), reservation ? QStringLiteral("Reservation") : QStringLiteral("Wait")},
        {QStringLiteral("User Code"), m_userCode},
        {QStringLiteral("Date Created"), m_clock.serverNow()},
        {QStringLiteral("Table Group"), 0}};
    if (listed) {
        item.append({{QStringLiteral("Customer Name"), party.value(1).toString()},
                     {QStringLiteral("Party Size"), party.value(2).toInt()},
                     {QStringLiteral("Note"), party.value(3).toString()}});
        db::ColumnValues seated{{QStringLiteral("Status"), QStringLiteral("Seated")}};
        const QDateTime waitBegan = db::toDateTime(party.value(4));
        // A reservation that never checked in keeps its wait as it was.
        if (!reservation || waitBegan.isValid())
            seated.append(
                {QStringLiteral("Actual Wait Time"), wholeMinutesBetween(waitBegan, m_clock.localNow())});
        db::updateRows(m_connection, list, seated, QStringLiteral("\"Number\" = :number"),
                       {{QStringLiteral(":number"), sourceNumber}});
    }
    db::insertRow(m_connection, kItem, item);
    db::updateRows(m_connection, QStringLiteral("ServerStation"),
                   {{QStringLiteral("Last Seated"), startTime}}, QStringLiteral("\"Number\" = :number"),
                   {{QStringLiteral(":number"), serverStation}});
    transaction.commit();
    return SeatingOutcome::Seated;
}

SeatingOutcome Seating::MoveParty(int itemNumber, const QString& oldTableCode, const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    lockTable(target.tableCode);
    const db::Params moving{{QStringLiteral(":number"), itemNumber}, {QStringLiteral(":old"), oldTableCode}};
    const QString where =
        QStringLiteral("\"Number\" = :number AND \"Status\" = 'Seated' AND \"Table Code\" = :old");
    if (!db::scalar(m_connection,
                    QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\" WHERE ") + where +
                        m_connection.dialect().lockRowsSuffix(),
                    moving)
             .isValid())
        return SeatingOutcome::PartyGone;
    if (!prepareTarget(target))
        return SeatingOutcome::TableTaken;
    db::updateRows(m_connection, kItem, {{QStringLiteral("Table Code"), target.tableCode}}, where, moving);
    // The day's orders without a table belong to no party.
    if (!oldTableCode.isEmpty())
        db::updateRows(
            m_connection, QStringLiteral("Order"), {{QStringLiteral("Table Code"), target.tableCode}},
            QStringLiteral("\"Status\" = 'Open' AND \"Table Code\" = :old AND \"Business Day\" = :day"),
            {{QStringLiteral(":old"), oldTableCode}, {QStringLiteral(":day"), m_businessDay}});
    transaction.commit();
    return SeatingOutcome::Seated;
}

SeatingOutcome Seating::CombineTable(int leadItemNumber, const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    lockTable(target.tableCode);
    db::Query lead(m_connection,
                   QStringLiteral("SELECT \"Customer Code\", \"Customer Name\", \"Party Size\", "
                                  "\"Source List\", \"Source Number\", \"Table Group\", \"Note\"\n"
                                  "FROM \"DiningTableItem\"\n"
                                  "WHERE \"Number\" = :number AND \"Status\" = 'Seated'") +
                       m_connection.dialect().lockRowsSuffix());
    lead.bind(QStringLiteral(":number"), leadItemNumber).exec();
    if (!lead.next())
        return SeatingOutcome::PartyGone;
    if (!prepareTarget(target))
        return SeatingOutcome::TableTaken;
    db::insertRow(m_connection, kItem,
                  {{QStringLiteral("Table Code"), target.tableCode},
                   {QStringLiteral("Customer Code"), lead.value(0).toString()},
                   {QStringLiteral("Customer Name"), lead.value(1).toString()},
                   {QStringLiteral("Party Size"), lead.value(2).toInt()},
                   {QStringLiteral("Source List"), lead.value(3).toString()},
                   {QStringLiteral("Source Number"), lead.value(4).toInt()},
                   {QStringLiteral("Table Group"), lead.value(5).toInt()},
                   {QStringLiteral("Note"), lead.value(6).toString()},
                   {QStringLiteral("Status"), QStringLiteral("Seated")},
                   {QStringLiteral("Start Time"), m_clock.serverNow()},
                   {QStringLiteral("User Code"), m_userCode},
                   {QStringLiteral("Date Created"), m_clock.serverNow()}});
    transaction.commit();
    return SeatingOutcome::Seated;
}

SeatingOutcome Seating::SeatWalkIn(const SeatingTarget& target) {
    db::Transaction transaction(m_connection);
    lockTable(target.tableCode);
    if (!prepareTarget(target))
        return SeatingOutcome::TableTaken;
    db::insertRow(m_connection, kItem,
                  {{QStringLiteral("Table Code"), target.tableCode},
                   {QStringLiteral("Status"), QStringLiteral("Seated")},
                   {QStringLiteral("Start Time"), m_clock.serverNow()},
                   {QStringLiteral("User Code"), m_userCode},
                   {QStringLiteral("Date Created"), m_clock.serverNow()},
                   {QStringLiteral("Table Group"), 0}});
    transaction.commit();
    return SeatingOutcome::Seated;
}

bool Seating::PartyBackToList(TSourceList sourceList, const QString& tableCode) {
    db::Transaction transaction(m_connection);
    db::Query party(m_connection, QStringLiteral("SELECT \"Number\", \"Source Number\", \"Customer Name\", "
                                                 "\"Party Size\", \"Note\", \"Table Group\"\n"
                                                 "FROM \"DiningTableItem\"\n"
                                                 "WHERE \"Table Code\" = :code AND \"Status\" = 'Seated'\n"
                                                 "ORDER BY \"Number\"") +
                                      m_connection.dialect().lockRowsSuffix());
    party.bind(QStringLiteral(":code"), tableCode).exec();
    if (!party.next())
        return false;
    const int number = party.value(0).toInt();
    const int group = party.value(5).toInt();
    db::updateRows(m_connection, listTable(sourceList),
                   {{QStringLiteral("Status"), QStringLiteral("Waiting")},
                    {QStringLiteral("Customer Name"), party.value(2).toString()},
                    {QStringLiteral("Party Size"), party.value(3).toInt()},
                    {QStringLiteral("Actual Wait Time"), 0},
                    {QStringLiteral("Notes"), party.value(4).toString()}},
                   QStringLiteral("\"Number\" = :number"),
                   {{QStringLiteral(":number"), party.value(1).toInt()}});
    if (group != 0)
        db::execute(m_connection,
                    QStringLiteral("DELETE FROM \"DiningTableItem\"\nWHERE \"Table Group\" = :group"),
                    {{QStringLiteral(":group"), group}});
    else
        db::execute(m_connection,
                    QStringLiteral("DELETE FROM \"DiningTableItem\"\nWHERE \"Number\" = :number"),
                    {{QStringLiteral(":number"), number}});
    transaction.commit();
    return true;
}

std::optional<SeatedPartyRow> Seating::SeatedPartyAt(const QString& tableCode) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Number\", \"Table Code\", \"Customer Name\", \"Party Size\", "
                               "\"Start Time\"\n"
                               "FROM \"DiningTableItem\"\n"
                               "WHERE \"Table Code\" = :code AND \"Status\" = 'Seated'\n"
                               "ORDER BY \"Number\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    if (!q.next())
        return std::nullopt;
    return SeatedPartyRow{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(),
                          q.value(3).toInt(), db::toDateTime(q.value(4))};
}

QString Seating::PartyName(TSourceList sourceList, int sourceNumber) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Customer Name\" FROM %1 WHERE \"Number\" = :number")
                          .arg(db::quoted(listTable(sourceList))),
                      {{QStringLiteral(":number"), sourceNumber}})
        .toString();
}

bool Seating::HasOpenOrder(const QString& tableCode) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Number\"\n"
                                     "FROM \"Order\"\n"
                                     "WHERE \"Status\" = 'Open'\n"
                                     "AND \"Table Code\" = :code\n"
                                     "AND \"Business Day\" = :day"),
                      {{QStringLiteral(":code"), tableCode}, {QStringLiteral(":day"), m_businessDay}})
        .isValid();
}

} // namespace floorplan
