/*
 * Wraps one Qt SQL session to SQLite or PostgreSQL, registered under a name unique in the process,
 * and keeps it usable after the connection is lost. The constructor opens the session at once or,
 * with OnFirstUse, marks it lost so that the first database() call opens it. errorOf turns driver
 * errors into DbError and marks the session lost when the connection was lost. database() then
 * reopens it outside a transaction, waiting longer after each failed try up to a limit. Every
 * reopen drops the registration with its prepared statements and starts a fresh one.
 */
#include "db/Connection.h"

#include "db/DbError.h"
#include "db/SqliteSession.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

namespace db {
namespace {
// Counts up atomically across threads, giving the names ovt-0, ovt-1 and so on, so no two
// connections share a registration.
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

QString sqliteFileOf(const QString& dataFolder, const QString& databaseName) {
    // The database "OVT Data", for example, lives in "OVT Data.sqlite" inside the folder.
    return QDir(dataFolder).filePath(databaseName + QStringLiteral(".sqlite"));
}

Connection::Connection(const ConnectionSettings& settings, Opening opening)
    : m_settings(settings), m_dialect(settings.engine),
      m_name(QStringLiteral("ovt-%1").arg(nextConnectionId.fetchAndAddRelaxed(1))) {
    addSession();
    if (opening == Opening::OnFirstUse) {
        // Marked lost before any use, so the first use goes through reopen.
        m_lost = true;
        return;
    }
    try {
        open();
    } catch (const DbError&) {
        // A failed open leaves no registration behind, because the destructor does not run when
        // the constructor throws.
        removeSession();
        throw;
    }
}

Connection::~Connection() {
    removeSession();
}

void Connection::addSession() {
    const bool pg = m_settings.engine == Engine::PostgreSQL;
    QSqlDatabase db =
        QSqlDatabase::addDatabase(pg ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_name);
    if (pg) {
        db.setHostName(m_settings.host);
        db.setPort(m_settings.port);
        db.setDatabaseName(m_settings.database);
        db.setUserName(m_settings.user);
        db.setPassword(m_settings.password);
        // A server that does not answer makes the open fail after five seconds instead of hanging.
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
    } else {
        db.setDatabaseName(m_settings.sqliteFile);
    }
}

// The driver goes with the registration, so the statements prepared on the session are not deallocated one
// by one afterwards.
void Connection::removeSession() {
    {
        // The handle is scoped so that it is gone before removeDatabase, which Qt warns about
        // while any copy of the handle still exists.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_statements.clear();
}

void Connection::open() {
    const bool pg = m_settings.engine == Engine::PostgreSQL;
    // A missing SQLite file is refused unless creation was asked for, because opening it would
    // otherwise make an empty one.
    if (!pg && !m_settings.createIfMissing && !QFileInfo::exists(m_settings.sqliteFile))
        throw DbError(DbErrorKind::ConnectionLost,
                      QStringLiteral("The database file \"%1\" does not exist.").arg(m_settings.sqliteFile));
    QSqlDatabase db = currentSession();
    if (!db.open()) {
        const DbError error = DbError::fromSqlError(m_settings.engine, db.lastError());
        // Any failure to open counts as a lost connection, so it goes through the same back-off.
        throw DbError(error.kind() == DbErrorKind::Other ? DbErrorKind::ConnectionLost : error.kind(),
                      error.text());
    }
    QSqlQuery setup(db);
    if (pg) {
        setup.exec(QStringLiteral("SET datestyle = 'ISO, YMD'; SET client_min_messages = WARNING"));
    } else {
        setup.exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
        useUnicodeCase(db);
        // Other stations on this machine may hold the file for a moment: wait rather than fail.
        waitInShortStepsWhenBusy(db);
    }
}

void Connection::reopen() {
    // While the wait lasts, calls fail at once with the last reason, without contacting the
    // server.
    if (!m_nextTry.hasExpired())
        throw DbError(DbErrorKind::ConnectionLost, m_lostBecause);
    // A new session: nothing prepared on the old one is known there.
    removeSession();
    addSession();
    try {
        open();
    } catch (const DbError& e) {
        m_lostBecause = e.text();
        // With a first back-off of 1 s and a longest of 8 s, repeated failures wait 1, 2, 4, 8 and
        // then 8 seconds between tries.
        m_nextTry.setRemainingTime(m_backOff);
        m_backOff = std::min(m_backOff * 2, m_longestBackOff);
        throw;
    }
    // Success resets the back-off for the next loss.
    m_lost = false;
    m_backOff = m_firstBackOff;
}

QSqlDatabase Connection::database() {
    if (m_lost) {
        // Inside a transaction the server has already undone its work: the whole action fails.
        if (m_transactionDepth > 0)
            throw DbError(DbErrorKind::ConnectionLost,
                          m_lostBecause.isEmpty() ? QStringLiteral("The connection to the server was lost.")
                                                  : m_lostBecause);
        reopen();
    }
    return currentSession();
}

QSqlDatabase Connection::currentSession() const {
    return QSqlDatabase::database(m_name, false);
}

DbError Connection::errorOf(const QSqlError& error) {
    DbError result = DbError::fromSqlError(m_settings.engine, error);
    // Only the first error that reports a lost connection records its reason and sets the next
    // try; later ones keep that text and timer until a reopen.
    if (result.kind() == DbErrorKind::ConnectionLost && !m_lost) {
        m_lost = true;
        m_lostBecause = result.text();
        m_nextTry = QDeadlineTimer(); // the first try right away: the server may be back already
    }
    return result;
}

void Connection::setReconnectBackOff(std::chrono::milliseconds first, std::chrono::milliseconds longest) {
    m_firstBackOff = first;
    m_longestBackOff = longest;
    // The current wait starts over from the new first value.
    m_backOff = first;
}

} // namespace db
