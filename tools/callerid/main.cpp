// ovt-callerid: the stand-in caller-ID line server. It keeps the lines in the CALLERID table of the
// station's database and answers the stations' claims over TCP; "ring" makes a line ring for demos and tests.
#include "LineServer.h"
#include "core/CommandLineAnswer.h"
#include "core/WallClock.h"
#include "dataserver/ConnInfo.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// Handed to core::answerCommandLine with the request and any error text; the ranges it states
// match the numberIn bounds in ReadOption and Parse.
const char* kUsage =
    "Usage:\n"
    "  ovt-callerid serve (--data-folder DIR | --pg CONNINFO) [--database NAME] [--listen 127.0.0.1]\n"
    "      [--port 22011] [--lines 4] [--yellow 15] [--red 30] [--clear 120] [--replies LIST]\n"
    "  ovt-callerid ring LINE PHONE NAME (--data-folder DIR | --pg CONNINFO) [--database NAME]\n"
    "  ovt-callerid --help | --version\n"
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

// Everything Parse reads from the command line; main turns a non-empty error into request Error
// before anything runs.
struct Arguments {
    core::CommandLineRequest request = core::CommandLineRequest::Run;
    QString command; // "serve" or "ring"
    QStringList positional;
    QString dataFolder;
    QString pg;
    // Used by both commands unless --database is given.
    QString database = db::databases::kAppData;
    // Starts from LineServerOptions' own defaults, which the usage text repeats; only serve's
    // options change it.
    callerid::LineServerOptions server;
    QString error; // what was not understood, with request Error
};

// Reads the option at args[i] and its value, moving i past them; false when it is not one of the command's.
bool ReadOption(const QStringList& args, int& i, bool serve, Arguments& a) {
    const QString& arg = args[i];
    // An option given last, without its value, is refused before its name is looked at, so Parse
    // reports its value as missing.
    if (i + 1 >= args.size())
        return false;
    const QString value = args[++i];
    int number = 0;
    if (arg == QLatin1String("--data-folder"))
        a.dataFolder = value;
    else if (arg == QLatin1String("--pg"))
        a.pg = value;
    else if (arg == QLatin1String("--database"))
        a.database = value;
    else if (!serve)
        return false;
    else if (arg == QLatin1String("--listen"))
        return a.server.ListenAddress.setAddress(value);
    else if (arg == QLatin1String("--port") && core::numberIn(value, 0, 65535, number))
        a.server.Port = static_cast<quint16>(number);
    else if (arg == QLatin1String("--lines") && core::numberIn(value, 1, 99, number))
        a.server.Lines = number;
    else if (arg == QLatin1String("--yellow") && core::numberIn(value, 1, 86400, number))
        a.server.YellowSeconds = number;
    else if (arg == QLatin1String("--red") && core::numberIn(value, 1, 86400, number))
        a.server.RedSeconds = number;
    else if (arg == QLatin1String("--clear") && core::numberIn(value, 1, 86400, number))
        a.server.ClearSeconds = number;
    else if (arg == QLatin1String("--replies"))
        a.server.Replies = value.isEmpty() ? QByteArrayList() : value.toLatin1().split(',');
    else
        return false;
    // Reached only by options that set a field; --listen returns earlier with whether the address
    // could be read.
    return true;
}

Arguments Parse(const QStringList& args) {
    Arguments a;
    // A help or version request ends parsing before the command is looked at.
    a.request = core::helpOrVersionAsked(args);
    if (a.request != core::CommandLineRequest::Run)
        return a;
    // The command must come right after the program name; with none, value gives an empty string
    // and the error asks "serve or ring?".
    a.command = args.value(1);
    const bool serve = a.command == QLatin1String("serve");
    if (!serve && a.command != QLatin1String("ring")) {
        a.error = a.command.isEmpty() ? QStringLiteral("serve or ring?")
                                      : QStringLiteral("\"%1\" is not understood").arg(a.command);
        return a;
    }
    // For ring, any argument not starting with -- is collected as LINE, PHONE and NAME in order,
    // so options may sit between them; for serve every argument goes to ReadOption, which moves i
    // past its value.
    for (int i = 2; i < args.size(); ++i) {
        const QString arg = args[i];
        // Parsing stops at the first argument not understood.
        if (!serve && !arg.startsWith(QLatin1String("--"))) {
            a.positional << arg;
        } else if (!ReadOption(args, i, serve, a)) {
            a.error = QStringLiteral("\"%1\" is not understood, or its value is missing or wrong").arg(arg);
            return a;
        }
    }
    int line = 0;
    // Checked after all options are read: ring needs exactly three positionals with a line from 1
    // to 99. Either command needs exactly one of --data-folder and --pg, so both or neither fails
    // the equality test.
    if (!serve && (a.positional.size() != 3 || !core::numberIn(a.positional[0], 1, 99, line)))
        a.error = QStringLiteral("ring needs a line from 1 to 99, a phone and a name");
    else if (a.dataFolder.isEmpty() == a.pg.isEmpty())
        a.error = QStringLiteral("give either --data-folder or --pg");
    return a;
}

// Returns 2 for an unreadable connection text, 0 after a ring, and otherwise the event loop's
// result once the server stops; exceptions are left to main.
int Run(const Arguments& a, QTextStream& out) {
    const std::optional<db::ConnectionSettings> settings =
        dataserver::databaseSettings(a.dataFolder, a.pg, a.database);
    if (!settings) {
        out << "The PostgreSQL connection text is not understood: " << a.pg << "\n";
        return 2;
    }
    db::Connection connection(*settings);
    data::CallerIdLines lines(connection);
    if (a.command == QLatin1String("ring")) {
        // Parse has already checked that this is a number from 1 to 99.
        const int line = a.positional[0].toInt();
        lines.ring(line, a.positional[1], a.positional[2], core::wallClockNow());
        out << "Line " << line << " rings: " << a.positional[2] << " " << a.positional[1] << "\n";
        return 0;
    }
    // The server keeps references to lines and out, both of which live in this frame until exec
    // returns.
    callerid::LineServer server(lines, a.server, out);
    server.Listen();
    return QCoreApplication::exec();
}

} // namespace

// Exits with answerCommandLine's status when it gives one and otherwise with Run's; a database or
// other error is printed to standard output and exits with 1.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    Arguments args = Parse(app.arguments());
    if (!args.error.isEmpty())
        args.request = core::CommandLineRequest::Error;
    if (const std::optional<int> status = core::answerCommandLine(
            QStringLiteral("ovt-callerid"), args.request, QString::fromUtf8(kUsage), args.error))
        return *status;
    // DbError is caught first so its own text is shown; any other standard exception, such as the
    // one Listen throws, prints its what().
    try {
        return Run(args, out);
    } catch (const db::DbError& e) {
        out << "Database error: " << e.text() << "\n";
    } catch (const std::exception& e) {
        out << "Error: " << e.what() << "\n";
    }
    return 1;
}
