/*
 * Checks how each dining table on a room page shows its status, fill colour, server name,
 * outside-station flag, party size and minutes seated, as read through TableStates from stations,
 * seated parties, orders and holds. Also checks how the tables of a combined party are joined by
 * lines. The fixture makes a Main room, two staff members and the Front station served by 201.
 * Tests add tables and rows, load a RoomPage from TableStates and compare each DiningTableControl
 * with an ExpectedState. UpdateRoomDiningTables rereads the same page after the data or the clock
 * changes.
 */
#include "floorplan/DiningTableControl.h"
#include "floorplan/RoomPage.h"
#include "support/FloorPlanFixture.h"
#include "support/QtPrinters.h"

using namespace floorplan;
using namespace floorplantest;

namespace {

// One table's expected look in DiningTableControl's terms; seatedMinutes runs from the party's
// start to the workstation's clock.
struct ExpectedState {
    const char* code;
    DiningTableStatus status;
    int fillColor;
    const char* serverName;
    bool outsideStation;
    int customersSeated;
    int seatedMinutes;
};

// The Front station's colour, passed to station() and expected as the fill of its tables.
constexpr int kFront = 0x336699;

} // namespace

class TableStatesTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        if (IsSkipped())
            return;
        room(1, QStringLiteral("Main"), 0);
        staff(QStringLiteral("201"), QStringLiteral("Marcus"), QStringLiteral("Marc"));
        staff(QStringLiteral("202"), QStringLiteral("Sofia"), QString());
        // Front is served by 201 under the name Marcus B, which its tables show unless an order
        // names someone else.
        front = station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marcus B"), kFront);
    }

    // Reports a failure and returns null when no table of that code is on the page.
    DiningTableControl* tableOf(RoomPage& page, const char* code) {
        DiningTableControl* t = page.FindDiningTable(QString::fromLatin1(code));
        EXPECT_NE(t, nullptr) << code;
        return t;
    }

    void expectStates(RoomPage& page, std::initializer_list<ExpectedState> cases) {
        for (const ExpectedState& e : cases) {
            SCOPED_TRACE(e.code);
            DiningTableControl* t = tableOf(page, e.code);
            // A missing table is reported once by tableOf and its fields are skipped.
            if (!t)
                continue;
            EXPECT_EQ(t->Status(), e.status);
            EXPECT_EQ(t->FillColor(), e.fillColor);
            EXPECT_EQ(t->ServerName(), QString::fromLatin1(e.serverName));
            EXPECT_EQ(t->OutsideStation(), e.outsideStation);
            EXPECT_EQ(t->CustomersSeated(), e.customersSeated);
            EXPECT_EQ(t->SeatedMinutes(), e.seatedMinutes);
        }
    }

    int front = 0;
};

TEST_P(TableStatesTest, EachTableShowsItsStationPartyOrderAndHold) {
    table(QStringLiteral("OPEN"), front);
    table(QStringLiteral("CLOSED"), front, false);
    // 99 names no station, so the table is white and shows no server.
    table(QStringLiteral("NOSTATION"), 99);
    table(QStringLiteral("SEATED"), front);
    seated(QStringLiteral("SEATED"), at(19, 0), 3, QStringLiteral("Rivera"));
    table(QStringLiteral("OWNORDER"), front);
    seated(QStringLiteral("OWNORDER"), at(19, 10), 2);
    // An order by 201, the station's own server, shows 201's short name Marc and is not outside.
    order(QStringLiteral("OWNORDER"), QStringLiteral("201"));
    table(QStringLiteral("OTHER"), front);
    seated(QStringLiteral("OTHER"), at(19, 20), 4);
    // An order by 202, who does not serve Front, marks the table outside its station.
    order(QStringLiteral("OTHER"), QStringLiteral("202"));
    table(QStringLiteral("UNKNOWN"), front);
    seated(QStringLiteral("UNKNOWN"), at(19, 20), 4);
    // 999 is no staff member, so no name is shown, yet the table still counts as outside.
    order(QStringLiteral("UNKNOWN"), QStringLiteral("999"));
    // An open order of an earlier business day and a closed one of today name nobody.
    table(QStringLiteral("OLDORDER"), front);
    seated(QStringLiteral("OLDORDER"), at(19, 20), 2);
    order(QStringLiteral("OLDORDER"), QStringLiteral("202"), kToday.addDays(-1));
    order(QStringLiteral("OLDORDER"), QStringLiteral("202"), kToday, QStringLiteral("Closed"));
    // A seated party without a station: white, and the order's server counts as outside.
    table(QStringLiteral("SEATNOSTN"), 0);
    seated(QStringLiteral("SEATNOSTN"), at(19, 25), 2);
    order(QStringLiteral("SEATNOSTN"), QStringLiteral("201"));
    table(QStringLiteral("HOLDSOON"), front);
    hold(QStringLiteral("HOLDSOON"), at(19, 40));
    table(QStringLiteral("HOLDBEGUN"), front);
    hold(QStringLiteral("HOLDBEGUN"), at(19, 30));
    table(QStringLiteral("SEATHOLD"), front);
    // The party seated at 18:50 decides the state over the hold from 19:00, as the expectations
    // below show.
    seated(QStringLiteral("SEATHOLD"), at(18, 50), 2);
    hold(QStringLiteral("SEATHOLD"), at(19, 0));
    table(QStringLiteral("LEFT"), front);
    // A finished party's row leaves the table open.
    db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                  {{QStringLiteral("Table Code"), QStringLiteral("LEFT")},
                   {QStringLiteral("Status"), QStringLiteral("Done")},
                   {QStringLiteral("Start Time"), at(18, 0)}});

    // Holds begin by this workstation's clock, which runs a quarter of an hour behind the server's here.
    clock.setServer(at(19, 45));
    // With local time at 19:30, SEATED from 19:00 shows 30 minutes and SEATHOLD from 18:50 shows
    // 40; HOLDBEGUN from 19:30 has begun, while HOLDSOON from 19:40 has not.
    TableStates states(conn(), clock, kToday);
    RoomPage page({1, QStringLiteral("Main"), 0}, clock);
    page.LoadDiningTablesInRoom(states);

    expectStates(page, {
                           {"OPEN", dtsOpen, kFront, "Marcus B", false, 0, 0},
                           {"CLOSED", dtsClosed, kFront, "Marcus B", false, 0, 0},
                           {"NOSTATION", dtsOpen, 0xFFFFFF, "", false, 0, 0},
                           {"SEATED", dtsSeated, kFront, "Marcus B", false, 3, 30},
                           {"OWNORDER", dtsSeated, kFront, "Marc", false, 2, 20},
                           {"OTHER", dtsSeated, kFront, "Sofia", true, 4, 10},
                           {"UNKNOWN", dtsSeated, kFront, "", true, 4, 10},
                           {"OLDORDER", dtsSeated, kFront, "Marcus B", false, 2, 10},
                           {"SEATNOSTN", dtsSeated, 0xFFFFFF, "Marc", true, 2, 5},
                           {"HOLDSOON", dtsOpen, kFront, "Marcus B", false, 0, 0},
                           {"HOLDBEGUN", dtsHold, kFront, "Marcus B", false, 0, 0},
                           {"SEATHOLD", dtsSeated, kFront, "Marcus B", false, 2, 40},
                           {"LEFT", dtsOpen, kFront, "Marcus B", false, 0, 0},
                       });
    // A hold that has begun makes the table unavailable, and one still to come does not.
    EXPECT_FALSE(available("HOLDBEGUN"));
    EXPECT_TRUE(available("HOLDSOON"));
    EXPECT_TRUE(available("SEATHOLD"));

    // Ten minutes on, the hold has begun and the other server's order is paid.
    clock.advanceSecs(600);
    db::execute(conn(),
                QStringLiteral("UPDATE \"Order\" SET \"Status\" = 'Closed' WHERE \"Table Code\" = 'OTHER'"));
    // At local time 19:40, HOLDSOON's hold has begun. With its order closed, OTHER falls back to
    // the station's server and reads 20 minutes from 19:20.
    page.UpdateRoomDiningTables(states);
    expectStates(page, {
                           {"HOLDSOON", dtsHold, kFront, "Marcus B", false, 0, 0},
                           {"OTHER", dtsSeated, kFront, "Marcus B", false, 4, 20},
                       });
    EXPECT_FALSE(available("HOLDSOON"));

    // A station removed in the back office leaves its tables white without a server.
    db::execute(conn(), QStringLiteral("DELETE FROM \"ServerStation\""));
    page.UpdateRoomDiningTables(states);
    // With no station row left, OPEN loses both the Front colour and Marcus B.
    expectStates(page, {{"OPEN", dtsOpen, 0xFFFFFF, "", false, 0, 0}});
}

TEST_P(TableStatesTest, GroupLinesJoinTheSeatedTablesOfEachCombinedPartyOnThePage) {
    room(2, QStringLiteral("Patio"), 1);
    table(QStringLiteral("A"), front, true, 1, {0, 0, 80, 80});     // centre (40, 40)
    table(QStringLiteral("B"), front, true, 1, {200, 100, 80, 80}); // centre (240, 140)
    table(QStringLiteral("C"), front, true, 1, {100, 300, 80, 80}); // centre (140, 340)
    table(QStringLiteral("D"), front, true, 1, {400, 300, 80, 80}); // alone in its group
    table(QStringLiteral("E"), front, true, 1, {400, 0, 80, 80});   // a single party
    table(QStringLiteral("P1"), front, true, 2, {0, 0, 80, 80});    // the other page
    table(QStringLiteral("P2"), front, true, 2, {200, 0, 80, 80});
    // The first row's number becomes the group for the whole party.
    const int group = seated(QStringLiteral("A"), at(19, 0), 6, QStringLiteral("Sanders"));
    // Only A's row exists at this point, so it alone is put in a group numbered by itself.
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\""));
    seated(QStringLiteral("B"), at(19, 1), 6, QStringLiteral("Sanders"), group);
    seated(QStringLiteral("C"), at(19, 2), 6, QStringLiteral("Sanders"), group);
    // Group 900 holds no other row, so D draws no line.
    seated(QStringLiteral("D"), at(19, 3), 2, {}, 900);
    seated(QStringLiteral("E"), at(19, 3), 2);
    // E's own party is finished before a row of the group is added, and that row is then finished
    // too.
    db::execute(conn(), QStringLiteral(
                            "UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Table Code\" = 'E'"));
    seated(QStringLiteral("E"), at(19, 4), 2, {}, group); // a finished row of the group would not count
    db::execute(conn(), QStringLiteral(
                            "UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Table Code\" = 'E'"));
    const int patio = seated(QStringLiteral("P1"), at(19, 5), 4);
    // P1's row becomes its own group, which P2 then joins on the other page.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = :g WHERE \"Number\" = :g"),
                {{QStringLiteral(":g"), patio}});
    seated(QStringLiteral("P2"), at(19, 5), 4, {}, patio);

    TableStates states(conn(), clock, kToday);
    // Consecutive tables of a group are joined, A to B and then B to C. Each rectangle spans the
    // two centres, grown by 10 on every side. A (40,40) to B (240,140) gives (30,30,220,120),
    // sloping Down as the second lies lower right. B to C (140,340) gives (130,130,120,220),
    // sloping Up as x falls while y rises.
    EXPECT_EQ(ConnectSamePartyTables(states.ReadGroupedTables(0)),
              (std::vector<GroupLine>{{QRect(30, 30, 220, 120), GroupLineSlope::Down},
                                      {QRect(130, 130, 120, 220), GroupLineSlope::Up}}));
    // ReadGroupedTables(1) covers Patio's tables. P1 (40,40) to P2 (240,40) is level, so the
    // height is 0+20 and the slope Down.
    EXPECT_EQ(ConnectSamePartyTables(states.ReadGroupedTables(1)),
              (std::vector<GroupLine>{{QRect(30, 30, 220, 20), GroupLineSlope::Down}}));

    // On the page the lines run beneath the tables.
    RoomPage page({1, QStringLiteral("Main"), 0}, clock);
    page.LoadDiningTablesInRoom(states);
    // D and E add nothing to Main's two lines.
    EXPECT_EQ(page.GroupLines().size(), 2u);
    const QObjectList& children = page.children();
    // The tables are the last children, so they stack above the lines, since later sibling widgets
    // are drawn over earlier ones.
    for (qsizetype i = children.size() - qsizetype(page.DiningTables().size()); i < children.size(); ++i)
        EXPECT_NE(qobject_cast<DiningTableControl*>(children[i]), nullptr);
}

TEST(GroupLines, SlopeFollowsWhichWayTheSecondTableLies) {
    struct Case {
        QPoint from, to;
        GroupLine line;
    } cases[] = {
        {{100, 100}, {200, 200}, {QRect(90, 90, 120, 120), GroupLineSlope::Down}},
        {{200, 200}, {100, 100}, {QRect(90, 90, 120, 120), GroupLineSlope::Down}},
        {{100, 200}, {200, 100}, {QRect(90, 90, 120, 120), GroupLineSlope::Up}},
        {{200, 100}, {100, 200}, {QRect(90, 90, 120, 120), GroupLineSlope::Up}},
        {{100, 100}, {100, 300}, {QRect(90, 90, 20, 220), GroupLineSlope::Down}},
        {{300, 100}, {100, 100}, {QRect(90, 90, 220, 20), GroupLineSlope::Down}},
    };
    // Each pair shares group 7. Swapping the two points leaves the rectangle unchanged, and a
    // level or upright line counts as Down.
    for (const Case& c : cases)
        EXPECT_EQ(ConnectSamePartyTables({{7, c.from}, {7, c.to}}), std::vector<GroupLine>{c.line});
    // A lone row between two groups joins nothing.
    EXPECT_TRUE(ConnectSamePartyTables({{1, {0, 0}}, {2, {50, 50}}, {3, {90, 90}}}).empty());
}

OVT_INSTANTIATE_ENGINES(TableStatesTest);
