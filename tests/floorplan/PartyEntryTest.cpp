/*
 * Drives the party entry dialog, which seats a walk-in at a table or edits a seated party, against
 * each database engine. The fixture seeds room 1, a station whose Last Seated time starts at
 * 18:00, tables A and B on that station, and NOSTATION on none. enter queues a script step for the
 * modal dialog, then opens it through SeatNewParty or EditParty. Tests read back the stored
 * DiningTableItem rows, the station's Last Seated time and the recorded messages, often after a
 * second connection from openAnother has changed the table while the dialog was open.
 * PartyEntryPadsTest shows the dialog without a modal loop to check the touch pads it opens.
 */
#include "floorplan/PartyEntry.h"
#include "db/SqlValue.h"
#include "services/WorkstationSettings.h"
#include "support/BigMessageRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/InjectedConflict.h"
#include "support/ModalScript.h"
#include "support/PadKeys.h"
#include "support/QtPrinters.h"
#include "tables/TableActions.h"
#include "tables/TableAvailability.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include "touch/CodePad.h"
#include "touch/GlossyButton.h"
#include "touch/TouchKey.h"
#include "touch/TouchKeyboard.h"
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

using namespace floorplan;
using namespace tables;
using namespace floorplantest;

namespace {} // namespace

class PartyEntryTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        if (IsSkipped())
            return;
        room(1, QStringLiteral("Main"), 0);
        front = station(QStringLiteral("Front"), QString(), QStringLiteral("Marc"), 0x336699);
        // Every station's Last Seated is set to 18:00, so a seating shows up as a move to 19:30.
        db::execute(conn(), QStringLiteral("UPDATE \"ServerStation\" SET \"Last Seated\" = :t"),
                    {{QStringLiteral(":t"), at(18, 0)}});
        table(QStringLiteral("A"), front);
        table(QStringLiteral("B"), front);
        table(QStringLiteral("NOSTATION"), 0);
    }

    // The step is queued before the dialog opens, because the dialog runs modally and the script
    // must act from inside it. A zero item number seats a new party and passes a redraw callback
    // that records each table code and returns what shownAt gives. Any other number edits that
    // row, with the given minutes shown on the dialog.
    void enter(const char* tableCode, int itemNumber, const std::function<void(PartyEntry*)>& step,
               int minutes = 0) {
        script.then<PartyEntry>(step);
        const TableDialogContext context{conn(), clock, QStringLiteral("101")};
        const QString code = QString::fromLatin1(tableCode);
        if (itemNumber != 0) {
            PartyEntry::EditParty(nullptr, context, code, itemNumber, minutes);
            return;
        }
        PartyEntry::SeatNewParty(nullptr, context, code, minutes, [this](const QString& redrawnCode) {
            redrawn << redrawnCode;
            return shownAt(redrawnCode);
        });
    }
    QDateTime lastSeated() {
        return db::toDateTime(columnOf(QStringLiteral("ServerStation"), QStringLiteral("Last Seated"),
                                       QStringLiteral("Number"), front));
    }
    // Reads one column of the DiningTableItem row with the given Number.
    QVariant item(int number, const char* column) {
        return columnOf(QStringLiteral("DiningTableItem"), QString::fromLatin1(column),
                        QStringLiteral("Number"), number);
    }

    int front = 0;
    QStringList redrawn; // the tables the floor plan was asked to redraw
    testsupport::BigMessageRecorder messages;
    // Holds steps keyed by dialog type; finish and unexpected report whether they ran and what
    // else opened.
    testsupport::ModalScript script;
};

// A new party at A: the dialog shows station Front, a 7:30 pm seating time and 0 minutes, with the
// name box focused. The stored row has Status Seated, Table Group 0, user 101 and Start Time
// 19:30. The station's Last Seated moves from 18:00 to 19:30.
TEST_P(PartyEntryTest, AWalkInIsSeatedWithItsSizeAndNoteAndMovesItsStationBack) {
    enter("A", 0, [this](PartyEntry* form) {
        EXPECT_EQ(form->windowTitle(), QStringLiteral("Party Information"));
        EXPECT_EQ(form->labStation->text(), QStringLiteral("Front"));
        EXPECT_EQ(form->labTimeSeated->text(), QStringLiteral("7:30 pm"));
        EXPECT_EQ(form->labMinutes->text(), QStringLiteral("0 min"));
        EXPECT_TRUE(form->edName->hasFocus());
        clock.advanceSecs(90); // what is stored is the time the party sat down
        form->edName->setText(QStringLiteral("O'Hara"));
        form->edPartySize->setText(QStringLiteral("5"));
        form->edNote->setPlainText(QStringLiteral("High chair"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    ASSERT_EQ(count(QStringLiteral("DiningTableItem")), 1);
    const int row = value(QStringLiteral("SELECT \"Number\" FROM \"DiningTableItem\"")).toInt();
    EXPECT_EQ(item(row, "Table Code").toString(), QStringLiteral("A"));
    EXPECT_EQ(item(row, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(item(row, "Customer Name").toString(), QStringLiteral("O'Hara"));
    EXPECT_EQ(item(row, "Party Size").toInt(), 5);
    EXPECT_EQ(item(row, "Note").toString(), QStringLiteral("High chair"));
    EXPECT_EQ(item(row, "Source List").toString(), QString());
    EXPECT_EQ(item(row, "Source Number").toInt(), 3);
    EXPECT_EQ(item(row, "Table Group").toInt(), 0);
    EXPECT_EQ(item(row, "User Code").toString(), QStringLiteral("101"));
    EXPECT_EQ(db::toDateTime(item(row, "Start Time")), at(19, 30));
    EXPECT_EQ(lastSeated(), at(19, 30));
}

// A walk-in may have no name; blanks alone are none, and blanks around a name are not kept.
TEST_P(PartyEntryTest, TheNameIsStoredWithoutTheBlanksAroundIt) {
    struct Case {
        const char* typed;
        const char* stored;
    };
    const Case cases[] = {
        {"", ""}, {"   ", ""}, {"O'Brien", "O'Brien"}, {"Zo\u00EB", "Zo\u00EB"}, {" Ann Lee  ", "Ann Lee"},
    };
    // Rows are deleted before each case, so the single-row SELECT reads only that case's party.
    for (const Case& c : cases) {
        db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\""));
        enter("A", 0, [&](PartyEntry* form) {
            form->edName->setText(QString::fromUtf8(c.typed));
            form->edPartySize->setText(QStringLiteral("2"));
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
        });
        EXPECT_EQ(value(QStringLiteral("SELECT \"Customer Name\" FROM \"DiningTableItem\"")).toString(),
                  QString::fromUtf8(c.stored))
            << '"' << c.typed << '"';
    }
}

// Cancel and reject both leave no row and keep Last Seated at 18:00. Seating at NOSTATION writes
// its row but moves no station's time, since that table has no station.
TEST_P(PartyEntryTest, ACancelledWalkInWritesNothingAndKeepsItsStationsPlace) {
    enter("A", 0, [](PartyEntry* form) {
        form->edName->setText(QStringLiteral("Nobody"));
        QTest::mouseClick(form->btnCancel, Qt::LeftButton);
    });
    enter("A", 0, [](PartyEntry* form) { form->reject(); });
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 0);
    EXPECT_EQ(lastSeated(), at(18, 0));

    enter("NOSTATION", 0, [](PartyEntry* form) {
        EXPECT_EQ(form->labStation->text(), QStringLiteral("(no station assigned)"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Table Code\" = 'NOSTATION'")), 1);
    EXPECT_EQ(lastSeated(), at(18, 0));
}

TEST_P(PartyEntryTest, EditingAPartyCopiesItToTheOtherTablesOfItsGroup) {
    const int lead = seated(QStringLiteral("A"), at(19, 0), 6, QStringLiteral("Shaw"));
    // Runs while A's row is the only one, so that row alone becomes its own group lead; B's row is
    // then seated with the lead's number.
    db::execute(conn(), QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\""));
    const int other = seated(QStringLiteral("B"), at(19, 5), 6, QStringLiteral("Shaw"), lead);
    // Opened with 30 minutes, which the dialog shows as 30 min; when editing, the name box is not
    // focused.
    enter(
        "A", lead,
        [](PartyEntry* form) {
            EXPECT_EQ(form->edName->text(), QStringLiteral("Shaw"));
            EXPECT_EQ(form->edPartySize->text(), QStringLiteral("6"));
            EXPECT_EQ(form->labMinutes->text(), QStringLiteral("30 min"));
            EXPECT_EQ(form->labTimeSeated->text(), QStringLiteral("7:00 pm"));
            EXPECT_FALSE(form->edName->hasFocus());
            form->edName->setText(QStringLiteral("D'Arcy"));
            form->edPartySize->setText(QStringLiteral("8"));
            form->edNote->setPlainText(QStringLiteral("Anniversary"));
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
        },
        30);
    // Name, size and note are written to both rows of the group, while the lead keeps its 19:00
    // start.
    for (int row : {lead, other}) {
        EXPECT_EQ(item(row, "Customer Name").toString(), QStringLiteral("D'Arcy"));
        EXPECT_EQ(item(row, "Party Size").toInt(), 8);
        EXPECT_EQ(item(row, "Note").toString(), QStringLiteral("Anniversary"));
    }
    EXPECT_EQ(db::toDateTime(item(lead, "Start Time")), at(19, 0));
    EXPECT_EQ(lastSeated(), at(18, 0)); // editing seats nobody

    // The only seated table left of its group: the finished row keeps what it had.
    db::execute(conn(),
                QStringLiteral("UPDATE \"DiningTableItem\" SET \"Status\" = 'Done' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), other}});
    // With B's row Done, the edit reaches only A: A gets size 4 while B keeps 8.
    enter("A", lead, [](PartyEntry* form) {
        form->edPartySize->setText(QStringLiteral("4"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    EXPECT_EQ(item(lead, "Party Size").toInt(), 4);
    EXPECT_EQ(item(other, "Party Size").toInt(), 8);
}

TEST_P(PartyEntryTest, APartyGoneBeforeTheDialogOpensEditsNoOtherRow) {
    const int row = seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Kim"));
    // Row plus one does not exist, so the dialog reports the party changed elsewhere and no script
    // step is needed.
    PartyEntry::EditParty(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")},
                          QStringLiteral("A"), row + 1, 0);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "This party is no longer seated at its table: another station has changed it.")});

    // Gone while the dialog was open: nothing is written in its place.
    enter("A", row, [this, row](PartyEntry* form) {
        db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Number\" = :n"),
                    {{QStringLiteral(":n"), row}});
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
    });
    // OK found the row gone, so nothing was written in its place and a second message was shown.
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 0);
    EXPECT_EQ(messages.texts.size(), 2);
}

// The entry was opened on the party at A; another station freed the table, moved the party on or edited it
// before OK.
TEST_P(PartyEntryTest, AnEditOfAPartyFreedMovedOrEditedElsewhereWritesNothing) {
    // A second connection that stands for another station.
    auto otherStation = openAnother();
    const struct {
        const char* change;
        std::function<void(int)> make;
        const char* status;
        const char* table;
        // Defaults the note for the cases whose change leaves the note alone.
        const char* note = "";
    } cases[] = {
        {"freed",
         [&](int row) {
             // Frees the table from the other connection, which ends the party as Done.
             TableActions elsewhere(*otherStation, clock, kToday);
             ASSERT_EQ(elsewhere.MakeTableAvailable(*elsewhere.PartyRow(row)), tables::MadeAvailable::Yes);
         },
         "Done", "A"},
        {"moved",
         [&](int row) {
             // Moves the party from A to B as user 102.
             ASSERT_EQ(Seating(*otherStation, clock, QStringLiteral("102"), kToday)
                           .MoveParty(row, QStringLiteral("A"), {QStringLiteral("B")}),
                       SeatingOutcome::Seated);
         },
         "Seated", "B"},
        {"edited",
         [&](int row) {
             // Saves, from the other connection, a copy of the row with only the note changed to
             // booth.
             data::PartyInformationRow read = *PartyInformation(*otherStation, clock, {}).Party(row);
             data::PartyInformationRow edited = read;
             edited.note = QStringLiteral("booth");
             ASSERT_EQ(PartyInformation(*otherStation, clock, QStringLiteral("102")).Save(read, edited),
                       SeatingOutcome::Seated);
         },
         "Seated", "A", "booth"},
    };
    for (const auto& c : cases) {
        // Each case starts from an empty table, so the newly seated row is the only one.
        db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\""));
        const int row = seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Kim"));
        enter("A", row, [&](PartyEntry* form) {
            // The change lands after the dialog has read the row and before OK, so the dialog's
            // copy is stale.
            c.make(row);
            form->edName->setText(QStringLiteral("Kimball"));
            form->edPartySize->setText(QStringLiteral("3"));
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
            // OK is not taken as pressed.
            EXPECT_FALSE(form->OKPressed()) << c.change;
        });
        EXPECT_EQ(
            messages.texts.value(messages.texts.size() - 1),
            QStringLiteral("The party you are trying to edit was deleted (or changed) by another user."))
            << c.change;
        // The dialog's Kimball and 3 are not written; status, table and note are whatever the
        // other station left.
        EXPECT_EQ(item(row, "Customer Name").toString(), QStringLiteral("Kim")) << c.change;
        EXPECT_EQ(item(row, "Party Size").toInt(), 2) << c.change;
        EXPECT_EQ(item(row, "Status").toString(), QString::fromLatin1(c.status)) << c.change;
        EXPECT_EQ(item(row, "Table Code").toString(), QString::fromLatin1(c.table)) << c.change;
        EXPECT_EQ(item(row, "Note").toString(), QString::fromLatin1(c.note)) << c.change;
    }
}

// The floor plan showed the table open when the entry opened; another station closed it since.
TEST_P(PartyEntryTest, AWalkInAtATableClosedMeanwhileIsSeatedOnlyOnceTheHostOpensIt) {
    // Another connection closes A after the dialog opened. The first OK asks
    // OpenClosedTableQuestion and is answered no, so the dialog stays open and writes nothing. The
    // second OK asks again and seats the party, and the test then expects A to be reported
    // available.
    enter("A", 0, [this](PartyEntry* form) {
        auto otherStation = openAnother();
        ASSERT_TRUE(CloseDiningTable(*otherStation, clock, QStringLiteral("A")));
        form->edName->setText(QStringLiteral("Lee"));
        messages.queueAnswer(false);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 0);
        QTest::mouseClick(form->btnOK, Qt::LeftButton); // Yes
    });
    EXPECT_EQ(messages.texts, (QStringList{OpenClosedTableQuestion(), OpenClosedTableQuestion()}));
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Status\" = 'Seated'")), 1);
    EXPECT_TRUE(available("A"));
}

// The floor plan showed the table free when the entry opened; two parties sat down there since, as an older
// station that locks nothing leaves a table. One Yes replaces both.
TEST_P(PartyEntryTest, AnEntryLeftOpenWhileOtherPartiesSitDownAsksBeforeSeating) {
    // Two parties sit at A at 19:31 while the dialog is open. The first OK redraws A, then asks
    // whether to replace them; on no, it keeps the dialog, both rows and Last Seated. The clock
    // then moves on 60 seconds to 19:31. The second OK ends both rows with End Time 19:31 and
    // seats Lee, while Last Seated reads 19:30, the time the dialog opened.
    int earlier = 0;
    int alsoEarlier = 0;
    enter("A", 0, [&](PartyEntry* form) {
        earlier = seated(QStringLiteral("A"), at(19, 31), 3, QStringLiteral("Chen"));
        alsoEarlier = seated(QStringLiteral("A"), at(19, 31), 2, QStringLiteral("Ames"));
        form->edName->setText(QStringLiteral("Lee"));
        form->edPartySize->setText(QStringLiteral("2"));
        messages.queueAnswer(false);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 2);
        EXPECT_EQ(lastSeated(), at(18, 0));
        EXPECT_EQ(redrawn, QStringList{QStringLiteral("A")}); // before the question
        clock.advanceSecs(60);
        QTest::mouseClick(form->btnOK, Qt::LeftButton); // Yes
    });
    const QString question =
        QStringLiteral("A party is already seated at this table.  Would you like to open it for Lee?");
    EXPECT_EQ(messages.texts, (QStringList{question, question}));
    for (const int row : {earlier, alsoEarlier}) {
        EXPECT_EQ(item(row, "Status").toString(), QStringLiteral("Done"));
        EXPECT_EQ(db::toDateTime(item(row, "End Time")), at(19, 31));
    }
    EXPECT_EQ(
        value(QStringLiteral("SELECT \"Customer Name\" FROM \"DiningTableItem\" WHERE \"Status\" = 'Seated'"))
            .toString(),
        QStringLiteral("Lee"));
    EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Status\" = 'Seated'")), 1);
    EXPECT_EQ(lastSeated(), at(19, 30));
}

// The table is deleted in the back office while the entry is open: nobody is seated at it.
TEST_P(PartyEntryTest, AWalkInAtATableDeletedMeanwhileIsNotSeated) {
    enter("A", 0, [this](PartyEntry* form) {
        db::execute(*openAnother(), QStringLiteral("DELETE FROM \"DiningTable\" WHERE \"Code\" = 'A'"));
        form->edName->setText(QStringLiteral("Lee"));
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The table was not located.")});
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 0);
}

// Asked about the party that sat down at the entry's table, the host answered Yes; before the answer landed,
// another station freed that party and seated one from its wait list there. That party keeps the table,
// nothing is written, and the host is asked about it.
TEST_P(PartyEntryTest, AYesToReplaceAPartyLeavesAPartySeatedSinceAlone) {
    // Chen waits on the wait list from 19:00.
    const int chen = waiting(QStringLiteral("Chen"), 2, at(19, 0));
    int chenRow = 0;
    int items = 0;
    enter("A", 0, [&](PartyEntry* form) {
        const int shown = seated(QStringLiteral("A"), at(19, 31), 3, QStringLiteral("Ames"));
        // Runs while a question is on screen: another station frees Ames and seats Chen at A, and
        // the row count at that point is noted.
        messages.whileShown = [&, shown](const QString&) {
            // Only the first showing acts, so the second question does not trigger another
            // replacement.
            if (chenRow != 0)
                return;
            chenRow = replacedByAnotherStation(shown, chen);
            items = count(QStringLiteral("DiningTableItem"));
        };
        form->edName->setText(QStringLiteral("Lee"));
        // The yes answers the question about Ames, but it lands after the change, so the same
        // question comes again about the party now seated there; the no answers that one.
        messages.queueAnswer(true);
        messages.queueAnswer(false);
        QTest::mouseClick(form->btnOK, Qt::LeftButton);
        // Cleared before the dialog goes on, so later messages run nothing.
        messages.whileShown = {};
        EXPECT_TRUE(form->isVisible());
        form->btnCancelClick();
    });
    const QString question =
        QStringLiteral("A party is already seated at this table.  Would you like to open it for Lee?");
    EXPECT_EQ(messages.texts, (QStringList{question, question}));
    // Chen keeps table A, its wait-list entry stays Seated, and no row was added after the change.
    EXPECT_EQ(item(chenRow, "Status").toString(), QStringLiteral("Seated"));
    EXPECT_EQ(item(chenRow, "Table Code").toString(), QStringLiteral("A"));
    EXPECT_EQ(listStatus("WaitList", chen), QStringLiteral("Seated"));
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), items);
}

TEST_P(PartyEntryTest, AConflictWithAnotherStationKeepsTheEntryOpenAndWritesNothing) {
    if (engine() == db::Engine::SQLite)
        GTEST_SKIP() << "SQLite runs writers one after the other";
    // While the injected conflict lives, OK meets a conflicting writer on DiningTableItem. It
    // shows one warning, keeps the dialog open, and writes neither the row nor Last Seated. Once
    // that scope closes, the retry seats the party.
    enter("A", 0, [this](PartyEntry* form) {
        form->edName->setText(QStringLiteral("Lee"));
        {
            testsupport::InjectedConflict conflict(conn(), QStringLiteral("DiningTableItem"));
            QTest::mouseClick(form->btnOK, Qt::LeftButton);
        }
        EXPECT_TRUE(form->isVisible());
        EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 0);
        EXPECT_EQ(lastSeated(), at(18, 0));
        QTest::mouseClick(form->btnOK, Qt::LeftButton); // tried again
    });
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "Another station changed this table at the same moment. Please try again.")});
    EXPECT_EQ(messages.kinds, std::vector<ui::BigMessageType>{ui::bmWarning});
    EXPECT_EQ(count(QStringLiteral("DiningTableItem")), 1);
}

// The dialog shown without a modal loop of its own, so that a script answers the pads it opens.
class PartyEntryPadsTest : public PartyEntryTest {
protected:
    void SetUp() override {
        PartyEntryTest::SetUp();
        // Resets the global workstation settings to a default record and then turns the on-screen
        // keyboard on, so earlier tests leave nothing behind.
        services::WorkstationSettings = services::WorkstationRecord();
        services::WorkstationSettings.ShowKeyboard = true;
    }
    // Shows the dialog without a modal loop, so the test keeps control while pads open, and waits
    // until it is the active window before returning.
    std::unique_ptr<PartyEntry> Open(const data::PartyInformationRow& party) {
        auto form = std::make_unique<PartyEntry>(
            nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")}, party, QStringLiteral("Front"),
            0, [this](const QString& code) { return shownAt(code); });
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        return form;
    }
};

TEST_P(PartyEntryPadsTest, ANewPartysNameTappedLeadsStraightToTheSizePad) {
    // Opened on a new, unsaved party for A.
    auto form = Open(PartyInformation(conn(), clock, QStringLiteral("101")).NewParty(QStringLiteral("A")));
    // The name box has focus at opening, yet no step runs and nothing unexpected opens.
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(script.unexpected.isEmpty()); // focused, not tapped: no keyboard yet

    script.then<touch::TouchKeyboard>([](touch::TouchKeyboard* keyboard) {
        EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter Customer Name"));
        testsupport::TapKeys(keyboard, QStringLiteral("LEE"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    script.then<touch::CodePad>([](touch::CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
        testsupport::TapDigits(pad, QStringLiteral("4"));
        QTest::mouseClick(pad->btnOK, Qt::LeftButton);
    });
    // Tapping the name opens the name keyboard, whose OK leads straight to the size pad with no
    // tap on the size box.
    QTest::mouseClick(form->edName, Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(script.unexpected.isEmpty()) << script.unexpected.join(QLatin1Char(',')).toStdString();
    // Compared upper-cased, so the test does not rest on the letter case the keys type.
    EXPECT_EQ(form->edName->text().toUpper(), QStringLiteral("LEE"));
    EXPECT_EQ(form->edPartySize->text(), QStringLiteral("4"));
    // The pad's OK leaves the size for the buttons, so nothing else opens.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form->focusWidget() == form->panelButtons; }, 2000));

    script.then<touch::TouchKeyboard>([](touch::TouchKeyboard* keyboard) {
        EXPECT_EQ(keyboard->windowTitle(), QStringLiteral("Enter Notes"));
        testsupport::TapKeys(keyboard, QStringLiteral("BOOTH"));
        QTest::mouseClick(keyboard->btnOK, Qt::LeftButton);
    });
    // The notes box takes the tap on its viewport, which opens the notes keyboard.
    QTest::mouseClick(form->edNote->viewport(), Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    // OK stores the size and note entered through the pads.
    QTest::mouseClick(form->btnOK, Qt::LeftButton);
    EXPECT_EQ(value(QStringLiteral("SELECT \"Party Size\" FROM \"DiningTableItem\"")).toInt(), 4);
    EXPECT_EQ(value(QStringLiteral("SELECT \"Note\" FROM \"DiningTableItem\"")).toString().toUpper(),
              QStringLiteral("BOOTH"));
}

TEST_P(PartyEntryPadsTest, ASeatedPartysSizePadOpensOnlyForATap) {
    const int row = seated(QStringLiteral("A"), at(19, 0), 2, QStringLiteral("Kim"));
    auto form = Open(*PartyInformation(conn(), clock, QStringLiteral("101")).Party(row));
    // Tab focus on the size box opens no pad; only the tap below does.
    form->edPartySize->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(script.unexpected.isEmpty());

    script.then<touch::CodePad>([](touch::CodePad* pad) {
        EXPECT_EQ(pad->windowTitle(), QStringLiteral("Enter Party Size"));
        // Clear empties the old size 2 before 5 is tapped.
        QTest::mouseClick(pad->btnClear, Qt::LeftButton);
        testsupport::TapDigits(pad, QStringLiteral("5"));
        QTest::mouseClick(pad->btnOK, Qt::LeftButton);
    });
    QTest::mouseClick(form->edPartySize, Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    EXPECT_TRUE(script.unexpected.isEmpty());
    EXPECT_EQ(form->edPartySize->text(), QStringLiteral("5"));
}

// Instantiates the pad tests over the engines.
OVT_INSTANTIATE_ENGINES(PartyEntryPadsTest);

TEST_P(PartyEntryTest, Snapshot) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "one picture is enough";
    // The party is built by hand and never stored, since the fixture seeds no party rows. The
    // dialog is only painted, with 30 minutes and no redraw callback.
    data::PartyInformationRow party;
    party.number = 7;
    party.tableCode = QStringLiteral("A");
    party.customerName = QStringLiteral("Garcia");
    party.partySize = 6;
    party.note = QStringLiteral("Birthday, cake at 9");
    party.startTime = at(19, 0);
    PartyEntry form(nullptr, TableDialogContext{conn(), clock, QStringLiteral("101")}, party,
                    QStringLiteral("Front"), 30, {});
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    EXPECT_TRUE(form.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/party-entry.png")));
}

// Instantiates PartyEntryTest over the engines.
OVT_INSTANTIATE_ENGINES(PartyEntryTest);
