/*
 * Gives a database's connection settings: NAME.sqlite in the data folder when embedded, else the
 * PostgreSQL server's address, port, user and password.
 */
#include "app/DataSession.h"

#include <QDir>

namespace app {

db::ConnectionSettings DataSession::settingsFor(const QString& databaseName) const {
    if (isEmbedded())
        return db::ConnectionSettings::sqlite(
            QDir(dataFolder).filePath(databaseName + QStringLiteral(".sqlite")));
    return db::ConnectionSettings::postgres(address, port, databaseName, user, password);
}

} // namespace app
