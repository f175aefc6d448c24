#include "db/Connection.h"

#include "db/DbError.h"
#include "db/SqliteUnicode.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace db {
namespace {
QAtomicInt nextConnectionId;
}

ConnectionSettings ConnectionSettings::sqlite(const QString& file) {
    ConnectionSettings s;
    s.engine = Engine::SQLite;
    s.sqliteFile = file;
    return s;
}

ConnectionSettings ConnectionSettings::postgres(const QString& host, int port, const QString& database,
                                                const QString& user, const QString& password) {
    ConnectionSettings s;
    s.engine = Engine::PostgreSQL;
    s.host = host;
    s.port = port;
    s.database = database;
    s.user = user;
    s.password = password;
    return s;
}

Connection::Connection(const ConnectionSettings& settings)
    : m_settings(settings), m_dialect(settings.engine),
      m_name(QStringLiteral("ovt-%1").arg(nextConnectionId.fetchAndAddRelaxed(1))) {
    const bool pg = settings.engine == Engine::PostgreSQL;
    if (!pg && !settings.createIfMissing && !QFileInfo::exists(settings.sqliteFile))
        throw DbError(DbErrorKind::ConnectionLost,
                      QStringLiteral("The database file \"%1\" does not exist.").arg(settings.sqliteFile));

    QSqlDatabase db =
        QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_name);
    if (pg) {
        db.setHostName(settings.host);
        db.setPort(settings.port);
        db.setDatabaseName(settings.database);
        db.setUserName(settings.user);
        db.setPassword(settings.password);
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    } else {
        db.setDatabaseName(settings.sqliteFile);
        // Other stations on this machine may hold the file for a moment: wait rather than fail.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000"));
    }
    if (!db.open()) {
        const DbError error = DbError::fromSqlError(settings.engine, db.lastError());
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
        throw DbError(error.kind() == DbErrorKind::Other ? DbErrorKind::ConnectionLost : error.kind(),
                      error.text());
    }
    QSqlQuery setup(db);
    if (pg) {
        setup.exec(QStringLiteral("SET datestyle = 'ISO, YMD'"));
        setup.exec(QStringLiteral("SET client_min_messages = WARNING"));
    } else {
        setup.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        useUnicodeUpper(db);
    }
}

Connection::~Connection() {
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

QSqlDatabase Connection::database() const {
    return QSqlDatabase::database(m_name, false);
}

} // namespace db
