/*
 * Replaces SQLite's upper() on one session with a function that folds every alphabet through
 * QString::toUpper(). It does nothing unless the driver's handle is a SQLite session.
 */
#include "db/SqliteUnicode.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

namespace db {
namespace {

void unicodeUpper(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    // Plain ASCII, by far the most common text, needs no trip through UTF-16.
    QByteArray upper(text, size);
    bool ascii = true;
    // Bytes below 0x80 are folded in place; at the first byte of a multi-byte character the loop
    // stops and the whole text is redone from the original, so zoë becomes ZOË.
    for (char& c : upper) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    if (!ascii)
        upper = QString::fromUtf8(text, size).toUpper().toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, as the buffer ends with this call.
    sqlite3_result_text(context, upper.constData(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

} // namespace

void useUnicodeUpper(QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    sqlite3* session = *static_cast<sqlite3* const*>(handle.constData());
    if (session)
        sqlite3_create_function(session, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                unicodeUpper, nullptr, nullptr);
}

} // namespace db
