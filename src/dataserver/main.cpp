// ovt-dataserver: prepares the databases the station works on, embedded or on PostgreSQL.
#include "core/WallClock.h"
#include "dataserver/ConnInfo.h"
#include "dataserver/Provisioning.h"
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
    "\n"
    "CONNINFO is a PostgreSQL superuser's connection, e.g. \"host=127.0.0.1 port=22007 user=postgres "
    "password=x\".\n"
    "The passwords of the roles \"OVT User\" and \"SUser\" may also come from OVT_USER_PASSWORD and\n"
    "OVT_SYSTEM_PASSWORD. load puts a restaurant described in JSON into a database (default \"OVT Data\").\n";

struct Arguments {
    QString command;
    QString file;
    QString dataFolder;
    QString pg;
    QString database = db::databases::kAppData;
    bool sample = false;
    QString userPassword;
    QString systemPassword;
};

std::optional<Arguments> parse(const QStringList& args) {
    if (args.size() < 2)
        return std::nullopt;
    Arguments a;
    a.command = args[1];
    a.userPassword = qEnvironmentVariable("OVT_USER_PASSWORD", QStringLiteral("gorvask"));
    a.systemPassword = qEnvironmentVariable("OVT_SYSTEM_PASSWORD", QStringLiteral("gorvask"));
    for (int i = 2; i < args.size(); ++i) {
        const QString& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == QLatin1String("--sample"))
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
    if (a.command != QLatin1String("init") && a.command != QLatin1String("load"))
        return std::nullopt;
    return a;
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
