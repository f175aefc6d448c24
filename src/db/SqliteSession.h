#pragma once

class QSqlDatabase;

namespace db {

// SQLite's own UPPER() changes only the letters A to Z, so a search for "ZOË" would miss "Zoë". This gives an
// open SQLite session an UPPER() that knows every alphabet, as PostgreSQL's does.
void useUnicodeUpper(QSqlDatabase& database);

// Stations on one file take turns to write. SQLite's own busy time-out sleeps in growing steps (up to 100
// ms), so a station that meets a write of a millisecond waits tens of them; this one looks again every
// millisecond, for ten seconds at the most, before the statement fails as busy.
void waitInShortStepsWhenBusy(QSqlDatabase& database);

} // namespace db
