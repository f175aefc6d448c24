#pragma once

#include "data/PartyLists.h"

#include <QDateTime>
#include <QHash>
#include <QPoint>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace data {

// The row of a party at a table, whatever its status, as the table actions work on it.
struct PartyRow {
    int number = 0;
    QString tableCode;
    int tableGroup = 0; // 0 for one table; else the "Number" of the combined party's lead row
    QString sourceList; // "Wait", "Reservation" or empty
    int sourceNumber = 0;
    QString customerName;
    int partySize = 0;
    QString status;
    QString customerCode;
    QString note;
};

// A party seated at a table now.
struct SeatedPartyRow {
    int number = 0;
    QString tableCode;
    QString customerName;
    int partySize = 0;
    QDateTime startTime;
    int tableGroup = 0;
};

// The party at a table as the party entry shows and edits it.
struct PartyInformationRow {
    int number = 0; // 0 for a party not yet seated
    QString tableCode;
    QString customerName;
    int partySize = 0;
    QString note;
    QDateTime startTime;
    QDateTime dateCreated;
    int tableGroup = 0;
};

// A seated party found by its name, with its table and the table's room.
struct FoundPartyRow {
    QString customerName;
    int partySize = 0;
    QString tableCode;
    QString roomName;
};

// A seated row of a combined party and the row's "Number" and table.
struct GroupRow {
    int number = 0;
    QString tableCode;
};

// The centre of the table of one seated row of a combined party.
struct GroupedTable {
    int tableGroup = 0;
    QPoint centre;
};

// What the floor plan draws of the rows of a refresh: the parties seated now, in order, and the tables
// holding a hold that has begun, with the start of the first such hold.
struct FloorItems {
    std::vector<SeatedPartyRow> seated;
    QHash<QString, QDateTime> firstHoldBegun;
};

// A hold on a table: from its start time on, the table is kept for the party the note names.
struct HoldRow {
    int number = 0;
    QDateTime startTime;
    QString note;
};

// "DiningTableItem": the rows of parties at tables (seated, then done) and the holds on tables. A party
// combined over several tables has one row per table, joined by "Table Group".
class TableItems {
public:
    explicit TableItems(db::Connection& connection) : m_connection(connection) {}

    std::optional<PartyRow> partyRow(int number);
    // The row of that number while it is seated.
    std::optional<SeatedPartyRow> seatedParty(int number);
    std::optional<PartyInformationRow> partyInformation(int number);
    bool anySeatedAt(const QString& tableCode);
    // Every row seated at the table, in order.
    std::vector<PartyRow> seatedPartiesAt(const QString& tableCode);
    // Every seated row in order, and the tables holding a hold that began at `holdsBegunBy` or before, read
    // in one statement.
    FloorItems floorItems(const QDateTime& holdsBegunBy);
    // The same for one table.
    FloorItems floorItemsAt(const QString& tableCode, const QDateTime& holdsBegunBy);
    // The seated rows whose name holds the text, ignoring case ("%" and "_" in it match any characters and
    // any one character), by name, then room, then table; a combined party once per table. Every seated
    // row when the text is empty.
    std::vector<FoundPartyRow> findSeatedParties(const QString& nameContains);
    int seatedRowsOfGroup(int group);
    // The table of row `number` while it is seated, else empty.
    QString seatedTableOfRow(int number);
    // The first seated row of the group; empty when none is.
    GroupRow firstSeatedRowOfGroup(int group);
    QString firstSeatedTableOfGroup(int group);
    // The table a seated reservation party sits at, or an empty code.
    QString tableOfSeatedReservation(int reservationNumber);
    // The seated rows of the combined parties on the page of the layout position, by group and row number.
    std::vector<GroupedTable> groupedTables(int layoutPosition);

    // Inside a transaction: locks the rows of the party that row `number` belongs to, in the one order every
    // station takes them (the lead row, then the rows of its group by "Number"; a party at one table: its own
    // row), each in a statement of its own, so that whatever is read afterwards includes all that other
    // stations committed before the locks were granted. The row as it is now, whatever its status; nothing
    // when no row has that number. Throws a conflict when the party is regrouped again and again while it
    // waits.
    std::optional<PartyRow> lockParty(int number);

    // New rows of seated parties; each returns its "Number".
    int addListParty(const QString& tableCode, PartyList list, int sourceNumber,
                     const std::optional<ListedParty>& listed, const QDateTime& startTime,
                     const QDateTime& dateCreated, const QString& userCode);
    int addWalkIn(const QString& tableCode, const QString& customerName, int partySize, const QString& note,
                  const QDateTime& startTime, const QDateTime& dateCreated, const QString& userCode);
    // A copy of the party's row at another table of its group.
    void addCombinedTable(const PartyRow& party, const QString& tableCode, int group,
                          const QDateTime& startTime, const QDateTime& dateCreated, const QString& userCode);

    // The row, or the seated rows of the group, become "Done" with endTime; how many did.
    int finishRow(int number, const QDateTime& endTime);
    int finishGroup(int group, const QDateTime& endTime);
    // Every seated row becomes "Done" with endTime; how many did.
    int finishAllSeated(const QDateTime& endTime);
    // The seated rows of the group leave it, or join the group led by newLead.
    void ungroupSeated(int group);
    void regroupSeated(int group, int newLead);
    void setTableGroup(int number, int group);
    void moveRow(int number, const QString& tableCode);
    void updateParty(int number, const QString& customerName, int partySize, const QString& note);
    void updateGroupParty(int group, const QString& customerName, int partySize, const QString& note);
    void updateGroupNameAndSize(int group, const QString& customerName, int partySize);
    void deleteRow(int number);
    void deleteGroup(int group);

    // The table's holds, earliest first; holds whose time has passed are still listed.
    std::vector<HoldRow> holdsOf(const QString& tableCode);
    int addHold(const QString& tableCode, const QDateTime& startTime, const QString& note,
                const QDateTime& dateCreated, const QString& userCode);
    // False when no hold has that number any more.
    bool removeHold(int number);
    // Deletes the table's holds that began before `now`.
    void deletePastHolds(const QString& tableCode, const QDateTime& now);
    // The same for every row of the floor plan; how many holds went.
    int deletePastHoldsOfFloor(const QDateTime& now);

private:
    db::Connection& m_connection;
};

} // namespace data
