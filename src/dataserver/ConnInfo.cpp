/*
 * Reads a PostgreSQL connection text into settings, starting from a local server's defaults and
 * overriding them pair by pair, and picks between an embedded file and that server for a named
 * database.
 */
#include "dataserver/ConnInfo.h"

namespace dataserver {

std::optional<db::ConnectionSettings> parseConnInfo(const QString& connInfo) {
    // Keys absent from the text keep these values, so an empty text yields these defaults.
    db::ConnectionSettings s = db::ConnectionSettings::postgres(
        QStringLiteral("127.0.0.1"), 5432, QStringLiteral("postgres"), QStringLiteral("postgres"), QString());
    int i = 0;
    const int n = connInfo.size();
    while (i < n) {
        while (i < n && connInfo[i].isSpace())
            ++i;
        if (i >= n)
            break;
        const int eq = connInfo.indexOf(QLatin1Char('='), i);
        // A leftover word with no '=' fails the whole text.
        if (eq < 0)
            return std::nullopt;
        const QString key = connInfo.mid(i, eq - i).trimmed();
        i = eq + 1;
        QString value;
        // In a quoted value a backslash keeps the next character as it is, so 'it\'s' gives it's;
        // a quote left open fails the text.
        if (i < n && connInfo[i] == QLatin1Char('\'')) {
            ++i;
            while (i < n && connInfo[i] != QLatin1Char('\'')) {
                if (connInfo[i] == QLatin1Char('\\') && i + 1 < n)
                    ++i;
                value += connInfo[i++];
            }
            if (i >= n)
                return std::nullopt;
            ++i;
        } else {
            // An unquoted value ends at the first space, so a space right after '=' leaves the
            // value empty.
            while (i < n && !connInfo[i].isSpace())
                value += connInfo[i++];
        }
        // "hostaddr" sets the same field as "host"; any key not handled here fails the whole text.
        if (key == QLatin1String("host") || key == QLatin1String("hostaddr"))
            s.host = value;
        else if (key == QLatin1String("port")) {
            bool ok = false;
            s.port = value.toInt(&ok);
            if (!ok)
                return std::nullopt;
        } else if (key == QLatin1String("user"))
            s.user = value;
        else if (key == QLatin1String("password"))
            s.password = value;
        else if (key == QLatin1String("dbname"))
            s.database = value;
        else
            return std::nullopt;
    }
    return s;
}

std::optional<db::ConnectionSettings> databaseSettings(const QString& dataFolder, const QString& connInfo,
                                                       const QString& database) {
    if (!dataFolder.isEmpty())
        return db::ConnectionSettings::sqlite(db::sqliteFileOf(dataFolder, database));
    std::optional<db::ConnectionSettings> settings = parseConnInfo(connInfo);
    if (settings)
        settings->database = database;
    return settings;
}

} // namespace dataserver
