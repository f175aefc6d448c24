#include "floorplan/FloorPlanScreen.h"
#include "dataserver/RestaurantLoader.h"
#include "db/DbError.h"
#include "floorplan/DiningTableControl.h"
#include "floorplan/FindPartyDialog.h"
#include "floorplan/PickPartyDialog.h"
#include "floorplan/RoomPage.h"
#include "floorplan/RoomPages.h"
#include "floorplan/SeatedTableDialog.h"
#include "floorplan/TableDialogs.h"
#include "platform/RegistryKey.h"
#include "services/WorkstationSettings.h"
#include "support/BigMessageRecorder.h"
#include "support/DialogRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/ModalScript.h"
#include "support/Snapshots.h"
#include "support/TableAway.h"
#include "tables/Seating.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace floorplan;
using namespace tables;
using namespace floorplantest;

namespace {
const QSize kScreenSizes[] = {QSize(1024, 768), QSize(1920, 1080)};
} // namespace

class FloorPlanScreenTest : public FloorPlanTest {
protected:
    FloorPlanContext context(FloorPlanDialogs dialogs = {}) {
        const FloorPlanUser manager{QStringLiteral("100"), QStringLiteral("Diane Walsh"), true, true, true};
        return {conn(), clock, manager, kToday, std::move(dialogs), registryFile};
    }
    void loadSample() {
        dataserver::loadRestaurant(conn(), dataserver::sampleRestaurantJson(), clock.serverNow());
    }

    QTemporaryDir dir;
    QString registryFile = dir.filePath(QStringLiteral("CurrentUser.ini"));
};

// Each room of the sample restaurant, for review by eye.
TEST_P(FloorPlanScreenTest, SampleRoomsSnapshots) {
    loadSample();
    FloorPlanScreen form(nullptr, context());
    form.resize(1000, 700);
    ASSERT_EQ(form.pagecontrolLayout->count(), 3);
    for (int page = 0; page < 3; ++page) {
        form.pagecontrolLayout->setCurrentIndex(page);
        ASSERT_TRUE(form.Page(page)->IsFilled());
        if (engine() == db::Engine::SQLite) {
            ASSERT_TRUE(QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR)));
            EXPECT_TRUE(
                form.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/floorplan-room-%1.png").arg(page + 1)));
        }
    }
}

// Without a window manager nothing maximises a window: the floor plan sizes itself to the available area of
// its owner's screen, as the main menu and the wait list do, so nothing of them shows around it.
TEST_P(FloorPlanScreenTest, CoversTheScreenOfItsOwner) {
    loadSample();
    QWidget owner;
    owner.resize(300, 200);
    owner.show();
    testsupport::ModalScript script;
    script.then<FloorPlanScreen>([&](FloorPlanScreen* form) {
        // The geometry it has when nothing maximises it (this test platform does).
        EXPECT_EQ(form->normalGeometry(), owner.screen()->availableGeometry());
        EXPECT_EQ(form->pagecontrolLayout->height(), form->height() - 70);
        if (engine() == db::Engine::SQLite)
            for (const QSize size : kScreenSizes) {
                form->resize(size);
                testsupport::SaveSnapshot(form->grab(),
                                          QStringLiteral("floorplan") + testsupport::SizeSuffix(size));
            }
        form->Taps().btnDoneClick();
    });
    int orderNumber = 0;
    FloorPlanScreen::Execute(&owner, context(), FloorPlanOpening::Browse, 0, orderNumber, false, {});
}

// The dialogs a tap on a table opens, over the floor plan where the station shows them, for review by eye:
// the table actions with the table's number, and the pick-a-party list with more parties than it shows.
TEST_P(FloorPlanScreenTest, DialogsOverTheFloorPlanSnapshots) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the pictures are the same on both engines";
    loadSample();
    FloorPlanScreen form(nullptr, context());
    form.show();
    const TableDialogContext dialogContext{conn(), clock, QStringLiteral("100")};
    const std::optional<data::PartyRow> party =
        TableActions(conn(), clock, kToday).PartyRow(shownAt(QStringLiteral("9")).firstRow());
    ASSERT_TRUE(party);
    SeatedTableDialog actions(&form, dialogContext, {}, *party, 30, kToday);
    EXPECT_EQ(actions.labTitle->text(), QStringLiteral("Table Number: 9"));
    PickPartyDialog pick(&form, dialogContext, QStringLiteral("8"));
    for (const QSize size : kScreenSizes) {
        form.resize(size);
        QApplication::processEvents();
        const QString suffix = testsupport::SizeSuffix(size);
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(form, actions),
                                  QStringLiteral("table-actions") + suffix);
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(form, pick),
                                  QStringLiteral("pick-a-party") + suffix);
    }
}

TEST_P(FloorPlanScreenTest, OpensOnTheRoomShownLastAndRemembersTheOneShownAtClose) {
    loadSample();
    {
        platform::RegistryKey registry(registryFile);
        SetRoomPositionToRegistry(registry, 2);
    }
    FloorPlanScreen form(nullptr, context());
    EXPECT_EQ(form.pagecontrolLayout->currentIndex(), 2);
    EXPECT_TRUE(form.Page(2)->IsFilled());
    EXPECT_FALSE(form.Page(0)->IsFilled()); // rooms are filled when first shown

    form.pagecontrolLayout->setCurrentIndex(1);
    form.Taps().btnDoneClick();
    platform::RegistryKey registry(registryFile);
    ASSERT_TRUE(registry.OpenKeyReadOnly(QStringLiteral("\\Software\\Orvanta\\Ridod Irazeruzez")));
    EXPECT_EQ(registry.ReadInteger(QStringLiteral("Room Position")), 1);
}

TEST(RoomPages, SavedRoomPositionChoosesThePage) {
    const std::vector<data::RoomRow> rooms{
        {1, QStringLiteral("Main"), 0}, {2, QStringLiteral("Patio"), 1}, {3, QStringLiteral("Bar"), 2}};
    const QString key = QStringLiteral("\\Software\\Orvanta\\Ridod Irazeruzez");
    struct Case {
        const char* what;
        std::function<void(platform::RegistryKey&)> write;
        std::optional<int> page;
    } cases[] = {
        {"no key: the page control's own choice", [](platform::RegistryKey&) {}, std::nullopt},
        {"key without the value",
         [&](platform::RegistryKey& r) {
             r.OpenKey(key, true), r.WriteInteger(QStringLiteral("Server Station Order"), 1);
         },
         0},
        {"a room's position",
         [&](platform::RegistryKey& r) {
             r.OpenKey(key, true), r.WriteInteger(QStringLiteral("Room Position"), 2);
         },
         2},
        {"no room there",
         [&](platform::RegistryKey& r) {
             r.OpenKey(key, true), r.WriteInteger(QStringLiteral("Room Position"), 3);
         },
         0},
        {"text instead of a number",
         [&](platform::RegistryKey& r) {
             r.OpenKey(key, true), r.WriteString(QStringLiteral("Room Position"), QStringLiteral("2"));
         },
         0},
    };
    for (const Case& c : cases) {
        QTemporaryDir dir;
        platform::RegistryKey registry(dir.filePath(QStringLiteral("CurrentUser.ini")));
        c.write(registry);
        registry.CloseKey();
        EXPECT_EQ(GetRoomPositionFromRegistry(registry, rooms), c.page) << c.what;
    }
}

TEST_P(FloorPlanScreenTest, ATappedTableBlinksWhileItsDialogIsOpen) {
    loadSample();
    std::vector<int> colours;
    DiningTableControl* tapped = nullptr;
    FloorPlanDialogs dialogs;
    dialogs.OpenTableDialog = [&](QWidget* owner) {
        auto* form = static_cast<FloorPlanScreen*>(owner);
        tapped = form->BlinkingTable();
        EXPECT_EQ(tapped->LineWidth(), 4);
        // The timers keep running under the dialog. Red stands for one 50 ms step of each blink: looking
        // every 10 ms cannot miss it.
        for (int i = 0; i < 60; ++i) {
            QTest::qWait(10);
            colours.push_back(tapped->LineColor());
        }
        return TableChoice::Cancel;
    };
    FloorPlanScreen form(nullptr, context(std::move(dialogs)));
    form.show();
    DiningTableControl* table = form.SelectedPage()->FindDiningTable(QStringLiteral("2"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->Status(), dtsOpen);

    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(20, 20));

    EXPECT_EQ(tapped, table);
    for (int colour : colours)
        EXPECT_TRUE(colour == 0x00FFFF || colour == 0x00D9FF || colour == 0x00A6FF || colour == 0x0066FF ||
                    colour == 0x0000FF)
            << std::hex << colour;
    EXPECT_NE(std::find(colours.begin(), colours.end(), 0x0000FF), colours.end()); // red once a cycle
    // Once the dialog closes the blink stops with a thin black outline.
    EXPECT_EQ(table->LineWidth(), 1);
    EXPECT_EQ(table->LineColor(), 0);
}

TEST_P(FloorPlanScreenTest, FindPartyTakesTheFloorPlanToThePartysTableAndBlinksIt) {
    loadSample();
    // The name is typed straight into its field here, without the on-screen keyboard.
    const bool keyboard = std::exchange(services::WorkstationSettings.ShowKeyboard, false);
    const auto restore = qScopeGuard([keyboard] { services::WorkstationSettings.ShowKeyboard = keyboard; });
    FloorPlanScreen form(nullptr, context(TableDialogs({conn(), clock, QStringLiteral("100")})));
    form.show();
    testsupport::ModalScript script;
    script.then<FindPartyDialog>([](FindPartyDialog* d) {
        d->edName->setText(QStringLiteral("SANTOS"));
        QTest::mouseClick(d->btnFind, Qt::LeftButton);
        QTableWidget* grid = d->gridFindParty;
        ASSERT_EQ(grid->rowCount(), 1);
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {},
                          grid->visualItemRect(grid->item(0, 0)).center());
    });
    QTest::mouseClick(form.btnFindParty, Qt::LeftButton);
    ASSERT_TRUE(script.finish());
    ASSERT_NE(form.BlinkingTable(), nullptr);
    EXPECT_EQ(form.BlinkingTable()->DiningTableCode(), QStringLiteral("B3"));
    EXPECT_EQ(form.pagecontrolLayout->tabText(form.pagecontrolLayout->currentIndex()), QStringLiteral("Bar"));
}

TEST_P(FloorPlanScreenTest, SeatingFromTheWaitListShowsThePromptAndCancelCloses) {
    loadSample();
    FloorPlanScreen form(nullptr, context());
    form.Start(FloorPlanOpening::SeatWaitListParty, 2, false, {});
    EXPECT_TRUE(form.panelWaiting->isVisibleTo(&form));
    EXPECT_EQ(form.labWaitingPrompt->text(), QStringLiteral("  Select the party's table"));
    if (engine() == db::Engine::SQLite) {
        EXPECT_TRUE(form.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/floorplan-seating-prompt.png")));
    }

    QSignalSpy finished(&form, &QDialog::finished);
    QTest::mouseClick(form.btnWaitingCancel, Qt::LeftButton);
    EXPECT_EQ(finished.count(), 1);
}

// The floor plan draws Miller, of the wait list, at T1, and the host is to seat Rivera from the list.
class StalePictureTest : public FloorPlanScreenTest {
protected:
    void SetUp() override {
        FloorPlanScreenTest::SetUp();
        if (IsSkipped())
            return;
        room(1, QStringLiteral("Main"), 0);
        room(2, QStringLiteral("Patio"), 1);
        table(QStringLiteral("T1"), 0, true, 1, QRect(100, 100, 80, 80));
        table(QStringLiteral("T2"), 0, true, 1, QRect(300, 100, 80, 80));
        table(QStringLiteral("P1"), 0, true, 2, QRect(100, 100, 80, 80));
        const int miller = waiting(QStringLiteral("Miller"), 4, at(18, 30));
        db::execute(conn(), QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Seated'"));
        millerRow = seated(QStringLiteral("T1"), at(19, 0), 4, QStringLiteral("Miller"), 0,
                           QStringLiteral("Wait"), miller);
        rivera = waiting(QStringLiteral("Rivera"), 2, at(19, 10));
        chen = waiting(QStringLiteral("Chen"), 3, at(19, 5));
    }

    std::unique_ptr<FloorPlanScreen> open(FloorPlanDialogs dialogs = {}) {
        auto form = std::make_unique<FloorPlanScreen>(nullptr, context(std::move(dialogs)));
        form->show();
        t1 = form->SelectedPage()->FindDiningTable(QStringLiteral("T1"));
        EXPECT_EQ(t1->CustomerName(), QStringLiteral("Miller"));
        return form;
    }
    // Another station frees Miller and seats Chen from its wait list at T1; this screen has not refreshed.
    void anotherStationSeatsChenInMillersPlace() { chenRow = replacedByAnotherStation(millerRow, chen); }
    void click(DiningTableControl* table = nullptr) {
        QTest::mouseClick(table ? table : t1, Qt::LeftButton, {}, QPoint(40, 40));
    }
    void showPage(FloorPlanScreen& form, const char* name) {
        for (int page = 0; page < form.pagecontrolLayout->count(); ++page)
            if (form.pagecontrolLayout->tabText(page) == QLatin1String(name))
                form.pagecontrolLayout->setCurrentIndex(page);
    }
    DiningTableControl* shown(FloorPlanScreen& form, const char* code) {
        return form.SelectedPage()->FindDiningTable(QString::fromLatin1(code));
    }
    // The party seated at P1 by another station: Chen from its wait list.
    int anotherStationSeatsChenAtP1() {
        auto other = openAnother();
        EXPECT_EQ(Seating(*other, clock, QStringLiteral("102"), kToday)
                      .SeatListParty(data::PartyList::WaitList, chen, {QStringLiteral("P1")}),
                  SeatingOutcome::Seated);
        return shownAt(QStringLiteral("P1")).firstRow();
    }
    void expectChenSeatedAtT1() {
        EXPECT_EQ(columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Status"),
                           QStringLiteral("Number"), chenRow)
                      .toString(),
                  QStringLiteral("Seated"));
        EXPECT_EQ(columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Table Code"),
                           QStringLiteral("Number"), chenRow)
                      .toString(),
                  QStringLiteral("T1"));
        EXPECT_EQ(listStatus("WaitList", chen), QStringLiteral("Seated"));
    }

    int millerRow = 0;
    int rivera = 0;
    int chen = 0;
    int chenRow = 0;
    DiningTableControl* t1 = nullptr;
    testsupport::BigMessageRecorder messages;
};

// Seating Rivera, the host clicks T1 still drawn with Miller: nothing is asked or written, and T1 now shows
// Chen. The next click asks about the party drawn now.
TEST_P(StalePictureTest, SeatingOnATableChangedSinceItWasDrawnOnlyRedrawsIt) {
    auto form = open();
    form->Start(FloorPlanOpening::SeatWaitListParty, rivera, false, {});
    anotherStationSeatsChenInMillersPlace();

    click(); // a question would be answered Yes
    EXPECT_TRUE(messages.texts.isEmpty());
    expectChenSeatedAtT1();
    EXPECT_EQ(listStatus("WaitList", rivera), QStringLiteral("Waiting"));
    EXPECT_EQ(t1->CustomerName(), QStringLiteral("Chen"));
    EXPECT_TRUE(form->panelWaiting->isVisible());

    messages.queueAnswer(false);
    click();
    EXPECT_EQ(messages.texts, QStringList{ReplaceSeatedPartyQuestion(QStringLiteral("Rivera"))});
    expectChenSeatedAtT1();
    EXPECT_TRUE(form->panelWaiting->isVisible());
}

// Browsing, the click on T1 still drawn with Miller opens no actions on Chen; the click on T1 redrawn does.
TEST_P(StalePictureTest, TheActionsOfAPartyOpenOnlyOnTheTableThatShowsIt) {
    auto form = open(TableDialogs({conn(), clock, QStringLiteral("100")}));
    anotherStationSeatsChenInMillersPlace();

    {
        testsupport::ModalScript script;
        click();
        ASSERT_TRUE(script.finish());
    }
    EXPECT_TRUE(messages.texts.isEmpty());
    expectChenSeatedAtT1();
    EXPECT_EQ(t1->CustomerName(), QStringLiteral("Chen"));

    testsupport::ModalScript script;
    script.then<SeatedTableDialog>(
        [](SeatedTableDialog* actions) { QTest::mouseClick(actions->btnMakeAvailable, Qt::LeftButton); });
    messages.queueAnswer(true);
    click();
    ASSERT_TRUE(script.finish());
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Are you sure you want to make this table available?")});
    EXPECT_EQ(listStatus("WaitList", chen), QStringLiteral("Done"));
    EXPECT_EQ(t1->Status(), dtsOpen);
}

// Asked about Miller, the host answers Yes; meanwhile another station has freed Miller and seated Chen.
// Nothing is written, T1 is redrawn with Chen, and the host is asked again.
TEST_P(StalePictureTest, AChangeWhileTheQuestionIsUpIsRedrawnAndAskedAgain) {
    auto form = open();
    form->Start(FloorPlanOpening::SeatWaitListParty, rivera, false, {});
    QStringList drawnWhenAsked;
    messages.whileShown = [&](const QString&) {
        drawnWhenAsked << t1->CustomerName();
        if (drawnWhenAsked.size() == 1)
            anotherStationSeatsChenInMillersPlace();
    };
    messages.queueAnswer(true);
    messages.queueAnswer(false);
    click();

    const QString question = ReplaceSeatedPartyQuestion(QStringLiteral("Rivera"));
    EXPECT_EQ(messages.texts, (QStringList{question, question}));
    EXPECT_EQ(drawnWhenAsked, (QStringList{QStringLiteral("Miller"), QStringLiteral("Chen")}));
    expectChenSeatedAtT1();
    EXPECT_EQ(listStatus("WaitList", rivera), QStringLiteral("Waiting"));
    EXPECT_TRUE(form->panelWaiting->isVisible());
}

// T1 holds Miller and Shaw, two parties that are not one combined party, as older stations leave a table.
// One Yes replaces both with Rivera.
TEST_P(StalePictureTest, TwoPartiesAtATableAreReplacedByOneYes) {
    const int shawRow = seated(QStringLiteral("T1"), at(19, 5), 2, QStringLiteral("Shaw"));
    auto form = open();
    form->Start(FloorPlanOpening::SeatWaitListParty, rivera, false, {});

    click(); // Yes
    EXPECT_EQ(messages.texts, QStringList{ReplaceSeatedPartyQuestion(QStringLiteral("Rivera"))});
    for (const int row : {millerRow, shawRow})
        EXPECT_EQ(columnOf(QStringLiteral("DiningTableItem"), QStringLiteral("Status"),
                           QStringLiteral("Number"), row)
                      .toString(),
                  QStringLiteral("Done"));
    EXPECT_EQ(listStatus("WaitList", rivera), QStringLiteral("Seated"));
    EXPECT_EQ(t1->CustomerName(), QStringLiteral("Rivera"));
    EXPECT_FALSE(form->panelWaiting->isVisible());
}

// Another station seats Chen at P1 while this screen shows P1 drawn open, or none of the Patio at all.
// However the Patio comes back into view, P1 is drawn with Chen, and the first click opens Chen's actions.
TEST_P(StalePictureTest, APageShownAgainOrLocatedIsDrawnAsItIsNow) {
    const struct {
        const char* what;
        const char* pageWhenChenSits;
        bool findParty; // else the Patio's tab is tapped
    } cases[] = {
        {"the Patio selected again", "Main", false},
        {"P1 located by Find Party from another page", "Main", true},
        {"P1 located by Find Party on the page shown", "Patio", true},
    };
    for (const auto& c : cases) {
        db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Table Code\" = 'P1'"));
        db::execute(conn(),
                    QStringLiteral("UPDATE \"WaitList\" SET \"Status\" = 'Waiting' WHERE \"Number\" = :n"),
                    {{QStringLiteral(":n"), chen}});
        std::vector<int> actionsOn;
        FloorPlanDialogs dialogs;
        dialogs.SeatedTableDialog = [&](QWidget*, const QString&, int itemNumber, int, int&) {
            actionsOn.push_back(itemNumber);
            return TableActionResult::Nothing;
        };
        dialogs.FindParty = [](QWidget*) { return QStringLiteral("P1"); };
        auto form = open(std::move(dialogs));
        showPage(*form, "Patio");
        ASSERT_EQ(shown(*form, "P1")->Status(), dtsOpen) << c.what;
        showPage(*form, c.pageWhenChenSits);

        const int chenAtP1 = anotherStationSeatsChenAtP1();
        if (c.findParty)
            QTest::mouseClick(form->btnFindParty, Qt::LeftButton);
        else
            showPage(*form, "Patio");

        DiningTableControl* p1 = shown(*form, "P1");
        ASSERT_NE(p1, nullptr) << c.what;
        EXPECT_EQ(p1->CustomerName(), QStringLiteral("Chen")) << c.what;
        click(p1);
        EXPECT_EQ(actionsOn, std::vector<int>{chenAtP1}) << c.what;
        EXPECT_TRUE(messages.texts.isEmpty()) << c.what;
    }
}

// A hold on T2 comes due between the picture and the click: the clock alone changed the table, and the first
// click acts on it as held.
TEST_P(StalePictureTest, AHoldComeDueIsActedOnAtTheFirstClick) {
    hold(QStringLiteral("T2"), at(19, 31));
    int heldDialogs = 0;
    FloorPlanDialogs dialogs;
    dialogs.HoldTableDialog = [&](QWidget*) { return ++heldDialogs, TableChoice::Cancel; };
    auto form = open(std::move(dialogs));
    DiningTableControl* t2 = shown(*form, "T2");
    ASSERT_EQ(t2->Status(), dtsOpen);
    clock.advanceSecs(120);

    click(t2);
    EXPECT_EQ(heldDialogs, 1);
    EXPECT_EQ(t2->Status(), dtsHold);

    // Seating: the host is asked about the held table, and No keeps the seating going.
    hold(QStringLiteral("T1"), at(19, 33));
    db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTableItem\" WHERE \"Status\" = 'Seated'"));
    form->timerDiningTableRefreshTimer();
    ASSERT_EQ(t1->Status(), dtsOpen);
    form->Start(FloorPlanOpening::SeatWaitListParty, rivera, false, {});
    clock.advanceSecs(120);
    messages.queueAnswer(false);
    click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Warning: This table is being held.  \nWould you "
                                                         "like open it to seat the selected party?")});
    EXPECT_EQ(listStatus("WaitList", rivera), QStringLiteral("Waiting"));
    EXPECT_TRUE(form->panelWaiting->isVisible());
}

// T2 is deleted, or moved to the Patio, in the back office while the screen is open. Seating Rivera, the
// click on T2 seats nobody: T2 leaves the page and shows on the Patio if it stands there.
TEST_P(StalePictureTest, ATableDeletedOrMovedSinceItWasDrawnSeatsNobody) {
    const struct {
        const char* what;
        const char* change;
        bool onThePatio;
    } cases[] = {
        {"deleted", "DELETE FROM \"DiningTable\" WHERE \"Code\" = 'T2'", false},
        {"moved to the Patio", "UPDATE \"DiningTable\" SET \"Room\" = 2 WHERE \"Code\" = 'T2'", true},
    };
    for (const auto& c : cases) {
        db::execute(conn(), QStringLiteral("DELETE FROM \"DiningTable\" WHERE \"Code\" = 'T2'"));
        table(QStringLiteral("T2"), 0, true, 1, QRect(300, 100, 80, 80));
        messages.texts.clear();
        auto form = open();
        form->Start(FloorPlanOpening::SeatWaitListParty, rivera, false, {});
        DiningTableControl* t2 = shown(*form, "T2");
        ASSERT_NE(t2, nullptr);
        db::execute(*openAnother(), QString::fromLatin1(c.change));

        click(t2);
        EXPECT_EQ(messages.texts, QStringList{QStringLiteral("The table was not located.")}) << c.what;
        EXPECT_EQ(count(QStringLiteral("DiningTableItem"), QStringLiteral("\"Table Code\" = 'T2'")), 0)
            << c.what;
        EXPECT_EQ(listStatus("WaitList", rivera), QStringLiteral("Waiting")) << c.what;
        EXPECT_TRUE(form->panelWaiting->isVisible()) << c.what;
        EXPECT_EQ(shown(*form, "T2"), nullptr) << c.what;
        showPage(*form, "Patio");
        EXPECT_EQ(shown(*form, "T2") != nullptr, c.onThePatio) << c.what;
    }
}

OVT_INSTANTIATE_ENGINES(StalePictureTest);

TEST_P(FloorPlanScreenTest, WithoutRoomsTheFloorPlanDoesNotOpen) {
    testsupport::BigMessageRecorder messages;
    int orderNumber = 0;
    EXPECT_EQ(
        FloorPlanScreen::Execute(nullptr, context(), FloorPlanOpening::Browse, 0, orderNumber, false, {}),
        QString());
    EXPECT_EQ(orderNumber, -1);
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral("Rooms and Dining Tables must first be set up within the "
                                         "Tools Center of the Backhall software")});
    EXPECT_EQ(messages.kinds, std::vector<ui::BigMessageType>{ui::bmError});
}

TEST_P(FloorPlanScreenTest, ADatabaseErrorEndsOnlyItsActionAndTheNextRefreshWorks) {
    loadSample();
    testsupport::DialogRecorder dialogs;
    testsupport::BigMessageRecorder messages;
    FloorPlanDialogs failing;
    failing.OpenTableDialog = [](QWidget*) -> TableChoice {
        throw db::DbError(db::DbErrorKind::Conflict, QStringLiteral("deadlock detected"));
    };
    FloorPlanScreen form(nullptr, context(std::move(failing)));
    form.show();
    DiningTableControl* table = form.SelectedPage()->FindDiningTable(QStringLiteral("2"));
    ASSERT_NE(table, nullptr);

    // A tap whose action fails: the station's words, the screen stays and the table stops blinking.
    QTest::mouseClick(table, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(messages.texts,
              QStringList{QStringLiteral(
                  "Another station changed this table at the same moment. Please try again.")});
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(table->LineWidth(), 1);

    // The minute's refresh and the first reading of another page meet a table the database cannot read.
    {
        testsupport::TableAway away(conn(), QStringLiteral("DiningTableItem"));
        form.timerDiningTableRefreshTimer();
        EXPECT_EQ(dialogs.texts.size(), 1);
        EXPECT_TRUE(form.timerDiningTableRefresh->isActive());
        form.pagecontrolLayout->setCurrentIndex(1);
        EXPECT_FALSE(form.Page(1)->IsFilled());
        EXPECT_EQ(dialogs.texts.size(), 2);
        EXPECT_TRUE(form.isVisible());
    }

    // Once it can be read again, the next refresh fills the page with what happened meanwhile.
    const int room = form.Page(1)->Room().number;
    const QString firstTable =
        value(QStringLiteral(
                  "SELECT MIN(\"Code\") FROM \"DiningTable\" WHERE \"Room\" = :room AND \"Type\" = 1"),
              {{QStringLiteral(":room"), room}})
            .toString();
    seated(firstTable, at(19, 0), 2, QStringLiteral("Late"));
    form.timerDiningTableRefreshTimer();
    ASSERT_TRUE(form.Page(1)->IsFilled());
    ASSERT_NE(form.Page(1)->FindDiningTable(firstTable), nullptr);
    EXPECT_EQ(form.Page(1)->FindDiningTable(firstTable)->Status(), dtsSeated);
    EXPECT_EQ(dialogs.texts.size(), 2);

    // A session the server ended is opened again by the next refresh, without a word.
    if (engine() == db::Engine::PostgreSQL) {
        auto admin = openAnother();
        const int pid = value(QStringLiteral("SELECT pg_backend_pid()")).toInt();
        db::scalar(*admin, QStringLiteral("SELECT pg_terminate_backend(:pid)"),
                   {{QStringLiteral(":pid"), pid}});
        form.timerDiningTableRefreshTimer();
        EXPECT_EQ(dialogs.texts.size(), 2);
        EXPECT_EQ(messages.texts.size(), 1);
    }
}

OVT_INSTANTIATE_ENGINES(FloorPlanScreenTest);
