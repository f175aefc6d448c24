/*
 * Checks how services::GetCurrentBusinessDay picks a day from four program options and the
 * server's clock, and what it leaves stored as "Current Business Day". It also checks how
 * IsBusinessDayInUse reads the "Use Business Day" text, and that only one ApplicationServices
 * object exists at a time. Each case empties ProgramOptions, writes only the rows it names, and
 * calls the service with a fresh CountingClock. Missing rows therefore test the defaults, and each
 * call can be held to one reading of the server's time. The fixture is run through
 * OVT_INSTANTIATE_ENGINES.
 */
#include "services/BusinessDay.h"
#include "core/WallClock.h"
#include "data/ProgramOptions.h"
#include "db/Query.h"
#include "services/ApplicationServices.h"
#include "support/DbFixture.h"
#include "support/FakeClock.h"

#include <QCoreApplication>
#include <optional>

using testsupport::DbTest;
namespace options = data::options;

namespace {

// A fixed Monday keeps every result independent of the real date, and kTuesday is the day after,
// so cases can step one day across a closing time.
const QDate kMonday(2026, 12, 14);
const QDate kTuesday = kMonday.addDays(1);

// Builds a wall-clock date and time through core::wallClock; minutes and seconds default to 0, so
// at(kTuesday, 2) is 02:00:00 on Tuesday.
QDateTime at(const QDate& day, int hour, int minute = 0, int second = 0) {
    return core::wallClock(day, QTime(hour, minute, second));
}

// Counts how often the server's time is asked.
class CountingClock : public testsupport::FakeClock {
public:
    // Counts each call before handing on to FakeClock, so the time returned is still the one given
    // to set().
    QDateTime serverNow() override {
        ++readings;
        return FakeClock::serverNow();
    }
    int readings = 0;
};

} // namespace

// stored() reads the "Current Business Day" option back so a case can compare it with its expected
// value, std::nullopt included.
class BusinessDayTest : public DbTest {
protected:
    std::optional<QDate> stored() { return services::StoredBusinessDay(conn()); }
};

TEST_P(BusinessDayTest, RulesOfTheCurrentBusinessDay) {
    struct Case {
        const char* what;
        const char* autoClose; // nullptr: no row
        const char* useDay;    // nullptr: no row
        // std::nullopt writes no "Current Business Day" row; otherwise the day is stored at
        // midnight.
        std::optional<QDate> storedDay;
        std::optional<QTime> closeAt;
        // The server's time the clock returns for this case.
        QDateTime now;
        QDate expected;
        // The day left stored after the call; std::nullopt when no row should exist.
        std::optional<QDate> storedAfter;
    };
    const QDate lastWeek = kMonday.addDays(-7);
    const QTime four(4, 0);
    // Traced for auto close at 04:00 with Monday stored: at Tuesday 02:00 the closing time has not
    // come, so Monday holds; at Tuesday 04:00 exactly, the day turns to Tuesday and is stored.
    // With business day on ("1", "T" or "t"), the stored day holds at any hour and is set to today
    // only when none is stored. Any other text counts as off: the date of the server's time is
    // returned and the row is left untouched.
    const Case cases[] = {
        {"both off", nullptr, nullptr, std::nullopt, std::nullopt, at(kTuesday, 2), kTuesday, std::nullopt},
        {"both off, a day stored", "F", "0", kMonday, four, at(kTuesday, 2), kTuesday, kMonday},
        {"business day 1 keeps last week", "F", "1", lastWeek, std::nullopt, at(kTuesday, 12), lastWeek,
         lastWeek},
        {"business day T", nullptr, "T", lastWeek, std::nullopt, at(kTuesday, 12), lastWeek, lastWeek},
        {"business day t", nullptr, "t", lastWeek, std::nullopt, at(kTuesday, 12), lastWeek, lastWeek},
        {"business day, none stored", nullptr, "1", std::nullopt, std::nullopt, at(kTuesday, 12), kTuesday,
         kTuesday},
        {"business day off by any other text", nullptr, "yes", lastWeek, std::nullopt, at(kTuesday, 12),
         kTuesday, lastWeek},
        {"auto close: before closing time", "T", nullptr, kMonday, four, at(kTuesday, 2), kMonday, kMonday},
        {"auto close: at closing time", "T", nullptr, kMonday, four, at(kTuesday, 4), kTuesday, kTuesday},
        {"auto close: same day before closing", "T", nullptr, kMonday, four, at(kMonday, 1), kMonday,
         kMonday},
        {"auto close: none stored", "T", nullptr, std::nullopt, four, at(kTuesday, 2), kTuesday, kTuesday},
        {"auto close: no closing time", "T", nullptr, kMonday, std::nullopt, at(kTuesday, 0, 0, 30), kTuesday,
         kTuesday},
        {"auto close: days skipped", "t", "0", kMonday.addDays(-2), four, at(kTuesday, 3, 59, 59),
         kMonday.addDays(-2), kMonday.addDays(-2)},
        {"auto close: stored day in the future", "T", "1", kTuesday.addDays(1), four, at(kTuesday, 3),
         kTuesday.addDays(1), kTuesday.addDays(1)},
        {"auto close: future day moves back", "T", "1", kTuesday.addDays(1), four, at(kTuesday, 5), kTuesday,
         kTuesday},
    };
    for (const Case& c : cases) {
        // Clears every option so rows from the previous case cannot leak into this one.
        db::execute(conn(), QStringLiteral("DELETE FROM \"ProgramOptions\""));
        if (c.autoClose)
            options::setString(conn(), QStringLiteral("Auto Close by Time"),
                               QString::fromLatin1(c.autoClose));
        if (c.useDay)
            options::setString(conn(), QStringLiteral("Use Business Day"), QString::fromLatin1(c.useDay));
        if (c.storedDay)
            options::setDateTime(conn(), QStringLiteral("Current Business Day"), at(*c.storedDay, 0));
        // 04:00 is 14,400,000 ms of the 86,400,000 in a day, so it is stored as the text
        // 0.166666666666667, 15 significant digits.
        if (c.closeAt) // a pure time of day: the fraction alone
            options::setString(conn(), QStringLiteral("Schedule Time to Close"),
                               QString::number(c.closeAt->msecsSinceStartOfDay() / 86400000.0, 'g', 15));
        // A fresh clock per case starts readings at 0.
        CountingClock clock;
        clock.set(c.now);
        EXPECT_EQ(services::GetCurrentBusinessDay(conn(), clock), c.expected) << c.what;
        EXPECT_EQ(stored(), c.storedAfter) << c.what;
        // The day decision and any write of the stored day must both come from a single reading of
        // the server's time.
        EXPECT_EQ(clock.readings, 1) << c.what;
    }
}

// Only "1", "T", "t" and " 1" count as on, so a leading space is tolerated, while "True", "2" and
// the empty text are off. Each pass overwrites the same row, and once the row is deleted the
// option reads as off.
TEST_P(BusinessDayTest, UseBusinessDayReadsOneWayEverywhere) {
    struct Case {
        const char* stored;
        bool on;
    };
    for (const Case c : {Case{"1", true},
                         {"T", true},
                         {"t", true},
                         {" 1", true},
                         {"0", false},
                         {"F", false},
                         {"2", false},
                         {"", false},
                         {"True", false}}) {
        options::setString(conn(), QStringLiteral("Use Business Day"), QString::fromLatin1(c.stored));
        EXPECT_EQ(services::IsBusinessDayInUse(conn()), c.on) << '"' << c.stored << '"';
    }
    db::execute(conn(), QStringLiteral("DELETE FROM \"ProgramOptions\""));
    EXPECT_FALSE(services::IsBusinessDayInUse(conn()));
}

TEST_P(BusinessDayTest, OneApplicationServicesObject) {
    services::DataModule dm(services::StationCommandLine{});
    // The data module gets a second connection from the fixture, and the options written through
    // conn() below must be visible through it.
    dm.UseConnection(openAnother());
    {
        // Constructing the object makes it the one applicationServices() returns; a second
        // construction while it lives throws std::logic_error with the message checked below.
        services::ApplicationServices appServices(dm);
        EXPECT_EQ(&services::applicationServices(), &appServices);
        try {
            services::ApplicationServices second(dm);
            FAIL() << "a second object was made";
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), "TdcApplicationServices class already initialized.");
        }
        // The member GetCurrentBusinessDay answers through the data module; business day is on, so
        // it returns the stored Monday.
        data::options::setString(conn(), QStringLiteral("Use Business Day"), QStringLiteral("T"));
        data::options::setDateTime(conn(), QStringLiteral("Current Business Day"), at(kMonday, 0));
        EXPECT_EQ(appServices.GetCurrentBusinessDay(), kMonday);
    }
    // Asked for before anyone made it: made over the program's data module and owned by the application.
    services::DataModuleMain = &dm;
    services::ApplicationServices& made = services::applicationServices();
    EXPECT_EQ(&made.dataModule(), &dm);
    EXPECT_EQ(made.parent(), QCoreApplication::instance());
    // The test deletes the made object itself and resets DataModuleMain, so nothing refers to the
    // local dm after the test.
    delete &made;
    services::DataModuleMain = nullptr;
}

OVT_INSTANTIATE_ENGINES(BusinessDayTest);
