/*
 * Picks the data server for the station and fills the session that reaches it. A data folder, from
 * the command line before the settings file, wins and gives a local embedded-database session with
 * no network probe. Otherwise the command line's address or the injected search supplies the
 * server. A connection to the system database is then opened as a probe, and every failure,
 * database error or other exception, comes back as a message in a result whose ok stays false.
 */
#include "services/ServerConnection.h"

#include "db/DbError.h"
#include "db/Schema.h"
#include "services/ServerSettingsFile.h"

#include <QDir>
#include <QSysInfo>

namespace services {
namespace {

// "HOST" or "HOST:PORT"; the main port when none is given.
void splitServer(const QString& text, QString& address, int& port) {
    address = text;
    port = kMainPort;
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    // Only a lone colon past the first character splits off a port: "host:81" gives port 81, while
    // two colons or a leading colon keep the whole text as the address.
    if (colon > 0 && text.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const int p = text.mid(colon + 1).toInt(&ok);
        if (ok) {
            address = text.left(colon);
            port = p;
        }
    }
}

// The comparisons are case-sensitive, so "localhost" in lower case does not count.
bool isLocalName(const QString& name) {
    return name == GetLocalComputerName() || name.startsWith(QLatin1String("127")) ||
           name == QLatin1String("LocalHost");
}

} // namespace

QString GetLocalComputerName() {
    return QSysInfo::machineHostName();
}

ServerConnectResult ConnectToServer(const QString& appCode, const StationCommandLine& commandLine,
                                    ServerSettingsFile& settings, const ServerSearch& search) {
    ServerConnectResult result;
    DataSession& session = result.session;
    session.user = appCode + QStringLiteral(" User");
    session.password = settings.userPassword();
    session.systemPassword = settings.systemPassword();

    const QString folder = !commandLine.dataFolder.isEmpty() ? commandLine.dataFolder : settings.dataFolder();
    if (!folder.isEmpty()) {
        if (!QDir(folder).exists()) {
            result.message = QStringLiteral("The data folder \"%1\" does not exist.").arg(folder);
            return result;
        }
        session.engine = db::Engine::SQLite;
        session.dataFolder = folder;
        result.serverName = GetLocalComputerName();
        result.isLocal = true;
        result.ok = true;
        result.message = QStringLiteral("Connected to ") + result.serverName;
        return result;
    }

    QString serverName;
    try {
        if (!commandLine.server.isEmpty()) {
            splitServer(commandLine.server, session.address, session.port);
            serverName = session.address;
            // The address is saved as the last server name before the probe, so it is kept even
            // when the server then refuses.
            settings.setLastServerName(serverName);
            settings.sync();
        } else {
            // Without a search nothing is found, and the empty address ends in the no-server
            // message.
            const FoundServer found = search ? search(appCode, settings) : FoundServer();
            session.address = found.address;
            session.port = found.mainPort;
            serverName = found.name;
            if (session.address.isEmpty()) {
                result.message = QStringLiteral("No Data Servers were selected.");
                return result;
            }
        }
        // The session is open once the server accepts us on its system database.
        db::Connection probe(session.settingsFor(db::databases::kSystem));
    } catch (const db::DbError& e) {
        result.message =
            QStringLiteral("Server %1:%2: ").arg(session.address, QString::number(session.port)) + e.text();
        return result;
    } catch (const std::exception& e) {
        result.message = QString::fromStdString(e.what());
        return result;
    }
    result.ok = true;
    result.serverName = serverName;
    result.isLocal = isLocalName(serverName);
    result.message = QStringLiteral("Connected to ") + serverName;
    return result;
}

} // namespace services
