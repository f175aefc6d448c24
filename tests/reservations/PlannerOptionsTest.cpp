/*
 * Checks how the planner reads and seeds its settings in the ProgramOptions table, and how
 * PlannerDay turns a day's opening hours and the clock into rows, a colour and a top row to scroll
 * to. Each option name is built from a short day name and a field, as the Option helper does. The
 * tests write options directly, call the code under test, and then read back either the options or
 * PlannerDay's answers.
 */
#include "reservations/PlannerOptions.h"
#include "data/ProgramOptions.h"
#include "reservations/PlannerDay.h"
#include "support/QtPrinters.h"
#include "support/ReservationFixture.h"

#include <gmock/gmock.h>

using namespace reservations;
using reservationtest::At;
using reservationtest::kToday;

namespace {

// Short day names from Sunday to Saturday, as they appear in the option names.
const char* const kWeek[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

class PlannerOptionsTest : public reservationtest::ReservationTest {
protected:
    QString Option(const char* day, const char* what) {
        return data::options::getString(
            conn(), QStringLiteral("Reservation %1 %2").arg(QLatin1String(day), QLatin1String(what)));
    }
    // Stores a day's open flag and its hours. The hours are written as date-times whose date part
    // is the fixture's day, taken from At.
    void SetHours(const QDate& day, bool open, const QTime& from, const QTime& to) {
        const QString d = ShortDayName(day);
        data::options::setBoolean(conn(), QStringLiteral("Reservation %1 Open").arg(d), open);
        data::options::setDateTime(conn(), QStringLiteral("Reservation %1 From").arg(d),
                                   At(from.hour(), from.minute()));
        data::options::setDateTime(conn(), QStringLiteral("Reservation %1 To").arg(d),
                                   At(to.hour(), to.minute()));
    }
};

TEST_P(PlannerOptionsTest, TheFirstStartOpensEveryDayFromFourToTenAndALaterStartChangesNothing) {
    WriteFirstRunOpeningHours(conn());
    for (const char* day : kWeek) {
        EXPECT_EQ(Option(day, "Open"), QStringLiteral("T")) << day;
        EXPECT_EQ(data::options::decodeDateTime(Option(day, "From")).time(), QTime(16, 0)) << day;
        EXPECT_EQ(data::options::decodeDateTime(Option(day, "To")).time(), QTime(22, 0)) << day;
        // A time of day without a date.
        EXPECT_LT(data::options::decodeDateTime(Option(day, "To")).date(), QDate(1900, 1, 1)) << day;
    }
    // kToday is a Saturday, so the day read here is Sunday.
    const OpeningHours sunday = ReadOpeningHours(conn(), kToday.addDays(1));
    EXPECT_TRUE(sunday.open);
    EXPECT_EQ(sunday.from, QTime(16, 0));
    EXPECT_EQ(sunday.to, QTime(22, 0));

    // Only Sunday's options are asked: with Monday's gone, nothing is written again.
    db::execute(conn(),
                QStringLiteral("DELETE FROM \"ProgramOptions\" WHERE \"Property\" LIKE 'Reservation Mon%'"));
    data::options::setBoolean(conn(), QStringLiteral("Reservation Sun Open"), false);
    // Sunday's flag is already set, so this second call writes nothing. Sunday keeps its F, and
    // Monday's deleted options stay empty.
    WriteFirstRunOpeningHours(conn());
    EXPECT_EQ(Option("Sun", "Open"), QStringLiteral("F"));
    EXPECT_EQ(Option("Mon", "Open"), QString());
    EXPECT_EQ(Option("Mon", "From"), QString());
    // With none of its options stored, Monday reads as closed from midnight.
    const OpeningHours monday = ReadOpeningHours(conn(), kToday.addDays(2));
    EXPECT_FALSE(monday.open);
    EXPECT_EQ(monday.from, QTime(0, 0));
}

// Sunday's open flag is set but its hours are not. The hours of every day are therefore written,
// overwriting Wednesday's 11:00, while Monday's flag stays unwritten.
TEST_P(PlannerOptionsTest, SundaysHoursUnsetWriteEveryDaysHoursAndLeaveTheFlags) {
    data::options::setBoolean(conn(), QStringLiteral("Reservation Sun Open"), false);
    data::options::setDateTime(conn(), QStringLiteral("Reservation Wed From"), At(11, 0));
    WriteFirstRunOpeningHours(conn());
    EXPECT_EQ(Option("Sun", "Open"), QStringLiteral("F"));
    EXPECT_EQ(Option("Mon", "Open"), QString());
    for (const char* day : kWeek)
        EXPECT_EQ(data::options::decodeDateTime(Option(day, "From")).time(), QTime(16, 0)) << day;
}

TEST_P(PlannerOptionsTest, PlannerOptionsTakeTheirDefaultsWhenUnset) {
    PlannerOptions unset = ReadPlannerOptions(conn());
    EXPECT_EQ(unset.reservationsPerInterval, 4);
    EXPECT_EQ(unset.interval, 60);
    EXPECT_EQ(unset.yellowMinutes, 5);
    EXPECT_EQ(unset.redMinutes, 10);
    data::options::setInteger(conn(), QStringLiteral("Reservations Per Interval"), 6);
    // A negative interval is not taken and the default of 60 stays, while the other set values are
    // read as stored.
    data::options::setInteger(conn(), QStringLiteral("Reservation Time Interval"), -15);
    data::options::setInteger(conn(), QStringLiteral("Reservation Yellow"), 10);
    const PlannerOptions set = ReadPlannerOptions(conn());
    EXPECT_EQ(set.reservationsPerInterval, 6);
    EXPECT_EQ(set.interval, 60);
    EXPECT_EQ(set.yellowMinutes, 10);
}

// Saturday the 12th from 16:00 to 22:00 in rows of 30 minutes; the clocks stand at 19:30.
class PlannerDayTest : public PlannerOptionsTest {
protected:
    // Today is open from 16:00 to 22:00. Tomorrow is closed, though it has hours of 12:00 to
    // 20:00. The book is made only after the skip check, since the connection exists only for an
    // engine that runs.
    void SetUp() override {
        PlannerOptionsTest::SetUp();
        if (IsSkipped())
            return;
        SetHours(kToday, true, QTime(16, 0), QTime(22, 0));
        SetHours(kToday.addDays(1), false, QTime(12, 0), QTime(20, 0));
        m_book.emplace(conn());
    }
    std::optional<data::Reservations> m_book; // made in SetUp, when the connection is there
    data::Reservations& book() { return *m_book; }
    // Four reservations per interval, rows of 30 minutes, yellow after 5 minutes and red after 10.
    PlannerOptions options{4, 30, 5, 10};
};

TEST_P(PlannerDayTest, TheDaySetUpShowsItsHoursItsItemsAndScrollsToTheTimeOrTheFirstHour) {
    AddReservation({.name = QStringLiteral("Ann"), .start = At(19, 0), .slot = 1});
    AddReservation({.name = QStringLiteral("Tomorrow"), .start = At(13, 0, 1)});
    PlannerDay day(book(), clock, options);

    // The clock's 19:30 is row 1170 / 30 = 39, and the day opens one row above it. The hours 16:00
    // and 22:00 are rows 32 and 44 of the day's 48.
    EXPECT_EQ(day.ChangeDays(kToday), 38); // one row above 19:30
    EXPECT_TRUE(day.IsToday());
    EXPECT_EQ(day.ActiveStart(), 32);
    EXPECT_EQ(day.ActiveEnd(), 44);
    EXPECT_EQ(day.ActiveColor(), 0xFFFFFF);
    EXPECT_EQ(day.RowCount(), 48);
    ASSERT_EQ(day.Items().size(), 1u);
    EXPECT_EQ(day.Items()[0].slot, 1);
    // The item covers rows 38 to 40, from 19:00 up to 20:30. The reservation for tomorrow is not
    // among today's items.
    EXPECT_EQ(day.Items()[0].rows, (ItemRows{38, 41}));

    // A closed day is grey within its hours too, yet shows its reservations; it opens above its first hour.
    EXPECT_EQ(day.ChangeDays(kToday.addDays(1)), 23);
    EXPECT_FALSE(day.IsToday());
    EXPECT_EQ(day.ActiveColor(), PlannerDay::kInactiveColor);
    ASSERT_EQ(day.Items().size(), 1u);

    // Today after closing time: above the first hour; the minute's refresh leaves the top row alone.
    clock.set(At(22, 30));
    // At 22:30 today's hours are over, so the day opens one row above 16:00, at row 31. At 20:45,
    // which is row 41, the refresh scrolls to 40.
    EXPECT_EQ(day.ChangeDays(kToday), 31);
    EXPECT_EQ(day.Refresh(), std::nullopt);
    clock.set(At(20, 45));
    EXPECT_EQ(day.Refresh(), std::optional<int>(40));
}

TEST_P(PlannerDayTest, TheTopRowAfterAMoveFollowsTheClockOnlyWhenBothLieWithinTodaysHours) {
    PlannerDay day(book(), clock, options);
    day.ChangeDays(kToday);
    EXPECT_TRUE(day.TimeWithinReservationHours(At(22, 0)));
    EXPECT_FALSE(day.TimeWithinReservationHours(At(22, 1)));
    // The moved-to 21:00 and the clock's 19:30 both lie within today's hours, so the top row
    // follows the clock to 38. A move to 12:00, which is row 24, opens at row 23.
    EXPECT_EQ(day.TopRowAfterMove(At(21, 0)), 38);
    EXPECT_EQ(day.TopRowAfterMove(At(12, 0)), 23);
    day.ChangeDays(kToday.addDays(1));
    EXPECT_FALSE(day.TimeWithinReservationHours(At(19, 0, 1)));
    // With tomorrow shown, its 19:00 does not count as within the hours. The top row therefore
    // follows the moved time: row 38 less one.
    EXPECT_EQ(day.TopRowAfterMove(At(19, 0, 1)), 37);
}

OVT_INSTANTIATE_ENGINES(PlannerOptionsTest);
OVT_INSTANTIATE_ENGINES(PlannerDayTest);

} // namespace
