#pragma once

#include "services/DataSession.h"

#include <optional>

namespace services {

// The build part of a file version ("4.5.2.493" gives 493): only the last dotted part counts. Empty when it
// is not a whole number.
std::optional<int> buildPartOf(const QString& fileVersion);

// True when the "Install" database lists a higher "Build Number" for this program than the running build.
// Throws db::DbError when the database cannot be read and std::runtime_error when the running version's build
// part is not a number.
bool isNewerBuildListed(const DataSession& session, const QString& programFileName,
                        const QString& fileVersion);

} // namespace services
