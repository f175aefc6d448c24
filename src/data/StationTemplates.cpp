/*
 * Reads and writes the "StationTemplate" rows through a borrowed db::Connection, each method
 * running one SQL statement. saveLayout copies every "DiningTable" row with its current station
 * under one name, and layout reads those rows back. Every lookup by name binds :name through the
 * same named() helper, so lookups find names the way saveLayout stored them. Call lockForWriting
 * before nameTaken and saveLayout, inside the caller's transaction, so that the check and the
 * insert see the same state.
 */
#include "data/StationTemplates.h"

#include "db/Query.h"
#include "db/Schema.h"

namespace data {
namespace {

// The table name the dialect's lock statement is built for.
const QString kStationTemplate = QStringLiteral("StationTemplate");

// The single :name parameter shared by every name lookup and by saveLayout. Its value goes through
// db::fitToColumn for the "Name" column, so a stored name and a later lookup of it are bound
// alike.
db::Params named(const QString& name) {
    return {{QStringLiteral(":name"), db::fitToColumn(kStationTemplate, QStringLiteral("Name"), name)}};
}

} // namespace

// DISTINCT is needed because a template is stored as one row per table, so without it each name
// would appear once per table.
std::vector<QString> StationTemplates::names() {
    db::Query q(m_connection, QStringLiteral("SELECT DISTINCT \"Name\"\n"
                                             "FROM \"StationTemplate\"\n"
                                             "ORDER BY \"Name\""));
    q.exec();
    std::vector<QString> names;
    while (q.next())
        names.push_back(q.value(QStringLiteral("Name")).toString());
    return names;
}

// An unknown name gives an empty vector. For example, a template "Lunch" saved with tables A1 at
// station 2 and B4 at station 0 gives {("A1", 2), ("B4", 0)}.
std::vector<std::pair<QString, int>> StationTemplates::layout(const QString& name) {
    std::vector<std::pair<QString, int>> layout;
    db::Query q(m_connection, QStringLiteral("SELECT \"Table Code\", \"Server Station\"\n"
                                             "FROM \"StationTemplate\"\n"
                                             "WHERE \"Name\" = :name\n"
                                             "ORDER BY \"Table Code\""));
    q.bind(named(name)).exec();
    while (q.next())
        layout.emplace_back(q.value(QStringLiteral("Table Code")).toString(),
                            q.value(QStringLiteral("Server Station")).toInt());
    return layout;
}

void StationTemplates::lockForWriting() {
    // Some dialects return an empty statement here, and then no lock is taken at all.
    const QString lock = m_connection.dialect().lockTableForWriting(kStationTemplate);
    if (!lock.isEmpty())
        db::execute(m_connection, lock);
}

// Both sides of the comparison are wrapped by the dialect, so "lunch" counts as taken when "Lunch"
// exists. The code takes a valid scalar as a row found.
bool StationTemplates::nameTaken(const QString& name) {
    const db::Dialect& dialect = m_connection.dialect();
    return db::scalar(m_connection,
                      QStringLiteral("SELECT 1\n"
                                     "FROM \"StationTemplate\"\n"
                                     "WHERE %1 = %2\n"
                                     "LIMIT 1")
                          .arg(dialect.caseInsensitive(QStringLiteral("\"Name\"")),
                               dialect.caseInsensitive(QStringLiteral(":name"))),
                      named(name))
        .isValid();
}

// The count comes from db::execute. It is 0 when no template has that exact name, because the
// match is case-sensitive, unlike nameTaken.
int StationTemplates::remove(const QString& name) {
    return db::execute(m_connection,
                       QStringLiteral("DELETE FROM \"StationTemplate\"\n"
                                      "WHERE \"Name\" = :name"),
                       named(name));
}

void StationTemplates::saveLayout(const QString& name, const QString& userCode, const QDateTime& now) {
    db::Params params = named(name);
    params << std::pair{QStringLiteral(":user"),
                        db::fitToColumn(kStationTemplate, QStringLiteral("User Code"), userCode)}
           << std::pair{QStringLiteral(":now"), QVariant(now)};
    // The statement inserts one row per "DiningTable" row. A table with no station is saved as
    // station 0. The :now placeholder is wrapped by the dialect's dateTimeParam, as in the other
    // date comparisons.
    db::execute(m_connection,
                QStringLiteral("INSERT INTO \"StationTemplate\"\n"
                               "  (\"Name\", \"Table Code\", \"Server Station\", \"User Code\", "
                               "\"Date Created\")\n"
                               "SELECT CAST(:name AS VARCHAR), \"Code\", COALESCE(\"Server Station\", 0),\n"
                               "  CAST(:user AS VARCHAR), %1\n"
                               "FROM \"DiningTable\"\n"
                               "ORDER BY \"Code\"")
                    .arg(m_connection.dialect().dateTimeParam(QStringLiteral(":now"))),
                params);
}

} // namespace data
