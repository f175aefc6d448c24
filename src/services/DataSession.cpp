/*
 * Turns the session into connection settings for a database name. The system variant and placeOf
 * both go through settingsFor, so the choice between embedded files and the server is made in one
 * place.
 */
#include "services/DataSession.h"

#include <QDir>

namespace services {

db::ConnectionSettings DataSession::settingsFor(const QString& databaseName) const {
    if (isEmbedded())
        return db::ConnectionSettings::sqlite(db::sqliteFileOf(dataFolder, databaseName));
    return db::ConnectionSettings::postgres(address, port, databaseName, user, password);
}

db::ConnectionSettings DataSession::systemSettingsFor(const QString& databaseName) const {
    db::ConnectionSettings settings = settingsFor(databaseName);
    // Only the sign-on changes; the engine, address, port and file stay as settingsFor gave them.
    settings.user = db::roles::kSystemUser;
    settings.password = systemPassword;
    return settings;
}

QString DataSession::placeOf(const QString& databaseName) const {
    if (isEmbedded())
        return QStringLiteral("File: ") + QDir::toNativeSeparators(settingsFor(databaseName).sqliteFile);
    // Address "srv", port 22007 and database "main" give: Server: srv:22007, database "main".
    return QStringLiteral("Server: %1:%2, database \"%3\"").arg(address, QString::number(port), databaseName);
}

} // namespace services
