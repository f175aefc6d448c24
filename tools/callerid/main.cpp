// ovt-callerid: the stand-in caller-ID line server. It keeps the lines in the CALLERID table of the
// station's database and answers the stations' claims over TCP; "ring" makes a line ring for demos and tests.
#include "LineServer.h"
#include "core/WallClock.h"
#include "dataserver/ConnInfo.h"
#include "dataserver/Provisioning.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

const char* kUsage =
    "Usage:\n"
    "  ovt-callerid serve (--data-folder DIR | --pg CONNINFO) [--database NAME] [--listen 127.0.0.1]\n"
    "      [--port 22011] [--lines 4] [--yellow 15] [--red 30] [--clear 120] [--replies LIST]\n"
    "  ovt-callerid ring LINE PHONE NAME (--data-folder DIR | --pg CONNINFO) [--database NAME]\n"
    "\n"
    "The lines live in the table CALLERID of the database NAME (default \"OVT Data\"): the embedded one in\n"
    "DIR, or the one on the PostgreSQL server of CONNINFO (e.g. \"host=127.0.0.1 port=22007 user=postgres\n"
    "password=x\"). serve makes lines 1 to --lines, greets each station with the yellow, red and clear "
    "times\n"
    "in seconds, and answers \"lock\", \"unlock\", \"clear\" and \"answer\" until it is stopped; --port 0 "
    "takes\n"
    "any free port and prints it. --replies N,Y answers every lock, unlock and clear with those lines "
    "instead\n"
    "(an empty LIST answers nothing), for trying a station's handling of refusals and silence.\n"
    "ring shows the caller PHONE and NAME on LINE, ringing from now on.\n";

struct Arguments {
    QString command;
    QStringList positional;
    QString dataFolder;
    QString pg;
    QString database = db::databases::kAppData;
    callerid::LineServerOptions server;
};

bool NumberIn(const QString& text, int lowest, int highest, int& value) {
    bool ok = false;
    value = text.toInt(&ok);
    return ok && value >= lowest && value <= highest;
}

std::optional<Arguments> Parse(const QStringList& args) {
    if (args.size() < 2)
        return std::nullopt;
    Arguments a;
    a.command = args[1];
    const bool serve = a.command == QLatin1String("serve");
    if (!serve && a.command != QLatin1String("ring"))
        return std::nullopt;
    for (int i = 2; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        int number = 0;
        if (arg == QLatin1String("--data-folder") && hasValue)
            a.dataFolder = args[++i];
        else if (arg == QLatin1String("--pg") && hasValue)
            a.pg = args[++i];
        else if (arg == QLatin1String("--database") && hasValue)
            a.database = args[++i];
        else if (serve && arg == QLatin1String("--listen") && hasValue) {
            if (!a.server.ListenAddress.setAddress(args[++i]))
                return std::nullopt;
        } else if (serve && arg == QLatin1String("--port") && hasValue &&
                   NumberIn(args[++i], 0, 65535, number))
            a.server.Port = static_cast<quint16>(number);
        else if (serve && arg == QLatin1String("--lines") && hasValue && NumberIn(args[++i], 1, 99, number))
            a.server.Lines = number;
        else if (serve && arg == QLatin1String("--yellow") && hasValue &&
                 NumberIn(args[++i], 1, 86400, number))
            a.server.YellowSeconds = number;
        else if (serve && arg == QLatin1String("--red") && hasValue && NumberIn(args[++i], 1, 86400, number))
            a.server.RedSeconds = number;
        else if (serve && arg == QLatin1String("--clear") && hasValue &&
                 NumberIn(args[++i], 1, 86400, number))
            a.server.ClearSeconds = number;
        else if (serve && arg == QLatin1String("--replies") && hasValue) {
            const QString list = args[++i];
            a.server.Replies = list.isEmpty() ? QByteArrayList() : list.toLatin1().split(',');
        } else if (!serve && !arg.startsWith(QLatin1String("--")))
            a.positional << arg;
        else
            return std::nullopt;
    }
    int line = 0;
    if (!serve && (a.positional.size() != 3 || !NumberIn(a.positional[0], 1, 99, line)))
        return std::nullopt;
    if (a.dataFolder.isEmpty() == a.pg.isEmpty())
        return std::nullopt;
    return a;
}

// The station's clock is the server's; here the machine's own is as good.
class MachineClock : public core::ServerClock {
public:
    QDateTime serverNow() override { return core::wallClockNow(); }
    QDateTime localNow() const override { return core::wallClockNow(); }
};

int Run(const Arguments& a, QTextStream& out) {
    db::ConnectionSettings settings;
    if (!a.pg.isEmpty()) {
        const std::optional<db::ConnectionSettings> server = dataserver::parseConnInfo(a.pg);
        if (!server) {
            out << "The PostgreSQL connection text is not understood: " << a.pg << "\n";
            return 2;
        }
        settings = *server;
        settings.database = a.database;
    } else {
        settings = db::ConnectionSettings::sqlite(dataserver::sqliteFileOf(a.dataFolder, a.database));
    }
    db::Connection connection(settings);
    MachineClock clock;
    data::CustomerData lines(connection, clock);
    if (a.command == QLatin1String("ring")) {
        const int line = a.positional[0].toInt();
        lines.RingLine(line, a.positional[1], a.positional[2], clock.serverNow());
        out << "Line " << line << " rings: " << a.positional[2] << " " << a.positional[1] << "\n";
        return 0;
    }
    callerid::LineServer server(lines, a.server, out);
    server.Listen();
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const std::optional<Arguments> args = Parse(app.arguments());
    if (!args) {
        out << kUsage;
        return 2;
    }
    try {
        return Run(*args, out);
    } catch (const db::DbError& e) {
        out << "Database error: " << e.text() << "\n";
    } catch (const std::exception& e) {
        out << "Error: " << e.what() << "\n";
    }
    return 1;
}
