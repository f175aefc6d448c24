/*
 * Checks that stress::ReadFloorPicture lists the seated tables of one room and which of them have
 * no open order. A combined party counts as having ordered when its order is at its lead table in
 * another room.
 */
#include "FloorPicture.h"
#include "support/FloorPlanFixture.h"

using namespace floorplantest;

namespace {

using FloorPictureTest = FloorPlanTest;

// Keeps the tables' order, so the expectations below compare codes in the order the picture gives
// them.
QStringList codesOf(const std::vector<stress::PictureTable>& tables) {
    QStringList codes;
    for (const stress::PictureTable& table : tables)
        codes << table.code;
    return codes;
}

} // namespace

// The hosts free mostly the parties that have paid: a combined party whose order is at its lead table, on
// another page, is still eating at every table of its group.
TEST_P(FloorPictureTest, APartyWithAnOpenOrderAtAnyOfItsTablesHasNotPaid) {
    room(1, QStringLiteral("Main"), 1);
    room(2, QStringLiteral("Patio"), 2);
    const int front = station(QStringLiteral("Front"), QStringLiteral("201"), QStringLiteral("Marcus"), 0);
    table(QStringLiteral("P1"), front, true, 2);
    for (const char* code : {"A", "B", "C", "D"})
        table(QString::fromLatin1(code), front);
    const int lead = seated(QStringLiteral("P1"), at(19, 0), 8, QStringLiteral("Ames"));
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = %1 WHERE \"Number\" = %1")
                    .arg(lead));
    // A joins the group whose lead row is at P1, the table that gets the group's order.
    seated(QStringLiteral("A"), at(19, 0), 8, QStringLiteral("Ames"), lead);
    order(QStringLiteral("P1"), QStringLiteral("201"));
    seated(QStringLiteral("B"), at(19, 5), 2, QStringLiteral("Brook"));
    order(QStringLiteral("B"), QStringLiteral("201"));
    seated(QStringLiteral("C"), at(19, 10), 2, QStringLiteral("Cole"));

    const stress::FloorPicture main = stress::ReadFloorPicture(conn(), clock, kToday, 1);
    EXPECT_EQ(codesOf(main.tablesIn(floorplan::dtsSeated)),
              (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    // A has no order of its own but counts through its lead at P1, and B has one, which leaves
    // only C.
    EXPECT_EQ(codesOf(main.seatedWithoutOrder()), QStringList{QStringLiteral("C")});
}

OVT_INSTANTIATE_ENGINES(FloorPictureTest);
