#pragma once

#include "db/Connection.h"
#include "db/Schema.h"

#include <QString>

namespace services {

inline const QString kAppCode = QStringLiteral("OVT");
inline constexpr int kMainPort = 22007;
inline constexpr int kAdminPort = 22008;

// Where the data server is and how to sign on to it: the stand-in for the remote database session. Each
// database of the server is opened through it by name.
struct DataSession {
    db::Engine engine = db::Engine::PostgreSQL;
    QString dataFolder; // embedded engine: the folder of the database files
    QString address;    // server engine
    int port = kMainPort;
    QString user = db::roles::kStationUser;
    QString password = db::roles::kBuiltInPassword;
    QString systemPassword = db::roles::kBuiltInPassword; // of the system user

    bool isEmbedded() const { return engine == db::Engine::SQLite; }
    db::ConnectionSettings settingsFor(const QString& databaseName) const;
    // The same signed on as the system user.
    db::ConnectionSettings systemSettingsFor(const QString& databaseName) const;
    // Where a database of the session is, for messages: its file, or the server and the database's name.
    QString placeOf(const QString& databaseName) const;
};

} // namespace services
