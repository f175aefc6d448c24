/*
 * Shows each of the sample restaurant's three rooms in the table layout form and, on SQLite only,
 * saves a picture of each room.
 */
#include "floorplan/TableLayout.h"
#include "FloorPlanFixture.h"
#include "dataserver/RestaurantLoader.h"
#include "floorplan/RoomPage.h"
#include "floorplan/dcDiningTable.h"
#include "platform/RegistryKey.h"
#include "support/BigMessageRecorder.h"

#include <QDir>
#include <QLabel>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace floorplan;
using namespace floorplantest;

class TableLayoutTest : public FloorPlanTest {
protected:
    // Acts as manager 100 with a settings file in the fixture's temporary directory; the dialogs
    // default to none.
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
TEST_P(TableLayoutTest, SampleRoomsSnapshots) {
    loadSample();
    TformTableLayout form(nullptr, context());
    form.resize(1000, 700);
    // The sample restaurant has three rooms, one page each.
    ASSERT_EQ(form.pagecontrolLayout->count(), 3);
    for (int page = 0; page < 3; ++page) {
        form.pagecontrolLayout->setCurrentIndex(page);
        // A page is expected to hold its tables once it is the current page.
        ASSERT_TRUE(form.Page(page)->IsFilled());
        // Pictures are saved once, from the SQLite run, into numbered files starting at 1.
        if (engine() == db::Engine::SQLite) {
            ASSERT_TRUE(QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR)));
            EXPECT_TRUE(
                form.grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/floorplan-room-%1.png").arg(page + 1)));
        }
    }
}

OVT_INSTANTIATE_ENGINES(TableLayoutTest);
