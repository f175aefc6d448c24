#pragma once

class QSqlDatabase;

namespace db {

// SQLite's own UPPER() changes only the letters A to Z, so a search for "ZOË" would miss "Zoë". This gives an
// open SQLite session an UPPER() that knows every alphabet, as PostgreSQL's does.
void useUnicodeUpper(QSqlDatabase& database);

} // namespace db
