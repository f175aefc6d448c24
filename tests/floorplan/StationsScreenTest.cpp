/*
 * Drives the server stations screen from the floor plan over the sample restaurant, using a
 * scripted run of modal windows, and saves pictures of the stations dialogs and of the floor
 * plan's titled dialogs. SetUp loads the sample restaurant. stationOf reads a table's station back
 * from the database, and rowOf finds a station's row in the screen's grid. Each TEST_P runs once
 * per database engine, as registered by OVT_INSTANTIATE_ENGINES at the end.
 */
#include "dataserver/RestaurantLoader.h"
#include "floorplan/FindPartyDialog.h"
#include "floorplan/FloorPlanScreen.h"
#include "floorplan/FloorStatisticsDialog.h"
#include "floorplan/RoomPage.h"
#include "stations/StaffPicker.h"
#include "stations/StationSettingsScreen.h"
#include "stations/StationTemplatesScreen.h"
#include "stations/TemplateNameDialog.h"
#include "support/BigMessageRecorder.h"
#include "support/FloorPlanFixture.h"
#include "support/ModalScript.h"
#include "support/Snapshots.h"
#include "support/StationData.h"
#include "ui/Panel.h"
#include "ui/RoundedButton.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace floorplan;
using namespace stations;
using namespace tables;
using namespace floorplantest;

// The stations screen over the sample restaurant, reached from the floor plan as the running station does.
class StationsScreenTest : public FloorPlanTest {
protected:
    void SetUp() override {
        FloorPlanTest::SetUp();
        // Loading is left out once the base fixture has skipped the test.
        if (IsSkipped())
            return;
        // Each test starts from the sample restaurant, stamped with the fixture clock's server
        // time.
        dataserver::loadRestaurant(conn(), dataserver::sampleRestaurantJson(), clock.serverNow());
    }
    // Reads the "Server Station" column of the DiningTable row with that Code as an int; the floor
    // plan's station assignment is checked through it.
    int stationOf(const QString& tableCode) {
        return columnOf(QStringLiteral("DiningTable"), QStringLiteral("Server Station"),
                        QStringLiteral("Code"), tableCode)
            .toInt();
    }
    // The row of the station of that description.
    static int rowOf(StationSettingsScreen* form, const QString& description) {
        // A linear scan of the listed stations in their current order, so the row found depends on
        // the screen's sort; gives -1 when no description matches.
        for (int row = 0; row < int(form->Listed().size()); ++row)
            if (form->Listed()[row].description == description)
                return row;
        return -1;
    }

    // Declared before registryFile so the temporary directory exists when its path is taken, since
    // members are built in declaration order.
    QTemporaryDir dir;
    // A settings file of its own for each test, removed with the directory when the fixture ends.
    QString registryFile = dir.filePath(QStringLiteral("CurrentUser.ini"));
};

// "Stations" opens the screen; a station chosen with "Add Tables to Station" puts the floor plan into
// assignment, where a tapped table joins it; "Assign Next Station" opens the screen again on that station.
TEST_P(StationsScreenTest, TheFloorPlansStationsButtonAndAssignNextStationOpenTheScreen) {
    // A second connection logged in as user 100, so the screens below run as that user.
    testsupport::StationData station(openAnother());
    ASSERT_TRUE(station.dataModule().LoginUser(QStringLiteral("100"), QStringLiteral("1234"), true, false));
    // The steps are consumed in the order the modal windows appear: first the plan, then the
    // stations screen opened by its button, then the same screen opened by Assign Next Station.
    testsupport::ModalScript script;
    script.then<FloorPlanScreen>([&](FloorPlanScreen* plan) {
        // Blocks in the stations screen's modal loop. The second step answers it by choosing Patio
        // and adding tables, which leaves the plan in assignment.
        plan->btnStationSettings->click();
        EXPECT_TRUE(plan->panelAssignStations->isVisible());
        EXPECT_FALSE(plan->btnStationSettings->isVisible());
        EXPECT_EQ(plan->labStationMessage->text(),
                  QStringLiteral("Select a table to add it to the 'Patio' station"));
        // Table 20 is looked up on the first page, so that page is shown before the tap; the point
        // lies inside the table's control.
        plan->pagecontrolLayout->setCurrentIndex(0);
        QTest::mouseClick(plan->Page(0)->FindDiningTable(QStringLiteral("20")), Qt::LeftButton, {},
                          QPoint(20, 20));
        // The tap stores 4, Patio's number in the sample data, as the table's station.
        EXPECT_EQ(stationOf(QStringLiteral("20")), 4);
        // Opens the stations screen again, answered by the third step, and ends assignment.
        plan->btnAssignNextStation->click();
        EXPECT_FALSE(plan->panelAssignStations->isVisible());
        EXPECT_TRUE(plan->btnStationSettings->isVisible());
        // Closing the floor plan lets Execute below return.
        plan->Taps().btnDoneClick();
    });
    script.then<StationSettingsScreen>([](StationSettingsScreen* form) {
        // Opened from its button, the screen first lists by description.
        EXPECT_EQ(form->Order(), StationOrder::Description);
        form->gridServerStation->setCurrentCell(rowOf(form, QStringLiteral("Patio")), 0);
        form->btnAddTablesClick();
    });
    script.then<StationSettingsScreen>([](StationSettingsScreen* form) {
        // Reached from Assign Next Station, it lists by number, with the station being assigned
        // selected.
        EXPECT_EQ(form->Order(), StationOrder::Number);
        EXPECT_EQ(form->CurrentStation()->description, QStringLiteral("Patio"));
        form->btnCloseClick();
    });
    int orderNumber = 0;
    // Runs the floor plan modally; the script drives it until Done is pressed.
    FloorPlanScreen::Execute(nullptr, FloorPlanOpening::Browse, 0, orderNumber, false, {});
    // Fails when any queued step was never reached.
    ASSERT_TRUE(script.finish());
}

// The screens and dialogs of the stations over the floor plan, for review by eye.
TEST_P(StationsScreenTest, Snapshots) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the pictures are the same on both engines";
    const FloorPlanUser manager{QStringLiteral("100"), QStringLiteral("Diane Walsh"), true, true, true};
    // Every dialog below is parented to the plan and left unshown; each picture places one of them
    // over the plan.
    FloorPlanScreen plan(nullptr, {conn(), clock, manager, kToday, {}, registryFile});
    plan.show();
    const StationSettingsContext context{conn(), clock, QStringLiteral("100"), kToday, registryFile};
    StationSettingsScreen stations(&plan, context, 0);
    stations.gridServerStation->setCurrentCell(rowOf(&stations, QStringLiteral("Main Center")), 0);
    StaffPicker picker(&plan, conn(), registryFile);
    picker.Open(QStringLiteral("202"));
    const TableDialogContext dialogContext{conn(), clock, QStringLiteral("100")};
    StationTemplatesScreen templates(&plan, dialogContext);
    // A callback that answers false for every name.
    TemplateNameDialog name(&plan, [](const QString&) { return false; });
    name.edName->setText(QStringLiteral("Holiday Brunch"));
    // The floor plan's other dialogs with a title of their own.
    testsupport::BigMessageRecorder messages;
    FindPartyDialog find(&plan, dialogContext);
    find.btnFindClick(); // every seated party
    FloorStatisticsDialog statistics(&plan, dialogContext);
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        plan.resize(size);
        // Lets the new size lay out before the pictures are taken.
        QApplication::processEvents();
        // Each of the two sizes gets its own file names, so the pictures of 1024x768 and 1920x1080
        // sit side by side.
        const QString suffix = testsupport::SizeSuffix(size);
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(plan, stations),
                                  QStringLiteral("server-stations") + suffix);
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(plan, picker),
                                  QStringLiteral("staff-picker") + suffix);
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(plan, templates),
                                  QStringLiteral("station-templates") + suffix);
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(plan, name),
                                  QStringLiteral("template-name") + suffix);
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(plan, find),
                                  QStringLiteral("find-party") + suffix);
        testsupport::SaveSnapshot(testsupport::WithDialogInTheMiddle(plan, statistics),
                                  QStringLiteral("floor-statistics") + suffix);
    }
}

OVT_INSTANTIATE_ENGINES(StationsScreenTest);
