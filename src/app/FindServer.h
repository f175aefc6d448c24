#pragma once

#include "app/DataSession.h"
#include "app/StationCommandLine.h"

namespace app {

class ServerSettingsFile;

struct ServerConnectResult {
    bool ok = false;
    QString serverName; // the chosen server's name, or the address used as its name
    QString message;    // "Connected to <name>", or why no server was chosen
    bool isLocal = false;
    DataSession session;
};

// Chooses the data server: the embedded databases of a data folder (command line, then the settings file),
// a fixed address (command line "--server", "LocalServer", "ServerIP"), and checks that it answers.
ServerConnectResult ConnectToServer(const QString& appCode, const StationCommandLine& commandLine,
                                    ServerSettingsFile& settings);

} // namespace app
