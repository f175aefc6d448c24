#pragma once

class QSqlDatabase;

namespace db {

// SQLite's own UPPER() and LOWER() change only the letters A to Z, so a search for "ZOË" would miss "Zoë" and
// a name compared without regard to case would take "ÉTÉ" for another than "Été". This gives an open SQLite
// session an UPPER() and a LOWER() that know every alphabet, as PostgreSQL's do; the indexes on LOWER() are
// built with it (the schema's version 3).
void useUnicodeCase(QSqlDatabase& database);

// Stations on one file take turns to write. SQLite's own busy time-out sleeps in growing steps (up to 100
// ms), so a station that meets a write of a millisecond waits tens of them; this one looks again every
// millisecond, for ten seconds at the most, before the statement fails as busy.
void waitInShortStepsWhenBusy(QSqlDatabase& database);

} // namespace db
