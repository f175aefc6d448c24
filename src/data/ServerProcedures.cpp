/*
 * Thin calls that run one statement each against the data server: stored functions through
 * db::scalar, a zero-row probe of a table, and a build-number lookup. Each uses the connection it
 * is given, and none keeps state between calls.
 */
#include "data/ServerProcedures.h"

#include "db/Query.h"
#include "db/SchemaDdl.h"
#include "db/SqlValue.h"

namespace data {

QDateTime serverDateTime(db::Connection& connection) {
    return db::toDateTime(db::scalar(connection, QStringLiteral("SELECT \"GetDateTime\"()")));
}

QString serverComputerID(db::Connection& connection) {
    return db::scalar(connection, QStringLiteral("SELECT \"ServerID\"() AS \"ComputerID\"")).toString();
}

void unRegisterApplication(db::Connection& systemConnection, const QString& appCode) {
    db::scalar(systemConnection, QStringLiteral("SELECT \"UnRegApp\"(:code)"),
               {{QStringLiteral(":code"), appCode}});
}

// WHERE 1 = 0 matches nothing, so only preparing and running the statement matters; any failure
// comes out of exec.
void checkTableReadable(db::Connection& connection, const QString& table) {
    db::Query(connection, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE 1 = 0").arg(db::quoted(table)))
        .exec();
}

std::optional<int> listedBuildNumber(db::Connection& installConnection, const QString& programFileName) {
    const db::Dialect& dialect = installConnection.dialect();
    // Both the column and the bound name are wrapped by the dialect's caseInsensitive, so the
    // comparison ignores case on either engine.
    db::Query q(installConnection, QStringLiteral("SELECT \"Build Number\" FROM \"Installables\"\n"
                                                  "WHERE %1 = %2")
                                       .arg(dialect.caseInsensitive(QStringLiteral("\"Program Name\"")),
                                            dialect.caseInsensitive(QStringLiteral(":name"))));
    q.bind(QStringLiteral(":name"), programFileName).exec();
    // Only the first matching row is used.
    if (!q.next())
        return std::nullopt;
    return q.value(QStringLiteral("Build Number")).toInt();
}

} // namespace data
