/*
 * Tells whether the Install database lists a newer build of a program than the running one,
 * comparing whole build numbers taken from the last dotted part of the version.
 */
#include "services/NewerBuildCheck.h"

#include "data/ServerProcedures.h"
#include "db/Schema.h"

#include <stdexcept>

namespace services {

std::optional<int> buildPartOf(const QString& fileVersion) {
    bool ok = false;
    const int build = fileVersion.section(QLatin1Char('.'), -1).toInt(&ok);
    return ok ? std::optional<int>(build) : std::nullopt;
}

bool isNewerBuildListed(const DataSession& session, const QString& programFileName,
                        const QString& fileVersion) {
    db::Connection connection(session.systemSettingsFor(db::databases::kInstall));
    const std::optional<int> listed = data::listedBuildNumber(connection, programFileName);
    // An unlisted program answers false before the running version is parsed, so a malformed
    // version throws only when a listing exists.
    if (!listed)
        return false;
    const std::optional<int> build = buildPartOf(fileVersion);
    if (!build)
        throw std::runtime_error(QStringLiteral("'%1' is not a valid integer value")
                                     .arg(fileVersion.section(QLatin1Char('.'), -1))
                                     .toStdString());
    return *build < *listed;
}

} // namespace services
