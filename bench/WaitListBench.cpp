// One re-read of the wait-list screen (the list with its minutes waited, and the count of waiting parties) on
// an evening with eight parties on the list and 200,000 old wait-list rows from years of evenings before.
// Target: under 3 ms on SQLite: the list must reach the few live rows through the status index, not by
// scanning the history.
#include "BenchDatabase.h"
#include "data/WaitList.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"
#include "services/FloorCounters.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using bench::at;

// This evening's list: six parties waiting, two not yet arrived.
void fillEvening(db::Connection& c) {
    db::Transaction t(c);
    for (int n = 0; n < 8; ++n)
        db::insertRow(
            c, QStringLiteral("WaitList"),
            {{QStringLiteral("Customer Name"), QStringLiteral("Party %1").arg(n)},
             {QStringLiteral("Status"), n < 6 ? data::status::kWaiting : data::status::kNotYetArrived},
             {QStringLiteral("Party Size"), 2 + n % 5},
             {QStringLiteral("Estimated Wait Time"), 20},
             {QStringLiteral("Date Created"), at(19, 3 * n)}});
    t.commit();
}

bench::BenchDatabase* restaurant(db::Engine engine) {
    return bench::sharedDatabase(engine, QStringLiteral("wait_list"), [](db::Connection& c) {
        fillEvening(c);
        bench::fillOldWaitList(c);
        bench::analyzeAfterLoad(c);
    });
}

void WaitListRefresh(benchmark::State& state, db::Engine engine) {
    bench::BenchDatabase* b = restaurant(engine);
    if (!b) {
        state.SkipWithError("no PostgreSQL (OVT_TEST_PG_PORT not set)");
        return;
    }
    bench::EveningClock clock;
    data::WaitList waitList(b->conn(), clock);
    for (auto _ : state) {
        const auto parties = waitList.waitingParties(data::sortColumn(data::kSortTimeWaiting));
        if (parties.size() != 8)
            state.SkipWithError("the list does not hold the evening's eight parties");
        benchmark::DoNotOptimize(
            services::FloorCounters::GetStatistic(b->conn(), clock, services::tmcWaitingParties));
    }
}

} // namespace

BENCHMARK_CAPTURE(WaitListRefresh, SQLite, db::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WaitListRefresh, PostgreSQL, db::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
