/*
 * Checks that stress::CheckTheFloor reports nothing for a consistent floor of wait-list, walk-in
 * and reservation parties, and names each rule broken on it. The fixture inserts rows through
 * small SQL helpers. The test builds one valid floor and reads which parties were already
 * finished. It then applies each break inside its own db::Transaction and looks for that break's
 * message among those returned. A last check after all cases expects the floor clean again, so no
 * break may stay behind once its transaction scope ends.
 */
#include "FloorChecks.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"
#include "support/DbFixture.h"

#include <QDateTime>
#include <functional>

using testsupport::DbTest;

namespace {

class FloorChecksTest : public DbTest {
protected:
    // Adds a WaitList row named Ames with the given status and returns its number as an int, which
    // the table rows and the expected messages then refer to.
    int waitListParty(const QString& status) {
        return int(db::insertRow(
            conn(), QStringLiteral("WaitList"),
            {{QStringLiteral("Customer Name"), QStringLiteral("Ames")}, {QStringLiteral("Status"), status}}));
    }
    // Adds one DiningTableItem row and returns its number; the test passes an empty list for
    // walk-ins, and rows left at the default group 0 belong to no combined group.
    int item(const QString& table, const QString& status, const QString& list, int source, int group = 0) {
        db::ColumnValues values{{QStringLiteral("Table Code"), table},
                                {QStringLiteral("Status"), status},
                                {QStringLiteral("Source List"), list},
                                {QStringLiteral("Source Number"), source},
                                {QStringLiteral("Table Group"), group}};
        // Only finished rows get a fixed End Time, because a finished row without one is itself a
        // broken rule; one case below triggers it by setting the time to NULL.
        if (status == QStringLiteral("Done"))
            values.append({QStringLiteral("End Time"), QDateTime(QDate(2026, 12, 12), QTime(20, 0))});
        return int(db::insertRow(conn(), QStringLiteral("DiningTableItem"), values));
    }
    void set(const QString& sql) { db::execute(conn(), sql); }
};

} // namespace

// A floor as the stations leave it passes; each broken rule is found and named, one at a time.
TEST_P(FloorChecksTest, EachBrokenRuleIsFound) {
    // Party seated from the Wait list at table A; deleting its row at A, or seating it at a second
    // table, are breaks below.
    const int seatedParty = waitListParty(QStringLiteral("Seated"));
    const int atA = item(QStringLiteral("A"), QStringLiteral("Seated"), QStringLiteral("Wait"), seatedParty);
    // Stays Waiting with no table, so seating it anywhere is a break.
    const int waitingParty = waitListParty(QStringLiteral("Waiting"));
    // A walk-in combined over B and C: its lead row names the group.
    const int lead = item(QStringLiteral("B"), QStringLiteral("Seated"), QString(), 3);
    set(QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\" WHERE \"Number\" = %1")
            .arg(lead));
    // Points at the lead's number, so B and C form one group seating one party, with the same
    // source number as the lead.
    const int copy = item(QStringLiteral("C"), QStringLiteral("Seated"), QString(), 3, lead);
    // A finished walk-in at D, used by the cases that clear its End Time or give it an unknown
    // status.
    const int walkIn = item(QStringLiteral("D"), QStringLiteral("Done"), QString(), 3);
    // A reservation not yet arrived; the cases later set its status to an empty text or to Done.
    const int booked = int(db::insertRow(conn(), QStringLiteral("Reservation"),
                                         {{QStringLiteral("Status"), QStringLiteral("Not Yet Arrived")}}));
    // A party of the list finished by a station, and one finished before the run.
    const int freed = waitListParty(QStringLiteral("Done"));
    // Finished before the run: ReadFinishedParties is expected to pick it up, so its Done status
    // raises nothing.
    const int earlier = int(db::insertRow(conn(), QStringLiteral("Reservation"),
                                          {{QStringLiteral("Status"), QStringLiteral("Done")}}));
    // The parties the run created: wait-list parties, walk-ins by their lead row (copy is left out
    // because it belongs to lead's group), and reservations.
    const stress::CreatedParties created{{seatedParty, waitingParty}, {lead, walkIn}, {booked}};
    stress::FinishedParties finished = stress::ReadFinishedParties(conn());
    EXPECT_EQ(finished.reservations, std::vector<int>{earlier});
    // Counts freed as finished by a station during the run; an unlisted Done party draws the "no
    // station finished it" message that the next-to-last cases expect.
    finished.waitListParties.push_back(freed);
    // ASSERT stops here if the starting floor already breaks a rule, since every case below
    // assumes that only its own change is wrong.
    ASSERT_EQ(stress::CheckTheFloor(conn(), created, finished), QStringList());

    const auto n = [](int number) { return QString::number(number); };
    // Each case pairs a change that breaks one rule with a message the check must return for it.
    const struct {
        std::function<void()> breakIt;
        QString found;
    } cases[] = {
        {[&] { item(QStringLiteral("A"), QStringLiteral("Seated"), QString(), 3); },
         QStringLiteral("table A seats 2 parties")},
        {[&] { item(QStringLiteral("E"), QStringLiteral("Seated"), QStringLiteral("Wait"), seatedParty); },
         QStringLiteral("the Wait party %1 sits at 2 tables that are not one group").arg(seatedParty)},
        {[&] {
             set(QStringLiteral("UPDATE \"DiningTableItem\" SET \"Source Number\" = 4 WHERE \"Number\" = ") +
                 n(copy));
         },
         QStringLiteral("the tables of group %1 seat more than one party").arg(lead)},
        {[&] {
             set(QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done', \"End Time\" = \"Start "
                                "Time\" WHERE \"Number\" = ") +
                 n(lead));
         },
         QStringLiteral("group %1 has seated tables but its lead row is not seated in it").arg(lead)},
        {[&] {
             db::insertRow(
                 conn(), QStringLiteral("DiningTable"),
                 {{QStringLiteral("Code"), QStringLiteral("A")}, {QStringLiteral("Available"), false}});
         },
         QStringLiteral("table A is closed but seats a party")},
        {[&] { set(QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Number\" = ") + n(copy)); },
         QStringLiteral("group %1 seats one table only").arg(lead)},
        {[&] { set(QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Number\" = ") + n(atA)); },
         QStringLiteral("WaitList party %1 is \"Seated\" but sits at no table").arg(seatedParty)},
        {[&] { item(QStringLiteral("E"), QStringLiteral("Seated"), QStringLiteral("Wait"), waitingParty); },
         QStringLiteral("WaitList party %1 is \"Waiting\" but sits at a table").arg(waitingParty)},
        {[&] {
             set(QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Done' WHERE \"Number\" = ") +
                 n(seatedParty));
         },
         QStringLiteral("WaitList party %1 is \"Done\" but sits at a table").arg(seatedParty)},
        {[&] {
             set(QStringLiteral("UPDATE \"DiningTableItem\" SET \"End Time\" = NULL WHERE \"Number\" = ") +
                 n(walkIn));
         },
         QStringLiteral("the finished row %1 at a table has no end time").arg(walkIn)},
        {[&] { set(QStringLiteral("DELETE FROM \"WaitList\" WHERE \"Number\" = ") + n(waitingParty)); },
         QStringLiteral("the wait-list party %1 is lost: its row is gone").arg(waitingParty)},
        {[&] {
             set(QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Hold' WHERE \"Number\" = ") +
                 n(walkIn));
         },
         QStringLiteral("the walk-in of row %1 is in no known state (\"Hold\")").arg(walkIn)},
        {[&] {
             set(QStringLiteral("UPDATE \"Reservation\" SET \"Status\" = '' WHERE \"Number\" = ") +
                 n(booked));
         },
         QStringLiteral("the reservation %1 is in no known state (\"\")").arg(booked)},
        // A party seated and gone from the floor and its list with no station's action.
        {[&] {
             set(QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done', \"End Time\" = \"Start "
                                "Time\" WHERE \"Number\" = ") +
                 n(atA));
             set(QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Done' WHERE \"Number\" = ") +
                 n(seatedParty));
         },
         QStringLiteral("WaitList party %1 is \"Done\" but no station finished it").arg(seatedParty)},
        {[&] {
             set(QStringLiteral("UPDATE \"Reservation\" SET \"Status\" = 'Done' WHERE \"Number\" = ") +
                 n(booked));
         },
         QStringLiteral("Reservation party %1 is \"Done\" but no station finished it").arg(booked)},
    };
    // Uses contains rather than equality, since one change may trip more than one rule and the
    // check returns every message it finds.
    for (const auto& c : cases) {
        // The break runs inside this scope and is never committed here; the check after the loop
        // expects a clean floor, so each case starts from the valid floor.
        db::Transaction undone(conn());
        c.breakIt();
        const QStringList found = stress::CheckTheFloor(conn(), created, finished);
        EXPECT_TRUE(found.contains(c.found))
            << c.found.toStdString() << "\nfound: " << found.join(QStringLiteral("; ")).toStdString();
    }
    // Passes only if no case's change outlived its transaction.
    EXPECT_EQ(stress::CheckTheFloor(conn(), created, finished), QStringList());
}

OVT_INSTANTIATE_ENGINES(FloorChecksTest);
