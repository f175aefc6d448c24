/*
 * Checks that StressCommandLine::parse turns the stress driver's arguments into a Help, Version,
 * Run or Error request with its message. It also checks that the arguments it builds for a station
 * parse back to the same run. StationResults must survive a JSON round trip, add up and give
 * percentiles.
 */
#include "StressCommandLine.h"
#include "StationResults.h"

#include <gtest/gtest.h>

using stress::StressCommandLine;

namespace {

// Puts a program name first, as the station test below also does, and splits on spaces, dropping
// empty parts so doubled spaces add no empty argument.
StressCommandLine parse(const char* line) {
    return StressCommandLine::parse(QStringList{QStringLiteral("ovt-stress")} +
                                    QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts));
}

} // namespace

// --help wins even where the rest is incomplete or wrong; a seed of 4294967295 (the largest 32-bit
// unsigned value) still runs, while -1 is refused.
TEST(StressCommandLine, RequestsAndErrors) {
    using R = StressCommandLine::Request;
    // Each line is parsed alone; both the request and its exact error text, empty for non-errors,
    // must match.
    const struct {
        const char* line;
        R request;
        const char* error;
    } cases[] = {
        {"--pg x --help", R::Help, ""},
        {"--version", R::Version, ""},
        {"--stations 2 --seconds 5 --seed 1", R::Error, "give either --data-folder or --pg"},
        {"--pg host=h --data-folder d --stations 2 --seconds 5 --seed 1", R::Error,
         "give either --data-folder or --pg"},
        {"--data-folder d --stations 2 --seconds 5", R::Error, "--stations, --seconds and --seed are needed"},
        {"--data-folder d --stations 0 --seconds 5 --seed 1", R::Error,
         "--stations: \"0\" is not a valid number"},
        {"--data-folder d --stations 2 --seconds 5 --seed -1", R::Error,
         "--seed: \"-1\" is not a valid number"},
        {"--data-folder d --stations 2 --seconds 5 --seed 1 --rate 0", R::Error,
         "--rate: \"0\" is not a number of actions a second"},
        {"--data-folder d --stations 2 --seconds 5 --seed 1 --station 2", R::Error,
         "--station: there are only 2 stations"},
        {"--pg host --stations 2 --seconds 5 --seed 1", R::Error, "--pg: \"host\" is not a connection text"},
        {"--data-folder d --bogus", R::Error, "unknown option \"--bogus\""},
        {"--data-folder", R::Error, "--data-folder needs a value"},
        {"--data-folder d --stations 2 --seconds 5 --seed 4294967295", R::Run, ""},
    };
    for (const auto& c : cases) {
        const StressCommandLine parsed = parse(c.line);
        EXPECT_EQ(parsed.request, c.request) << c.line;
        EXPECT_EQ(parsed.error, QString::fromLatin1(c.error)) << c.line;
    }
}

// A station is started with the driver's own options and its number, and reads them back the same.
TEST(StressCommandLine, StationsRunWithTheDriversOptions) {
    // The driver's options, including a fractional rate, which the station must read back
    // unchanged.
    const StressCommandLine driver =
        parse("--pg host=db.local --database Evening --stations 3 --seconds 20 --seed 7 --rate 2.5");
    ASSERT_EQ(driver.request, StressCommandLine::Request::Run) << driver.error.toStdString();
    // stationArguments(2) gives the arguments without the program name, which is prepended here;
    // the station then reads back the driver's seed, rate, seconds and connection plus its own
    // number.
    const StressCommandLine station =
        StressCommandLine::parse(QStringList{QStringLiteral("ovt-stress")} + driver.stationArguments(2));
    ASSERT_EQ(station.request, StressCommandLine::Request::Run) << station.error.toStdString();
    EXPECT_EQ(station.station, 2);
    EXPECT_EQ(station.seed, 7u);
    EXPECT_EQ(station.rate, 2.5);
    EXPECT_EQ(station.seconds, 20);
    const std::optional<db::ConnectionSettings> settings = station.settings();
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->host, QStringLiteral("db.local"));
    EXPECT_EQ(settings->database, QStringLiteral("Evening"));
    // With --data-folder the settings name an SQLite file with a fixed name inside that folder.
    EXPECT_EQ(parse("--data-folder /d --stations 1 --seconds 1 --seed 1").settings()->sqliteFile,
              QStringLiteral("/d/OVT Sample.sqlite"));
}

// What a station reports reaches the driver whole, and the slowest of a hundred times is the 99th.
TEST(StationResults, ReportsReachTheDriverAndAddUp) {
    // Every field is filled, so the JSON round trip is checked for each of them.
    stress::StationResults one;
    one.actions[QStringLiteral("seat a walk-in")] = 2;
    one.roundTrips[QStringLiteral("seat a walk-in")] = 19;
    one.told[QStringLiteral("This party has already been seated by another station.")] = 1;
    one.questions[QStringLiteral("Are you sure?")] = 3;
    one.errors[QStringLiteral("lost")] = 1;
    one.actionMs[QStringLiteral("seat a walk-in")] = {1.5, 2.5};
    one.waitListParties = {4, 5};
    one.walkIns = {9};
    one.reservations = {12};
    one.finishedWaitListParties = {4};
    one.finishedReservations = {7, 8};
    stress::StationResults read;
    // read is filled from one's JSON, then add(one) doubles it: counts per key are summed (19 + 19
    // = 38 round trips) and lists are appended ({1.5, 2.5} twice).
    ASSERT_TRUE(stress::StationResults::fromJson(one.toJson(), read));
    read.add(one);
    // 2 + 2 actions; told and errors likewise come to 1 + 1.
    EXPECT_EQ(read.actionCount(), 4);
    EXPECT_EQ(read.roundTrips.value(QStringLiteral("seat a walk-in")), 38);
    EXPECT_EQ(read.toldCount(), 2);
    EXPECT_EQ(read.questions.value(QStringLiteral("Are you sure?")), 6);
    EXPECT_EQ(read.errorCount(), 2);
    EXPECT_EQ(read.allActionMs(), (std::vector<double>{1.5, 2.5, 1.5, 2.5}));
    EXPECT_EQ(read.waitListParties, (std::vector<int>{4, 5, 4, 5}));
    EXPECT_EQ(read.walkIns, (std::vector<int>{9, 9}));
    EXPECT_EQ(read.reservations, (std::vector<int>{12, 12}));
    EXPECT_EQ(read.finishedWaitListParties, (std::vector<int>{4, 4}));
    EXPECT_EQ(read.finishedReservations, (std::vector<int>{7, 8, 7, 8}));
    // Text that is not JSON results, such as a station's failure note, makes fromJson return
    // false.
    EXPECT_FALSE(stress::StationResults::fromJson("station 3 failed", read));

    // Times run from 100 down to 1, so percentile cannot rely on sorted input. For 0.5, 0.99 and
    // 1.0 the expected values are the 50th, 99th and 100th smallest, and an empty list gives 0.
    std::vector<double> times;
    for (int i = 100; i >= 1; --i)
        times.push_back(i);
    EXPECT_EQ(stress::percentile(times, 0.5), 50);
    EXPECT_EQ(stress::percentile(times, 0.99), 99);
    EXPECT_EQ(stress::percentile(times, 1.0), 100);
    EXPECT_EQ(stress::percentile({}, 0.99), 0);
}
