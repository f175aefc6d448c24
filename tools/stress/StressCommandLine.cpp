/*
 * Turns ovt-stress's arguments into a StressCommandLine and back again. parse reads every option
 * as a name with a value, checks each value and then the combination, and reports any failure by
 * setting the request to Error with a message. stationArguments rebuilds the options for a station
 * process, and settings hands the database choice to the data server's connection code.
 */
#include "StressCommandLine.h"

#include "dataserver/ConnInfo.h"
#include "db/Schema.h"

namespace stress {
namespace {

// Fields parsed so far are kept; only the request and the message change.
StressCommandLine failed(StressCommandLine c, const QString& error) {
    c.request = StressCommandLine::Request::Error;
    c.error = error;
    return c;
}

// A whole number from `lowest` to `highest`.
std::optional<qint64> numberOf(const QString& text, qint64 lowest, qint64 highest) {
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Text that is not a whole number, or a number outside the range with both ends included,
    // gives nothing.
    if (!ok || n < lowest || n > highest)
        return std::nullopt;
    return n;
}

} // namespace

QString usage() {
    return QStringLiteral(
        "Usage:\n"
        "  ovt-stress (--pg CONNINFO | --data-folder DIR) [--database NAME] --stations N --seconds S\n"
        "      --seed K [--rate R]\n"
        "  ovt-stress --help | --version\n"
        "\n"
        "Starts N station processes without windows on one database (default \"OVT Sample\"). For S seconds\n"
        "each runs the station's own seating, table, hold and wait-list actions, chosen at random from seed "
        "K,\n"
        "R actions a second (default 5). Then it checks the data and prints the actions done, what the\n"
        "stations told their users, errors, violations and the action times. The exit status is 1 when a\n"
        "check finds a violation or a station met an error, 2 for a command line that cannot be run.\n"
        "CONNINFO is a PostgreSQL connection, e.g. \"host=127.0.0.1 port=22007 user=postgres\"; give the\n"
        "password in PGPASSWORD or a password file (~/.pgpass). With --data-folder the stations share the\n"
        "embedded database file in DIR.\n");
}

StressCommandLine StressCommandLine::parse(const QStringList& args) {
    StressCommandLine c;
    c.database = db::databases::kSample;
    // Help or version is decided from all the arguments before any option is read, so a bad option
    // beside --help is not reported.
    c.request = core::helpOrVersionAsked(args);
    if (c.request != Request::Run)
        return c;
    const QStringList rest = args.mid(1);
    bool seeded = false;
    for (int i = 0; i < rest.size(); ++i) {
        const QString& arg = rest[i];
        // Every option takes a value. --station is left out of the usage text because only the
        // driver gives it, to its station processes.
        static const QStringList withValue{QStringLiteral("--pg"),       QStringLiteral("--data-folder"),
                                           QStringLiteral("--database"), QStringLiteral("--stations"),
                                           QStringLiteral("--seconds"),  QStringLiteral("--seed"),
                                           QStringLiteral("--rate"),     QStringLiteral("--station")};
        if (!withValue.contains(arg))
            return failed(c, QStringLiteral("unknown option \"%1\"").arg(arg));
        if (i + 1 >= rest.size())
            return failed(c, QStringLiteral("%1 needs a value").arg(arg));
        // The next argument is taken as the value whatever it is: "--seconds --seed" makes
        // "--seed" the value, which then fails as a number.
        const QString value = rest[++i];
        if (arg == QLatin1String("--pg")) {
            c.pg = value;
        } else if (arg == QLatin1String("--data-folder")) {
            c.dataFolder = value;
        } else if (arg == QLatin1String("--database")) {
            c.database = value;
        } else if (arg == QLatin1String("--rate")) {
            bool ok = false;
            c.rate = value.toDouble(&ok);
            // A rate above 0 and at most 1000 actions a second is accepted.
            if (!ok || c.rate <= 0 || c.rate > 1000)
                return failed(
                    c, QStringLiteral("--rate: \"%1\" is not a number of actions a second").arg(value));
        } else {
            const bool isSeed = arg == QLatin1String("--seed");
            // --seed and --station may be 0, and the others start at 1. The seed may reach
            // 0xFFFFFFFF, the largest quint32, and the others 100000.
            const qint64 lowest = isSeed || arg == QLatin1String("--station") ? 0 : 1;
            const std::optional<qint64> n = numberOf(value, lowest, isSeed ? 0xFFFFFFFF : 100000);
            if (!n)
                return failed(c, QStringLiteral("%1: \"%2\" is not a valid number").arg(arg, value));
            if (arg == QLatin1String("--stations"))
                c.stations = int(*n);
            else if (arg == QLatin1String("--seconds"))
                c.seconds = int(*n);
            else if (arg == QLatin1String("--station"))
                c.station = int(*n);
            else {
                c.seed = quint32(*n);
                seeded = true;
            }
        }
    }
    if (c.dataFolder.isEmpty() == c.pg.isEmpty())
        return failed(c, QStringLiteral("give either --data-folder or --pg"));
    // Zero marks an option not given, since a given --stations or --seconds is at least 1. The
    // seed can be 0, so it needs its own flag.
    if (c.stations == 0 || c.seconds == 0 || !seeded)
        return failed(c, QStringLiteral("--stations, --seconds and --seed are needed"));
    // Stations are numbered from 0: with --stations 2, --station 2 fails.
    if (c.station && *c.station >= c.stations)
        return failed(c, QStringLiteral("--station: there are only %1 stations").arg(c.stations));
    // The connection text is tried here, so a bad one fails before any process starts.
    if (!c.pg.isEmpty() && !c.settings())
        return failed(c, QStringLiteral("--pg: \"%1\" is not a connection text").arg(c.pg));
    return c;
}

std::optional<db::ConnectionSettings> StressCommandLine::settings() const {
    return dataserver::databaseSettings(dataFolder, pg, database);
}

QStringList StressCommandLine::stationArguments(int number) const {
    QStringList arguments;
    // --pg goes first when both are set, though parse accepts only one of the two.
    if (!pg.isEmpty())
        arguments << QStringLiteral("--pg") << pg;
    else
        arguments << QStringLiteral("--data-folder") << dataFolder;
    arguments << QStringLiteral("--database") << database << QStringLiteral("--stations")
              << QString::number(stations) << QStringLiteral("--seconds") << QString::number(seconds)
              << QStringLiteral("--seed") << QString::number(seed) << QStringLiteral("--rate")
              << QString::number(rate) << QStringLiteral("--station") << QString::number(number);
    return arguments;
}

} // namespace stress
