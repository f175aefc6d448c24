/*
 * Checks FloorCounters::GetStatistic for each FloorCounter and FloorCounters::GetAvgTurnAround. It
 * also checks that ReadFloorSnapshot and ReadWaitFigures agree with the single counters. The data
 * are rows written straight into WaitList, Reservation, DiningTable and DiningTableItem. The fake
 * clock is set to 19:30 on kToday, and setServer or setLocal then moves one side only. Waits and
 * holds are measured against the server's time. The day of the day figures comes from the business
 * day when it is on and stored, and otherwise from the station's local date.
 */
#include "services/FloorCounters.h"
#include "core/WallClock.h"
#include "data/ProgramOptions.h"
#include "db/RowWriter.h"
#include "services/FloorSnapshot.h"
#include "support/DbFixture.h"
#include "support/FakeClock.h"

#include <functional>

using namespace services;
using testsupport::DbTest;
namespace options = data::options;

namespace {

const QDate kToday(2026, 12, 12);
const QDate kYesterday = kToday.addDays(-1);

QDateTime at(const QDate& day, int hour, int minute = 0, int second = 0) {
    return core::wallClock(day, QTime(hour, minute, second));
}

} // namespace

class FloorCountersTest : public DbTest {
protected:
    // Every test starts at 19:30 on kToday, the time the waits in fillEvening are counted to.
    void SetUp() override {
        DbTest::SetUp();
        clock.set(at(kToday, 19, 30));
    }

    void waiting(const QString& table, const QDateTime& created, int size, const char* status = "Waiting") {
        db::insertRow(conn(), table,
                      {{QStringLiteral("Status"), QString::fromLatin1(status)},
                       {QStringLiteral("Date Created"), created},
                       {QStringLiteral("Party Size"), size}});
    }
    void reservation(const QDateTime& created, const QDateTime& start, int size,
                     const char* status = "Waiting") {
        db::insertRow(conn(), QStringLiteral("Reservation"),
                      {{QStringLiteral("Status"), QString::fromLatin1(status)},
                       {QStringLiteral("Date Created"), created},
                       {QStringLiteral("Start Time"), start},
                       {QStringLiteral("Party Size"), size}});
    }
    void diningTable(const QString& code, int type, int seats, bool available) {
        db::insertRow(conn(), QStringLiteral("DiningTable"),
                      {{QStringLiteral("Code"), code},
                       {QStringLiteral("Type"), type},
                       {QStringLiteral("Seats"), seats},
                       {QStringLiteral("Available"), available}});
    }
    // A default end time is passed for tables still seated or held, and party size defaults to 2.
    void item(const char* status, const QDateTime& start, const QDateTime& end = {}, int size = 2) {
        db::insertRow(conn(), QStringLiteral("DiningTableItem"),
                      {{QStringLiteral("Status"), QString::fromLatin1(status)},
                       {QStringLiteral("Start Time"), start},
                       {QStringLiteral("End Time"), end},
                       {QStringLiteral("Party Size"), size}});
    }
    // A finished party whose turn lasts exactly the given minutes, as the turn-around figures read
    // it.
    void finished(const QDateTime& start, int minutes) { item("Done", start, start.addSecs(minutes * 60)); }

    // A small evening at 19:30.
    void fillEvening() {
        const QString waitList = QStringLiteral("WaitList");
        waiting(waitList, at(kToday, 19, 0), 4);      // 30 minutes
        waiting(waitList, at(kToday, 19, 19, 30), 2); // 10 whole minutes
        waiting(waitList, at(kToday, 19, 23), 1);     // 7 minutes
        waiting(waitList, at(kYesterday, 18, 0), 3);  // any day only
        waiting(waitList, at(kToday, 18, 0), 5, "Seated");
        waiting(waitList, at(kToday, 18, 30), 6, "Cancelled");
        // Checked-in reservations count on the day they are booked for, whenever they were made.
        reservation(at(kYesterday, 11, 0), at(kToday, 19, 0), 6);
        reservation(at(kToday, 11, 0), at(kToday, 19, 15), 2);
        reservation(at(kYesterday.addDays(-7), 11, 0), at(kYesterday, 20, 0), 8);
        reservation(at(kToday, 12, 0), at(kToday, 20, 0), 4, "Not Yet Arrived");

        diningTable(QStringLiteral("T1"), 1, 4, true);
        diningTable(QStringLiteral("T2"), 1, 2, true);
        diningTable(QStringLiteral("T3"), 1, 6, false);
        diningTable(QStringLiteral("T4"), 1, 4, false);
        diningTable(QStringLiteral("T5"), 1, 2, false);
        diningTable(QStringLiteral("S1"), 2, 0, false); // a shape
        diningTable(QStringLiteral("L1"), 3, 3, true);  // a label with seats still counts in total seats

        item("Seated", at(kToday, 19, 0), {}, 3);
        item("Seated", at(kToday, 19, 10), {}, 2);
        item("Hold", at(kToday, 19, 0)); // begun
        item("Hold", at(kToday, 21, 0)); // not yet
        finished(at(kToday, 12, 0), 30);
        finished(at(kToday, 13, 0), 31);
        finished(at(kToday, 17, 0), 40);
        finished(at(kToday, 18, 0), 45);
        finished(at(kYesterday, 18, 0), 60);
    }

    int figure(FloorCounter c) { return FloorCounters::GetStatistic(conn(), clock, c); }

    testsupport::FakeClock clock;
};

TEST_P(FloorCountersTest, EveryFigureOfASmallEvening) {
    fillEvening();
    // Traced: today's waiting parties waited 30, 10 and 7 minutes, giving an average of 47 / 3 =
    // 15; parties and guests waiting include yesterday's party, 4 + 2 + 1 + 3 = 10. Reservations
    // still "Waiting" that start today give 2 parties, 6 + 2 = 8 guests. Of five type-1 tables,
    // three are unavailable and one hold has begun, so 3 - 1 = 2 are closed and 5 - 2 - 1 - 2 = 0
    // are open. Total seats add every table, 21; available seats are T1 and T2 only, 6.
    const std::pair<FloorCounter, int> expected[] = {
        {tmcLongestWait, 30},     {tmcShortestWait, 7},
        {tmcAvgWait, 15}, // 47 / 3 = 15.67: averages drop their fraction
        {tmcWaitingParties, 4},   {tmcWaitingGuests, 10},
        {tmcResGuestsWaiting, 8}, {tmcResPartiesWaiting, 2},
        {tmcTablesOccupied, 2},   {tmcTablesOpen, 0},
        {tmcTablesOnHold, 1},     {tmcTablesClosed, 2},
        {tmcTablesTotal, 5},      {tmcGuestsSeated, 5},
        {tmcPartiesSeated, 0},    {tmcAvgDayTableTurn, 36}, // 146 / 4 = 36.5
        {tmcAvgVarTableTurn, 0},  {tmcTotalSeats, 21},
        {tmcAvailableSeats, 6},
    };
    for (const auto& [calculation, value] : expected)
        EXPECT_EQ(figure(calculation), value) << "figure " << calculation;

    // The day passed picks which finished parties count: today's 30, 31, 40 and 45 minutes make
    // 36, and yesterday's single party makes 60.
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kToday), QStringLiteral("36"));
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kYesterday), QStringLiteral("60"));
    // Only the last N parties by seating time count.
    options::setInteger(conn(), QStringLiteral("Turnover Time Tables"), 2);
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kToday), QStringLiteral("42")); // 40 and 45
    options::setInteger(conn(), QStringLiteral("Turnover Time Tables"), 0);
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kToday), QStringLiteral("36"));
}

TEST_P(FloorCountersTest, WaitFiguresCountByTheServersClock) {
    fillEvening();
    // Moving only the server to 19:40 lengthens each wait: 40, 20 (20 minutes 30 seconds from
    // 19:19:30, in whole minutes) and 17, averaging 77 / 3 = 25.
    clock.setServer(at(kToday, 19, 40)); // the workstation's clock stays at 19:30
    EXPECT_EQ(figure(tmcLongestWait), 40);
    EXPECT_EQ(figure(tmcShortestWait), 17);
    EXPECT_EQ(figure(tmcAvgWait), 25); // (40 + 20 + 17) / 3
}

TEST_P(FloorCountersTest, APartyOfExactlyMidnightBelongsToTheNewDay) {
    const QString waitList = QStringLiteral("WaitList");
    // Only the 00:00 party is today's, having waited 19 hours 30 minutes, 1170; the one a second
    // before midnight falls on yesterday, and the finished parties below split the same way.
    waiting(waitList, at(kYesterday, 23, 59, 59), 2);
    waiting(waitList, at(kToday, 0, 0), 3);
    EXPECT_EQ(figure(tmcLongestWait), 19 * 60 + 30);
    EXPECT_EQ(figure(tmcShortestWait), 19 * 60 + 30);
    finished(at(kYesterday, 23, 59, 59), 90);
    finished(at(kToday, 0, 0), 50);
    EXPECT_EQ(figure(tmcAvgDayTableTurn), 50);
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kToday), QStringLiteral("50"));
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kYesterday), QStringLiteral("90"));
}

TEST_P(FloorCountersTest, TheAverageTurnTakesTheLastTenPartiesUnlessSetOtherwise) {
    // The 140-minute party starts earliest, so the default of ten leaves it out; with 11 it
    // counts, (140 + 10 × 30) / 11 = 40.
    finished(at(kToday, 11, 0), 140); // the eleventh party from the end
    for (int i = 0; i < 10; ++i)
        finished(at(kToday, 12, i), 30);
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kToday), QStringLiteral("30"));
    options::setInteger(conn(), QStringLiteral("Turnover Time Tables"), 11);
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kToday), QStringLiteral("40")); // 440 / 11
}

TEST_P(FloorCountersTest, AnEmptyDatabaseGivesZeros) {
    // Casts each int from tmcLongestWait to tmcAvailableSeats to a FloorCounter; with no rows,
    // each figure is 0 and the turn text is "0".
    for (int c = tmcLongestWait; c <= tmcAvailableSeats; ++c)
        EXPECT_EQ(figure(static_cast<FloorCounter>(c)), 0) << "figure " << c;
    EXPECT_EQ(FloorCounters::GetAvgTurnAround(conn(), kToday), QStringLiteral("0"));
}

TEST_P(FloorCountersTest, TheBusinessDayChoosesTheDayOfTheDayFigures) {
    fillEvening();
    // With yesterday stored and business day on, the day figures follow yesterday. Yesterday's
    // 18:00 party has waited 25 hours 30 minutes to 19:30, the 8-guest reservation starting
    // yesterday counts, and yesterday's 60-minute turn is the average.
    options::setDateTime(conn(), QStringLiteral("Current Business Day"), at(kYesterday, 0));
    for (const char* on : {"T", "1"}) {
        options::setString(conn(), QStringLiteral("Use Business Day"), QString::fromLatin1(on));
        EXPECT_EQ(figure(tmcLongestWait), 25 * 60 + 30) << on; // yesterday 18:00 to now
        EXPECT_EQ(figure(tmcResGuestsWaiting), 8) << on;
        EXPECT_EQ(figure(tmcAvgDayTableTurn), 60) << on;
        EXPECT_EQ(figure(tmcWaitingParties), 4) << on; // any day
    }
    // Off, or on with no day stored, the local date counts, even when it is already tomorrow here.
    options::setString(conn(), QStringLiteral("Current Business Day"), QString());
    EXPECT_EQ(figure(tmcResPartiesWaiting), 2);
    options::setString(conn(), QStringLiteral("Use Business Day"), QStringLiteral("0"));
    options::setDateTime(conn(), QStringLiteral("Current Business Day"), at(kYesterday, 0));
    EXPECT_EQ(figure(tmcResPartiesWaiting), 2);
    // Only the station's clock passes midnight while the server stays at 19:30, yet the
    // reservation figure takes the local date, which has no reservations.
    clock.setLocal(at(kToday.addDays(1), 0, 1));
    EXPECT_EQ(figure(tmcResPartiesWaiting), 0);
}

TEST_P(FloorCountersTest, HoldsOutnumberingClosedTablesTakeTheClosedFigureBelowZero) {
    // Two unavailable tables and three holds begun before 19:30 make the closed figure 2 - 3 = -1.
    diningTable(QStringLiteral("T1"), 1, 4, false);
    diningTable(QStringLiteral("T2"), 1, 4, false);
    for (int i = 0; i < 3; ++i)
        item("Hold", at(kToday, 18, i));
    EXPECT_EQ(figure(tmcTablesOnHold), 3);
    EXPECT_EQ(figure(tmcTablesClosed), -1);
    // Holds begin by the server's clock.
    clock.setServer(at(kToday, 18, 1));
    EXPECT_EQ(figure(tmcTablesOnHold), 1);
    EXPECT_EQ(figure(tmcTablesClosed), 1);
}

TEST_P(FloorCountersTest, OneSnapshotGivesWhatEachCounterGives) {
    fillEvening();
    options::setString(conn(), QStringLiteral("Use Business Day"), QStringLiteral("T"));
    options::setDateTime(conn(), QStringLiteral("Current Business Day"), at(kYesterday, 0));
    // In turn: yesterday's business day gives a 25 hours 30 minutes wait and one reservation;
    // business day off with the server at 19:40 gives 40 minutes and today's two; the station's
    // date passing to tomorrow, where nothing exists, gives 0 and 0.
    const struct {
        const char* what;
        std::function<void()> change; // from the situation before
        int longestWait;
        int reservationsWaiting;
    } situations[] = {
        {"the business day, yesterday, counts", [] {}, 25 * 60 + 30, 1},
        {"the server's clock ahead of this station's",
         [this] {
             options::setString(conn(), QStringLiteral("Use Business Day"), QStringLiteral("F"));
             clock.setServer(at(kToday, 19, 40));
         },
         40, 2},
        {"this station's day ahead of the server's", [this] { clock.setLocal(at(kToday.addDays(1), 0, 1)); },
         0, 0},
    };
    // Each situation's change stays in force for the next one, and every snapshot field must equal
    // its single counter read under the same clock and options.
    for (const auto& situation : situations) {
        SCOPED_TRACE(situation.what);
        situation.change();
        const FloorSnapshot s = ReadFloorSnapshot(conn(), clock, kToday);
        const WaitFigures w = ReadWaitFigures(conn(), clock);
        const std::pair<int, FloorCounter> same[] = {
            {s.Waits.LongestWait, tmcLongestWait},
            {s.Waits.ShortestWait, tmcShortestWait},
            {s.Waits.AvgWait, tmcAvgWait},
            {s.Waits.WaitingParties, tmcWaitingParties},
            {s.Waits.WaitingGuests, tmcWaitingGuests},
            {s.Waits.ResPartiesWaiting, tmcResPartiesWaiting},
            {s.Waits.ResGuestsWaiting, tmcResGuestsWaiting},
            {w.LongestWait, tmcLongestWait},
            {w.AvgWait, tmcAvgWait},
            {w.ResPartiesWaiting, tmcResPartiesWaiting},
            {s.TablesOccupied, tmcTablesOccupied},
            {s.TablesOnHold, tmcTablesOnHold},
            {s.TablesClosed, tmcTablesClosed},
            {s.TablesTotal, tmcTablesTotal},
            {s.GuestsSeated, tmcGuestsSeated},
            {s.TotalSeats, tmcTotalSeats},
            {s.AvgDayTableTurn, tmcAvgDayTableTurn},
        };
        for (const auto& [snapshot, calculation] : same)
            EXPECT_EQ(snapshot, figure(calculation)) << "figure " << calculation;
        EXPECT_EQ(s.Waits.LongestWait, situation.longestWait);
        EXPECT_EQ(s.Waits.ResPartiesWaiting, situation.reservationsWaiting);
        // The turn of the last parties counts the day it is given, not the statistics day.
        EXPECT_EQ(s.AvgTurnAround, QStringLiteral("36"));
        EXPECT_EQ(s.TablesOpen(), 0); // 5 tables, 3 of them closed and 2 occupied
    }
}

TEST_P(FloorCountersTest, OpenTablesCountRightWhenHoldsOutnumberClosedTables) {
    // n != 1 makes T1 the only unavailable table of six.
    for (int n = 1; n <= 6; ++n)
        diningTable(QStringLiteral("T%1").arg(n), 1, 4, n != 1);
    item("Seated", at(kToday, 19, 0));
    for (int i = 0; i < 3; ++i)
        item("Hold", at(kToday, 18, i)); // three begun holds, one closed table
    const FloorSnapshot s = ReadFloorSnapshot(conn(), clock, kToday);
    // One closed table less three begun holds is -2; ShownCount shows it as 0, and TablesOpen
    // still gives 4.
    EXPECT_EQ(s.TablesClosed, -2);
    EXPECT_EQ(ShownCount(s.TablesClosed), 0);
    EXPECT_EQ(s.TablesOpen(), 4); // 6 tables less the seated one and the closed one
}

// The title names the option as stored unless it is 0; the turn counts 10 parties for any value not above 0.
TEST_P(FloorCountersTest, TheTurnTitleNamesTheOptionAsStored) {
    // Each case writes the option as text and reads one snapshot; TurnoverTablesTitled feeds the
    // title and TurnoverTables is the count the turn uses.
    const struct {
        const char* stored;
        const char* title;
        int counted;
    } cases[] = {
        {"", "Average Turn (Last 10):", 10},
        {"0", "Average Turn (Last 10):", 10},
        {"25", "Average Turn (Last 25):", 25},
        {"-3", "Average Turn (Last -3):", 10},
    };
    for (const auto& c : cases) {
        options::setString(conn(), QStringLiteral("Turnover Time Tables"), QString::fromLatin1(c.stored));
        const FloorSnapshot s = ReadFloorSnapshot(conn(), clock, kToday);
        EXPECT_EQ(AverageTurnTitle(s.TurnoverTablesTitled), QString::fromLatin1(c.title)) << c.stored;
        EXPECT_EQ(s.TurnoverTables, c.counted) << c.stored;
    }
}

OVT_INSTANTIATE_ENGINES(FloorCountersTest);
