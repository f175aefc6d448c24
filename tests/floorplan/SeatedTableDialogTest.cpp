/*
 * Checks the actions dialog opened on a seated party's table. It covers making the table or its
 * whole group available, moving the party back to its list or to another table, combining tables,
 * and the party-entry and hold sub-dialogs, which the fixture replaces with recorders. act() opens
 * the dialog on the party a fresh floor-plan picture shows at the table, runs a scripted step of
 * button presses, and returns the TableActionResult. Questions and refusals land in the
 * BigMessageRecorder, whose queued answers reply to the questions. Some tests call TableActions
 * directly to check how a group regroups and where its orders go.
 */
#include "floorplan/SeatedTableDialog.h"
#include "data/ProgramOptions.h"
#include "db/SqlValue.h"
#include "support/BigMessageRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/InjectedConflict.h"
#include "support/ModalScript.h"
#include "support/QtPrinters.h"
#include "tables/Seating.h"
#include "ui/RoundedButton.h"

#include <QDir>
#include <QTest>

using namespace floorplan;
using namespace tables;
using namespace floorplantest;

namespace {

using Step = std::function<void(SeatedTableDialog*)>;

void press(ui::RoundedButton* button) {
    QTest::mouseClick(button, Qt::LeftButton);
}

// Presses the button; when the dialog stays open after it, "Done" closes it.
Step pressing(ui::RoundedButton* SeatedTableDialog::*button) {
    // The button is taken as a member pointer, so one builder serves every button; pressing Done
    // only when needed lets the step end with the dialog closed, whichever result the button
    // chose.
    return [button](SeatedTableDialog* form) {
        press(form->*button);
        if (form->isVisible())
            press(form->btnDoneAll);
    };
}

// Presses the button, which must leave the dialog open, then "Done".
Step staying(ui::RoundedButton* SeatedTableDialog::*button) {
    // A failed visibility check is only recorded, and Done is still pressed so the dialog closes
    // and the test can go on.
    return [button](SeatedTableDialog* form) {
        press(form->*button);
        EXPECT_TRUE(form->isVisible());
        press(form->btnDoneAll);
    };
}

} // namespace

class SeatedTableDialogTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        // The base SetUp may skip this engine; nothing is seeded then.
        if (IsSkipped())
            return;
        // One room with tables A to D; the tests that need E and F add them.
        room(1, QStringLiteral("Main"), 0);
        for (const char* code : {"A", "B", "C", "D"})
            table(QString::fromLatin1(code), 0);
        // Each sub-dialog is replaced with a function that logs its arguments. PartyEntry logs
        // "code item minutes" and then lets onPartyEntry change the party while the dialog is
        // open. MovePartyDialog logs the list it names to the host and answers with moveChoice.
        dialogs.PartyEntry = [this](QWidget*, const QString& code, int item, int minutes) {
            partyEntries << QStringLiteral("%1 %2 %3").arg(code).arg(item).arg(minutes);
            if (onPartyEntry)
                onPartyEntry(item);
        };
        dialogs.HoldList = [this](QWidget*, const QString& code) { holdLists << code; };
        dialogs.MovePartyDialog = [this](QWidget*, const QString& sourceList) {
            moveCaptions << sourceList;
            return moveChoice;
        };
    }

    // Taps a table's actions on the party a picture drawn now shows there (or on the row given) and does
    // `step` in the dialog; the dialog's result.
    TableActionResult act(const char* code, const Step& step, int minutes = 12, int row = 0) {
        // A null step queues nothing, for cases where no dialog should open.
        if (step)
            script.then<SeatedTableDialog>(step);
        const QString tableCode = QString::fromLatin1(code);
        // Row 0 means the first row shownAt reports for the table. orderNumber receives the open
        // order Execute reports, 0 when there is none, and keeps -1 when no dialog opened.
        return SeatedTableDialog::Execute(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")},
                                          dialogs, tableCode, row != 0 ? row : shownAt(tableCode).firstRow(),
                                          minutes, orderNumber);
    }
    // A party at several tables: the first table's row leads.
    std::vector<int> group(std::initializer_list<const char*> codes, const QString& sourceList = {},
                           int sourceNumber = 0) {
        // The first table is seated with lead 0 and then made its own group by setting Table Group
        // to its own Number. Each later table is seated with the first row as lead, so every row
        // shares that group and has size 6, name Shaw and the given source.
        std::vector<int> rows;
        for (const char* code : codes) {
            const int lead = rows.empty() ? 0 : rows.front();
            rows.push_back(seated(QString::fromLatin1(code), at(19, 0), 6, QStringLiteral("Shaw"), lead,
                                  sourceList, sourceNumber));
            if (lead == 0)
                db::execute(conn(),
                            QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\" "
                                           "WHERE \"Number\" = :n"),
                            {{QStringLiteral(":n"), rows.front()}});
        }
        return rows;
    }
    // Reads one column of the DiningTableItem row with this Number.
    QVariant item(int number, const char* column) {
        return columnOf(QStringLiteral("DiningTableItem"), QString::fromLatin1(column),
                        QStringLiteral("Number"), number);
    }
    QString status(int number) { return item(number, "Status").toString(); }
    int groupOf(int number) { return item(number, "Table Group").toInt(); }
    // The table code of the Order row with this Number.
    QString orderTable(int number) {
        return columnOf(QStringLiteral("Order"), QStringLiteral("Table Code"), QStringLiteral("Number"),
                        number)
            .toString();
    }

    SeatedTableDialogs dialogs;
    QStringList partyEntries;
    QStringList holdLists;
    QStringList moveCaptions;
    // Called by the PartyEntry recorder with the party's row, to change data while the dialog is
    // open.
    std::function<void(int)> onPartyEntry;
    MovePartyChoice moveChoice = MovePartyChoice::Cancel;
    // -1 until Execute writes it, which shows whether a dialog opened.
    int orderNumber = -1;
    testsupport::BigMessageRecorder messages;
    testsupport::ModalScript script;
};

// The floor plan showed a party that has left its table, or moved on, since: no actions open on anybody.
TEST_P(SeatedTableDialogTest, APartyNoLongerAtTheTableShownOpensNothing) {
    const int left = seated(QStringLiteral("A"), at(18, 0), 2, QStringLiteral("Earlier"));
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done'"));
    seated(QStringLiteral("A"), at(19, 0), 3, QStringLiteral("Chen"));
    const int moved = seated(QStringLiteral("C"), at(19, 0), 2, QStringLiteral("Shaw"));
    // Three stale cases: A's row is finished, Shaw's row sits at C and not at B, and B, where
    // nobody sits, is opened on whatever shownAt reports for it.
    for (const auto& [code, row] : {std::pair{"A", left}, std::pair{"B", moved}, std::pair{"B", 0}}) {
        EXPECT_EQ(act(code, {}, 7, row), TableActionResult::Nothing) << code << " " << row;
        EXPECT_EQ(orderNumber, -1);
    }
    // No step was queued, so an empty unexpected list means no dialog opened at all.
    EXPECT_TRUE(script.unexpected.isEmpty());
    EXPECT_TRUE(partyEntries.isEmpty());
}

TEST_P(SeatedTableDialogTest, MakingASingleTableAvailableFinishesItsPartyAndListRow) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(18, 30));
    const int fromList =
        seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Rivera"), 0, QStringLiteral("Wait"), party);
    // A walk-in's "Source Number" 3 points at no list row.
    for (int n = waiting(QStringLiteral("Filler"), 1, at(18, 0)); n < 3;)
        n = waiting(QStringLiteral("Filler"), 1, at(18, 0));
    // The loop above keeps adding fillers until a wait-list Number of 3 or more comes back, so
    // that row 3 can be checked as untouched after the walk-in leaves.
    const int walkIn = seated(QStringLiteral("B"), at(19, 5), 4, QString(), 0, QString(), 3);
    clock.set(at(20, 15));

    // Only the first confirmation gets this queued No, so the table stays Seated; the later runs
    // go through, as their results show.
    messages.queueAnswer(false);
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::Nothing);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Are you sure you want to make this table available?")});
    EXPECT_EQ(status(fromList), QStringLiteral("Seated"));

    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::TableAvailable);
    EXPECT_EQ(status(fromList), QStringLiteral("Done"));
    // The End Time is the clock's 20:15.
    EXPECT_EQ(db::toDateTime(item(fromList, "End Time")), at(20, 15));
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Done"));
    // 0 means Execute found no open order for the table.
    EXPECT_EQ(orderNumber, 0);

    EXPECT_EQ(act("B", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::TableAvailable);
    EXPECT_EQ(status(walkIn), QStringLiteral("Done"));
    // The walk-in names no list, so wait-list row 3 stays Waiting even though its Number matches
    // the walk-in's source number.
    EXPECT_EQ(listStatus("WaitList", 3), QStringLiteral("Waiting"));
}

TEST_P(SeatedTableDialogTest, AnOpenOrderKeepsThePartyAtItsTableButItMayMoveToAnother) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(18, 30));
    const int row =
        seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Rivera"), 0, QStringLiteral("Wait"), party);
    order(QStringLiteral("A"), QStringLiteral("201"), kToday.addDays(-1)); // an earlier day's counts not
    const int open = order(QStringLiteral("A"), QStringLiteral("201"));
    order(QStringLiteral("A"), QStringLiteral("201")); // the first of two is the one reported

    // Today's open order refuses both Make Available and a move back to the list, each with an
    // information message.
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::Nothing);
    moveChoice = MovePartyChoice::BackToList;
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMoveParty)), TableActionResult::Nothing);
    EXPECT_EQ(
        messages.texts,
        (QStringList{
            QStringLiteral(
                "This table cannot be made available, because there is an open order attached to it."),
            QStringLiteral("This table cannot be moved, because there is an open order attached to it.")}));
    EXPECT_EQ(messages.kinds, (std::vector<ui::BigMessageType>{ui::bmInformation, ui::bmInformation}));
    EXPECT_EQ(status(row), QStringLiteral("Seated"));
    EXPECT_EQ(orderNumber, open);
    // Only the move asks the host, and it names the party's "Wait" source as "Wait List".
    EXPECT_EQ(moveCaptions, QStringList{QStringLiteral("Wait List")});

    moveChoice = MovePartyChoice::DifferentTable;
    // A move to a different table is allowed despite the open order.
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMoveParty)), TableActionResult::MoveParty);
    // Without the order the list takes the party back.
    db::execute(conn(), QStringLiteral("UPDATE \"Order\" SET \"Status\" = 'Closed'"));
    moveChoice = MovePartyChoice::BackToList;
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMoveParty)), TableActionResult::BackToWaitList);
}

TEST_P(SeatedTableDialogTest, MovingAPartyOffersItsListOrADifferentTable) {
    // A party that finished at A earlier is not the one the actions are for.
    seated(QStringLiteral("A"), at(17, 0), 2, QStringLiteral("Earlier"), 0, QStringLiteral("Reservation"), 1);
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done'"));
    const int booked =
        seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Ito"), 0, QStringLiteral("Reservation"),
               reservation(QStringLiteral("Ito"), 2, at(18, 55)));
    seated(QStringLiteral("B"), at(19, 0), 2, QStringLiteral("Walk-in"), 0, QString(), 3);

    // Ito was seated from the reservation list, so the party goes back there and the host is shown
    // "Reservation List".
    moveChoice = MovePartyChoice::BackToList;
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMoveParty)), TableActionResult::BackToReservations);
    moveChoice = MovePartyChoice::Cancel; // Cancel keeps the dialog open
    EXPECT_EQ(act("A", staying(&SeatedTableDialog::btnMoveParty)), TableActionResult::Nothing);
    EXPECT_EQ(moveCaptions,
              (QStringList{QStringLiteral("Reservation List"), QStringLiteral("Reservation List")}));

    // A party seated straight from the floor plan can only move to another table.
    EXPECT_EQ(act("B", pressing(&SeatedTableDialog::btnMoveParty)), TableActionResult::MoveParty);
    EXPECT_EQ(moveCaptions.size(), 2);
    EXPECT_EQ(status(booked), QStringLiteral("Seated"));
}

TEST_P(SeatedTableDialogTest, ThreeTablesOneLeavingRegroupsUnderTheFirstLeftAndTheOrdersFollow) {
    // Through the dialog, answering No: only B leaves; A and C stay together under A.
    const std::vector<int> rows = group({"A", "B", "C"});
    // 20:00 becomes B's End Time.
    clock.set(at(20, 0));
    messages.queueAnswer(false);
    EXPECT_EQ(act("B", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::Nothing);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "There are other tables in this party.  Would you like to make them available also?")});
    EXPECT_EQ(status(rows[1]), QStringLiteral("Done"));
    EXPECT_EQ(db::toDateTime(item(rows[1], "End Time")), at(20, 0));
    EXPECT_EQ(status(rows[0]), QStringLiteral("Seated"));
    // A still leads, and C now points at A's row.
    EXPECT_EQ(groupOf(rows[0]), rows[0]);
    EXPECT_EQ(groupOf(rows[2]), rows[0]);

    // The lead table leaves: the first table left leads from now on, and the day's orders of the lead are
    // its.
    table(QStringLiteral("E"), 0);
    table(QStringLiteral("F"), 0);
    const std::vector<int> other = group({"D", "E", "F"});
    const int todays = order(QStringLiteral("D"), QStringLiteral("201"));
    const int earlier = order(QStringLiteral("D"), QStringLiteral("201"), kToday.addDays(-1));
    // TableActions is driven directly with today's business day, to check the regrouping without
    // the dialog's questions.
    TableActions rules(conn(), clock, kToday);
    ASSERT_EQ(rules.MakeTableAvailable(*rules.PartyRow(shownAt(QStringLiteral("D")).firstRow())),
              tables::MadeAvailable::Yes);
    EXPECT_EQ(status(other[0]), QStringLiteral("Done"));
    // E, the first table left, now leads: its own Table Group and F's point to E's row.
    EXPECT_EQ(groupOf(other[1]), other[1]);
    EXPECT_EQ(groupOf(other[2]), other[1]);
    EXPECT_EQ(orderTable(todays), QStringLiteral("E"));
    // Only today's order moves to E; yesterday's stays on D.
    EXPECT_EQ(orderTable(earlier), QStringLiteral("D"));
    EXPECT_EQ(groupOf(rows[2]), rows[0]); // another party's group is left alone
}

TEST_P(SeatedTableDialogTest, TwoTablesOneLeavingLeavesASingleTableWithTheOrders) {
    const int party = waiting(QStringLiteral("Shaw"), 6, at(18, 0));
    const std::vector<int> rows = group({"A", "B"}, QStringLiteral("Wait"), party);
    const int todays = order(QStringLiteral("A"), QStringLiteral("201"));
    TableActions rules(conn(), clock, kToday);
    ASSERT_EQ(rules.MakeTableAvailable(*rules.PartyRow(shownAt(QStringLiteral("B")).firstRow())),
              tables::MadeAvailable::Yes);
    EXPECT_EQ(status(rows[1]), QStringLiteral("Done"));
    // With only A left, its group is cleared to 0, so A is a single table again, and A keeps its
    // order.
    EXPECT_EQ(groupOf(rows[0]), 0);
    EXPECT_EQ(orderTable(todays), QStringLiteral("A"));
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Waiting")); // the party is still at A

    const std::vector<int> again = group({"C", "D"});
    const int onLead = order(QStringLiteral("C"), QStringLiteral("201"));
    ASSERT_EQ(rules.MakeTableAvailable(*rules.PartyRow(shownAt(QStringLiteral("C")).firstRow())),
              tables::MadeAvailable::Yes);
    EXPECT_EQ(groupOf(again[1]), 0);
    // When the lead C leaves, D is alone, its group is cleared, and C's order moves to D.
    EXPECT_EQ(orderTable(onLead), QStringLiteral("D"));
}

TEST_P(SeatedTableDialogTest, WithoutALeadTableNoOrderWithoutATableIsMoved) {
    const std::vector<int> rows = group({"A", "B", "C"});
    // The lead A is already finished, so the group has no seated lead.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), rows[0]}});
    const int noTable = order(QString(), QStringLiteral("201"));
    TableActions rules(conn(), clock, kToday);
    ASSERT_EQ(rules.MakeTableAvailable(*rules.PartyRow(shownAt(QStringLiteral("B")).firstRow())),
              tables::MadeAvailable::Yes);
    // An order without a table code is not handed to a remaining table, and C, the only table
    // left, becomes single.
    EXPECT_EQ(orderTable(noTable), QString());
    EXPECT_EQ(groupOf(rows[2]), 0);

    // The lead sits at a table without a code and leaves.
    const QString noCode = QStringLiteral("");
    table(noCode, 0);
    table(QStringLiteral("E"), 0);
    const int counterOrder = order(noCode, QStringLiteral("201"));
    const std::vector<int> other = group({"", "D", "E"});
    // The row is passed directly instead of through shownAt, which looks parties up by table code.
    ASSERT_EQ(rules.MakeTableAvailable(*rules.PartyRow(other[0])), tables::MadeAvailable::Yes);
    EXPECT_EQ(orderTable(counterOrder), noCode);
    // D, the first table left, leads, while the order at the lead's table keeps its table code.
    EXPECT_EQ(groupOf(other[2]), other[1]);
}

TEST_P(SeatedTableDialogTest, AGroupBackToItsListIsNotHeldByAnOrderAtATableItHasLeft) {
    const int party = waiting(QStringLiteral("Shaw"), 6, at(18, 0));
    const std::vector<int> rows = group({"A", "B", "C"}, QStringLiteral("Wait"), party);
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), rows[2]}});
    // C has been reseated with Kim, and this open order is Kim's, not the group's.
    seated(QStringLiteral("C"), at(19, 10), 2, QStringLiteral("Kim"));
    order(QStringLiteral("C"), QStringLiteral("201"));
    moveChoice = MovePartyChoice::BackToList;
    // The group goes back to its list with no refusal, and no open order is reported.
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMoveParty)), TableActionResult::BackToWaitList);
    EXPECT_TRUE(messages.texts.isEmpty());
    EXPECT_EQ(orderNumber, 0);
}

// A row still marked as combined without another seated table (as a combine given up used to leave it) is a
// party at one table: no question about other tables.
TEST_P(SeatedTableDialogTest, AGroupOfOneTableIsMadeAvailableAsASingleTable) {
    const int party = waiting(QStringLiteral("Shaw"), 6, at(18, 0));
    const std::vector<int> rows = group({"A"}, QStringLiteral("Wait"), party);
    // Yesterday's order does not count against today's dialog.
    order(QStringLiteral("A"), QStringLiteral("201"), kToday.addDays(-1));
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::TableAvailable);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Are you sure you want to make this table available?")});
    EXPECT_EQ(status(rows[0]), QStringLiteral("Done"));
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Done"));
    // The order keeps table A, since no other table of the party can take it.
    EXPECT_EQ(value(QStringLiteral("SELECT \"Table Code\" FROM \"Order\"")).toString(), QStringLiteral("A"));
}

TEST_P(SeatedTableDialogTest, TheWholeGroupLeavesTogetherAndFinishedRowsKeepTheirEnd) {
    const int party = reservation(QStringLiteral("Shaw"), 8, at(18, 50));
    const std::vector<int> rows = group({"A", "B", "C"}, QStringLiteral("Reservation"), party);
    // C finished earlier at 19:40; freeing the group must not overwrite that End Time.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done', \"End Time\" = :end "
                               "WHERE \"Number\" = :n"),
                {{QStringLiteral(":end"), at(19, 40)}, {QStringLiteral(":n"), rows[2]}});
    clock.set(at(20, 30));

    EXPECT_EQ(act("B", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::GroupAvailable);
    for (int row : {rows[0], rows[1]}) {
        EXPECT_EQ(status(row), QStringLiteral("Done"));
        EXPECT_EQ(db::toDateTime(item(row, "End Time")), at(20, 30));
    }
    // The row already Done keeps its own end.
    EXPECT_EQ(db::toDateTime(item(rows[2], "End Time")), at(19, 40));
    EXPECT_EQ(listStatus("Reservation", party), QStringLiteral("Done"));
}

TEST_P(SeatedTableDialogTest, OpenOrdersOfTheGroupRefuseToFreeAnyOfItsTables) {
    const std::vector<int> rows = group({"A", "B"});
    // An open order on B refuses the group, even though the dialog is opened at A.
    order(QStringLiteral("B"), QStringLiteral("201"));
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::Nothing);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("This group of tables cannot be made available because "
                                         "there are still open orders")});
    EXPECT_EQ(status(rows[0]), QStringLiteral("Seated"));
    EXPECT_EQ(status(rows[1]), QStringLiteral("Seated"));
}

// A server rings an order in for the party while the host is asked whether to free its table, or its whole
// group: the Yes finds the order and frees nothing, and the dialog stays open.
TEST_P(SeatedTableDialogTest, AnOrderOpenedWhileTheHostIsAskedKeepsThePartyAtItsTables) {
    const struct {
        const char* what;
        std::vector<int> rows;
        QString refusal;
    } cases[] = {
        {"one table",
         {seated(QStringLiteral("A"), at(19, 0), 2)},
         QStringLiteral(
             "This table cannot be made available, because there is an open order attached to it.")},
        {"the whole group", group({"B", "C"}),
         QStringLiteral("This group of tables cannot be made available because there are still open orders")},
    };
    for (const auto& c : cases) {
        const QString lead = item(c.rows.front(), "Table Code").toString();
        messages.texts.clear();
        // Runs while the first question is shown: it inserts an open order for the lead table
        // through a second connection, as another station would, then clears itself so that it
        // fires only once.
        messages.whileShown = [&](const QString&) {
            db::execute(*openAnother(),
                        QStringLiteral("INSERT INTO \"Order\" (\"Server\", \"Table Code\", \"Status\", "
                                       "\"Business Day\") VALUES ('201', :code, 'Open', :day)"),
                        {{QStringLiteral(":code"), lead}, {QStringLiteral(":day"), kToday}});
            messages.whileShown = {};
        };
        EXPECT_EQ(act(lead.toLatin1().constData(), staying(&SeatedTableDialog::btnMakeAvailable)),
                  TableActionResult::Nothing)
            << c.what;
        // Index 1 is the message after the first question: the refusal found when the Yes is
        // checked against the new order.
        EXPECT_EQ(messages.texts.value(1), c.refusal) << c.what;
        for (const int row : c.rows)
            EXPECT_EQ(status(row), QStringLiteral("Seated")) << c.what;
    }
}

TEST_P(SeatedTableDialogTest, TheDialogCountsOrdersOfItsOwnBusinessDay) {
    const int row = seated(QStringLiteral("A"), at(19, 0), 2);
    order(QStringLiteral("A"), QStringLiteral("201"), kToday.addDays(-1));
    // With business days off, the day is today, so yesterday's open order does not count.
    EXPECT_EQ(TableActionsBusinessDay(conn(), clock), kToday);
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::TableAvailable);

    // Puts the row back to Seated so the same table can be tried again.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Seated' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), row}});
    // Business days on with yesterday as the current one, so yesterday's order now belongs to the
    // dialog's day and refuses.
    data::options::setInteger(conn(), QStringLiteral("Use Business Day"), 1);
    data::options::setDateTime(conn(), QStringLiteral("Current Business Day"), at(0, 0, 0, -1));
    EXPECT_EQ(TableActionsBusinessDay(conn(), clock), kToday.addDays(-1));
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::Nothing);
    EXPECT_EQ(messages.texts.last(),
              QStringLiteral(
                  "This table cannot be made available, because there is an open order attached to it."));
}

// Combining writes nothing until a table joins the party (the floor plan's seating does that), so that a
// combine refused or given up leaves the row as it was.
TEST_P(SeatedTableDialogTest, CombiningLeavesThePartyRowAsItWas) {
    const int single = seated(QStringLiteral("A"), at(19, 0), 2);
    const std::vector<int> rows = group({"B", "C"});
    // Combining returns its result but writes no group: the single table keeps 0 and C stays in
    // rows[0]'s group.
    EXPECT_EQ(act("A", pressing(&SeatedTableDialog::btnCombineTables)), TableActionResult::CombineTables);
    EXPECT_EQ(groupOf(single), 0);
    EXPECT_EQ(act("C", pressing(&SeatedTableDialog::btnCombineTables)), TableActionResult::CombineTables);
    EXPECT_EQ(groupOf(rows[1]), rows[0]);
}

TEST_P(SeatedTableDialogTest, TableInformationAndHoldsKeepTheDialogOpen) {
    const int row = seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Kim"));
    // The fake party entry changes the party's size while the dialog is open; the dialog then
    // returns PartySizeChanged when Done closes it.
    onPartyEntry = [this](int number) {
        db::execute(conn(),
                    QStringLiteral("UPDATE \"DiningTableItem\" SET \"Party Size\" = 5 WHERE \"Number\" = :n"),
                    {{QStringLiteral(":n"), number}});
    };
    EXPECT_EQ(act(
                  "A",
                  [](auto* form) {
                      press(form->btnTableInfo);
                      press(form->btnHolds);
                      EXPECT_TRUE(form->isVisible());
                      press(form->btnDoneAll);
                  },
                  33),
              TableActionResult::PartySizeChanged);
    // PartyEntry got the table code, the party's row and the 33 minutes passed to act.
    EXPECT_EQ(partyEntries, QStringList{QStringLiteral("A %1 33").arg(row)});
    EXPECT_EQ(holdLists, QStringList{QStringLiteral("A")});
}

TEST_P(SeatedTableDialogTest, AGroupMovedAwayKeepsOneNameOnAllItsTables) {
    const std::vector<int> rows = group({"A", "B"});
    // The doubled quote stores O'Neil; after B moves, the lead row carries B's name and size, so
    // one name shows on every table.
    db::execute(
        conn(),
        QStringLiteral("UPDATE \"DiningTableItem\" SET \"Customer Name\" = 'O''Neil', \"Party Size\" = 9 "
                       "WHERE \"Number\" = :n"),
        {{QStringLiteral(":n"), rows[1]}});
    EXPECT_EQ(act("B", pressing(&SeatedTableDialog::btnMoveParty)), TableActionResult::MoveParty);
    EXPECT_EQ(item(rows[0], "Customer Name").toString(), QStringLiteral("O'Neil"));
    EXPECT_EQ(item(rows[0], "Party Size").toInt(), 9);
}

TEST_P(SeatedTableDialogTest, APartyFinishedAtAnotherStationIsNotFinishedAgain) {
    const int row = seated(QStringLiteral("A"), at(19, 0), 2);
    clock.set(at(20, 0));
    EXPECT_EQ(act("A",
                  [this, row](auto* form) {
                      // The row is finished at 19:45 after the dialog opened, as another station
                      // would do; the press must notice this and leave the 19:45 end rather than
                      // write 20:00.
                      db::execute(conn(),
                                  QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done', "
                                                 "\"End Time\" = :end WHERE \"Number\" = :n"),
                                  {{QStringLiteral(":end"), at(19, 45)}, {QStringLiteral(":n"), row}});
                      press(form->btnMakeAvailable);
                  }),
              TableActionResult::Nothing);
    EXPECT_EQ(messages.texts.last(),
              QStringLiteral("This party is no longer seated at its table: another station has changed it."));
    EXPECT_EQ(db::toDateTime(item(row, "End Time")), at(19, 45));
}

// The dialog was opened on the party at its table; another station moved the party on meanwhile. Making
// the table, or the whole group, available must not finish the party where it sits now.
TEST_P(SeatedTableDialogTest, MakingAvailableFromAStaleDialogLeavesAPartyMovedElsewhereAlone) {
    const int party = waiting(QStringLiteral("Rivera"), 2, at(18, 30));
    db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated'"));
    const int single =
        seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Rivera"), 0, QStringLiteral("Wait"), party);
    const std::vector<int> rows = group({"C", "D"});
    auto otherStation = openAnother();
    const struct {
        const char* table;
        int row;
        const char* movedTo;
    } cases[] = {{"A", single, "B"}, {"C", rows[0], "A"}};
    for (const auto& c : cases) {
        EXPECT_EQ(act(c.table,
                      [&](SeatedTableDialog* form) {
                          ASSERT_EQ(Seating(*otherStation, clock, QStringLiteral("102"), kToday)
                                        .MoveParty(c.row, QString::fromLatin1(c.table),
                                                   {QString::fromLatin1(c.movedTo)}),
                                    SeatingOutcome::Seated);
                          press(form->btnMakeAvailable); // Yes to each question, the whole group too
                      }),
                  TableActionResult::Nothing)
            << c.table;
        EXPECT_EQ(messages.texts.last(), PartyGoneMessage()) << c.table;
        EXPECT_EQ(status(c.row), QStringLiteral("Seated")) << c.table;
        // The row stays Seated at the table it was moved to.
        EXPECT_EQ(item(c.row, "Table Code").toString(), QString::fromLatin1(c.movedTo)) << c.table;
    }
    // D, the group's other table, and the wait-list row are left as they were.
    EXPECT_EQ(status(rows[1]), QStringLiteral("Seated"));
    EXPECT_EQ(listStatus("WaitList", party), QStringLiteral("Seated"));
}

TEST_P(SeatedTableDialogTest, AConflictWithAnotherStationIsToldAndTheTableStaysAsItWas) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    const int party = waiting(QStringLiteral("Rivera"), 2, at(18, 30));
    const int row =
        seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Rivera"), 0, QStringLiteral("Wait"), party);
    // The conflict is injected on the WaitList table; the dialog reports it, stays open, and the
    // table row keeps Seated.
    testsupport::InjectedConflict conflict(conn(), QStringLiteral("WaitList"));
    EXPECT_EQ(act("A", staying(&SeatedTableDialog::btnMakeAvailable)), TableActionResult::Nothing);
    EXPECT_EQ(messages.texts.last(),
              QStringLiteral("Another station changed this table at the same moment. Please try again."));
    EXPECT_EQ(status(row), QStringLiteral("Seated"));
}

TEST_P(SeatedTableDialogTest, Snapshot) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "one picture is enough";
    // A PartyRow with only a number and a table code is enough; the title is built from the code.
    data::PartyRow party;
    party.number = 1;
    party.tableCode = QStringLiteral("12");
    SeatedTableDialog form(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")}, dialogs, party,
                           5, kToday);
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Table Number: 12"));
    EXPECT_TRUE(form.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/seated-table-dialog.png")));
}

OVT_INSTANTIATE_ENGINES(SeatedTableDialogTest);
