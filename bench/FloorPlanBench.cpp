// One refresh of the floor plan's page shown, for a room of 100 tables on a busy evening: its queries, every
// table's state, and the repaint of what changed, as the page shown in a window (offscreen) does it. The
// same refresh runs on the evening alone and on the
// evening after years of history (1,000,000 finished parties and 1,000,000 closed orders), one after the
// other in each iteration, so that both meet the same load of the machine; the clock moves on a minute each
// iteration, so the seated tables' minutes change as on the station's minute timer.
// Targets: the refresh with history under 2 ms on SQLite and under 4 ms on PostgreSQL on loopback, and within
// 1.2 times the same refresh without history.
// Counters (milliseconds per refresh): evening, history and their ratio; queries (reading and setting the
// states) and paint, with history; full_paint, every table painted afresh (as when the page is uncovered,
// not part of the refresh); round trips to the database per refresh.
#include "BenchDatabase.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Transaction.h"
#include "floorplan/RoomPage.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <chrono>

namespace {

using namespace floorplan;

using bench::at;
using bench::kToday;

constexpr int kTables = 100;

QString code(int n) {
    return QStringLiteral("T%1").arg(n);
}

// A room of 100 tables in ten rows, five stations with their servers, 40 parties seated (five of them at two
// tables), 30 open orders, holds begun and to come, a few fixtures and labels.
void fillEvening(db::Connection& c) {
    db::Transaction t(c);
    db::insertRow(c, QStringLiteral("Room"),
                  {{QStringLiteral("Number"), 1},
                   {QStringLiteral("Name"), QStringLiteral("Hall")},
                   {QStringLiteral("Layout Position"), 0}});
    for (int s = 1; s <= 5; ++s) {
        db::insertRow(c, QStringLiteral("Staff"),
                      {{QStringLiteral("Code"), QStringLiteral("20%1").arg(s)},
                       {QStringLiteral("First Name"), QStringLiteral("Server%1").arg(s)},
                       {QStringLiteral("Nickname"), s % 2 ? QStringLiteral("S%1").arg(s) : QString()}});
        db::insertRow(c, QStringLiteral("ServerStation"),
                      {{QStringLiteral("Description"), QStringLiteral("Station %1").arg(s)},
                       {QStringLiteral("Server Code"), QStringLiteral("20%1").arg(s)},
                       {QStringLiteral("Server Name"), QStringLiteral("Server%1").arg(s)},
                       {QStringLiteral("Color"), 0x3399CC + s * 0x101010}});
    }
    for (int n = 1; n <= kTables; ++n) {
        const int row = (n - 1) / 10;
        const int column = (n - 1) % 10;
        db::insertRow(c, QStringLiteral("DiningTable"),
                      {{QStringLiteral("Code"), code(n)},
                       {QStringLiteral("Room"), 1},
                       {QStringLiteral("Type"), 1},
                       {QStringLiteral("Shape"), 1 + n % 4},
                       {QStringLiteral("Seats"), 2 + n % 5},
                       {QStringLiteral("Server Station"), 1 + row / 2},
                       {QStringLiteral("Available"), n % 17 != 0},
                       {QStringLiteral("Left"), 10 + column * 90},
                       {QStringLiteral("Top"), 10 + row * 58},
                       {QStringLiteral("Width"), 80},
                       {QStringLiteral("Height"), 52}});
    }
    for (int n = 0; n < 15; ++n)
        db::insertRow(c, QStringLiteral("DiningTable"),
                      {{QStringLiteral("Code"), QStringLiteral("D%1").arg(n)},
                       {QStringLiteral("Room"), 1},
                       {QStringLiteral("Type"), n < 10 ? 2 : 3},
                       {QStringLiteral("Shape"), 1 + n % 8},
                       {QStringLiteral("Left"), 920},
                       {QStringLiteral("Top"), n * 38},
                       {QStringLiteral("Width"), 60},
                       {QStringLiteral("Height"), 30},
                       {QStringLiteral("Fill Color"), 0xCCCCCC},
                       {QStringLiteral("Line Color"), 0x333333},
                       {QStringLiteral("Line Width"), 1},
                       {QStringLiteral("Text Size"), 10},
                       {QStringLiteral("Transparent"), true},
                       {QStringLiteral("Label Text"), QStringLiteral("Label")}});
    auto item = [&c](const QString& table, const char* status, const QDateTime& start, int group) {
        return db::insertRow(c, QStringLiteral("DiningTableItem"),
                             {{QStringLiteral("Table Code"), table},
                              {QStringLiteral("Status"), QString::fromLatin1(status)},
                              {QStringLiteral("Customer Name"), QStringLiteral("Guest")},
                              {QStringLiteral("Party Size"), 4},
                              {QStringLiteral("Start Time"), start},
                              {QStringLiteral("Table Group"), group}});
    };
    for (int n = 1; n <= 40; ++n) {
        const int table = n * 2 - 1;
        const qint64 lead = item(code(table), "Seated", at(18, n), 0);
        if (n % 8 == 0) { // a party at two tables
            db::execute(c,
                        QStringLiteral("UPDATE \"DiningTableItem\" SET \"Table Group\" = \"Number\" WHERE "
                                       "\"Number\" = :n"),
                        {{QStringLiteral(":n"), lead}});
            item(code(table + 1), "Seated", at(18, n), int(lead));
        }
        if (n <= 30)
            db::insertRow(c, QStringLiteral("Order"),
                          {{QStringLiteral("Server"), QStringLiteral("20%1").arg(1 + n % 5)},
                           {QStringLiteral("Table Code"), code(table)},
                           {QStringLiteral("Status"), QStringLiteral("Open")},
                           {QStringLiteral("Business Day"), kToday}});
    }
    for (int n = 0; n < 6; ++n)
        item(code(82 + n * 2), "Hold", at(19 + n % 2 * 2, 0), 0);
    t.commit();
}

// Years of finished parties at these tables and closed orders before today, made by the server itself.
void fillHistory(db::Connection& c) {
    const QString rows = bench::numberedRows(c, 1000000);
    auto time = [&c](const char* minutes) {
        return bench::timeBeforeToday(c, QStringLiteral("1 + i / 340"), QString::fromLatin1(minutes));
    };
    db::Transaction t(c);
    db::execute(c, (QStringLiteral(
                        "INSERT INTO \"DiningTableItem\"\n"
                        "  (\"Table Code\", \"Status\", \"Customer Name\", \"Party Size\", \"Source List\",\n"
                        "   \"Source Number\", \"Start Time\", \"End Time\", \"Table Group\")\n"
                        "SELECT 'T' || (i % 100 + 1), 'Done', 'Guest', 2 + i % 5, '', 3, %1, %2,\n"
                        "  CASE WHEN i % 10 = 0 THEN i ELSE 0 END\n") +
                    rows)
                       .arg(time("660 + i % 600"), time("700 + i % 600")));
    db::execute(c, (QStringLiteral(
                        "INSERT INTO \"Order\"\n"
                        "  (\"Server\", \"Table Code\", \"Status\", \"Business Day\", \"Customer Name\",\n"
                        "   \"Date Created\", \"Date Closed\")\n"
                        "SELECT '20' || (i % 5 + 1), 'T' || (i % 100 + 1), 'Closed', %1, 'Guest', %2, %3\n") +
                    rows)
                       .arg(bench::dayBeforeToday(c, QStringLiteral("1 + i / 340")), time("660 + i % 600"),
                            time("720 + i % 600")));
    t.commit();
    bench::analyzeAfterLoad(c);
}

bench::BenchDatabase* restaurant(db::Engine engine, bool history) {
    return bench::eveningDatabase(engine, QStringLiteral("floorplan"), history, fillEvening, fillHistory);
}

// The evening's clock, a minute later each time it is moved on.
class AdvancingClock : public core::ServerClock {
public:
    QDateTime serverNow() override { return m_now; }
    QDateTime localNow() const override { return m_now; }
    void advance() { m_now = m_now.addSecs(60); }

private:
    QDateTime m_now = at(19, 30);
};

struct RefreshTimes {
    double queries = 0; // milliseconds
    double paint = 0;
    qint64 roundTrips = 0;
};

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The page of the hall shown in a window as the floor plan shows it, refreshed as on its timer.
class ShownPage {
public:
    ShownPage(bench::BenchDatabase& b, core::ServerClock& clock)
        : m_connection(b.conn()), m_states(b.conn(), clock, kToday),
          m_page({1, QStringLiteral("Hall"), 0}, clock),
          m_canvas(QSize(1000, 600), QImage::Format_ARGB32_Premultiplied) {
        m_page.resize(m_canvas.size());
        m_page.LoadDiningTablesInRoom(m_states);
        m_page.show();
        QCoreApplication::processEvents();
    }

    RefreshTimes refresh() {
        RefreshTimes times;
        const qint64 tripsBefore = m_connection.roundTrips();
        const auto start = Clock::now();
        m_page.UpdateRoomDiningTables(m_states);
        times.queries = msSince(start);
        const auto read = Clock::now();
        QCoreApplication::sendPostedEvents();
        times.paint = msSince(read);
        times.roundTrips = m_connection.roundTrips() - tripsBefore;
        return times;
    }

    // Every table painted afresh.
    double paintAll() {
        const auto start = Clock::now();
        m_page.render(&m_canvas);
        return msSince(start);
    }

    const RoomPage& page() const { return m_page; }

private:
    db::Connection& m_connection;
    TableStates m_states;
    RoomPage m_page;
    QImage m_canvas;
};

void RefreshVisiblePage(benchmark::State& state, db::Engine engine) {
    bench::BenchDatabase* evening = restaurant(engine, false);
    bench::BenchDatabase* history = restaurant(engine, true);
    if (!evening || !history) {
        state.SkipWithError("no PostgreSQL (OVT_TEST_PG_PORT not set)");
        return;
    }
    AdvancingClock clock;
    ShownPage eveningPage(*evening, clock);
    ShownPage historyPage(*history, clock);
    RefreshTimes eveningSum;
    RefreshTimes historySum;
    double fullPaint = 0;
    for (auto _ : state) {
        clock.advance();
        const RefreshTimes e = eveningPage.refresh();
        const RefreshTimes h = historyPage.refresh();
        fullPaint += historyPage.paintAll();
        eveningSum.queries += e.queries;
        eveningSum.paint += e.paint;
        historySum.queries += h.queries;
        historySum.paint += h.paint;
        historySum.roundTrips += h.roundTrips;
        state.SetIterationTime((h.queries + h.paint) / 1000.0);
    }
    const double n = double(state.iterations());
    const double eveningMs = (eveningSum.queries + eveningSum.paint) / n;
    const double historyMs = (historySum.queries + historySum.paint) / n;
    state.counters["evening_ms"] = eveningMs;
    state.counters["history_ms"] = historyMs;
    state.counters["ratio"] = historyMs / eveningMs;
    state.counters["queries_ms"] = historySum.queries / n;
    state.counters["paint_ms"] = historySum.paint / n;
    state.counters["full_paint_ms"] = fullPaint / n;
    state.counters["round_trips"] = double(historySum.roundTrips) / n;
    state.counters["tables"] = double(historyPage.page().DiningTables().size());
    state.counters["lines"] = double(historyPage.page().GroupLines().size());
}

} // namespace

BENCHMARK_CAPTURE(RefreshVisiblePage, SQLite, db::Engine::SQLite)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(RefreshVisiblePage, PostgreSQL, db::Engine::PostgreSQL)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
