/*
 * Builds a small restaurant in the test database for the floor-plan and stations tests. Each
 * writing helper adds one row of Room, DiningTable, ServerStation, Staff, DiningTableItem, Order,
 * WaitList or Reservation through db::insertRow, and the int helpers return what insertRow gives
 * for that row. The reading helpers (value, columnOf, count, available, listStatus, shownAt) query
 * the fixture's own connection, so a test checks what its actions wrote. replacedByAnotherStation
 * drives a second connection with the same fake clock to act as another station.
 */
#pragma once

#include "core/WallClock.h"
#include "data/TableItems.h"
#include "db/RowWriter.h"
#include "support/DbFixture.h"
#include "support/FakeClock.h"
#include "tables/Seating.h"
#include "tables/TableActions.h"

#include <QRect>

// A small restaurant for the floor-plan and stations tests, written row by row.
namespace floorplantest {

// The business day behind every default here: at() builds on it, order() files orders under it and
// replacedByAnotherStation passes it to TableActions and Seating.
inline const QDate kToday(2026, 12, 12);

// daysFromToday moves to a neighbouring day, e.g. at(0, 15, 0, 1) is a quarter past midnight on
// the day after kToday.
inline QDateTime at(int hour, int minute, int second = 0, int daysFromToday = 0) {
    return core::wallClock(kToday.addDays(daysFromToday), QTime(hour, minute, second));
}

class FloorPlanTest : public testsupport::DbTest {
protected:
    // The clock is set only after DbTest::SetUp, and each test starts with both the server and the
    // local reading at 19:30 on kToday.
    void SetUp() override {
        DbTest::SetUp();
        clock.set(at(19, 30));
    }

    void room(int number, const QString& name, int layoutPosition) {
        db::insertRow(conn(), QStringLiteral("Room"),
                      {{QStringLiteral("Number"), number},
                       {QStringLiteral("Name"), name},
                       {QStringLiteral("Layout Position"), layoutPosition}});
    }
    // An empty bounds, such as the default QRect{}, stores Left 0, Top 0 and an 80 by 80 box. A
    // rect with zero width but a height is empty too and also gets 80 by 80.
    void table(const QString& code, int station, bool available = true, int roomNumber = 1,
               QRect bounds = {}) {
        db::insertRow(conn(), QStringLiteral("DiningTable"),
                      {{QStringLiteral("Code"), code},
                       {QStringLiteral("Room"), roomNumber},
                       {QStringLiteral("Type"), 1},
                       {QStringLiteral("Shape"), 4},
                       {QStringLiteral("Seats"), 4},
                       {QStringLiteral("Server Station"), station},
                       {QStringLiteral("Available"), available},
                       {QStringLiteral("Left"), bounds.left()},
                       {QStringLiteral("Top"), bounds.top()},
                       {QStringLiteral("Width"), bounds.isEmpty() ? 80 : bounds.width()},
                       {QStringLiteral("Height"), bounds.isEmpty() ? 80 : bounds.height()}});
    }
    // Returns what db::insertRow gives for the new row, narrowed to int.
    int station(const QString& description, const QString& serverCode, const QString& serverName, int color) {
        return int(db::insertRow(conn(), QStringLiteral("ServerStation"),
                                 {{QStringLiteral("Description"), description},
                                  {QStringLiteral("Server Code"), serverCode},
                                  {QStringLiteral("Server Name"), serverName},
                                  {QStringLiteral("Color"), color}}));
    }
    void staff(const QString& code, const QString& firstName, const QString& nickname) {
        db::insertRow(conn(), QStringLiteral("Staff"),
                      {{QStringLiteral("Code"), code},
                       {QStringLiteral("First Name"), firstName},
                       {QStringLiteral("Nickname"), nickname}});
    }
    // With the defaults the name and source list are empty and the group and source number are 0.
    int seated(const QString& tableCode, const QDateTime& start, int size, const QString& name = {},
               int group = 0, const QString& sourceList = {}, int sourceNumber = 0) {
        return int(db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                                 {{QStringLiteral("Table Code"), tableCode},
                                  {QStringLiteral("Status"), QStringLiteral("Seated")},
                                  {QStringLiteral("Customer Name"), name},
                                  {QStringLiteral("Party Size"), size},
                                  {QStringLiteral("Source List"), sourceList},
                                  {QStringLiteral("Source Number"), sourceNumber},
                                  {QStringLiteral("Start Time"), start},
                                  {QStringLiteral("Table Group"), group}}));
    }
    // A hold carries no name or party size and is always in group 0.
    int hold(const QString& tableCode, const QDateTime& start) {
        return int(db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                                 {{QStringLiteral("Table Code"), tableCode},
                                  {QStringLiteral("Status"), QStringLiteral("Hold")},
                                  {QStringLiteral("Start Time"), start},
                                  {QStringLiteral("Table Group"), 0}}));
    }
    // A test passes another businessDay or status to write an order that is not open on kToday.
    int order(const QString& tableCode, const QString& server, const QDate& businessDay = kToday,
              const QString& status = QStringLiteral("Open")) {
        return int(db::insertRow(conn(), QStringLiteral("Order"),
                                 {{QStringLiteral("Server"), server},
                                  {QStringLiteral("Table Code"), tableCode},
                                  {QStringLiteral("Status"), status},
                                  {QStringLiteral("Business Day"), businessDay}}));
    }
    int waiting(const QString& name, int size, const QDateTime& created, const QString& notes = {}) {
        return int(db::insertRow(conn(), QStringLiteral("WaitList"),
                                 {{QStringLiteral("Customer Name"), name},
                                  {QStringLiteral("Party Size"), size},
                                  {QStringLiteral("Status"), QStringLiteral("Waiting")},
                                  {QStringLiteral("Notes"), notes},
                                  {QStringLiteral("Actual Wait Time"), 0},
                                  {QStringLiteral("Date Created"), created}}));
    }
    // An invalid checkIn such as QDateTime{} stores the status Not Yet Arrived, and a valid one
    // stores Waiting; the actual wait time is always written as 5.
    int reservation(const QString& name, int size, const QDateTime& checkIn) {
        return int(
            db::insertRow(conn(), QStringLiteral("Reservation"),
                          {{QStringLiteral("Customer Name"), name},
                           {QStringLiteral("Party Size"), size},
                           {QStringLiteral("Status"), checkIn.isValid() ? QStringLiteral("Waiting")
                                                                        : QStringLiteral("Not Yet Arrived")},
                           {QStringLiteral("Check In Time"), checkIn},
                           {QStringLiteral("Actual Wait Time"), 5}}));
    }

    QVariant value(const QString& sql, const db::Params& params = {}) {
        return db::scalar(conn(), sql, params);
    }
    // Only the key is bound. The three names go into the SQL text in quotes, e.g.
    // columnOf("DiningTable", "Available", "Code", "A1") runs SELECT "Available" FROM
    // "DiningTable" WHERE "Code" = :key.
    QVariant columnOf(const QString& table, const QString& column, const QString& keyColumn,
                      const QVariant& key) {
        return value(
            QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = :key").arg(column, table, keyColumn),
            {{QStringLiteral(":key"), key}});
    }
    // where is pasted into the SQL as it is; the default "1 = 1" counts every row of the table.
    int count(const QString& table, const QString& where = QStringLiteral("1 = 1")) {
        return value(QStringLiteral("SELECT COUNT(*) FROM \"%1\" WHERE %2").arg(table, where)).toInt();
    }
    // When no table has the code, the query yields an invalid QVariant, which toBool turns into
    // false.
    bool available(const char* code) {
        return columnOf(QStringLiteral("DiningTable"), QStringLiteral("Available"), QStringLiteral("Code"),
                        QString::fromLatin1(code))
            .toBool();
    }
    // Who a picture of the floor drawn now shows seated at the table.
    tables::ShownParty shownAt(const QString& code) {
        // One entry per row that seatedPartiesAt returns, in its order, keeping the party number
        // and table group.
        tables::ShownParty shown;
        for (const data::PartyRow& party : data::TableItems(conn()).seatedPartiesAt(code))
            shown.rows.push_back({party.number, party.tableGroup});
        return shown;
    }
    // Another station frees the party of row `seatedRow` and seats the waiting party `waitListParty` at its
    // table in its place; the row seated there now.
    int replacedByAnotherStation(int seatedRow, int waitListParty) {
        // The second connection plays the other station, so its writes reach this fixture's
        // connection as another station's would.
        auto other = openAnother();
        tables::TableActions elsewhere(*other, clock, kToday);
        const std::optional<data::PartyRow> party = elsewhere.PartyRow(seatedRow);
        // The && means MakeTableAvailable runs only when PartyRow found the row.
        EXPECT_TRUE(party && elsewhere.MakeTableAvailable(*party) == tables::MadeAvailable::Yes);
        EXPECT_EQ(tables::Seating(*other, clock, QStringLiteral("102"), kToday)
                      .SeatListParty(data::PartyList::WaitList, waitListParty, {party->tableCode}),
                  tables::SeatingOutcome::Seated);
        // Read back through conn(), not the other connection, so the result is what this station
        // now sees at the table.
        return shownAt(party->tableCode).firstRow();
    }
    // The status of a row of the wait list or the reservation book ("WaitList", "Reservation").
    QString listStatus(const char* table, int number) {
        // The table name comes from a char string; both lists are keyed by "Number".
        return columnOf(QString::fromLatin1(table), QStringLiteral("Status"), QStringLiteral("Number"),
                        number)
            .toString();
    }

    // Shared by reference with the TableActions and Seating that replacedByAnotherStation builds,
    // so moving it also moves what those see.
    testsupport::FakeClock clock;
};

} // namespace floorplantest
