#include "db/SqliteSession.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QString>
#include <QVariant>
#include <sqlite3.h>

#include <chrono>
#include <thread>

namespace db {
namespace {

// The text in upper case (toUpper) or lower case.
template <bool toUpper> void unicodeCase(sqlite3_context* context, int, sqlite3_value** arguments) {
    if (sqlite3_value_type(arguments[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
    const int size = sqlite3_value_bytes(arguments[0]);
    // Plain ASCII, by far the most common text, needs no trip through UTF-16.
    QByteArray changed(text, size);
    bool ascii = true;
    for (char& c : changed) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
        if (toUpper && c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (!toUpper && c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    if (!ascii) {
        const QString unicode = QString::fromUtf8(text, size);
        changed = (toUpper ? unicode.toUpper() : unicode.toLower()).toUtf8();
    }
    sqlite3_result_text(context, changed.constData(), static_cast<int>(changed.size()), SQLITE_TRANSIENT);
}

// The handler runs on the thread that uses the session, for one busy episode at a time.
thread_local std::chrono::steady_clock::time_point busySince;

int waitAMillisecond(void*, int timesAsked) {
    const auto now = std::chrono::steady_clock::now();
    if (timesAsked == 0)
        busySince = now;
    if (now - busySince >= std::chrono::seconds(10))
        return 0;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return 1;
}

sqlite3* sessionOf(QSqlDatabase& database) {
    const QVariant handle = database.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

void useUnicodeCase(QSqlDatabase& database) {
    sqlite3* session = sessionOf(database);
    if (!session)
        return;
    // Innocuous, so that the indexes on LOWER() may use it also where the schema is not trusted.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    sqlite3_create_function(session, "upper", 1, flags, nullptr, unicodeCase<true>, nullptr, nullptr);
    sqlite3_create_function(session, "lower", 1, flags, nullptr, unicodeCase<false>, nullptr, nullptr);
}

void waitInShortStepsWhenBusy(QSqlDatabase& database) {
    if (sqlite3* session = sessionOf(database))
        sqlite3_busy_handler(session, waitAMillisecond, nullptr);
}

} // namespace db
