/*
 * Runs every SQL statement on "DiningTableItem", the rows of seated or finished parties and the
 * holds on tables. Readers share one column list (kPartyColumns) and row decoders (partyOf,
 * seatedPartyOf) that map result columns into the structs of the header. Writers go through
 * db::insertRow, db::updateRows and db::execute with small parameter helpers. floorItemsWhere
 * reads seated rows and begun holds in one statement, for the whole floor or for one table.
 * lockParty locks a party's rows in a fixed order and re-reads the row, retrying while the group
 * changes underneath it. The other methods are single statements and expect the caller to supply
 * the transaction where one is needed.
 */
#include "data/TableItems.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"

namespace data {
namespace {

// The table name handed to insertRow and updateRows. The SQL strings spell it out themselves.
const QString kItem = QStringLiteral("DiningTableItem");
// What a party seated straight from the floor plan carries as its "Source Number".
constexpr int kWalkInSourceNumber = 3;

// The statement ends after FROM and a newline, so callers append their own WHERE or ORDER BY.
// partyOf reads exactly these column names.
const QString kPartyColumns =
    QStringLiteral("SELECT \"Number\", \"Table Code\", \"Table Group\", \"Source List\", "
                   "\"Source Number\", \"Customer Name\", \"Party Size\", \"Status\",\n"
                   "  \"Customer Code\", \"Note\"\n"
                   "FROM \"DiningTableItem\"\n");

// Advances the cursor itself and gives nothing once the rows run out. It therefore serves both as
// the single read in partyRow and as the loop condition in seatedPartiesAt.
std::optional<PartyRow> partyOf(db::Query& q) {
    if (!q.next())
        return std::nullopt;
    return PartyRow{q.value(QStringLiteral("Number")).toInt(),
                    q.value(QStringLiteral("Table Code")).toString(),
                    q.value(QStringLiteral("Table Group")).toInt(),
                    q.value(QStringLiteral("Source List")).toString(),
                    q.value(QStringLiteral("Source Number")).toInt(),
                    q.value(QStringLiteral("Customer Name")).toString(),
                    q.value(QStringLiteral("Party Size")).toInt(),
                    q.value(QStringLiteral("Status")).toString(),
                    q.value(QStringLiteral("Customer Code")).toString(),
                    q.value(QStringLiteral("Note")).toString()};
}

// Does not advance the cursor: the caller must already have called next(). The query must select
// "Start Time" and "Table Group" along with the name columns, as seatedParty and floorItemsWhere
// both do.
SeatedPartyRow seatedPartyOf(const db::Query& q) {
    return {q.value(QStringLiteral("Number")).toInt(),
            q.value(QStringLiteral("Table Code")).toString(),
            q.value(QStringLiteral("Customer Name")).toString(),
            q.value(QStringLiteral("Party Size")).toInt(),
            db::toDateTime(q.value(QStringLiteral("Start Time"))),
            q.value(QStringLiteral("Table Group")).toInt()};
}

// The :number parameter shared by the lookups and updates by row "Number".
db::Params numbered(int number) {
    return {{QStringLiteral(":number"), number}};
}

// The :group parameter shared by every statement that selects a combined party by "Table Group".
db::Params grouped(int group) {
    return {{QStringLiteral(":group"), group}};
}

} // namespace

// Takes the row whatever its status, reading the first row the query yields.
std::optional<PartyRow> TableItems::partyRow(int number) {
    db::Query q(m_connection, kPartyColumns + QStringLiteral("WHERE \"Number\" = :number"));
    q.bind(numbered(number)).exec();
    return partyOf(q);
}

std::vector<PartyRow> TableItems::seatedPartiesAt(const QString& tableCode) {
    db::Query q(m_connection,
                kPartyColumns + QStringLiteral("WHERE \"Status\" = 'Seated' AND \"Table Code\" = :code\n"
                                               "ORDER BY \"Number\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    std::vector<PartyRow> parties;
    while (std::optional<PartyRow> party = partyOf(q))
        parties.push_back(std::move(*party));
    return parties;
}

// Gives nothing also when the row exists but is no longer seated, for example after it has become
// "Done".
std::optional<SeatedPartyRow> TableItems::seatedParty(int number) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Number\", \"Table Code\", \"Customer Name\", \"Party Size\", "
                               "\"Start Time\", \"Table Group\"\n"
                               "FROM \"DiningTableItem\"\n"
                               "WHERE \"Number\" = :number AND \"Status\" = 'Seated'"));
    q.bind(numbered(number)).exec();
    if (!q.next())
        return std::nullopt;
    return seatedPartyOf(q);
}

// The number is copied from the argument rather than read back. The row's status is not tested, so
// finished rows are returned too.
std::optional<PartyInformationRow> TableItems::partyInformation(int number) {
    db::Query q(m_connection,
                QStringLiteral("SELECT \"Table Code\", \"Customer Name\", \"Party Size\", \"Note\", "
                               "\"Start Time\", \"Date Created\", \"Table Group\"\n"
                               "FROM \"DiningTableItem\"\n"
                               "WHERE \"Number\" = :number"));
    q.bind(numbered(number)).exec();
    if (!q.next())
        return std::nullopt;
    return PartyInformationRow{number,
                               q.value(QStringLiteral("Table Code")).toString(),
                               q.value(QStringLiteral("Customer Name")).toString(),
                               q.value(QStringLiteral("Party Size")).toInt(),
                               q.value(QStringLiteral("Note")).toString(),
                               db::toDateTime(q.value(QStringLiteral("Start Time"))),
                               db::toDateTime(q.value(QStringLiteral("Date Created"))),
                               q.value(QStringLiteral("Table Group")).toInt()};
}

// Only whether the scalar is valid matters: any seated row at the table gives true.
bool TableItems::anySeatedAt(const QString& tableCode) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\"\n"
                                     "WHERE \"Table Code\" = :code AND \"Status\" = 'Seated'"),
                      {{QStringLiteral(":code"), tableCode}})
        .isValid();
}

namespace {

// Keeps the earliest start of a table's begun holds.
void noteHoldBegun(QHash<QString, QDateTime>& firstHoldBegun, const QString& tableCode,
                   const QDateTime& start) {
    // The rows arrive ordered by "Number", not by start time, so the earliest start must be kept
    // explicitly. For example, holds starting at 19:00 and then 18:30 leave 18:30.
    const auto known = firstHoldBegun.constFind(tableCode);
    if (known == firstHoldBegun.cend() || start < *known)
        firstHoldBegun.insert(tableCode, start);
}

// The seated rows and the begun holds, of every table or of the one `tableWhere` picks by :code.
FloorItems floorItemsWhere(db::Connection& connection, const QDateTime& holdsBegunBy,
                           const QString& tableWhere, const QString& tableCode) {
    // The table test (%2) is placed after the closing parenthesis, so it restricts both the seated
    // rows and the hold rows. Since only those two statuses pass the WHERE, every row is one or
    // the other.
    db::Query q(connection,
                QStringLiteral("SELECT \"Number\", \"Table Code\", \"Customer Name\", \"Party Size\", "
                               "\"Start Time\", \"Table Group\", \"Status\"\n"
                               "FROM \"DiningTableItem\"\n"
                               "WHERE (\"Status\" = 'Seated'\n"
                               "   OR (\"Status\" = 'Hold' AND \"Start Time\" <= %1))%2\n"
                               "ORDER BY \"Number\"")
                    .arg(connection.dialect().dateTimeParam(QStringLiteral(":begunBy")), tableWhere));
    q.bind(QStringLiteral(":begunBy"), holdsBegunBy);
    // :code exists in the statement only when a table clause was given. floorItems passes an empty
    // clause and so binds no :code.
    if (!tableWhere.isEmpty())
        q.bind(QStringLiteral(":code"), tableCode);
    q.exec();
    FloorItems items;
    while (q.next()) {
        // Any row that is not seated here must be a begun hold, because of the WHERE.
        if (q.value(QStringLiteral("Status")).toString() == status::kSeated)
            items.seated.push_back(seatedPartyOf(q));
        else
            noteHoldBegun(items.firstHoldBegun, q.value(QStringLiteral("Table Code")).toString(),
                          db::toDateTime(q.value(QStringLiteral("Start Time"))));
    }
    return items;
}

} // namespace

FloorItems TableItems::floorItems(const QDateTime& holdsBegunBy) {
    // Empty clause and code: the statement covers every table.
    return floorItemsWhere(m_connection, holdsBegunBy, {}, {});
}

FloorItems TableItems::floorItemsAt(const QString& tableCode, const QDateTime& holdsBegunBy) {
    // The clause starts with AND, so it joins the parenthesised status test.
    return floorItemsWhere(m_connection, holdsBegunBy, QStringLiteral("\n  AND \"Table Code\" = :code"),
                           tableCode);
}

std::vector<FoundPartyRow> TableItems::findSeatedParties(const QString& nameContains) {
    // Without a text there is no name test: a party seated without a name (NULL) is listed too, first on
    // both engines.
    const QString nameTest =
        nameContains.isEmpty()
            ? QString()
            : QStringLiteral("  AND UPPER(dti.\"Customer Name\") LIKE UPPER(:pattern) ESCAPE '!'\n");
    // Inner joins drop a seated row whose table or room row is missing. The last two sort keys
    // settle ties between equal names and rooms.
    db::Query q(m_connection,
                QStringLiteral("SELECT dti.\"Customer Name\", dti.\"Party Size\", dt.\"Code\", rm.\"Name\"\n"
                               "FROM \"DiningTableItem\" dti\n"
                               "JOIN \"DiningTable\" dt ON dt.\"Code\" = dti.\"Table Code\"\n"
                               "JOIN \"Room\" rm ON rm.\"Number\" = dt.\"Room\"\n"
                               "WHERE dti.\"Status\" = 'Seated'\n") +
                    nameTest +
                    QStringLiteral("ORDER BY UPPER(COALESCE(dti.\"Customer Name\", '')), UPPER(rm.\"Name\"), "
                                   "dt.\"Code\", dti.\"Number\""));
    if (!nameContains.isEmpty()) {
        // "!" escapes itself so that every other character, a backslash too, means the same on both engines.
        QString pattern = nameContains;
        pattern.replace(QLatin1Char('!'), QStringLiteral("!!"));
        // The text is wrapped in % so it matches anywhere in the name. For example, "a!b" is bound
        // as "%a!!b%".
        q.bind(QStringLiteral(":pattern"), QLatin1Char('%') + pattern + QLatin1Char('%'));
    }
    q.exec();
    std::vector<FoundPartyRow> found;
    while (q.next())
        found.push_back({q.value(QStringLiteral("Customer Name")).toString(),
                         q.value(QStringLiteral("Party Size")).toInt(),
                         q.value(QStringLiteral("Code")).toString(),
                         q.value(QStringLiteral("Name")).toString()});
    return found;
}

// Counts only seated rows. Group 0 counts every seated single-table row, because such rows carry
// 0.
int TableItems::seatedRowsOfGroup(int group) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT COUNT(*)\n"
                                     "FROM \"DiningTableItem\"\n"
                                     "WHERE \"Table Group\" = :group\n"
                                     "  AND \"Status\" = 'Seated'"),
                      grouped(group))
        .toInt();
}

namespace {

// The table of the first seated row that `where` picks, its placeholder :value bound to value.
QString seatedTableWhere(db::Connection& connection, const QString& where, int value) {
    // The where clause follows "AND " and must use :value. When no seated row matches, the scalar
    // converts to an empty string.
    return db::scalar(connection,
                      QStringLiteral("SELECT \"Table Code\"\n"
                                     "FROM \"DiningTableItem\"\n"
                                     "WHERE \"Status\" = 'Seated'\n"
                                     "AND ") +
                          where + QStringLiteral("\nORDER BY \"Number\""),
                      {{QStringLiteral(":value"), value}})
        .toString();
}

} // namespace

// Empty when row `number` is not seated.
QString TableItems::seatedTableOfRow(int number) {
    return seatedTableWhere(m_connection, QStringLiteral("\"Number\" = :value"), number);
}

// The table of the lowest-numbered seated row of the group, or empty.
QString TableItems::firstSeatedTableOfGroup(int group) {
    return seatedTableWhere(m_connection, QStringLiteral("\"Table Group\" = :value"), group);
}

// A value-initialised GroupRow (number 0, no table) when no seated row of the group exists.
GroupRow TableItems::firstSeatedRowOfGroup(int group) {
    db::Query q(m_connection, QStringLiteral("SELECT \"Number\", \"Table Code\"\n"
                                             "FROM \"DiningTableItem\"\n"
                                             "WHERE \"Table Group\" = :group\n"
                                             "AND \"Status\" = 'Seated'\n"
                                             "ORDER BY \"Number\""));
    q.bind(grouped(group)).exec();
    if (!q.next())
        return {};
    return {q.value(QStringLiteral("Number")).toInt(), q.value(QStringLiteral("Table Code")).toString()};
}

// The joins keep only rows whose table and room both exist. Of several matching rows, the
// statement orders by "Number".
QString TableItems::tableOfSeatedReservation(int reservationNumber) {
    return db::scalar(m_connection,
                      QStringLiteral("SELECT dti.\"Table Code\"\n"
                                     "FROM \"DiningTableItem\" dti, \"Room\" rm,\n"
                                     "     \"DiningTable\" dt\n"
                                     "WHERE dti.\"Source List\" = 'Reservation'\n"
                                     "  AND dti.\"Source Number\" = :number\n"
                                     "  AND dti.\"Status\" = 'Seated'\n"
                                     "  AND dti.\"Table Code\" = dt.\"Code\"\n"
                                     "  AND dt.\"Room\" = rm.\"Number\"\n"
                                     "ORDER BY dti.\"Number\""),
                      numbered(reservationNumber))
        .toString();
}

// The centre is the table's offset plus half its size. For example, Left 100 with Width 60 gives X
// 130, and Top 40 with Height 80 gives Y 80. Ordering by group keeps each group's tables adjacent
// in the result.
std::vector<GroupedTable> TableItems::groupedTables(int layoutPosition) {
    db::Query q(m_connection,
                QStringLiteral("SELECT DTI.\"Number\", DT.\"Code\" AS \"Table Code\", DTI.\"Table Group\",\n"
                               "  ((DT.\"Height\" / 2) + DT.\"Top\") AS \"Y\",\n"
                               "  ((DT.\"Width\" / 2) + DT.\"Left\") AS \"X\"\n"
                               "FROM \"DiningTableItem\" DTI, \"DiningTable\" DT, \"Room\" RM\n"
                               "WHERE DT.\"Code\" = DTI.\"Table Code\"\n"
                               "  AND RM.\"Number\" = DT.\"Room\"\n"
                               "  AND DTI.\"Table Group\" <> 0\n"
                               "  AND DTI.\"Table Group\" IS NOT NULL\n"
                               "  AND DTI.\"Status\" = 'Seated'\n"
                               "  AND RM.\"Layout Position\" = :position\n"
                               "ORDER BY DTI.\"Table Group\", DTI.\"Number\""));
    q.bind(QStringLiteral(":position"), layoutPosition).exec();
    std::vector<GroupedTable> tables;
    while (q.next())
        tables.push_back(
            {q.value(QStringLiteral("Table Group")).toInt(),
             QPoint(q.value(QStringLiteral("X")).toInt(), q.value(QStringLiteral("Y")).toInt())});
    return tables;
}

// The first group read takes no lock and only picks which rows to lock. For example, row 12 of
// group 10 locks row 10, then group 10's rows. If the re-read then shows group 11, because lead 10
// left while this station waited, the loop locks row 11 and group 11 and reads again.
std::optional<PartyRow> TableItems::lockParty(int number) {
    const QVariant firstGroup = db::scalar(
        m_connection, QStringLiteral("SELECT \"Table Group\" FROM \"DiningTableItem\" WHERE \"Number\" = :n"),
        {{QStringLiteral(":n"), number}});
    if (!firstGroup.isValid())
        return std::nullopt;
    // These SELECTs run only for their row locks: db::execute discards their results.
    const QString lock = m_connection.dialect().lockRowsSuffix();
    int group = firstGroup.toInt();
    // The group may be renamed while this station waits (its lead table left): then the new group is locked.
    for (int attempt = 0; attempt < 3; ++attempt) {
        db::execute(m_connection,
                    QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\" WHERE \"Number\" = :lead") +
                        lock,
                    {{QStringLiteral(":lead"), group != 0 ? group : number}});
        if (group != 0)
            db::execute(m_connection,
                        QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\"\n"
                                       "WHERE \"Table Group\" = :group\n"
                                       "ORDER BY \"Number\"") +
                            lock,
                        grouped(group));
        std::optional<PartyRow> party = partyRow(number);
        // Returns once the group seen after locking equals the group just locked. It also returns
        // when the row has been deleted meanwhile.
        if (!party || party->tableGroup == group)
            return party;
        group = party->tableGroup;
    }
    // Reached after three attempts in which the group changed each time.
    throw db::DbError(db::DbErrorKind::Conflict,
                      QStringLiteral("The tables of the party kept changing while they were being locked."));
}

// Without `listed`, the name, size and note columns are not written at all. "Source List" comes
// from sourceListWord of the list.
int TableItems::addListParty(const QString& tableCode, PartyList list, int sourceNumber,
                             const std::optional<ListedParty>& listed, const QDateTime& startTime,
                             const QDateTime& dateCreated, const QString& userCode) {
    db::ColumnValues item{{QStringLiteral("Table Code"), tableCode},
                          {QStringLiteral("Source Number"), sourceNumber},
                          {QStringLiteral("Status"), status::kSeated},
                          {QStringLiteral("Start Time"), startTime},
                          {QStringLiteral("Source List"), sourceListWord(list)},
                          {QStringLiteral("User Code"), userCode},
                          {QStringLiteral("Date Created"), dateCreated},
                          {QStringLiteral("Table Group"), 0}};
    if (listed)
        item.append({{QStringLiteral("Customer Name"), listed->customerName},
                     {QStringLiteral("Party Size"), listed->partySize},
                     {QStringLiteral("Note"), listed->notes}});
    return int(db::insertRow(m_connection, kItem, item));
}

// Written without "Source List", so a walk-in differs from a listed party by that column and by
// kWalkInSourceNumber.
int TableItems::addWalkIn(const QString& tableCode, const QString& customerName, int partySize,
                          const QString& note, const QDateTime& startTime, const QDateTime& dateCreated,
                          const QString& userCode) {
    return int(db::insertRow(m_connection, kItem,
                             {{QStringLiteral("Table Code"), tableCode},
                              {QStringLiteral("Source Number"), kWalkInSourceNumber},
                              {QStringLiteral("Status"), status::kSeated},
                              {QStringLiteral("Start Time"), startTime},
                              {QStringLiteral("Customer Name"), customerName},
                              {QStringLiteral("Party Size"), partySize},
                              {QStringLiteral("Note"), note},
                              {QStringLiteral("Table Group"), 0},
                              {QStringLiteral("User Code"), userCode},
                              {QStringLiteral("Date Created"), dateCreated}}));
}

// Takes the party's customer and source fields but gets a fresh status, start and creation time.
// The caller supplies the group, normally the lead row's "Number".
void TableItems::addCombinedTable(const PartyRow& party, const QString& tableCode, int group,
                                  const QDateTime& startTime, const QDateTime& dateCreated,
                                  const QString& userCode) {
    db::insertRow(m_connection, kItem,
                  {{QStringLiteral("Table Code"), tableCode},
                   {QStringLiteral("Customer Code"), party.customerCode},
                   {QStringLiteral("Customer Name"), party.customerName},
                   {QStringLiteral("Party Size"), party.partySize},
                   {QStringLiteral("Source List"), party.sourceList},
                   {QStringLiteral("Source Number"), party.sourceNumber},
                   {QStringLiteral("Table Group"), group},
                   {QStringLiteral("Note"), party.note},
                   {QStringLiteral("Status"), status::kSeated},
                   {QStringLiteral("Start Time"), startTime},
                   {QStringLiteral("User Code"), userCode},
                   {QStringLiteral("Date Created"), dateCreated}});
}

namespace {

// The seated rows `where` picks become "Done" with endTime; how many did.
int finishSeatedRows(db::Connection& connection, const QString& where, const db::Params& key,
                     const QDateTime& endTime) {
    // `where` must use the placeholder that `key` binds. The status test is appended so that rows
    // already "Done" keep their first end time and are not counted again.
    return db::updateRows(connection, kItem,
                          {{QStringLiteral("Status"), status::kDone}, {QStringLiteral("End Time"), endTime}},
                          where + QStringLiteral(" AND \"Status\" = 'Seated'"), key);
}

} // namespace

int TableItems::finishRow(int number, const QDateTime& endTime) {
    return finishSeatedRows(m_connection, QStringLiteral("\"Number\" = :number"), numbered(number), endTime);
}

int TableItems::finishGroup(int group, const QDateTime& endTime) {
    return finishSeatedRows(m_connection, QStringLiteral("\"Table Group\" = :group"), grouped(group),
                            endTime);
}

// Nothing selects by table or group here: every seated row on the floor is finished.
int TableItems::finishAllSeated(const QDateTime& endTime) {
    return db::updateRows(m_connection, kItem,
                          {{QStringLiteral("Status"), status::kDone}, {QStringLiteral("End Time"), endTime}},
                          QStringLiteral("\"Status\" = 'Seated'"));
}

// Setting 0 makes each seated row a single-table party. Finished rows keep their old group.
void TableItems::ungroupSeated(int group) {
    db::updateRows(m_connection, kItem, {{QStringLiteral("Table Group"), 0}},
                   QStringLiteral("\"Status\" = 'Seated'\n  AND \"Table Group\" = :group"), grouped(group));
}

// For example, regroupSeated(10, 11) moves every seated row of group 10 to group 11.
void TableItems::regroupSeated(int group, int newLead) {
    db::updateRows(m_connection, kItem, {{QStringLiteral("Table Group"), newLead}},
                   QStringLiteral("\"Status\" = 'Seated'\nAND \"Table Group\" = :group"), grouped(group));
}

// Unlike the group updates above, no status test is applied: any row of that number is changed.
void TableItems::setTableGroup(int number, int group) {
    db::updateRows(m_connection, kItem, {{QStringLiteral("Table Group"), group}},
                   QStringLiteral("\"Number\" = :number"), numbered(number));
}

void TableItems::moveRow(int number, const QString& tableCode) {
    db::updateRows(m_connection, kItem, {{QStringLiteral("Table Code"), tableCode}},
                   QStringLiteral("\"Number\" = :number"), numbered(number));
}

namespace {

// The three columns shared by updateParty and updateGroupParty.
db::ColumnValues partyValues(const QString& customerName, int partySize, const QString& note) {
    return {{QStringLiteral("Customer Name"), customerName},
            {QStringLiteral("Party Size"), partySize},
            {QStringLiteral("Note"), note}};
}

} // namespace

void TableItems::updateParty(int number, const QString& customerName, int partySize, const QString& note) {
    db::updateRows(m_connection, kItem, partyValues(customerName, partySize, note),
                   QStringLiteral("\"Number\" = :number"), numbered(number));
}

void TableItems::updateGroupParty(int group, const QString& customerName, int partySize,
                                  const QString& note) {
    // Changes every row of the group, finished rows included, since no status is tested.
    db::updateRows(m_connection, kItem, partyValues(customerName, partySize, note),
                   QStringLiteral("\"Table Group\" = :group"), grouped(group));
}

void TableItems::updateGroupNameAndSize(int group, const QString& customerName, int partySize) {
    db::updateRows(
        m_connection, kItem,
        {{QStringLiteral("Customer Name"), customerName}, {QStringLiteral("Party Size"), partySize}},
        QStringLiteral("\"Table Group\" = :group"), grouped(group));
}

void TableItems::deleteRow(int number) {
    db::execute(m_connection, QStringLiteral("DELETE FROM \"DiningTableItem\"\nWHERE \"Number\" = :number"),
                numbered(number));
}

// Deletes every row of the group, whatever its status.
void TableItems::deleteGroup(int group) {
    db::execute(m_connection,
                QStringLiteral("DELETE FROM \"DiningTableItem\"\nWHERE \"Table Group\" = :group"),
                grouped(group));
}

std::vector<HoldRow> TableItems::holdsOf(const QString& tableCode) {
    // "Number" breaks ties between holds that start at the same time.
    db::Query q(m_connection, QStringLiteral("SELECT \"Start Time\", \"Number\", \"Note\"\n"
                                             "FROM \"DiningTableItem\"\n"
                                             "WHERE \"Status\" = 'Hold'\n"
                                             "AND \"Table Code\" = :code\n"
                                             "ORDER BY \"Start Time\", \"Number\""));
    q.bind(QStringLiteral(":code"), tableCode).exec();
    std::vector<HoldRow> holds;
    while (q.next())
        holds.push_back({q.value(QStringLiteral("Number")).toInt(),
                         db::toDateTime(q.value(QStringLiteral("Start Time"))),
                         q.value(QStringLiteral("Note")).toString()});
    return holds;
}

int TableItems::addHold(const QString& tableCode, const QDateTime& startTime, const QString& note,
                        const QDateTime& dateCreated, const QString& userCode) {
    // A hold has no customer or source columns and is never part of a group.
    return int(db::insertRow(m_connection, kItem,
                             {{QStringLiteral("Table Code"), tableCode},
                              {QStringLiteral("Status"), status::kHold},
                              {QStringLiteral("Start Time"), startTime},
                              {QStringLiteral("Note"), note},
                              {QStringLiteral("Table Group"), 0},
                              {QStringLiteral("User Code"), userCode},
                              {QStringLiteral("Date Created"), dateCreated}}));
}

bool TableItems::removeHold(int number) {
    // The status test keeps this from deleting a seated or finished row that has the same number.
    return db::execute(m_connection,
                       QStringLiteral("DELETE FROM \"DiningTableItem\"\n"
                                      "WHERE \"Number\" = :number AND \"Status\" = 'Hold'"),
                       numbered(number)) > 0;
}

void TableItems::deletePastHolds(const QString& tableCode, const QDateTime& now) {
    // The comparison is strict: a hold starting exactly at `now` stays.
    db::execute(m_connection,
                QStringLiteral("DELETE FROM \"DiningTableItem\"\n"
                               "WHERE \"Status\" = 'Hold'\n"
                               "  AND \"Table Code\" = :code\n"
                               "  AND \"Start Time\" < %1")
                    .arg(m_connection.dialect().dateTimeParam(QStringLiteral(":now"))),
                {{QStringLiteral(":code"), tableCode}, {QStringLiteral(":now"), now}});
}

int TableItems::deletePastHoldsOfFloor(const QDateTime& now) {
    // Only holds on codes present in "DiningTable" are deleted. The count comes from db::execute.
    return db::execute(m_connection,
                       QStringLiteral("DELETE FROM \"DiningTableItem\"\n"
                                      "WHERE \"Status\" = 'Hold'\n"
                                      "  AND \"Table Code\" IN (SELECT \"Code\" FROM \"DiningTable\")\n"
                                      "  AND \"Start Time\" < %1")
                           .arg(m_connection.dialect().dateTimeParam(QStringLiteral(":now"))),
                       {{QStringLiteral(":now"), now}});
}

} // namespace data
