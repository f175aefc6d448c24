#pragma once

#include "db/Query.h"

namespace db {

using ColumnValues = QList<std::pair<QString, QVariant>>;

// Inserts one row. Text is cut to its column's width. Returns the row's "Number" when the table numbers its
// rows itself, else 0.
qint64 insertRow(Connection& connection, const QString& table, const ColumnValues& values);

// Updates the rows that `where` selects (its placeholders bound from whereParams); text is cut to its
// column's width. Returns how many rows changed: 0 means another station changed them first.
int updateRows(Connection& connection, const QString& table, const ColumnValues& values, const QString& where,
               const Params& whereParams = {});

} // namespace db
