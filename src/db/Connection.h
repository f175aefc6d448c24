#pragma once

#include "db/Dialect.h"
#include "db/StatementCache.h"

#include <QDeadlineTimer>
#include <QSqlDatabase>
#include <QString>
#include <chrono>

class QSqlError;

namespace db {

class DbError;

struct ConnectionSettings {
    Engine engine = Engine::SQLite;
    QString sqliteFile;           // SQLite: the database file
    bool createIfMissing = false; // SQLite: only the data server creates databases
    QString host;                 // PostgreSQL
    int port = 0;
    QString database;
    QString user;
    QString password; // empty: the client library's own (PGPASSWORD, the password file)

    static ConnectionSettings sqlite(const QString& file);
    static ConnectionSettings postgres(const QString& host, int port, const QString& database,
                                       const QString& user, const QString& password);
};

// The file of an embedded database in a data folder: the data server makes it there, the station opens it.
QString sqliteFileOf(const QString& dataFolder, const QString& databaseName);

// One session to one database. Owns its QSqlDatabase registration. A session found lost (the server went
// away or ended it) is opened again by the next statement that runs outside a transaction; while the server
// stays away, tries are spaced by a back-off that doubles up to a few seconds, and statements in between fail
// at once.
class Connection {
public:
    enum class Opening { Now, OnFirstUse };

    // Now: throws DbError when the database cannot be opened.
    explicit Connection(const ConnectionSettings& settings, Opening opening = Opening::Now);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The open session, opened again first when it was lost; throws DbError (ConnectionLost) when that
    // cannot be done now.
    QSqlDatabase database();
    // The session as it is, never reopened (for rolling back).
    QSqlDatabase currentSession() const;
    bool isLost() const { return m_lost; }

    // The error a failed statement gives; a lost session is marked for opening again.
    DbError errorOf(const QSqlError& error);

    // The first and the longest wait between two tries to open a lost session.
    void setReconnectBackOff(std::chrono::milliseconds first, std::chrono::milliseconds longest);

    const Dialect& dialect() const { return m_dialect; }
    Engine engine() const { return m_dialect.engine(); }
    const ConnectionSettings& settings() const { return m_settings; }

    // The current transaction depth; Transaction nests by savepoints.
    int& transactionDepth() { return m_transactionDepth; }

    // The statements with bound values this session keeps prepared.
    StatementCache& statements() { return m_statements; }

    // Statements run through Query on this session so far, each a trip to the server and back (and the
    // statements prepared, and transactions begun and ended).
    qint64 roundTrips() const { return m_roundTrips; }
    void countRoundTrip() { ++m_roundTrips; }

private:
    void addSession();
    void removeSession();
    void open();
    void reopen();

    ConnectionSettings m_settings;
    Dialect m_dialect;
    QString m_name;
    int m_transactionDepth = 0;
    qint64 m_roundTrips = 0;
    bool m_lost = false;
    QString m_lostBecause;
    QDeadlineTimer m_nextTry; // no try before it expires
    std::chrono::milliseconds m_firstBackOff{1000};
    std::chrono::milliseconds m_longestBackOff{8000};
    std::chrono::milliseconds m_backOff{1000};
    // Last, so that the statements go after the session: a statement whose session has gone is not
    // deallocated on the server.
    StatementCache m_statements;
};

} // namespace db
