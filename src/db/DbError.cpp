/*
 * Builds the DbError that the database layer throws, giving each Qt SQL error a kind that callers
 * can act on. fromSqlError takes the driver's message, else the database's, else a note carrying
 * the native code, and asks classifyNativeError for the kind from PostgreSQL SQLSTATE codes or
 * SQLite result codes. An unclassified connection-type error then counts as a lost connection,
 * except on SQLite when a result code is present.
 */
#include "db/DbError.h"

#include <QSqlError>

namespace db {

DbError::DbError(DbErrorKind kind, const QString& text)
    : std::runtime_error(text.toStdString()), m_kind(kind), m_text(text) {}

DbError DbError::fromSqlError(Engine engine, const QSqlError& error) {
    QString text = error.text().trimmed();
    if (text.isEmpty())
        text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = QStringLiteral("The database gave no reason (code \"%1\").").arg(error.nativeErrorCode());
    DbErrorKind kind = classifyNativeError(engine, error.nativeErrorCode(), text);
    // SQLite reports every failed step as a connection error; its result code tells what really happened.
    const bool codeTells = engine == Engine::SQLite && !error.nativeErrorCode().isEmpty();
    // Example: a PostgreSQL ConnectionError with no code and an unmatched text classifies as Other
    // and becomes ConnectionLost here; an SQLite one with a code stays Other.
    if (kind == DbErrorKind::Other && error.type() == QSqlError::ConnectionError && !codeTells)
        kind = DbErrorKind::ConnectionLost;
    DbError result(kind, text);
    result.m_nativeCode = error.nativeErrorCode();
    return result;
}

DbErrorKind classifyNativeError(Engine engine, const QString& nativeCode, const QString& text) {
    if (engine == Engine::PostgreSQL) {
        // SQLSTATE codes.
        if (nativeCode == QLatin1String("23505"))
            return DbErrorKind::DuplicateKey;
        if (nativeCode == QLatin1String("55P03"))
            return DbErrorKind::Locked;
        if (nativeCode == QLatin1String("40P01") || nativeCode == QLatin1String("40001"))
            return DbErrorKind::Conflict;
        if (nativeCode.startsWith(QLatin1String("08")) || nativeCode.startsWith(QLatin1String("57P")))
            return DbErrorKind::ConnectionLost;
        if (nativeCode.isEmpty() && (text.contains(QLatin1String("server closed the connection")) ||
                                     text.contains(QLatin1String("no connection to the server"))))
            return DbErrorKind::ConnectionLost;
        return DbErrorKind::Other;
    }
    // SQLite result codes; extended codes carry the primary code in their low byte.
    bool ok = false;
    // A code that is not a whole number, including an empty one, gives Other.
    const int code = nativeCode.toInt(&ok);
    if (!ok)
        return DbErrorKind::Other;
    switch (code & 0xff) {
    case 5: // SQLITE_BUSY
    case 6: // SQLITE_LOCKED
        return DbErrorKind::Locked;
    case 19: // SQLITE_CONSTRAINT
        // Both listed extended codes reach this case through the mask (2067 = 8*256 + 19, 1555 =
        // 6*256 + 19); any other constraint failure is a duplicate only when its text names
        // UNIQUE.
        if (code == 2067 || code == 1555 || text.contains(QLatin1String("UNIQUE")))
            return DbErrorKind::DuplicateKey;
        return DbErrorKind::Other;
    case 10: // SQLITE_IOERR
    case 14: // SQLITE_CANTOPEN
    case 26: // SQLITE_NOTADB
        return DbErrorKind::ConnectionLost;
    default:
        return DbErrorKind::Other;
    }
}

} // namespace db
