#pragma once

#include "db/Dialect.h"

#include <QSqlDatabase>
#include <QString>

namespace db {

struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString sqliteFile;           // SQLite: the database file
    bool createIfMissing = false; // SQLite: only the data server creates databases
    QString host;                 // PostgreSQL
    int port = 0;
    QString database;
    QString user;
    QString password;

    static ConnectionSettings sqlite(const QString& file);
    static ConnectionSettings postgres(const QString& host, int port, const QString& database,
                                       const QString& user, const QString& password);
};

// One open session to one database. Owns its QSqlDatabase registration.
class Connection {
public:
    explicit Connection(const ConnectionSettings& settings); // throws DbError
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    QSqlDatabase database() const;
    const Dialect& dialect() const { return m_dialect; }
    Engine engine() const { return m_dialect.engine(); }
    const ConnectionSettings& settings() const { return m_settings; }

    // The current transaction depth; Transaction nests by savepoints.
    int& transactionDepth() { return m_transactionDepth; }

private:
    ConnectionSettings m_settings;
    Dialect m_dialect;
    QString m_name;
    int m_transactionDepth = 0;
};

} // namespace db
