#pragma once

#include "db/Connection.h"
#include "db/Schema.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace dataserver {

struct InitOptions {
    bool sample = false; // fill "OVT Sample" with the sample restaurant when it is new
    // Passwords of "OVT User" and "SUser": a role is given one only when asked, or when it is new (then the
    // built-in one when none is asked for).
    std::optional<QString> userPassword;
    std::optional<QString> systemUserPassword;
    QString computerName; // answered by "ServerID"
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

// Makes a login role when it is missing, with the password asked for or the built-in one; an existing role
// gets a new password only when one is asked for. Returns what was done, for the report.
QString ensureRole(db::Connection& admin, const QString& role, const std::optional<QString>& password);

// Creates the tables and indexes of one kind of database, or upgrades older ones, and returns the version it
// found (0 for a new database); on PostgreSQL also the server procedures and the rights of the two roles.
int createSchema(db::Connection& connection, db::SchemaKind kind, const QString& computerName);

// Registers this build of the station in the "Install" database when it is not registered yet.
void registerStationBuild(db::Connection& install);

// True when the database holds no restaurant yet (no rooms, no staff).
bool isEmptyRestaurant(db::Connection& connection);

} // namespace dataserver
