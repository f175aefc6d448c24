#pragma once

#include "discovery/Search.h"
#include "services/ServerConnection.h"

namespace discovery {

// Finds the data server: a fixed address from the settings file, or a search on the network carried by the
// discovery window. Returns the chosen server's address (empty when none) with its name, version and ports.
// Throws DiscoveryError when the search cannot receive replies.
QString Execute(const QString& appCode, bool setupMode, QString& serverName, QString& serverVersion,
                int& mainPort, int& adminPort, bool detectOnly, services::ServerSettingsFile& settings,
                const DiscoveryParameters& parameters = DiscoveryParameters());

// The station's search: Execute, not in setup mode.
services::ServerSearch NetworkSearch(const DiscoveryParameters& parameters = DiscoveryParameters());

} // namespace discovery
