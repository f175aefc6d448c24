#pragma once

#include "db/Connection.h"

#include <QStringList>

namespace dataserver {

// The server's own procedures as SQL functions of a PostgreSQL database:
// "GetDateTime"() the server's local date-time, "UnRegApp"("Code") records that a program code is no longer
// offered by this server, "ServerID"() the server computer's name.
QStringList serverProcedureStatements(const QString& computerName);

// The program codes that "UnRegApp" has un-registered on this database.
QStringList unregisteredCodes(db::Connection& connection);

} // namespace dataserver
