#pragma once

#include "db/Dialect.h"
#include "db/Schema.h"

#include <QStringList>

namespace db {

// CREATE statements for every table and index of one kind of database. They may run again on a database
// that has them already: nothing existing is changed.
QStringList createStatements(const Dialect& dialect, SchemaKind kind);

// The engine-wide name of a table's index: PostgreSQL keeps index names per schema, not per table.
QString physicalIndexName(const QString& tableName, const QString& indexName);

QString quoted(const QString& identifier);

} // namespace db
