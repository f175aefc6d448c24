#pragma once

#include "db/Dialect.h"

#include <QString>
#include <stdexcept>

class QSqlError;

namespace db {

enum class DbErrorKind {
    Locked,                  // a row or the database is locked by another station
    ChangedByAnotherStation, // the row is no longer as it was read
    Conflict,                // deadlock or serialization failure: the whole action was rolled back
    DuplicateKey,
    ConnectionLost, // also: the server cannot be reached at all
    Other,
};

class DbError : public std::runtime_error {
public:
    DbError(DbErrorKind kind, const QString& text);

    DbErrorKind kind() const { return m_kind; }
    QString text() const { return m_text; }
    QString nativeCode() const { return m_nativeCode; }

    static DbError fromSqlError(Engine engine, const QSqlError& error);

private:
    DbErrorKind m_kind;
    QString m_text;
    QString m_nativeCode;
};

// The kind an engine's native error code stands for.
DbErrorKind classifyNativeError(Engine engine, const QString& nativeCode, const QString& text);

} // namespace db
