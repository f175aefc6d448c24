#pragma once

#include "db/Connection.h"

#include <optional>

namespace dataserver {

// Reads a PostgreSQL connection text of "key=value" pairs (host, port, user, password, dbname); values may be
// single-quoted. Empty when a pair is malformed.
std::optional<db::ConnectionSettings> parseConnInfo(const QString& connInfo);

} // namespace dataserver
