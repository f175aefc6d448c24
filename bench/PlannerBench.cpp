// One re-read of the reservation planner's day (the day's reservations and the items built from them) on an
// evening of 60 reservations, with and without years of history (500,000 reservations of earlier days).
// Target, on both engines: with history within 1.5 times the same re-read without it: the day must reach its
// rows through the start-time index, not by scanning the book.
#include "BenchDatabase.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"
#include "reservations/PlannerDay.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using bench::at;

const char* const kStatuses[] = {"Not Yet Arrived", "Waiting", "Seated", "Done", "Cancelled"};

// This evening: 60 reservations from 17:00 in six slots, in every state.
void fillEvening(db::Connection& c) {
    db::Transaction t(c);
    for (int n = 0; n < 60; ++n) {
        const QDateTime start = at(17 + n / 12, n % 12 * 5);
        db::insertRow(c, QStringLiteral("Reservation"),
                      {{QStringLiteral("Customer Name"), QStringLiteral("Guest %1").arg(n)},
                       {QStringLiteral("Start Time"), start},
                       {QStringLiteral("End Time"), start.addSecs(90 * 60)},
                       {QStringLiteral("Estimated Duration"), 90},
                       {QStringLiteral("Party Size"), 2 + n % 6},
                       {QStringLiteral("Status"), QString::fromLatin1(kStatuses[n % 5])},
                       {QStringLiteral("Slot"), n % 6},
                       {QStringLiteral("Confirmed"), n % 2 == 0},
                       {QStringLiteral("Check In Time"), n % 5 == 1 ? start : QDateTime()}});
    }
    t.commit();
}

// Years of reservations of earlier evenings, 150 an evening, made by the server itself.
void fillHistory(db::Connection& c) {
    db::Transaction t(c);
    bench::fillOldReservations(c, 500000);
    t.commit();
    bench::analyzeAfterLoad(c);
}

void PlannerDayReread(benchmark::State& state, db::Engine engine, bool history) {
    bench::BenchDatabase* b =
        bench::eveningDatabase(engine, QStringLiteral("planner"), history, fillEvening, fillHistory);
    if (!b) {
        state.SkipWithError("no PostgreSQL (OVT_TEST_PG_PORT not set)");
        return;
    }
    bench::EveningClock clock;
    data::Reservations book(b->conn());
    reservations::PlannerDay day(book, clock, {6, 30, 5, 10});
    day.ChangeDays(bench::kToday);
    for (auto _ : state) {
        day.UpdateDay();
        if (day.Items().size() != 48)
            state.SkipWithError("the day does not hold the evening's 48 reservations not cancelled");
    }
    state.counters["items"] = double(day.Items().size());
}

} // namespace

BENCHMARK_CAPTURE(PlannerDayReread, SQLite_Evening, db::Engine::SQLite, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlannerDayReread, SQLite_History, db::Engine::SQLite, true)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlannerDayReread, PostgreSQL_Evening, db::Engine::PostgreSQL, false)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PlannerDayReread, PostgreSQL_History, db::Engine::PostgreSQL, true)
    ->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
