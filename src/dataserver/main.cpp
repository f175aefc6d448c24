// ovt-dataserver: prepares the databases the station works on, embedded or on PostgreSQL, and answers the
// stations' search for their data server.
#include "core/VersionInfo.h"
#include "core/WallClock.h"
#include "dataserver/ConnInfo.h"
#include "dataserver/Provisioning.h"
#include "dataserver/Responder.h"
#include "dataserver/RestaurantLoader.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTextStream>
#include <optional>

namespace {

const char* kUsage =
    "Usage:\n"
    "  ovt-dataserver init --data-folder DIR [--sample]\n"
    "  ovt-dataserver init --pg CONNINFO [--sample] [--user-password PW] [--system-password PW]\n"
    "  ovt-dataserver load FILE (--data-folder DIR | --pg CONNINFO) [--database NAME]\n"
    "  ovt-dataserver serve (--pg CONNINFO | --data-folder DIR) [--name NAME] [--main-port 22007]\n"
    "      [--admin-port 22008] [--version TEXT] [--listen 0.0.0.0] [--port 22009] [--reply-port 22010]\n"
    "\n"
    "CONNINFO is a PostgreSQL superuser's connection, e.g. \"host=127.0.0.1 port=22007 user=postgres "
    "password=x\".\n"
    "The passwords of the roles \"OVT User\" and \"SUser\" may also come from OVT_USER_PASSWORD and\n"
    "OVT_SYSTEM_PASSWORD. load puts a restaurant described in JSON into a database (default \"OVT Data\").\n"
    "serve answers the stations' discovery requests (UDP --port) with this server's name (default the\n"
    "computer's name) and ports, sent to the requester on --reply-port, and stays silent for programs\n"
    "un-registered by \"UnRegApp\" in \"OVT System Data\". It runs until it is stopped.\n";

struct Arguments {
    QString command;
    QString file;
    QString dataFolder;
    QString pg;
    QString database = db::databases::kAppData;
    bool sample = false;
    std::optional<QString> userPassword;
    std::optional<QString> systemPassword;
    dataserver::ResponderOptions responder;
};

// A port number from 0 (or 1) to 65535.
std::optional<quint16> portOf(const QString& text, int lowest) {
    bool ok = false;
    const int port = text.toInt(&ok);
    if (!ok || port < lowest || port > 65535)
        return std::nullopt;
    return quint16(port);
}

std::optional<Arguments> parse(const QStringList& args) {
    if (args.size() < 2)
        return std::nullopt;
    Arguments a;
    a.command = args[1];
    if (qEnvironmentVariableIsSet("OVT_USER_PASSWORD"))
        a.userPassword = qEnvironmentVariable("OVT_USER_PASSWORD");
    if (qEnvironmentVariableIsSet("OVT_SYSTEM_PASSWORD"))
        a.systemPassword = qEnvironmentVariable("OVT_SYSTEM_PASSWORD");
    a.responder.name = QSysInfo::machineHostName();
    a.responder.version = QString::fromLatin1(core::version::kFileVersion);
    const bool serve = a.command == QLatin1String("serve");
    for (int i = 2; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (serve && hasValue && arg == QLatin1String("--name")) {
            a.responder.name = args[++i];
        } else if (serve && hasValue && arg == QLatin1String("--version")) {
            a.responder.version = args[++i];
        } else if (serve && hasValue && arg == QLatin1String("--listen")) {
            if (!a.responder.listenAddress.setAddress(args[++i]))
                return std::nullopt;
        } else if (serve && hasValue &&
                   (arg == QLatin1String("--main-port") || arg == QLatin1String("--admin-port") ||
                    arg == QLatin1String("--port") || arg == QLatin1String("--reply-port"))) {
            const std::optional<quint16> port = portOf(args[++i], arg == QLatin1String("--port") ? 0 : 1);
            if (!port)
                return std::nullopt;
            if (arg == QLatin1String("--main-port"))
                a.responder.mainPort = *port;
            else if (arg == QLatin1String("--admin-port"))
                a.responder.adminPort = *port;
            else if (arg == QLatin1String("--port"))
                a.responder.port = *port;
            else
                a.responder.replyPort = *port;
        } else if (arg == QLatin1String("--sample"))
            a.sample = true;
        else if (arg == QLatin1String("--data-folder") && hasValue)
            a.dataFolder = args[++i];
        else if (arg == QLatin1String("--pg") && hasValue)
            a.pg = args[++i];
        else if (arg == QLatin1String("--database") && hasValue)
            a.database = args[++i];
        else if (arg == QLatin1String("--user-password") && hasValue)
            a.userPassword = args[++i];
        else if (arg == QLatin1String("--system-password") && hasValue)
            a.systemPassword = args[++i];
        else if (!arg.startsWith(QLatin1String("--")) && a.file.isEmpty())
            a.file = arg;
        else
            return std::nullopt;
    }
    if (a.dataFolder.isEmpty() == a.pg.isEmpty())
        return std::nullopt;
    if (a.command == QLatin1String("load") && a.file.isEmpty())
        return std::nullopt;
    if (a.command != QLatin1String("init") && a.command != QLatin1String("load") && !serve)
        return std::nullopt;
    return a;
}

// Answers discovery requests until the program is stopped.
int serve(const Arguments& a, const std::optional<db::ConnectionSettings>& admin, QTextStream& out) {
    dataserver::UnregisteredCodes unregistered = [] { return QStringList(); }; // embedded: none
    if (admin) {
        db::ConnectionSettings system = *admin;
        system.database = db::databases::kSystem;
        unregistered = dataserver::unregisteredCodesOf(system);
    }
    dataserver::Responder responder(a.responder, unregistered);
    responder.listen();
    out << "Answering discovery requests on " << a.responder.listenAddress.toString() << ":"
        << responder.localPort() << " as \"" << a.responder.name << "\" (main port " << a.responder.mainPort
        << ", administration port " << a.responder.adminPort << "), replies to port " << a.responder.replyPort
        << "\n";
    out.flush();
    return QCoreApplication::exec();
}

int run(const Arguments& a, QTextStream& out) {
    const QDateTime now = core::wallClockNow();
    std::optional<db::ConnectionSettings> admin;
    if (!a.pg.isEmpty()) {
        admin = dataserver::parseConnInfo(a.pg);
        if (!admin) {
            out << "The PostgreSQL connection text is not understood: " << a.pg << "\n";
            return 2;
        }
    }
    if (a.command == QLatin1String("init")) {
        dataserver::InitOptions options;
        options.sample = a.sample;
        options.userPassword = a.userPassword;
        options.systemUserPassword = a.systemPassword;
        options.computerName = QSysInfo::machineHostName();
        const QStringList report = admin ? dataserver::initPostgres(*admin, options, now)
                                         : dataserver::initDataFolder(a.dataFolder, options, now);
        for (const QString& line : report)
            out << line << "\n";
        return 0;
    }
    if (a.command == QLatin1String("serve"))
        return serve(a, admin, out);
    QFile file(a.file);
    if (!file.open(QIODevice::ReadOnly)) {
        out << "Cannot read " << a.file << ": " << file.errorString() << "\n";
        return 1;
    }
    db::ConnectionSettings settings;
    if (admin) {
        settings = *admin;
        settings.database = a.database;
    } else {
        settings = db::ConnectionSettings::sqlite(dataserver::sqliteFileOf(a.dataFolder, a.database));
    }
    db::Connection connection(settings);
    const int rows = dataserver::loadRestaurant(connection, file.readAll(), now);
    out << "Loaded " << rows << " rows into \"" << a.database << "\".\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const std::optional<Arguments> args = parse(app.arguments());
    if (!args) {
        out << kUsage;
        return 2;
    }
    try {
        return run(*args, out);
    } catch (const db::DbError& e) {
        out << "Database error: " << e.text() << "\n";
    } catch (const std::exception& e) {
        out << "Error: " << e.what() << "\n";
    }
    return 1;
}
