#pragma once

#include "db/Connection.h"
#include "db/Schema.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace dataserver {

// The file of an embedded database in a data folder.
QString sqliteFileOf(const QString& dataFolder, const QString& databaseName);

struct InitOptions {
    bool sample = false;        // fill "OVT Sample" with the sample restaurant when it is new
    QString userPassword;       // password of "OVT User"
    QString systemUserPassword; // password of "SUser"
    QString computerName;       // answered by "ServerID"
};

// What an init did, one line per step, for the operator.
using InitReport = QStringList;

// Creates the embedded databases ("OVT Data", "OVT Sample", "Install") in a folder. Running it again changes
// nothing that exists and loses nothing.
InitReport initDataFolder(const QString& dataFolder, const InitOptions& options, const QDateTime& now);

// Creates the roles, the databases ("OVT Data", "OVT Sample", "OVT System Data", "Install"), their tables and
// the server procedures on a PostgreSQL server. `admin` is a superuser's connection to any database.
InitReport initPostgres(const db::ConnectionSettings& admin, const InitOptions& options,
                        const QDateTime& now);

// Creates the tables and indexes of one kind of database; on PostgreSQL also the server procedures and the
// rights of the two roles.
void createSchema(db::Connection& connection, db::SchemaKind kind, const QString& computerName);

// Registers this build of the station in the "Install" database when it is not registered yet.
void registerStationBuild(db::Connection& install);

// True when the database holds no restaurant yet (no rooms, no staff).
bool isEmptyRestaurant(db::Connection& connection);

} // namespace dataserver
