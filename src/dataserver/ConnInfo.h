#pragma once

#include "db/Connection.h"

#include <optional>

namespace dataserver {

// Reads a PostgreSQL connection text of "key=value" pairs (host, port, user, password, dbname); values may be
// single-quoted. Empty when a pair is malformed.
std::optional<db::ConnectionSettings> parseConnInfo(const QString& connInfo);

// The database `database` in the embedded files of `dataFolder` when one is given, else on the PostgreSQL
// server of `connInfo`; empty when that text is not understood.
std::optional<db::ConnectionSettings> databaseSettings(const QString& dataFolder, const QString& connInfo,
                                                       const QString& database);

} // namespace dataserver
