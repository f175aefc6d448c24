/*
 * Runs one server search and hands its result back through out-parameters, and wraps that as the
 * station's search function. Begin must run before any window exists, because a fixed address
 * closes the search without one. Finish runs after RunModal returns, copies out the chosen server
 * and rethrows any failure recorded during the search.
 */
#include "discovery/FindServer.h"

#include "discovery/DiscoveryWindow.h"

namespace discovery {

QString Execute(const QString& appCode, bool setupMode, QString& serverName, QString& serverVersion,
                int& mainPort, int& adminPort, bool detectOnly, services::ServerSettingsFile& settings,
                const DiscoveryParameters& parameters) {
    Search search(appCode, setupMode, detectOnly, settings, parameters);
    search.Begin(serverName);
    if (!search.IsClosed()) {
        DiscoveryWindow form(search);
        form.RunModal();
    }
    return search.Finish(serverName, serverVersion, mainPort, adminPort);
}

services::ServerSearch NetworkSearch(const DiscoveryParameters& parameters) {
    return [parameters](const QString& appCode, services::ServerSettingsFile& settings) {
        services::FoundServer found;
        QString version;
        int adminPort = services::kAdminPort;
        found.address = Execute(appCode, false, found.name, version, found.mainPort, adminPort, false,
                                settings, parameters);
        return found;
    };
}

} // namespace discovery
