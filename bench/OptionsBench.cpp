// One option read and one server clock reading, as every screen does them many times a minute.
// Targets: an option read under 0.2 ms on SQLite and under 1 ms on PostgreSQL on loopback.
#include "BenchDatabase.h"
#include "data/ProgramOptions.h"
#include "dataserver/ServerProcedures.h"
#include "db/Query.h"
#include "services/DataServerClock.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<bench::BenchDatabase> withOptions(benchmark::State& state, db::Engine engine) {
    auto b = bench::BenchDatabase::create(engine, QStringLiteral("options"));
    if (!b) {
        state.SkipWithError("no PostgreSQL (OVT_TEST_PG_PORT not set)");
        return nullptr;
    }
    // A realistic options table: a few hundred rows.
    for (int i = 0; i < 300; ++i)
        data::options::setInteger(b->conn(), QStringLiteral("Option %1").arg(i), i);
    data::options::setInteger(b->conn(), QStringLiteral("Estimated Wait Time"), 20);
    return b;
}

void OptionRead(benchmark::State& state, db::Engine engine) {
    auto b = withOptions(state, engine);
    if (!b)
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(data::options::getInteger(b->conn(), QStringLiteral("estimated wait time")));
}

void ServerDateTime(benchmark::State& state, db::Engine engine) {
    auto b = withOptions(state, engine);
    if (!b)
        return;
    services::DataServerClock clock(b->conn());
    for (auto _ : state)
        benchmark::DoNotOptimize(clock.serverNow());
}

} // namespace

BENCHMARK_CAPTURE(OptionRead, SQLite, db::Engine::SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(OptionRead, PostgreSQL, db::Engine::PostgreSQL)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ServerDateTime, SQLite, db::Engine::SQLite)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ServerDateTime, PostgreSQL, db::Engine::PostgreSQL)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
