/*
 * Prepares a data folder or a PostgreSQL server for the stations, collecting a report line for
 * each step. On PostgreSQL an admin connection first ensures the two roles and four databases,
 * then each database gets its tables created or upgraded plus the server procedures and grants for
 * both roles; a data folder gets three embedded files switched to WAL, with tables only. In both,
 * the install database lists the station program once, and the sample database can receive the
 * sample restaurant while it is still empty. A rerun leaves existing roles, databases, listings
 * and restaurant data as they are, apart from passwords asked for.
 */
#include "dataserver/Provisioning.h"

#include "core/VersionInfo.h"
#include "data/ServerProcedures.h"
#include "dataserver/RestaurantLoader.h"
#include "dataserver/ServerProcedures.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SchemaDdl.h"
#include "db/SchemaVersion.h"

#include <QDir>
#include <QFileInfo>

namespace dataserver {
namespace {

const QString kUserRole = db::roles::kStationUser;
const QString kSystemRole = db::roles::kSystemUser;

// Doubles each single quote and wraps the text in quotes: O'Neil becomes 'O''Neil'.
QString literal(const QString& text) {
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + s + QLatin1Char('\'');
}

// Returns true only when the database had to be created.
bool ensureDatabase(db::Connection& admin, const QString& name) {
    if (db::scalar(admin, QStringLiteral("SELECT 1 FROM pg_database WHERE datname = :name"),
                   {{QStringLiteral(":name"), name}})
            .isValid())
        return false;
    db::execute(
        admin, QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(db::quoted(name)));
    return true;
}

void loadSampleIfEmpty(db::Connection& connection, const QDateTime& now, InitReport& report) {
    // A restaurant counts as present once it has any room or staff, and is then never overwritten.
    if (!isEmptyRestaurant(connection)) {
        report << QStringLiteral("Sample restaurant already present: left as it is.");
        return;
    }
    const int rows = loadRestaurant(connection, sampleRestaurantJson(), now);
    report << QStringLiteral("Sample restaurant loaded (%1 rows).").arg(rows);
}

void reportUpgrade(InitReport& report, const QString& database, int foundVersion) {
    // Only a real upgrade is reported: found 3 with a current version of 5 writes a line, while 0
    // or the current version writes none.
    if (foundVersion > 0 && foundVersion < db::kSchemaVersion)
        report << QStringLiteral("Upgraded the tables of \"%1\" from version %2 to %3.")
                      .arg(database, QString::number(foundVersion), QString::number(db::kSchemaVersion));
}

} // namespace

QString ensureRole(db::Connection& admin, const QString& role, const std::optional<QString>& password) {
    const bool exists = db::scalar(admin, QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = :role"),
                                   {{QStringLiteral(":role"), role}})
                            .isValid();
    // An existing role with no password asked for is not touched; a new role without one gets the
    // built-in password.
    if (exists && !password)
        return QStringLiteral("Role \"%1\" left as it is.").arg(role);
    // Role statements take no parameters: the password goes in as a quoted literal.
    db::execute(admin, QStringLiteral("%1 ROLE %2 LOGIN PASSWORD %3")
                           .arg(exists ? QStringLiteral("ALTER") : QStringLiteral("CREATE"), db::quoted(role),
                                literal(password.value_or(db::roles::kBuiltInPassword))));
    return (exists ? QStringLiteral("Role \"%1\": password changed.")
                   : QStringLiteral("Role \"%1\" created."))
        .arg(role);
}

int createSchema(db::Connection& connection, db::SchemaKind kind, const QString& computerName) {
    const int found = db::createOrUpgradeSchema(connection, kind);
    // Embedded databases get no server procedures or grants, so they stop after the tables.
    if (connection.engine() != db::Engine::PostgreSQL)
        return found;
    for (const QString& statement : serverProcedureStatements(computerName))
        db::execute(connection, statement);
    // GRANT on ALL TABLES and ALL SEQUENCES covers only those that exist now, so it runs after the
    // tables are created or upgraded, on every run.
    for (const QString& role : {kUserRole, kSystemRole}) {
        db::execute(connection, QStringLiteral("GRANT USAGE ON SCHEMA public TO %1").arg(db::quoted(role)));
        db::execute(connection,
                    QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public "
                                   "TO %1")
                        .arg(db::quoted(role)));
        db::execute(connection, QStringLiteral("GRANT USAGE, SELECT ON ALL SEQUENCES IN SCHEMA public TO %1")
                                    .arg(db::quoted(role)));
    }
    return found;
}

void registerStationBuild(db::Connection& install) {
    const QString program = QString::fromLatin1(core::version::kStationFileName);
    // A program already listed keeps its entry, so a rerun neither adds a second row nor changes
    // its build number.
    if (data::listedBuildNumber(install, program))
        return;
    db::insertRow(install, QStringLiteral("Installables"),
                  {{QStringLiteral("Program Name"), program},
                   {QStringLiteral("Build Number"), core::version::kBuildNumber},
                   {QStringLiteral("Description"), QStringLiteral("Table and Guest Management")}});
}

bool isEmptyRestaurant(db::Connection& connection) {
    // Empty means both tables have no rows.
    return db::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM \"Room\"")).toInt() == 0 &&
           db::scalar(connection, QStringLiteral("SELECT COUNT(*) FROM \"Staff\"")).toInt() == 0;
}

InitReport initDataFolder(const QString& dataFolder, const InitOptions& options, const QDateTime& now) {
    InitReport report;
    // mkpath creates any missing parents and does nothing when the folder exists.
    QDir().mkpath(dataFolder);
    for (const QString& name : {db::databases::kAppData, db::databases::kSample, db::databases::kInstall}) {
        db::ConnectionSettings settings = db::ConnectionSettings::sqlite(db::sqliteFileOf(dataFolder, name));
        // Checked before the connection opens, since opening with createIfMissing makes the file.
        const bool existed = QFileInfo::exists(settings.sqliteFile);
        settings.createIfMissing = true;
        db::Connection connection(settings);
        // Readers on other stations of this machine then never block a writer.
        db::scalar(connection, QStringLiteral("PRAGMA journal_mode = WAL"));
        reportUpgrade(report, name, createSchema(connection, db::schemaKindOf(name), options.computerName));
        report << QStringLiteral("%1 \"%2\" (%3)")
                      .arg(existed ? QStringLiteral("Checked") : QStringLiteral("Created"), name,
                           settings.sqliteFile);
        if (name == db::databases::kInstall)
            registerStationBuild(connection);
        if (name == db::databases::kSample && options.sample)
            loadSampleIfEmpty(connection, now, report);
    }
    return report;
}

InitReport initPostgres(const db::ConnectionSettings& admin, const InitOptions& options,
                        const QDateTime& now) {
    InitReport report;
    {
        // The admin connection closes at the end of this block, before each database is opened by
        // name below.
        db::Connection server(admin);
        // Roles come first because the grants made in each database name them.
        report << ensureRole(server, kUserRole, options.userPassword);
        report << ensureRole(server, kSystemRole, options.systemUserPassword);
        for (const QString& name : {db::databases::kAppData, db::databases::kSample, db::databases::kSystem,
                                    db::databases::kInstall})
            report << QStringLiteral("%1 database \"%2\".")
                          .arg(ensureDatabase(server, name) ? QStringLiteral("Created")
                                                            : QStringLiteral("Checked"),
                               name);
    }
    for (const QString& name :
         {db::databases::kAppData, db::databases::kSample, db::databases::kSystem, db::databases::kInstall}) {
        db::ConnectionSettings settings = admin;
        settings.database = name;
        db::Connection connection(settings);
        reportUpgrade(report, name, createSchema(connection, db::schemaKindOf(name), options.computerName));
        if (name == db::databases::kInstall)
            registerStationBuild(connection);
        if (name == db::databases::kSample && options.sample)
            loadSampleIfEmpty(connection, now, report);
    }
    return report;
}

} // namespace dataserver
