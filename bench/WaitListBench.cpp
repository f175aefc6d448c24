// One re-read of the wait-list screen (the list with its minutes waited, and the count of waiting parties) on
// an evening with eight parties on the list and 200,000 old wait-list rows from years of evenings before.
// Target: under 3 ms on SQLite: the list must reach the few live rows through the status index, not by
// scanning the history.
#include "BenchDatabase.h"
#include "app/TabManStatistics.h"
#include "core/WallClock.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"
#include "waitlist/WaitListData.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <map>

namespace {

const QDate kToday(2026, 12, 12);

QDateTime at(int hour, int minute) {
    return core::wallClock(kToday, QTime(hour, minute));
}

class EveningClock : public core::ServerClock {
public:
    QDateTime serverNow() override { return at(19, 30); }
    QDateTime localNow() const override { return at(19, 30); }
};

// This evening's list: six parties waiting, two not yet arrived.
void fillEvening(db::Connection& c) {
    db::Transaction t(c);
    for (int n = 0; n < 8; ++n)
        db::insertRow(c, QStringLiteral("WaitList"),
                      {{QStringLiteral("Customer Name"), QStringLiteral("Party %1").arg(n)},
                       {QStringLiteral("Status"), n < 6 ? waitlist::kWaiting : waitlist::kNotYetArrived},
                       {QStringLiteral("Party Size"), 2 + n % 5},
                       {QStringLiteral("Estimated Wait Time"), 20},
                       {QStringLiteral("Date Created"), at(19, 3 * n)}});
    t.commit();
}

// 200,000 finished or cancelled parties of earlier evenings, made by the server itself.
void fillHistory(db::Connection& c) {
    const bool pg = c.engine() == db::Engine::PostgreSQL;
    const QString rows =
        pg ? QStringLiteral("FROM generate_series(0, 199999) AS g(i)")
           : QStringLiteral("FROM (WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n "
                            "WHERE i < 199999) SELECT i FROM n)");
    const QString created =
        pg ? QStringLiteral("(TIMESTAMP '2026-12-12 00:00:00' - (1 + i / 70) * INTERVAL '1 day' + "
                            "(660 + i % 600) * INTERVAL '1 minute')")
           : QStringLiteral(
                 "datetime('2026-12-12', '-' || (1 + i / 70) || ' days', '+' || (660 + i % 600) || "
                 "' minutes')");
    db::Transaction t(c);
    db::execute(
        c, QStringLiteral("INSERT INTO \"WaitList\"\n"
                          "  (\"Customer Name\", \"Party Size\", \"Status\", \"Estimated Wait Time\",\n"
                          "   \"Actual Wait Time\", \"Date Created\")\n"
                          "SELECT 'Guest', 2 + i % 5, CASE WHEN i % 5 = 0 THEN 'Cancelled' ELSE 'Done' END,\n"
                          "  20, i % 40, %1\n%2")
               .arg(created, rows));
    t.commit();
    if (pg) // what the server's autovacuum does after such a load
        db::execute(c, QStringLiteral("ANALYZE"));
}

std::map<db::Engine, std::unique_ptr<bench::BenchDatabase>> databases;

bench::BenchDatabase* restaurant(db::Engine engine) {
    auto& b = databases[engine];
    if (!b) {
        b = bench::BenchDatabase::create(engine, QStringLiteral("wait_list"));
        if (!b)
            return nullptr;
        fillEvening(b->conn());
        fillHistory(b->conn());
    }
    return b.get();
}

void WaitListRefresh(benchmark::State& state, db::Engine engine) {
    bench::BenchDatabase* b = restaurant(engine);
    if (!b) {
        state.SkipWithError("no PostgreSQL (OVT_TEST_PG_PORT not set)");
        return;
    }
    EveningClock clock;
    waitlist::TWaitListData data(b->conn(), clock);
    for (auto _ : state) {
        const auto parties = data.WaitingParties(waitlist::kSortTimeWaiting);
        if (parties.size() != 8)
            state.SkipWithError("the list does not hold the evening's eight parties");
        benchmark::DoNotOptimize(
            app::TabManStatistics::GetStatistic(b->conn(), clock, app::tmcWaitingParties));
    }
}

} // namespace

BENCHMARK_CAPTURE(WaitListRefresh, SQLite, db::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WaitListRefresh, PostgreSQL, db::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    databases.clear(); // while Qt is still up
    return 0;
}
