// All figures of one manager-console refresh, on a restaurant's evening with and without years of history
// (1,000,000 finished parties, 1,000,000 closed orders, 200,000 old wait-list rows, 500,000 old
// reservations). Targets: under 5 ms on SQLite and under 15 ms on PostgreSQL on loopback, and with history
// within 1.5 times the same figures without it (the figures must read the day's rows through indexes, not
// scan the history). The counter round_trips is the statements one refresh sends; on a station the server's
// clock is read once more.
#include "BenchDatabase.h"
#include "core/WallClock.h"
#include "data/ProgramOptions.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"
#include "services/FloorSnapshot.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace services;

using bench::at;
using bench::kToday;

// This evening: 40 tables, 10 seated, 3 closed, 2 holds, 6 parties waiting, 3 reservations checked in and 25
// parties already gone.
void fillEvening(db::Connection& c) {
    db::Transaction t(c);
    for (int n = 1; n <= 40; ++n)
        db::insertRow(c, QStringLiteral("DiningTable"),
                      {{QStringLiteral("Code"), QStringLiteral("T%1").arg(n)},
                       {QStringLiteral("Type"), 1},
                       {QStringLiteral("Seats"), 2 + n % 5},
                       {QStringLiteral("Available"), n > 3}});
    auto item = [&c](const char* status, const QString& table, const QDateTime& start, const QDateTime& end) {
        db::insertRow(c, QStringLiteral("DiningTableItem"),
                      {{QStringLiteral("Table Code"), table},
                       {QStringLiteral("Status"), QString::fromLatin1(status)},
                       {QStringLiteral("Party Size"), 4},
                       {QStringLiteral("Start Time"), start},
                       {QStringLiteral("End Time"), end}});
    };
    for (int n = 0; n < 10; ++n)
        item("Seated", QStringLiteral("T%1").arg(10 + n), at(18, 3 * n), {});
    item("Hold", QStringLiteral("T30"), at(19, 0), {});
    item("Hold", QStringLiteral("T31"), at(21, 0), {});
    for (int n = 0; n < 25; ++n)
        item("Done", QStringLiteral("T%1").arg(n + 1), at(11, 10 * n), at(12, 10 * n));
    for (int n = 0; n < 6; ++n)
        db::insertRow(c, QStringLiteral("WaitList"),
                      {{QStringLiteral("Status"), QStringLiteral("Waiting")},
                       {QStringLiteral("Party Size"), 3},
                       {QStringLiteral("Date Created"), at(19, 5 * n)}});
    for (int n = 0; n < 3; ++n)
        db::insertRow(c, QStringLiteral("Reservation"),
                      {{QStringLiteral("Status"), QStringLiteral("Waiting")},
                       {QStringLiteral("Party Size"), 3},
                       {QStringLiteral("Date Created"), at(10, n)},
                       {QStringLiteral("Start Time"), at(19, 15 * n)}});
    data::options::setString(c, QStringLiteral("Use Business Day"), QStringLiteral("T"));
    data::options::setDateTime(c, QStringLiteral("Current Business Day"),
                               core::wallClock(kToday, QTime(0, 0)));
    data::options::setInteger(c, QStringLiteral("Turnover Time Tables"), 10);
    t.commit();
}

// Years of finished parties, closed orders and old wait-list rows before today, made by the server itself.
void fillHistory(db::Connection& c) {
    // `i` counts rows from 0; a day and a time of day derived from it spread them over about eight years.
    const QString rows = bench::numberedRows(c, 1000000);
    auto time = [&c](const char* minutes) {
        return bench::timeBeforeToday(c, QStringLiteral("1 + i / 340"), QString::fromLatin1(minutes));
    };
    db::Transaction t(c);
    db::execute(c, (QStringLiteral(
                        "INSERT INTO \"DiningTableItem\"\n"
                        "  (\"Table Code\", \"Status\", \"Customer Name\", \"Party Size\", \"Source List\",\n"
                        "   \"Source Number\", \"Start Time\", \"End Time\", \"Table Group\")\n"
                        "SELECT 'T' || (i % 40 + 1), 'Done', 'Guest', 2 + i % 5, '', 3, %1, %2, 0\n") +
                    rows)
                       .arg(time("660 + i % 600"), time("700 + i % 600 + i % 50")));
    db::execute(
        c, (QStringLiteral("INSERT INTO \"Order\"\n"
                           "  (\"Server\", \"Table Code\", \"Status\", \"Business Day\", \"Customer Name\",\n"
                           "   \"Date Created\", \"Date Closed\")\n"
                           "SELECT '10' || (i % 9), 'T' || (i % 40 + 1), 'Closed', %1, 'Guest', %2, %3\n") +
            rows)
               .arg(bench::dayBeforeToday(c, QStringLiteral("1 + i / 340")), time("660 + i % 600"),
                    time("720 + i % 600")));
    bench::fillOldReservations(c, 500000);
    t.commit();
    bench::fillOldWaitList(c);
    bench::analyzeAfterLoad(c);
}

bench::BenchDatabase* restaurant(db::Engine engine, bool history) {
    return bench::eveningDatabase(engine, QStringLiteral("statistics"), history, fillEvening, fillHistory);
}

void ConsoleRefresh(benchmark::State& state, db::Engine engine, bool history) {
    bench::BenchDatabase* b = restaurant(engine, history);
    if (!b) {
        state.SkipWithError("no PostgreSQL (OVT_TEST_PG_PORT not set)");
        return;
    }
    bench::EveningClock clock;
    const qint64 roundTripsBefore = b->conn().roundTrips();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadFloorSnapshot(b->conn(), clock, kToday));
    state.counters["round_trips"] = benchmark::Counter(double(b->conn().roundTrips() - roundTripsBefore),
                                                       benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK_CAPTURE(ConsoleRefresh, SQLite_Evening, db::Engine::SQLite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConsoleRefresh, SQLite_History, db::Engine::SQLite, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConsoleRefresh, PostgreSQL_Evening, db::Engine::PostgreSQL, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ConsoleRefresh, PostgreSQL_History, db::Engine::PostgreSQL, true)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
