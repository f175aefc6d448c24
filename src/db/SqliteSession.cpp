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
    sqlite3_result_text(context, upper.constData(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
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

void useUnicodeUpper(QSqlDatabase& database) {
    if (sqlite3* session = sessionOf(database))
        sqlite3_create_function(session, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                unicodeUpper, nullptr, nullptr);
}

void waitInShortStepsWhenBusy(QSqlDatabase& database) {
    if (sqlite3* session = sessionOf(database))
        sqlite3_busy_handler(session, waitAMillisecond, nullptr);
}

} // namespace db
