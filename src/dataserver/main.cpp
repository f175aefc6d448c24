// ovt-dataserver: prepares the databases the station works on, embedded or on PostgreSQL, and answers the
// stations' search for their data server.
#include "core/WallClock.h"
#include "dataserver/CommandLine.h"
#include "dataserver/ConnInfo.h"
#include "dataserver/Provisioning.h"
#include "dataserver/Responder.h"
#include "dataserver/RestaurantLoader.h"
#include "db/DbError.h"

#include <QCoreApplication>
#include <QFile>
#include <QSysInfo>
#include <QTextStream>

namespace {

// Answers discovery requests until the program is stopped.
int serve(const dataserver::CommandLine& a, const db::ConnectionSettings& admin, QTextStream& out) {
    // The system database lives on the same server and uses the same credentials as the admin
    // connection; only the database name differs.
    db::ConnectionSettings system = admin;
    system.database = db::databases::kSystem;
    dataserver::Responder responder(a.responder,
                                    dataserver::unregisteredCodesOf(system, [](const QString& line) {
                                        QTextStream(stderr) << line << "\n";
                                    }));
    // Throws before anything is printed when the name or the port cannot be used, and main reports
    // the error.
    responder.listen();
    out << "Answering discovery requests on " << a.responder.listenAddress.toString() << ":"
        << responder.localPort() << " as \"" << a.responder.name << "\" (main port " << a.responder.mainPort
        << ", administration port " << a.responder.adminPort << "), replies to port " << a.responder.replyPort
        << "\n";
    // Flushed now, because exec does not return until the program is stopped.
    out.flush();
    return QCoreApplication::exec();
}

int run(const dataserver::CommandLine& a, QTextStream& out, QTextStream& err) {
    // Taken once, so the init and the load count every relative value from the same moment.
    const QDateTime now = core::wallClockNow();
    std::optional<db::ConnectionSettings> admin;
    if (!a.pg.isEmpty()) {
        admin = dataserver::parseConnInfo(a.pg);
        if (!admin) {
            err << "ovt-dataserver: the PostgreSQL connection text is not understood: " << a.pg << "\n";
            // Exit code 2 for connection text that cannot be read; the other failures end with 1.
            return 2;
        }
    }
    if (a.command == QLatin1String("init")) {
        dataserver::InitOptions options;
        options.sample = a.sample;
        options.userPassword = a.userPassword;
        options.systemUserPassword = a.systemPassword;
        // ServerID answers with this host's name.
        options.computerName = QSysInfo::machineHostName();
        // With connection text the PostgreSQL server is prepared; without it, the embedded files
        // of the data folder are.
        const QStringList report = admin ? dataserver::initPostgres(*admin, options, now)
                                         : dataserver::initDataFolder(a.dataFolder, options, now);
        for (const QString& line : report)
            out << line << "\n";
        return 0;
    }
    if (a.command == QLatin1String("serve"))
        return serve(a, *admin, out);
    // Any command other than init and serve loads the named restaurant file.
    QFile file(a.file);
    if (!file.open(QIODevice::ReadOnly)) {
        err << "ovt-dataserver: cannot read " << a.file << ": " << file.errorString() << "\n";
        return 1;
    }
    // The connection text, if any, was understood above.
    db::Connection connection(*dataserver::databaseSettings(a.dataFolder, a.pg, a.database));
    const int rows = dataserver::loadRestaurant(connection, file.readAll(), now);
    out << "Loaded " << rows << " rows into \"" << a.database << "\".\n";
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // answerCommandLine returns an exit code when it has dealt with the command line itself;
    // otherwise the run goes on.
    const dataserver::CommandLine args = dataserver::CommandLine::parse(app.arguments());
    if (const std::optional<int> answered = core::answerCommandLine(
            QStringLiteral("ovt-dataserver"), args.request, dataserver::usage(), args.error))
        return *answered;
    try {
        return run(args, out, err);
    } catch (const db::DbError& e) {
        err << "ovt-dataserver: database error: " << e.text() << "\n";
    } catch (const std::exception& e) {
        err << "ovt-dataserver: " << e.what() << "\n";
    }
    return 1;
}
