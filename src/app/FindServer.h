#pragma once

#include "app/DataSession.h"
#include "app/FindServerSearch.h"
#include "app/StationCommandLine.h"

class QWidget;

namespace app {

class ServerSettingsFile;

struct ServerConnectResult {
    bool ok = false;
    QString serverName; // the chosen server's name, or the address used as its name
    QString message;    // "Connected to <name>", or why no server was chosen
    bool isLocal = false;
    DataSession session;
};

// Chooses the data server and opens the session to it: the embedded databases of a data folder (command line,
// then the settings file), a server at the command line's address, or the server that Execute finds.
ServerConnectResult ConnectToServer(const QString& appCode, const StationCommandLine& commandLine,
                                    ServerSettingsFile& settings,
                                    const DiscoveryParameters& parameters = DiscoveryParameters());

// Finds the data server: a fixed address from the settings file, or a search on the network carried by the
// discovery window. Returns the chosen server's address (empty when none) with its name, version and ports.
// Throws DiscoveryError when the search cannot receive replies.
QString Execute(const QString& appCode, bool setupMode, QString& serverName, QString& serverVersion,
                int& mainPort, int& adminPort, bool detectOnly, ServerSettingsFile& settings,
                const DiscoveryParameters& parameters = DiscoveryParameters());

} // namespace app
