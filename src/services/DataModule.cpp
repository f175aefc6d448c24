/*
 * Holds the program's database connections, server clock and sign-in state, and starts them up.
 * StartDataModule creates DataModuleMain, opens everything through OpenAppConnection, then checks
 * for a newer listed build and launches the installer when one is found. OpenAppConnection
 * connects to the server and opens the application connection, plus the system one on a server
 * engine. It then creates the clock, checks two tables and the schema version, and sets the local
 * clock to the server's; any database or schema error closes everything again. The connection and
 * clock accessors throw ConnectionLost while nothing is open, and each sign-in call builds a new
 * SignIn over them.
 */
#include "services/DataModule.h"

#include "core/VersionInfo.h"
#include "data/ServerProcedures.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SchemaVersion.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolders.h"
#include "services/NewerBuildCheck.h"
#include "services/ServerSettingsFile.h"
#include "services/UserMessages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace services {

DataModule* DataModuleMain = nullptr;

DataModule::DataModule(const StationCommandLine& commandLine, QObject* parent)
    : QObject(parent), m_commandLine(commandLine), m_programFilePath(QCoreApplication::applicationFilePath()),
      m_fileVersion(QString::fromLatin1(core::version::kFileVersion)) {}

DataModule::~DataModule() {
    // Clears the global pointer only when it points to this object.
    if (DataModuleMain == this)
        DataModuleMain = nullptr;
}

void DataModule::SetSettingsFile(std::unique_ptr<ServerSettingsFile> settings) {
    m_settings = std::move(settings);
}

void DataModule::SetProgram(const QString& filePath, const QString& fileVersion) {
    m_programFilePath = filePath;
    m_fileVersion = fileVersion;
}

ServerSettingsFile& DataModule::Settings() {
    // Made on first use unless SetSettingsFile supplied one.
    if (!m_settings)
        m_settings = std::make_unique<ServerSettingsFile>(kAppCode);
    return *m_settings;
}

void DataModule::CloseAppConnections() {
    // The clock goes first because it was built over m_app.
    m_clock.reset();
    m_system.reset();
    m_app.reset();
}

bool DataModule::ConnectToDatabase() {
    // Lines in the settings file that could not be read are warned about before connecting.
    if (const QString badLines = Settings().badLinesText(); !badLines.isEmpty())
        showDialog(DialogKind::Warning, badLines);
    const ServerConnectResult result = ConnectToServer(kAppCode, m_commandLine, Settings(), m_search);
    // On failure the error message is stored as the server name, which StartDataModule then shows
    // in its error dialog.
    m_serverName = result.ok && !result.serverName.isEmpty() ? result.serverName : result.message;
    if (result.ok)
        m_session = result.session;
    return result.ok;
}

QString DataModule::OpenErrorText(const QString& what, const QString& database,
                                  const db::DbError& error) const {
    QString text = QStringLiteral("Database error when attempting to open ") + what + QStringLiteral(".\n") +
                   m_session.placeOf(database) + QLatin1Char('\n') + error.text();
    // The engine only says it cannot open its file: the folder's rights are the usual cause.
    if (m_session.isEmbedded() && !QFileInfo(m_session.dataFolder).isWritable())
        text += QStringLiteral("\nThe data folder \"%1\" cannot be written to.")
                    .arg(QDir::toNativeSeparators(m_session.dataFolder));
    return text;
}

bool DataModule::OpenAppConnection() {
    // Starts from nothing, so a failed attempt never leaves a partly opened set.
    CloseAppConnections();
    if (!ConnectToDatabase())
        return false;
    const QString alias = GetDatabaseSettingsFromRegistry(m_commandLine);
    m_dataAlias = alias;
    // "what" and "database" always name the step in progress, so an error reports the step that
    // failed.
    QString what = QStringLiteral("the database \"%1\"").arg(alias);
    QString database = alias;
    try {
        m_app = std::make_unique<db::Connection>(m_session.settingsFor(alias));
        if (!m_session.isEmbedded()) {
            database = db::databases::kSystem;
            what = QStringLiteral("the database \"%1\"").arg(database);
            m_system = std::make_unique<db::Connection>(m_session.settingsFor(database));
            // Later errors are reported against the application database again.
            database = alias;
        }
        m_clock = std::make_unique<DataServerClock>(*m_app);
        for (const QString& table : {QStringLiteral("ProgramOptions"), QStringLiteral("Audit")}) {
            what = table + QStringLiteral(" table");
            data::checkTableReadable(*m_app, table);
        }
        db::requireSchemaVersion(*m_app, db::SchemaKind::Application);
        what = QStringLiteral("the server's date and time");
        // Reads the server's time through the new clock and sets this computer's clock to it.
        SetThisComputerTimeToServer(GetADSServerDateTime());
    } catch (const db::DbError& e) {
        showDialog(DialogKind::Plain, OpenErrorText(what, database, e));
        CloseAppConnections();
        return false;
    } catch (const db::SchemaVersionError& e) {
        showDialog(DialogKind::Plain, e.text());
        CloseAppConnections();
        return false;
    }
    return true;
}

bool DataModule::IsUpdateNeeded() {
    return isNewerBuildListed(m_session, QFileInfo(m_programFilePath).fileName(), m_fileVersion);
}

bool DataModule::LaunchAppInstaller(platform::ProcessLauncher& launcher) {
    m_launchErrorMessage.clear();
    const QString installer = platform::siblingProgram(QStringLiteral("AppInstaller.exe"));
    QString error;
    // Passes "u" and this program's path; the installer runs detached from this process.
    if (!launcher.startDetached(installer, {QStringLiteral("u"), m_programFilePath}, &error))
        m_launchErrorMessage = error.isEmpty() ? QStringLiteral("The program could not be started.") : error;
    return m_launchErrorMessage.isEmpty();
}

void DataModule::SetThisComputerTimeToServer(const QDateTime& serverTime) {
    // Does nothing while no clock exists.
    if (m_clock)
        m_clock->setLocalClockTo(serverTime);
}

QDateTime DataModule::GetADSServerDateTime() {
    return Clock().serverNow();
}

// Replaces any open connections with the given one and builds a new clock over it, without a
// server connect and without a system connection.
void DataModule::UseConnection(std::unique_ptr<db::Connection> app) {
    CloseAppConnections();
    m_app = std::move(app);
    m_session.engine = m_app->engine();
    m_clock = std::make_unique<DataServerClock>(*m_app);
}

db::Connection& DataModule::GetDataConnection() {
    if (!m_app)
        throw db::DbError(db::DbErrorKind::ConnectionLost, QStringLiteral("There is no data connection."));
    return *m_app;
}

core::ServerClock& DataModule::Clock() {
    if (!m_clock)
        throw db::DbError(db::DbErrorKind::ConnectionLost, QStringLiteral("There is no data connection."));
    return *m_clock;
}

QString DataModule::GetServerComputerID() {
    db::Connection& connection = GetDataConnection();
    // A SQLite database has no separate server, so this computer's name is used.
    if (connection.engine() == db::Engine::SQLite)
        return GetLocalComputerName();
    return data::serverComputerID(connection);
}

SignIn DataModule::SignInRules() {
    // Built anew for each call over the current connection, the clock and the stored sign-in
    // state. It throws ConnectionLost while nothing is open.
    return SignIn(GetDataConnection(), Clock(), m_signIn);
}

bool DataModule::CheckUserLogin(const QString& sPassword, QString& sUserCode, QString& sUserName,
                                int& nUserGroup, bool boFindByPassword, bool boVerifyIsAdmin) {
    return SignInRules().CheckUserLogin(sPassword, sUserCode, sUserName, nUserGroup, boFindByPassword,
                                        boVerifyIsAdmin);
}

bool DataModule::LoginUser(const QString& sUserCode, const QString& sPassword, bool boByPassword,
                           bool boVerifyIsAdmin) {
    const bool accepted = SignInRules().LoginUser(sUserCode, sPassword, boByPassword, boVerifyIsAdmin);
    // NewLogin is emitted only for an accepted sign-in.
    if (accepted)
        emit NewLogin();
    return accepted;
}

void DataModule::ClearUserLogin() {
    m_signIn.ClearUserLogin();
}

bool DataModule::CanUserDoOperation(int nOperation) {
    return SignInRules().CanUserDoOperation(nOperation);
}

bool DataModule::CheckPermission(int nOperation, int nUserGroup) {
    return services::CheckPermission(GetDataConnection(), nOperation, nUserGroup);
}

bool DataModule::ManagerOverride(const QString& sUserCode, const QString& sPassword, bool boByPassword) {
    return SignInRules().ManagerOverride(sUserCode, sPassword, boByPassword);
}

bool DataModule::CanManagerOverride(int nOperation, const QString& sDiscountGroups) {
    return SignInRules().CanManagerOverride(nOperation, sDiscountGroups);
}

QString DataModule::ClearManagerOverride() {
    return m_signIn.ClearManagerOverride();
}

void DataModule::WriteAuditRecord(AuditType aType, const QString& sTableName, const QString& sItemID,
                                  const QString& sComment, const QString& sUser, const QString& sOverride,
                                  double dAmount) {
    // Skipped without any message while either the connection or the clock is missing.
    if (m_app && m_clock)
        services::WriteAuditRecord(*m_app, *m_clock, aType, sTableName, sItemID, sComment, sUser, sOverride,
                                   dAmount);
}

bool StartDataModule(QObject* owner, const StationCommandLine& commandLine, const ServerSearch& search,
                     platform::ProcessLauncher& launcher) {
    // The new module is owned by owner and becomes the global one that applicationServices() uses.
    DataModuleMain = new DataModule(commandLine, owner);
    DataModuleMain->SetServerSearch(search);
    return StartDataModule(*DataModuleMain, launcher);
}

bool StartDataModule(DataModule& dm, platform::ProcessLauncher& launcher) {
    // When the open fails, OpenAppConnection has already closed everything, and this shows the
    // message stored as the server name.
    if (!dm.OpenAppConnection()) {
        showDialog(DialogKind::Error,
                   QStringLiteral("Data connection error: \n") + dm.ServerName() +
                       QStringLiteral("\nCheck database server log for more information."));
        return false;
    }
    bool updateNeeded = false;
    try {
        updateNeeded = dm.IsUpdateNeeded();
    } catch (const db::DbError& e) {
        // A check that cannot be made must not stop a restaurant: say so once and run this build.
        showDialog(DialogKind::Error, QStringLiteral("The check for a newer version failed: ") + e.text());
    } catch (const std::exception& e) {
        showDialog(DialogKind::Error, QStringLiteral("The check for a newer version failed: ") +
                                          QString::fromStdString(e.what()));
    }
    // No newer build, or a failed check: the program runs as it is.
    if (!updateNeeded)
        return true;
    // A started installer ends this run, so false is returned just as for a failed start-up.
    if (dm.LaunchAppInstaller(launcher))
        return false;
    showDialog(
        DialogKind::Error,
        QStringLiteral("A newer version of this software is available to be automatically installed, \r\n"
                       "but the installation (AppInstaller.exe) program could not be run.\r\n(") +
            dm.LaunchErrorMessage() +
            QStringLiteral(")\r\n\r\nThis program will continue to run now without updating."));
    return true;
}

QDateTime GetServerDateTime() {
    // Requires DataModuleMain to exist; with no open clock, Clock throws DbError ConnectionLost.
    return DataModuleMain->GetADSServerDateTime();
}

} // namespace services
