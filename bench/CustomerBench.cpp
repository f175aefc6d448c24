// The customer lookup's searches in a customer file of 1,000,000 customers with 1,433,334 phone numbers.
// Targets: under 2 ms on SQLite and 5 ms on PostgreSQL for a whole number, found through the phone index
// ("CustomerPhones BY PHONE") and joined by the customer code index. The name-or-address search looks for
// the text anywhere in four columns, which no B-tree index can serve: it reads both tables once, the
// customers and the phones apart, and its cost grows with the file (see the plans printed with --plans).
#include "BenchDatabase.h"
#include "data/Customers.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QCoreApplication>
#include <QRegularExpression>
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

// The plans of both searches, as the engine chooses them for the statements the searches run.
void printPlans() {
    const QString name = QStringLiteral("GUEST 77777");
    const db::Params bound{{QStringLiteral(":value"), QStringLiteral("(555) 277-7777")},
                           {QStringLiteral(":name"), QLatin1Char('%') + name + QLatin1Char('%')},
                           {QStringLiteral(":street"), QLatin1Char('%') + name + QLatin1Char('%')},
                           {QStringLiteral(":email"), QLatin1Char('%') + name + QLatin1Char('%')},
                           {QStringLiteral(":contact"), QLatin1Char('%') + name + QLatin1Char('%')},
                           {QStringLiteral(":code"), name},
                           {QStringLiteral(":limit"), 200},
                           {QStringLiteral(":offset"), 0}};
    for (const db::Engine engine : {db::Engine::SQLite, db::Engine::PostgreSQL}) {
        bench::BenchDatabase* b = customerFile(engine);
        if (!b)
            continue;
        const bool pg = engine == db::Engine::PostgreSQL;
        for (const auto kind : {data::CustomerSearchKind::Phone, data::CustomerSearchKind::NameOrAddress}) {
            // The station's driver cannot prepare an EXPLAIN: the benchmark's own values are written in.
            QString sql = data::searchStatement(kind, b->conn().dialect());
            for (const auto& [placeholder, value] : bound)
                sql.replace(QRegularExpression(placeholder + QStringLiteral("\\b")),
                            value.typeId() == QMetaType::Int ? value.toString()
                                                             : QStringLiteral("'%1'").arg(value.toString()));
            db::Query q(b->conn(),
                        (pg ? QStringLiteral("EXPLAIN ANALYZE ") : QStringLiteral("EXPLAIN QUERY PLAN ")) +
                            sql);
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
