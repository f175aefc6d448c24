#pragma once

#include "db/Connection.h"
#include "db/Schema.h"

#include <QString>
#include <QStringList>
#include <stdexcept>

// Each database keeps the version of its tables in "SchemaVersion". Only the data server creates or changes
// tables (`ovt-dataserver init`); a station refuses a database whose version is not its own, so that it never
// reads or writes tables it does not know.
namespace db {

// The version of the tables this program reads and writes. Raise it with every change of the schema, and put
// what brings a database of the version before up to it in upgradeStatements().
// 2: "CardTransaction", the card services' log.
// 3: SQLite's indexes on LOWER() fold every alphabet, as the sessions' LOWER() does since.
inline constexpr int kSchemaVersion = 3;

class SchemaVersionError : public std::runtime_error {
public:
    explicit SchemaVersionError(const QString& text);
    QString text() const { return m_text; }

private:
    QString m_text;
};

// 0 for a database without tables; 1 for one made before versions were kept.
int storedSchemaVersion(Connection& connection, SchemaKind kind);

// What changes a database of version `to` - 1 into one of version `to`, beyond the tables and indexes that
// are new in `to`: the creating pass that runs after the upgrade adds those.
QStringList upgradeStatements(const Dialect& dialect, SchemaKind kind, int to);

// Creates the tables of a new database, or brings an older one up to this program's version, in one
// transaction; a database of this version only gets what is missing. Returns the version it found. Throws
// SchemaVersionError for a database newer than this program, and changes nothing then.
int createOrUpgradeSchema(Connection& connection, SchemaKind kind);

// Throws SchemaVersionError, naming both versions, unless the database has this program's version.
void requireSchemaVersion(Connection& connection, SchemaKind kind);

} // namespace db
