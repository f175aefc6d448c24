#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace db {

enum class ColumnType { Text, Integer, AutoInc, Boolean, DateTime, Date, Memo, Blob, Currency };

struct ColumnDef {
    QString name;
    ColumnType type;
    int width = 0; // characters, for Text only
};

struct IndexDef {
    QString name; // the name the station selects it by, e.g. "BY CODE"
    QStringList columns;
    bool unique = false;
    bool caseInsensitive = false;
};

struct TableDef {
    QString name;
    std::vector<ColumnDef> columns;
    std::vector<IndexDef> indexes;

    const ColumnDef* column(const QString& columnName) const;
};

// The databases of the suite, by their remote names.
namespace databases {
inline const QString kAppData = QStringLiteral("OVT Data");
inline const QString kSample = QStringLiteral("OVT Sample");
inline const QString kSystem = QStringLiteral("OVT System Data");
inline const QString kInstall = QStringLiteral("Install");
} // namespace databases

// The server's login roles: the stations' sessions, and the system user of the newer-build check and of
// un-registering. The built-in password serves until the server is given another.
namespace roles {
inline const QString kStationUser = QStringLiteral("OVT User");
inline const QString kSystemUser = QStringLiteral("SUser");
inline const QString kBuiltInPassword = QStringLiteral("gorvask");
} // namespace roles

enum class SchemaKind { Application, System, Install };

// The table definitions of one kind of database.
const std::vector<TableDef>& schemaTables(SchemaKind kind);

SchemaKind schemaKindOf(const QString& databaseName);

// The definition of an application, system or install table, or null.
const TableDef* findTable(const QString& tableName);

// Cuts text to the width of its column, counted in characters and never inside one; other values pass
// unchanged.
QVariant fitToColumn(const QString& tableName, const QString& columnName, const QVariant& value);

} // namespace db
