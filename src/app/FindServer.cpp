/*
 * Decides which data server the station uses and opens its session. A data folder, from the
 * command line first and then the settings file, selects the embedded databases with no connection
 * made; otherwise the server comes from the command line, the local-server setting or the saved
 * address, in that order, and the session counts as open once the system database accepts a
 * connection.
 */
#include "app/FindServer.h"

#include "app/ServerSettingsFile.h"
#include "db/DbError.h"
#include "db/Schema.h"

#include <QDir>
#include <QSysInfo>

namespace app {
namespace {

// "HOST" or "HOST:PORT"; the main port when none is given.
void splitServer(const QString& text, QString& address, int& port) {
    // Example: "host:5433" gives host and 5433; "host:abc", ":5433" and "fe80::1" keep the whole
    // text with the main port, since the colon must be the only one and not the first character.
    address = text;
    port = kMainPort;
    const int colon = text.lastIndexOf(QLatin1Char(':'));
    if (colon > 0 && text.indexOf(QLatin1Char(':')) == colon) {
        bool ok = false;
        const int p = text.mid(colon + 1).toInt(&ok);
        if (ok) {
            address = text.left(colon);
            port = p;
        }
    }
}

// Any name starting with 127 counts as local, as does the machine's own host name.
bool isLocalName(const QString& name) {
    return name == QSysInfo::machineHostName() || name.startsWith(QLatin1String("127")) ||
           name == QLatin1String("LocalHost");
}

} // namespace

ServerConnectResult ConnectToServer(const QString& appCode, const StationCommandLine& commandLine,
                                    ServerSettingsFile& settings) {
    ServerConnectResult result;
    DataSession& session = result.session;
    session.user = appCode + QStringLiteral(" User");

    // An empty data folder falls through to the server choice; a given but missing one stops here
    // rather than trying a server.
    const QString folder = !commandLine.dataFolder.isEmpty() ? commandLine.dataFolder : settings.dataFolder();
    if (!folder.isEmpty()) {
        if (!QDir(folder).exists()) {
            result.message = QStringLiteral("The data folder \"%1\" does not exist.").arg(folder);
            return result;
        }
        session.engine = db::Engine::SQLite;
        session.dataFolder = folder;
        // No connection is opened for the embedded case: the folder's existence is the only check.
        result.serverName = QSysInfo::machineHostName();
        result.isLocal = true;
        result.ok = true;
        result.message = QStringLiteral("Connected to ") + result.serverName;
        return result;
    }

    QString serverName;
    if (!commandLine.server.isEmpty()) {
        splitServer(commandLine.server, session.address, session.port);
        serverName = session.address;
    } else if (settings.localServer() == 1) {
        session.address = QStringLiteral("127.0.0.1");
        serverName = session.address;
    } else if (!settings.serverIP().isEmpty()) {
        session.address = settings.serverIP();
        serverName = session.address;
        // The saved address is written back unless it is a loopback one.
        if (!serverName.startsWith(QLatin1String("127")))
            settings.setServerIP(session.address);
    } else {
        result.message = QStringLiteral("No Data Servers were selected.");
        return result;
    }
    // Recorded before the connection is tried, so a failed attempt still updates the last server
    // name.
    settings.setLastServerName(serverName);

    try {
        // The session is open once the server accepts us on its system database.
        db::Connection probe(session.settingsFor(db::databases::kSystem));
    } catch (const db::DbError& e) {
        result.message = e.text();
        return result;
    }
    result.ok = true;
    result.serverName = serverName;
    result.isLocal = isLocalName(serverName);
    result.message = QStringLiteral("Connected to ") + serverName;
    return result;
}

} // namespace app
