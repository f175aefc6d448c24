/*
 * Runs a stress test in two roles of the same program. RunStress, the driver, notes the parties
 * finished before the run and starts one process per station with --station. While they run, it
 * times a plain statement and plays the servers through OrderTaking. It then waits for the
 * stations, merges the one-line JSON reports they print, checks the floor and prints the summary.
 * RunStation, in each process, runs the station's actions at random moments for the given seconds
 * and prints its report.
 */
#include "StressRun.h"

#include "FloorChecks.h"
#include "OrderTaking.h"
#include "StationResults.h"
#include "StressStation.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "services/DataServerClock.h"
#include "tables/TableActions.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QThread>
#include <memory>
#include <random>

namespace stress {
namespace {

QString engineOf(const StressCommandLine& options) {
    return options.pg.isEmpty() ? QStringLiteral("SQLite") : QStringLiteral("PostgreSQL");
}

// The most frequent texts first; a long tail is only counted.
void printCounts(QTextStream& out, const QMap<QString, int>& counts) {
    constexpr int kShown = 12;
    QList<std::pair<int, QString>> sorted;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        sorted.append({-it.value(), it.key()});
    std::sort(sorted.begin(), sorted.end());
    int rest = 0;
    for (int i = 0; i < sorted.size(); ++i) {
        if (i >= kShown) {
            // Subtracting the negated count adds it.
            rest -= sorted[i].first;
            continue;
        }
        QString text = sorted[i].second;
        // Line breaks in a text are replaced so each count stays on one line.
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        out << QStringLiteral("  %1  %2\n").arg(-sorted[i].first, 6).arg(text);
    }
    if (rest > 0)
        out << QStringLiteral("  %1  (%2 other texts)\n").arg(rest, 6).arg(sorted.size() - kShown);
}

QString timesOf(const std::vector<double>& times) {
    return QStringLiteral("p50 %1 ms, p90 %2 ms, p99 %3 ms, max %4 ms")
        .arg(percentile(times, 0.5), 0, 'f', 2)
        .arg(percentile(times, 0.9), 0, 'f', 2)
        .arg(percentile(times, 0.99), 0, 'f', 2)
        .arg(percentile(times, 1.0), 0, 'f', 2);
}

} // namespace

int RunStation(const StressCommandLine& options, QTextStream& out, QTextStream& err) {
    std::unique_ptr<db::Connection> connection;
    try {
        connection = std::make_unique<db::Connection>(*options.settings());
    } catch (const db::DbError& e) {
        err << "ovt-stress: station " << *options.station << " cannot open the database: " << e.text()
            << "\n";
        return 1;
    }
    services::DataServerClock clock(*connection);
    // The station's local clock is set to the server's time as read now.
    clock.setLocalClockTo(clock.serverNow());
    StationResults results;
    {
        StressStation station(*connection, clock, *options.station, options.seed, results);
        // Each station's generator is seeded with the seed plus its number, so stations differ
        // from one another while the same seed repeats the same gaps.
        std::mt19937 random(options.seed + quint32(*options.station));
        // Exponential gaps with rate R average 1/R seconds: at 5 a second, 200 ms.
        std::exponential_distribution<double> gap(options.rate);
        const QDeadlineTimer end(std::chrono::seconds(options.seconds));
        QElapsedTimer since;
        since.start();
        double nextMs = 0;
        while (!end.hasExpired()) {
            station.RunOne();
            // Actions come at random moments, as many a second as asked on average; a station running late
            // does not catch up in a burst.
            nextMs = std::max(nextMs + gap(random) * 1000, double(since.elapsed()));
            const qint64 wait = qint64(nextMs) - since.elapsed();
            if (wait > 0)
                QThread::msleep(std::min<qint64>(wait, std::max<qint64>(0, end.remainingTime())));
        }
    }
    // The station's block has ended, so the station is gone before the results it filled are
    // written.
    out << results.toJson() << "\n";
    return 0;
}

int RunStress(const StressCommandLine& options, QTextStream& out, QTextStream& err) {
    std::unique_ptr<db::Connection> connection;
    try {
        connection = std::make_unique<db::Connection>(*options.settings());
    } catch (const db::DbError& e) {
        err << "ovt-stress: cannot open the database: " << e.text() << "\n";
        return 1;
    }
    // Parties finished before the run are no station's doing.
    FinishedParties finished;
    try {
        finished = ReadFinishedParties(*connection);
    } catch (const db::DbError& e) {
        err << "ovt-stress: cannot read the finished parties: " << e.text() << "\n";
        return 1;
    }
    std::vector<std::unique_ptr<QProcess>> stations;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An offscreen platform is set only when none is given, so the stations' Qt needs no display.
    if (!environment.contains(QStringLiteral("QT_QPA_PLATFORM")))
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // A session without one (a CI job) gets a runtime folder of the run's own for the stations' Qt.
    QTemporaryDir runtime;
    if (!environment.contains(QStringLiteral("XDG_RUNTIME_DIR")) && runtime.isValid())
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (int i = 0; i < options.stations; ++i) {
        auto station = std::make_unique<QProcess>();
        station->setProcessEnvironment(environment);
        // The stations' stderr goes straight to the driver's, leaving their stdout for the report.
        station->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        station->start(QCoreApplication::applicationFilePath(), options.stationArguments(i));
        stations.push_back(std::move(station));
    }
    // Meanwhile the driver times a plain statement now and then: what the machine and the server give any
    // round trip, against which the stations' action times are read. Between times it plays the servers,
    // whose orders hold tables until they are paid.
    StationResults all;
    std::vector<double> plainMs;
    services::DataServerClock clock(*connection);
    // The servers' pace is the hosts' total: 4 stations at 5 actions a second give 20, so a party
    // pays 1 to 4 s after ordering.
    OrderTaking servers(*connection, options.seed, options.stations * options.rate);
    // The driver's seconds count from after the stations are started.
    const QDeadlineTimer stationsEnd(std::chrono::seconds(options.seconds));
    while (!stationsEnd.hasExpired()) {
        QElapsedTimer plain;
        plain.start();
        try {
            db::scalar(*connection, QStringLiteral("SELECT 1"));
            plainMs.push_back(double(plain.nsecsElapsed()) / 1e6);
        } catch (const db::DbError&) {
            // A station would have met the same; its report tells.
        }
        try {
            // The business day is worked out again on each turn.
            servers.Turn(clock.serverNow(), tables::TableActionsBusinessDay(*connection, clock));
        } catch (const db::DbError& e) {
            ++all.errors[QStringLiteral("the servers' orders could not be taken or paid: ") + e.text()];
        }
        QThread::msleep(100);
    }
    // One 120 s deadline counts for all the waits together; each wait gets at least 1 ms once the
    // deadline is spent.
    const QDeadlineTimer stop(std::chrono::seconds(120));
    for (int i = 0; i < options.stations; ++i) {
        QProcess& station = *stations[size_t(i)];
        if (!station.waitForFinished(int(std::max<qint64>(1, stop.remainingTime())))) {
            station.kill();
            station.waitForFinished();
            ++all.errors[QStringLiteral("station %1 did not finish in time").arg(i)];
            continue;
        }
        StationResults results;
        // Only the last line of a station's output is read as its report, so earlier lines are
        // ignored.
        const QByteArray report = station.readAllStandardOutput().trimmed();
        if (station.exitStatus() != QProcess::NormalExit || station.exitCode() != 0 ||
            !StationResults::fromJson(report.mid(report.lastIndexOf('\n') + 1), results)) {
            ++all.errors[QStringLiteral("station %1 ended without its report (exit status %2)")
                             .arg(i)
                             .arg(station.exitCode())];
            continue;
        }
        all.add(results);
    }

    QStringList violations;
    try {
        finished.add(all.finishedWaitListParties, all.finishedReservations);
        // The parties finished before the run and those the stations set out to finish together
        // form what may be Done. The checks run even when some stations failed to report.
        violations =
            CheckTheFloor(*connection, {all.waitListParties, all.walkIns, all.reservations}, finished);
    } catch (const db::DbError& e) {
        ++all.errors[QStringLiteral("the checks could not read the data: ") + e.text()];
    }

    out << QStringLiteral(
               "ovt-stress: %1 stations on %2 \"%3\" for %4 s, seed %5, %6 actions a second each\n")
               .arg(options.stations)
               .arg(engineOf(options), options.database)
               .arg(options.seconds)
               .arg(options.seed)
               .arg(options.rate);
    out << "actions: " << all.actionCount() << "\n";
    for (auto it = all.actions.cbegin(); it != all.actions.cend(); ++it)
        out << QStringLiteral("  %1  %2 (%3; %4 round trips each)\n")
                   .arg(it.value(), 6)
                   .arg(it.key(), timesOf(all.actionMs.value(it.key())))
                   .arg(double(all.roundTrips.value(it.key())) / it.value(), 0, 'f', 1);
    out << QStringLiteral("orders the servers took meanwhile: %1, paid: %2\n")
               .arg(servers.opened())
               .arg(servers.closed());
    out << "told to the user (conflicts and refusals, in the station's words): " << all.toldCount() << "\n";
    printCounts(out, all.told);
    int questions = 0;
    for (int n : all.questions)
        questions += n;
    out << "questions asked: " << questions << "\n";
    printCounts(out, all.questions);
    out << "errors: " << all.errorCount() << "\n";
    printCounts(out, all.errors);
    out << "violations: " << violations.size() << "\n";
    for (const QString& v : violations)
        out << "  " << v << "\n";
    out << "action time: " << timesOf(all.allActionMs()) << "\n";
    out << "a plain round trip meanwhile (SELECT 1 from the driver): " << timesOf(plainMs) << "\n";
    // Exit status 1 for any violation or error, the driver's own errors included.
    return violations.isEmpty() && all.errorCount() == 0 ? 0 : 1;
}

} // namespace stress
