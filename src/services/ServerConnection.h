#pragma once

#include "services/DataSession.h"
#include "services/StationCommandLine.h"

#include <functional>

namespace services {

class ServerSettingsFile;

struct ServerConnectResult {
    bool ok = false;
    QString serverName; // the chosen server's name, or the address used as its name
    QString message;    // "Connected to <name>", or why no server was chosen
    bool isLocal = false;
    DataSession session;
};

// A data server chosen on the network.
struct FoundServer {
    QString address; // empty: none was chosen
    QString name;
    int mainPort = kMainPort;
};

// Looks for the data server on the network, asking the user when it must (discovery/FindServer.h carries the
// station's search and its window). May throw when the search cannot be made.
using ServerSearch = std::function<FoundServer(const QString& appCode, ServerSettingsFile& settings)>;

// Chooses the data server and opens the session to it: the embedded databases of a data folder (command line,
// then the settings file), a server at the command line's address, or the server the search finds (none
// without a search).
ServerConnectResult ConnectToServer(const QString& appCode, const StationCommandLine& commandLine,
                                    ServerSettingsFile& settings, const ServerSearch& search);

// This computer's name.
QString GetLocalComputerName();

} // namespace services
