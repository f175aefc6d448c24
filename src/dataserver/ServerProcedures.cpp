/*
 * Builds the SQL that sets up the server procedures in a PostgreSQL database, and reads the codes
 * these procedures record. Each statement can be run again on a database that already has them:
 * the table is made only when missing, and the functions are replaced.
 */
#include "dataserver/ServerProcedures.h"

#include "db/Query.h"

namespace dataserver {

QStringList serverProcedureStatements(const QString& computerName) {
    QString name = computerName;
    // Doubles each single quote so the name can sit inside a SQL string: a'b becomes 'a''b'.
    name.replace(QLatin1Char('\''), QLatin1String("''"));
    // ServerID is IMMUTABLE with the name written into its body, so a renamed computer needs these
    // statements run again; UnRegApp ignores a code that is already recorded.
    return {
        QStringLiteral("CREATE TABLE IF NOT EXISTS \"UnRegisteredApps\" (\n"
                       "  \"Code\" VARCHAR(10) PRIMARY KEY,\n"
                       "  \"Date Created\" TIMESTAMP(0) WITHOUT TIME ZONE\n)"),
        // clock_timestamp(), not LOCALTIMESTAMP: the latter stands still for the length of a transaction.
        QStringLiteral("CREATE OR REPLACE FUNCTION \"GetDateTime\"() RETURNS TIMESTAMP(0) WITHOUT TIME ZONE\n"
                       "LANGUAGE SQL VOLATILE AS $$ SELECT CAST(date_trunc('second', clock_timestamp()) AS "
                       "TIMESTAMP(0) WITHOUT TIME ZONE) $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION \"UnRegApp\"(\"Code\" TEXT) RETURNS VOID\n"
                       "LANGUAGE SQL AS $$ INSERT INTO \"UnRegisteredApps\" (\"Code\", \"Date Created\")\n"
                       "VALUES ($1, CAST(clock_timestamp() AS TIMESTAMP(0) WITHOUT TIME ZONE))\n"
                       "ON CONFLICT (\"Code\") DO NOTHING $$"),
        QStringLiteral("CREATE OR REPLACE FUNCTION \"ServerID\"() RETURNS TEXT\n"
                       "LANGUAGE SQL IMMUTABLE AS $$ SELECT CAST('%1' AS TEXT) $$")
            .arg(name),
    };
}

QStringList unregisteredCodes(db::Connection& connection) {
    QStringList codes;
    // Sorted, so the list comes back in the same order each time.
    db::Query q(connection, QStringLiteral("SELECT \"Code\" FROM \"UnRegisteredApps\" ORDER BY \"Code\""));
    q.exec();
    while (q.next())
        codes << q.value(0).toString();
    return codes;
}

} // namespace dataserver
