/*
 * Tests FindPartyDialog against a database fixture holding two rooms, seven tables and parties in
 * several states. SetUp writes the rows and then builds the dialog. find() types a name, clicks
 * Find and reads every grid row back as name|size|table|room, so the tests compare plain string
 * lists. They cover the matching rules and order, the count label, when the grid is enabled, the
 * no-match message, the scroll position after each search, and which table a tap on a row returns.
 */
#include "floorplan/FindPartyDialog.h"
#include "support/BigMessageRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/QtPrinters.h"
#include "support/Snapshots.h"
#include "ui/RoundedButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

using namespace floorplan;
using namespace tables;
using namespace floorplantest;

class FindPartyDialogTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        // When the base fixture has skipped the test, no rows are written and no dialog is built.
        if (IsSkipped())
            return;
        room(1, QStringLiteral("Patio"), 1);
        room(2, QStringLiteral("bar"), 2);
        for (const char* code : {"P1", "P2", "P3", "P4", "P5"})
            table(QString::fromLatin1(code), 0, true, 1);
        for (const char* code : {"B1", "B2"})
            table(QString::fromLatin1(code), 0, true, 2);
        // Six seated rows are written here and below, and these are what the empty search lists.
        // The hold on P5 and P5's Done row bring DiningTableItem to eight rows but are never
        // listed.
        seated(QStringLiteral("P1"), at(19, 0), 4, QStringLiteral("GOLF CLUB"));
        seated(QStringLiteral("B1"), at(19, 0), 2, QStringLiteral("Clubhouse staff"));
        // A party combined over three tables has a row at each.
        const int lead = seated(QStringLiteral("P4"), at(19, 5), 9, QStringLiteral("Book Club"));
        // The lead row's Table Group is set to its own number, and P2 and B2 are seated with lead
        // as their group. The one party of 9 therefore has three rows and is listed once per
        // table.
        db::updateRows(conn(), QStringLiteral("DiningTableItem"), {{QStringLiteral("Table Group"), lead}},
                       QStringLiteral("\"Number\" = :n"), {{QStringLiteral(":n"), lead}});
        seated(QStringLiteral("P2"), at(19, 5), 9, QStringLiteral("Book Club"), lead);
        seated(QStringLiteral("B2"), at(19, 5), 9, QStringLiteral("Book Club"), lead);
        seated(QStringLiteral("P3"), at(19, 10), 2, QStringLiteral("O'Brien"));
        hold(QStringLiteral("P5"), at(19, 0));
        // A finished party whose name contains "Club". The "club" search must not return it, so
        // only seated rows are searched.
        db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                      {{QStringLiteral("Table Code"), QStringLiteral("P5")},
                       {QStringLiteral("Status"), QStringLiteral("Done")},
                       {QStringLiteral("Customer Name"), QStringLiteral("Club that left")}});
        dialog = std::make_unique<FindPartyDialog>(nullptr, TableDialogContext{conn(), clock, QString()});
    }

    // The lines listed after searching for the text: name, size, table and room.
    QStringList find(const QString& text) {
        // The Find button, not Return, starts the search. Each call replaces the grid's rows, and
        // an empty text searches without a name.
        dialog->edName->setText(text);
        QTest::mouseClick(dialog->btnFind, Qt::LeftButton);
        QStringList lines;
        QTableWidget* grid = dialog->gridFindParty;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < grid->columnCount(); ++column)
                cells << grid->item(row, column)->text();
            lines << cells.join(QLatin1Char('|'));
        }
        return lines;
    }

    std::unique_ptr<FindPartyDialog> dialog;
    testsupport::BigMessageRecorder messages;
};

TEST_P(FindPartyDialogTest, SearchesTheSeatedPartiesByPartOfTheName) {
    EXPECT_FALSE(dialog->gridFindParty->isEnabled());
    EXPECT_TRUE(dialog->labTableCount->text().isEmpty());
    // The columns share the list's width as 12, 5, 7 and 16 characters: name, size, table, room.
    const QTableWidget& grid = *dialog->gridFindParty;
    const int shared = grid.columnWidth(0) + grid.columnWidth(1) + grid.columnWidth(2) + grid.columnWidth(3);
    const int characters[] = {12, 5, 7, 16};
    for (int column = 0; column < 4; ++column)
        EXPECT_NEAR(grid.columnWidth(column), shared * characters[column] / 40, 3) << column;

    // Any case; by name, then room whatever its case, then table; a combined party once per table.
    const QStringList club = {
        QStringLiteral("Book Club|9|B2|bar"),   QStringLiteral("Book Club|9|P2|Patio"),
        QStringLiteral("Book Club|9|P4|Patio"), QStringLiteral("Clubhouse staff|2|B1|bar"),
        QStringLiteral("GOLF CLUB|4|P1|Patio"),
    };
    EXPECT_EQ(find(QStringLiteral("club")), club);
    EXPECT_EQ(dialog->labTableCount->text(), QStringLiteral("5 Tables Found"));
    EXPECT_TRUE(dialog->gridFindParty->isEnabled());

    EXPECT_EQ(find(QStringLiteral("o'b")), QStringList{QStringLiteral("O'Brien|2|P3|Patio")});
    EXPECT_EQ(dialog->labTableCount->text(), QStringLiteral("1 Table Found"));
    // The empty search lists the six seated rows, but neither the hold nor the Done row on P5.
    EXPECT_EQ(find(QString()).size(), 6);
    EXPECT_EQ(find(QStringLiteral("b%k")), QStringList(club.mid(0, 3))); // the pattern characters work
    EXPECT_TRUE(messages.texts.isEmpty());

    // None of these texts matches, and each shows the no-match message once. The eight rows
    // counted afterwards show that the search text changed nothing in the table.
    for (const char* nothing : {"zebra", "club\\", "x'; DELETE FROM \"DiningTableItem\"; --"}) {
        EXPECT_TRUE(find(QString::fromLatin1(nothing)).isEmpty()) << nothing;
        EXPECT_EQ(dialog->labTableCount->text(), QStringLiteral("0 Tables Found"));
        EXPECT_FALSE(dialog->gridFindParty->isEnabled());
    }
    EXPECT_EQ(messages.texts, QStringList(3, QStringLiteral("No matching parties were found")));
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 8);
}

// A party seated without a name (its list row was gone when it was seated) is listed when no name is asked
// for.
TEST_P(FindPartyDialogTest, AnEmptySearchListsAPartyWithoutAName) {
    table(QStringLiteral("P6"), 0, true, 1);
    // This party's Customer Name is set to NULL. It sorts ahead of every named party with an empty
    // name cell, and it is left out of a non-empty search.
    const int nameless = seated(QStringLiteral("P6"), at(19, 20), 3);
    db::updateRows(conn(), QStringLiteral("DiningTableItem"), {{QStringLiteral("Customer Name"), QVariant()}},
                   QStringLiteral("\"Number\" = :n"), {{QStringLiteral(":n"), nameless}});
    const QStringList all = find(QString());
    EXPECT_EQ(all.size(), 7);
    EXPECT_EQ(all.value(0), QStringLiteral("|3|P6|Patio"));
    EXPECT_EQ(dialog->labTableCount->text(), QStringLiteral("7 Tables Found"));
    EXPECT_EQ(find(QStringLiteral("club")).size(), 5);
}

// A search after scrolling down a long list shows its own first lines, where the parties without a name are.
TEST_P(FindPartyDialogTest, EachSearchStartsAtTheTopOfTheList) {
    // Twelve walk-ins on top of the six seated rows make 18, more than the shown grid can display,
    // so it can scroll.
    for (int n = 1; n <= 12; ++n) {
        const QString code = QStringLiteral("W%1").arg(n);
        table(code, 0, true, 1);
        seated(code, at(19, 20), 2, QStringLiteral("Walk-in %1").arg(n));
    }
    dialog->show();
    QTableWidget* grid = dialog->gridFindParty;
    ASSERT_EQ(find(QString()).size(), 18);
    grid->scrollToBottom();
    ASSERT_GT(grid->verticalScrollBar()->value(), 0);

    for (const char* text : {"walk", ""}) {
        find(QString::fromLatin1(text));
        EXPECT_EQ(grid->verticalScrollBar()->value(), 0) << text;
        EXPECT_EQ(grid->rowAt(0), 0) << text;
        grid->scrollToBottom();
    }
}

TEST_P(FindPartyDialogTest, ATapOnALinePicksItsTableAndCloseNone) {
    find(QStringLiteral("club"));
    dialog->show();
    testsupport::SaveSnapshot(dialog->grab(), QStringLiteral("find-party"));
    QTableWidget* grid = dialog->gridFindParty;
    // A press alone, with no release, on row 1 (Book Club at P2) accepts the dialog with that
    // row's table.
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(1, 0)).center());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(dialog->TableSelected(), QStringLiteral("P2"));

    // A second dialog closed with no search or tap returns Rejected and an empty table code.
    FindPartyDialog other(nullptr, TableDialogContext{conn(), clock, QString()});
    other.show();
    QTest::mouseClick(other.btnClose, Qt::LeftButton);
    EXPECT_EQ(other.result(), QDialog::Rejected);
    EXPECT_TRUE(other.TableSelected().isEmpty());
}

// Instantiates the parameterised tests of this fixture.
OVT_INSTANTIATE_ENGINES(FindPartyDialogTest);
