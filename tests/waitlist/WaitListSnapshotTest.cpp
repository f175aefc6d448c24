/*
 * Renders the wait-list screen, its dialogs and the reservation planner into PNG files under
 * OVT_SNAPSHOT_DIR, so they can be looked at. Each test fills the fixture's database through
 * AddParty, db::execute, db::insertRow or the sample restaurant loader. It then builds a widget
 * over conn() and clock, sizes it and hands it to Save, which shows it, lets events settle and
 * grabs it. Locale formats are pinned to US English before any widget is built, so dates and
 * numbers are drawn the same on every machine.
 */
#include "data/ProgramOptions.h"
#include "dataserver/RestaurantLoader.h"
#include "db/Query.h"
#include "reservations/ReservationEntryDialog.h"
#include "reservations/ReservationPlanner.h"
#include "reservations/ReservationsPanel.h"
#include "services/LocaleFormats.h"
#include "services/WorkstationSettings.h"
#include "support/Snapshots.h"
#include "support/WaitListFixture.h"
#include "waitlist/ActionMenuDialog.h"
#include "waitlist/GoToPartyDialog.h"
#include "waitlist/ReservationPickList.h"
#include "waitlist/WaitAndResLegend.h"
#include "waitlist/WaitAndResStatistics.h"
#include "waitlist/WaitEntryDialog.h"
#include "waitlist/WaitListGrid.h"
#include "waitlist/WaitListScreen.h"

#include <QDir>
#include <QScrollBar>
#include <QTest>

using namespace waitlist;
using waitlisttest::WaitListTest;

namespace {

// mkpath succeeds when the folder already exists, so every call may make it; "wait_entry" gives
// OVT_SNAPSHOT_DIR/wait_entry.png, and a second picture of the same name overwrites the first.
QString SnapshotPath(const QString& name) {
    QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
    return QStringLiteral(OVT_SNAPSHOT_DIR "/%1.png").arg(name);
}

// Showing and waiting 20 ms lets layout and paint events run before grab, so the picture holds the
// sized, laid-out widget; a failed save fails the test without stopping it.
void Save(QWidget& screen, const QString& name) {
    screen.show();
    QTest::qWait(20);
    EXPECT_TRUE(screen.grab().save(SnapshotPath(name)));
}

// An empty subclass gives these parameterised tests their own suite name while all set-up comes
// from WaitListTest.
class WaitListSnapshotTest : public WaitListTest {};

TEST_P(WaitListSnapshotTest, WaitListScreenEntryDialogAndSmallDialogs) {
    // Every test runs once per engine, and all but SQLite skip, so each picture file is written
    // once.
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the pictures are the same on both engines";
    services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    // Set before any widget is built, so every dialog below reads the same value.
    services::WorkstationSettings.ShowKeyboard = false;

    // A party in every colour: plenty of time, near its estimate, past it, not yet arrived (also late).
    AddParty(QStringLiteral("Michael Henderson"), data::status::kWaiting, 3, 20, 4);
    AddParty(QStringLiteral("Patel"), data::status::kWaiting, 17, 20, 2);
    // Only this party's number is kept, because the entry dialog below is opened on its row.
    const int nguyen =
        AddParty(QStringLiteral("Lisa Nguyen"), data::status::kWaiting, 26, 20, 6, QStringLiteral("Partial"));
    AddParty(QStringLiteral("Anthony Thompson"), data::status::kNotYetArrived, 6, 25, 8);
    AddParty(QStringLiteral("Garcia"), data::status::kNotYetArrived, 31, 30, 2);
    AddParty(QStringLiteral("Kowalski"), data::status::kWaiting, 41, 30, 5);

    WaitListDialogs answered;
    // Answering the action menu with a default ActionMenuAnswer keeps a menu from waiting for a
    // click during the test.
    answered.ActionMenu = [](int, QPoint) { return ActionMenuAnswer(); };
    WaitListScreen screen(nullptr, conn(), clock, answered);
    screen.resize(1024, 768);
    // Row 1 is the second party, so the picture shows a selected row that is not the first.
    screen.gridWaitList->SetCurrentRow(1);
    Save(screen, QStringLiteral("wait_list_screen"));

    // Done after the screen's picture: only the entry dialog shows this phone, pager, station,
    // notes and user code.
    db::execute(conn(),
                QStringLiteral("UPDATE \"WaitList\" SET \"Phone\" = '(555) 913-1083', \"Pager\" = 3, "
                               "\"Wait Station\" = 'Lobby', \"Notes\" = 'Two more guests coming', "
                               "\"User Code\" = '102' WHERE \"Number\" = :n"),
                {{QStringLiteral(":n"), nguyen}});
    // Gives the WaitStation table a row whose description matches the party's station.
    db::insertRow(conn(), QStringLiteral("WaitStation"),
                  {{QStringLiteral("Description"), QStringLiteral("Lobby")}});
    // Built after the update so that find returns the row with the new fields; the dereference
    // assumes the party exists.
    data::WaitList waitList(conn(), clock);
    WaitEntryDialog entry(nullptr, waitList, QStringLiteral("102"), *waitList.find(nguyen), false);
    entry.resize(1024, 768);
    Save(entry, QStringLiteral("wait_entry"));

    // The party the menu is drawn for, given directly rather than read from the database.
    ActionMenuParty party{data::status::kWaiting, QStringLiteral("Lobby"), QStringLiteral("3"),
                          QStringLiteral("First Available")};
    ActionMenuDialog menu(nullptr, party, false);
    Save(menu, QStringLiteral("wait_action_menu"));

    WaitAndResLegend legend(nullptr, conn());
    Save(legend, QStringLiteral("wait_legend"));
    WaitAndResStatistics statistics(nullptr, conn(), clock);
    Save(statistics, QStringLiteral("wait_statistics"));
    // More than fit: the names end beside the finger-wide scroll bar.
    ReservationPickList pick(nullptr, {{1, QStringLiteral("Linda Bennett"), 4},
                                       {2, QStringLiteral("Barbara Hoffman"), 2},
                                       {3, QStringLiteral("Lee"), 6},
                                       {4, QStringLiteral("James Castillo"), 3},
                                       {5, QStringLiteral("Patricia Delgado"), 2}});
    // Five names, more than the list shows at once, so the scroll bar is in the picture.
    Save(pick, QStringLiteral("reservation_pick_list"));
    GoToPartyDialog locate;
    Save(locate, QStringLiteral("locate_party_prompt"));
}

// The sample restaurant's evening: the wait list beside a planner full of reservations in every state, at
// both screen sizes; tomorrow's planner; and the entry of a waiting reservation.
TEST_P(WaitListSnapshotTest, ThePlannerWithTheSampleReservations) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the pictures are the same on both engines";
    // loadRestaurant is given the fixture clock's server time, so the sample reservations fall on
    // the same evening as the screen's clock.
    services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    dataserver::loadRestaurant(conn(), dataserver::sampleRestaurantJson(), clock.serverNow());
    WaitListDialogs answered;
    answered.ActionMenu = [](int, QPoint) { return ActionMenuAnswer(); };
    // A fresh screen per size: each picture name gets SizeSuffix(size), and only the 1024 x 768
    // pass also saves tomorrow's planner, since the wider pass continues before it.
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        WaitListScreen screen(nullptr, conn(), clock, answered);
        screen.resize(size);
        Save(screen, QStringLiteral("wait_list_planner") + testsupport::SizeSuffix(size));
        if (size.width() > 1024)
            continue;
        screen.reservationsPanel->ShowDate(clock.serverNow().date().addDays(1));
        Save(screen, QStringLiteral("wait_list_planner_tomorrow"));
    }
    data::Reservations book(conn());
    // Reservation 2 must exist in the sample restaurant; the dereference assumes find returns it.
    reservations::ReservationEntryDialog entry(nullptr, book, clock, QStringLiteral("102"), *book.find(2),
                                               false, 6);
    entry.resize(1024, 768);
    Save(entry, QStringLiteral("reservation_entry"));
}

// Ten slots: at 1024 x 768 the planner is scrolled sideways to the last, its slot numbers with it; at
// 1920 x 1080 all of them fit.
TEST_P(WaitListSnapshotTest, ThePlannerWithTenSlotsScrolledToTheLast) {
    if (engine() != db::Engine::SQLite)
        GTEST_SKIP() << "the pictures are the same on both engines";
    services::SetMyInternationalFormats(QLocale(QLocale::English, QLocale::UnitedStates));
    dataserver::loadRestaurant(conn(), dataserver::sampleRestaurantJson(), clock.serverNow());
    // Raised to ten so that the planner has slots 7 to 9 for the reservations below.
    data::options::setInteger(conn(), QStringLiteral("Reservations Per Interval"), 10);
    const QDateTime evening = clock.serverNow();
    const struct {
        const char* name;
        int slot;
        int minutes;
    } farRight[] = {{"Okafor", 7, 0}, {"Brennan", 8, 30}, {"Sato Anniversary", 9, 60}, {"Quinn", 9, 150}};
    for (const auto& r : farRight) {
        const QDateTime start = evening.addSecs(60 * r.minutes);
        db::insertRow(conn(), QStringLiteral("Reservation"),
                      {{QStringLiteral("Customer Name"), QString::fromUtf8(r.name)},
                       {QStringLiteral("Start Time"), start},
                       {QStringLiteral("End Time"), start.addSecs(90 * 60)},
                       {QStringLiteral("Estimated Duration"), 90},
                       {QStringLiteral("Party Size"), 4},
                       {QStringLiteral("Status"), data::status::kNotYetArrived},
                       {QStringLiteral("Slot"), r.slot},
                       {QStringLiteral("Date Created"), evening.addDays(-1)}});
    }
    WaitListDialogs answered;
    answered.ActionMenu = [](int, QPoint) { return ActionMenuAnswer(); };
    for (const QSize size : {QSize(1024, 768), QSize(1920, 1080)}) {
        WaitListScreen screen(nullptr, conn(), clock, answered);
        screen.resize(size);
        // Shown and waited on before the scroll bar is read, because its visibility and maximum
        // are only known after layout.
        screen.show();
        QTest::qWait(20);
        QScrollBar* sideways = screen.reservationsPanel->DBPlanner->horizontalScrollBar();
        // The ten slots overflow the width only at 1024 x 768; at 1920 x 1080 the bar stays hidden
        // and setValue below has nothing to scroll.
        EXPECT_EQ(sideways->isVisible(), size.width() == 1024);
        sideways->setValue(sideways->maximum());
        Save(screen, QStringLiteral("wait_list_planner_ten_slots") + testsupport::SizeSuffix(size));
    }
}

// Makes one run of each TEST_P per database engine, which engine() then reports.
OVT_INSTANTIATE_ENGINES(WaitListSnapshotTest);

} // namespace
