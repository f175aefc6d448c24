// The customer lookup's searches in a customer file of 1,000,000 customers with 1,433,334 phone numbers.
// Targets: under 2 ms on SQLite and 5 ms on PostgreSQL for a whole number, found through the phone index
// ("CustomerPhones BY PHONE") and joined by the customer code index. The name-or-address search looks for
// the text anywhere in four columns, which no B-tree index can serve: it reads every phone with its customer
// and its cost grows with the file (see the plans printed with --plans).
#include "BenchDatabase.h"
#include "data/Customers.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr int kCustomers = 1000000;

// Customer i is "Guest i" with a number built from i; every third has a second number, every tenth a third.
void fillCustomers(db::Connection& c) {
    db::Transaction t(c);
    const QString rows = bench::numberedRows(c, kCustomers);
    db::execute(c, QStringLiteral("INSERT INTO \"Customer\" (\"Code\", \"Name\", \"Street 1\")\n"
                                  "SELECT 'C' || CAST(i AS TEXT), 'Guest ' || CAST(i AS TEXT),\n"
                                  "  CAST(i % 9000 AS TEXT) || ' Main Street'\n") +
                       rows);
    const auto phones = [&](const char* area, const char* where, int offset) {
        db::execute(c, QStringLiteral("INSERT INTO \"CustomerPhones\" (\"Number\", \"Customer Code\", "
                                      "\"Description\", \"Type\", \"Email\", \"Contact\")\n"
                                      "SELECT '(%1) ' || substr(CAST(%3 + i AS TEXT), 1, 3) || '-' ||\n"
                                      "  substr(CAST(%3 + i AS TEXT), 4, 4), 'C' || CAST(i AS TEXT), 'Home', "
                                      "'Home', '', ''\n")
                               .arg(QLatin1String(area))
                               .arg(offset) +
                           rows + QStringLiteral("\nWHERE %1").arg(QLatin1String(where)));
    };
    phones("555", "1 = 1", 2000000);
    phones("312", "i % 3 = 0", 3000000);
    phones("773", "i % 10 = 0", 4000000);
    t.commit();
}

bench::BenchDatabase* customerFile(db::Engine engine) {
    return bench::sharedDatabase(engine, QStringLiteral("customers"), [](db::Connection& c) {
        fillCustomers(c);
        bench::analyzeAfterLoad(c);
    });
}

void Search(benchmark::State& state, db::Engine engine, data::CustomerSearchKind kind, const char* value,
            std::size_t rows) {
    bench::BenchDatabase* b = customerFile(engine);
    if (!b) {
        state.SkipWithError("no PostgreSQL (OVT_TEST_PG_PORT not set)");
        return;
    }
    data::Customers customers(b->conn());
    for (auto _ : state) {
        const auto found = customers.search({kind, QString::fromLatin1(value)}, 0, 200);
        if (found.size() != rows)
            state.SkipWithError("the search did not find its rows");
    }
}

void PhoneSearch(benchmark::State& state, db::Engine engine) {
    Search(state, engine, data::CustomerSearchKind::Phone, "(555) 277-7777", 1);
}

void NameSearch(benchmark::State& state, db::Engine engine) {
    Search(state, engine, data::CustomerSearchKind::NameOrAddress, "GUEST 77777", 11 + 3 + 1);
}

// The plans of both searches, as the engine chooses them.
void printPlans() {
    for (const db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        bench::BenchDatabase* b = customerFile(engine);
        if (!b)
            continue;
        const bool pg = engine == db::Engine::PostgreSQL;
        for (const char* condition :
             {"p.\"Number\" = '(555) 277-7777'", "(UPPER(c.\"Name\") LIKE '%GUEST 77777%' ESCAPE '\\' OR "
                                                 "UPPER(p.\"Email\") LIKE '%GUEST 77777%' ESCAPE '\\' OR "
                                                 "UPPER(p.\"Contact\") LIKE '%GUEST 77777%' ESCAPE '\\' OR "
                                                 "UPPER(c.\"Street 1\") LIKE '%GUEST 77777%' ESCAPE '\\' OR "
                                                 "UPPER(c.\"Code\") = 'GUEST 77777')"}) {
            db::Query q(
                b->conn(),
                QStringLiteral("%1 SELECT p.\"Number\", c.\"Name\" FROM \"CustomerPhones\" p, "
                               "\"Customer\" c WHERE p.\"Customer Code\" = c.\"Code\" AND %2 "
                               "ORDER BY p.\"Number\", p.%3 LIMIT 200")
                    .arg(pg ? QStringLiteral("EXPLAIN ANALYZE") : QStringLiteral("EXPLAIN QUERY PLAN"),
                         QLatin1String(condition), b->conn().dialect().rowIdentity()));
            q.exec();
            std::printf("%s plan:\n", pg ? "PostgreSQL" : "SQLite");
            while (q.next())
                std::printf("  %s\n", q.value(pg ? 0 : 3).toString().toUtf8().constData());
        }
    }
}

} // namespace

BENCHMARK_CAPTURE(PhoneSearch, SQLite, db::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PhoneSearch, PostgreSQL, db::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameSearch, SQLite, db::Engine::SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(NameSearch, PostgreSQL, db::Engine::PostgreSQL)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--plans") == 0) {
            printPlans();
            argv[i] = argv[--argc];
        }
    return bench::runBenchmarks(argc, argv);
}
