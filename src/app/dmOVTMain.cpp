/*
 * Owns the application's database connections, the server clock built on the main connection, the
 * sign-in state and the settings file, and publishes the object through the global DataModuleMain.
 * StartDataModule creates the object, calls OpenAppConnection, then checks for a newer build and
 * may start the installer. OpenAppConnection connects to the server, opens the alias database (and
 * the system database when the session is not embedded), checks two tables, requires the schema
 * version and sets this computer's clock to the server's. The option, sign-in and permission
 * wrappers reach the database through GetDataConnection or Clock, which throw DbError until a
 * connection is open. So a successful OpenAppConnection or UseConnection must come first.
 */
#include "app/dmOVTMain.h"

#include "app/Dialogs.h"
#include "app/FindServer.h"
#include "app/NewerBuildCheck.h"
#include "app/ServerSettingsFile.h"
#include "core/VersionInfo.h"
#include "data/ProgramOptions.h"
#include "data/ServerProcedures.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "db/SchemaVersion.h"
#include "platform/ProcessLauncher.h"
#include "platform/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace app {

// Set by the owner-taking StartDataModule, cleared by the destructor only while it still points at
// that object, and dereferenced without a check by GetServerDateTime.
TDataModuleMain* DataModuleMain = nullptr;

// The program path defaults to the running executable and the version to the build constant.
// SetProgram can replace both before IsUpdateNeeded or LaunchAppInstaller read them.
TDataModuleMain::TDataModuleMain(const StationCommandLine& commandLine, QObject* parent)
    : QObject(parent), m_commandLine(commandLine), m_programFilePath(QCoreApplication::applicationFilePath()),
      m_fileVersion(QString::fromLatin1(core::version::kFileVersion)) {}

TDataModuleMain::~TDataModuleMain() {
    if (DataModuleMain == this)
        DataModuleMain = nullptr;
}

void TDataModuleMain::SetSettingsFile(std::unique_ptr<ServerSettingsFile> settings) {
    m_settings = std::move(settings);
}

void TDataModuleMain::SetProgram(const QString& filePath, const QString& fileVersion) {
    m_programFilePath = filePath;
    m_fileVersion = fileVersion;
}

// Creates a settings file for kAppCode on first use. A file given through SetSettingsFile only
// takes effect if it arrives before this first call.
ServerSettingsFile& TDataModuleMain::Settings() {
    if (!m_settings)
        m_settings = std::make_unique<ServerSettingsFile>(kAppCode);
    return *m_settings;
}

void TDataModuleMain::CloseAppConnections() {
    // The clock goes first because it is constructed over *m_app (see OpenAppConnection and
    // UseConnection) and must not outlive that connection.
    m_clock.reset();
    m_system.reset();
    m_app.reset();
}

bool TDataModuleMain::ConnectToDatabase() {
    if (const QString badLines = Settings().badLinesText(); !badLines.isEmpty())
        showDialog(DialogKind::Warning, badLines);
    const ServerConnectResult result = ConnectToServer(kAppCode, m_commandLine, Settings(), m_discovery);
    // ServerName() shows the server's name after a success that reported one, and the connect
    // message otherwise. StartDataModule puts this text in its failure dialog.
    FServerName = result.ok && !result.serverName.isEmpty() ? result.serverName : result.message;
    if (result.ok) {
        // The session, address and port change only on success. A failed connect leaves the
        // previous session in place.
        m_session = result.session;
        FServerAddress = m_session.address;
        FMainPort = m_session.port;
    }
    return result.ok;
}

QString TDataModuleMain::OpenErrorText(const QString& what, const QString& database,
                                       const db::DbError& error) const {
    QString text = QStringLiteral("Database error when attempting to open ") + what + QStringLiteral(".\n") +
                   m_session.placeOf(database) + QLatin1Char('\n') + error.text();
    // The engine only says it cannot open its file: the folder's rights are the usual cause.
    if (m_session.isEmbedded() && !QFileInfo(m_session.dataFolder).isWritable())
        text += QStringLiteral("\nThe data folder \"%1\" cannot be written to.")
                    .arg(QDir::toNativeSeparators(m_session.dataFolder));
    return text;
}

bool TDataModuleMain::OpenAppConnection() {
    // Everything is closed first, so a reopen never mixes old and new connections. FServerAddress
    // is cleared so that a failed connect leaves no address behind.
    CloseAppConnections();
    FServerAddress.clear();
    if (!ConnectToDatabase())
        return false;
    const QString alias = GetDatabaseSettingsFromRegistry(m_commandLine);
    FDataAlias = alias;
    // what and database follow the step in progress so that the DbError handler can name the
    // database or table that failed. database is set back to the alias once the system database is
    // open.
    QString what = QStringLiteral("the database \"%1\"").arg(alias);
    QString database = alias;
    try {
        m_app = std::make_unique<db::Connection>(m_session.settingsFor(alias));
        // An embedded session opens only the alias database. A server session also needs the
        // system database, and m_system stays null otherwise.
        if (!m_session.isEmbedded()) {
            database = db::databases::kSystem;
            what = QStringLiteral("the database \"%1\"").arg(database);
            m_system = std::make_unique<db::Connection>(m_session.settingsFor(database));
            database = alias;
        }
        m_clock = std::make_unique<DataServerClock>(*m_app);
        // Each table is probed in turn, and what names the table being checked when a DbError ends
        // the loop.
        for (const QString& table : {QStringLiteral("ProgramOptions"), QStringLiteral("Audit")}) {
            what = table + QStringLiteral(" table");
            data::checkTableReadable(*m_app, table);
        }
        // A schema mismatch throws SchemaVersionError, whose own text is shown as it is, without
        // the database context.
        db::requireSchemaVersion(*m_app, db::SchemaKind::Application);
        what = QStringLiteral("the server's date and time");
        SetThisComputerTimeToServer(GetADSServerDateTime());
    } catch (const db::DbError& e) {
        showDialog(DialogKind::Plain, OpenErrorText(what, database, e));
        // Both failure paths drop any connection already opened, so a false return always leaves
        // no connection and no clock.
        CloseAppConnections();
        return false;
    } catch (const db::SchemaVersionError& e) {
        showDialog(DialogKind::Plain, e.text());
        CloseAppConnections();
        return false;
    }
    return true;
}

bool TDataModuleMain::IsUpdateNeeded() {
    // Only the file name of the program is compared, together with m_fileVersion, not its full
    // path.
    return isNewerBuildListed(m_session, QFileInfo(m_programFilePath).fileName(), m_fileVersion);
}

bool TDataModuleMain::LaunchAppInstaller(platform::ProcessLauncher& launcher) {
    FLaunchErrorMessage.clear();
    const QString installer = platform::siblingProgram(QStringLiteral("AppInstaller.exe"));
    QString error;
    // The installer gets "u" and the program's full path. A launch failure without error text gets
    // a generic message. True means the installer started.
    if (!launcher.startDetached(installer, {QStringLiteral("u"), m_programFilePath}, &error))
        FLaunchErrorMessage = error.isEmpty() ? QStringLiteral("The program could not be started.") : error;
    return FLaunchErrorMessage.isEmpty();
}

void TDataModuleMain::SetThisComputerTimeToServer(const QDateTime& serverTime) {
    // Does nothing when there is no clock, that is, before a successful open.
    if (m_clock)
        m_clock->setLocalClockTo(serverTime);
}

QDateTime TDataModuleMain::GetADSServerDateTime() {
    return Clock().serverNow();
}

// Replaces every connection with the one given. m_system stays null, and the session's engine is
// taken from the new connection. app must not be null, since it is dereferenced.
void TDataModuleMain::UseConnection(std::unique_ptr<db::Connection> app) {
    CloseAppConnections();
    m_app = std::move(app);
    m_session.engine = m_app->engine();
    m_clock = std::make_unique<DataServerClock>(*m_app);
}

// Every option, property, permission and sign-in call goes through here (or through Clock), so
// each of them throws ConnectionLost while nothing is open.
db::Connection& TDataModuleMain::GetDataConnection() {
    if (!m_app)
        throw db::DbError(db::DbErrorKind::ConnectionLost, QStringLiteral("There is no data connection."));
    return *m_app;
}

core::ServerClock& TDataModuleMain::Clock() {
    if (!m_clock)
        throw db::DbError(db::DbErrorKind::ConnectionLost, QStringLiteral("There is no data connection."));
    return *m_clock;
}

// Each option accessor hands the property name straight to data::options on the application
// connection. Defaults and conversions are decided there.
bool TDataModuleMain::GetAppOptionBoolean(const QString& sPropertyName, bool boDefault) {
    return data::options::getBoolean(GetDataConnection(), sPropertyName, boDefault);
}

QString TDataModuleMain::GetAppOptionString(const QString& sPropertyName) {
    return data::options::getString(GetDataConnection(), sPropertyName);
}

int TDataModuleMain::GetAppOptionInteger(const QString& sPropertyName) {
    return data::options::getInteger(GetDataConnection(), sPropertyName);
}

double TDataModuleMain::GetAppOptionCurrency(const QString& sPropertyName) {
    return data::options::getCurrency(GetDataConnection(), sPropertyName);
}

QDateTime TDataModuleMain::GetAppOptionDateTime(const QString& sPropertyName) {
    return data::options::getDateTime(GetDataConnection(), sPropertyName);
}

void TDataModuleMain::SetAppOptionBoolean(const QString& sPropertyName, bool boValue) {
    data::options::setBoolean(GetDataConnection(), sPropertyName, boValue);
}

void TDataModuleMain::SetAppOptionString(const QString& sPropertyName, const QString& sValue) {
    data::options::setString(GetDataConnection(), sPropertyName, sValue);
}

void TDataModuleMain::SetAppOptionInteger(const QString& sPropertyName, int nValue) {
    data::options::setInteger(GetDataConnection(), sPropertyName, nValue);
}

void TDataModuleMain::SetAppOptionCurrency(const QString& sPropertyName, double nValue) {
    data::options::setCurrency(GetDataConnection(), sPropertyName, nValue);
}

void TDataModuleMain::SetAppOptionDateTime(const QString& sPropertyName, const QDateTime& nValue) {
    data::options::setDateTime(GetDataConnection(), sPropertyName, nValue);
}

bool TDataModuleMain::DoesPropertyExist(const QString& sPropertyName) {
    return data::options::doesPropertyExist(GetDataConnection(), sPropertyName);
}

bool TDataModuleMain::RenameProperty(const QString& sOldPropertyName, const QString& sNewPropertyName) {
    return data::options::renameProperty(GetDataConnection(), sOldPropertyName, sNewPropertyName);
}

SignIn TDataModuleMain::SignInRules() {
    // A SignIn is built on every call from the live connection, the clock and m_signIn.
    // ClearUserLogin and ClearManagerOverride act on m_signIn directly, without needing a
    // connection.
    return SignIn(GetDataConnection(), Clock(), m_signIn);
}

bool TDataModuleMain::CheckUserLogin(const QString& sPassword, QString& sUserCode, QString& sUserName,
                                     int& nUserGroup, bool boFindByPassword, bool boVerifyIsAdmin) {
    return SignInRules().CheckUserLogin(sPassword, sUserCode, sUserName, nUserGroup, boFindByPassword,
                                        boVerifyIsAdmin);
}

bool TDataModuleMain::LoginUser(const QString& sUserCode, const QString& sPassword, bool boByPassword,
                                bool boVerifyIsAdmin) {
    const bool accepted = SignInRules().LoginUser(sUserCode, sPassword, boByPassword, boVerifyIsAdmin);
    // NewLogin is emitted only for an accepted login.
    if (accepted)
        emit NewLogin();
    return accepted;
}

void TDataModuleMain::ClearUserLogin() {
    m_signIn.ClearUserLogin();
}

bool TDataModuleMain::CanUserDoOperation(int nOperation) {
    return SignInRules().CanUserDoOperation(nOperation);
}

bool TDataModuleMain::CheckPermission(int nOperation, int nUserGroup) {
    // Unlike the other permission calls, this one asks about the given user group and does not use
    // the signed-in state.
    return app::CheckPermission(GetDataConnection(), nOperation, nUserGroup);
}

bool TDataModuleMain::ManagerOverride(const QString& sUserCode, const QString& sPassword, bool boByPassword) {
    return SignInRules().ManagerOverride(sUserCode, sPassword, boByPassword);
}

bool TDataModuleMain::CanManagerOverride(int nOperation, const QString& sDiscountGroups) {
    return SignInRules().CanManagerOverride(nOperation, sDiscountGroups);
}

QString TDataModuleMain::ClearManagerOverride() {
    return m_signIn.ClearManagerOverride();
}

void TDataModuleMain::WriteAuditRecord(TAuditType aType, const QString& sTableName, const QString& sItemID,
                                       const QString& sComment, const QString& sUser,
                                       const QString& sOverride, double dAmount) {
    // Audit writes are silently skipped without a connection and clock, whereas the option
    // accessors throw in that case.
    if (m_app && m_clock)
        app::WriteAuditRecord(*m_app, *m_clock, aType, sTableName, sItemID, sComment, sUser, sOverride,
                              dAmount);
}

bool StartDataModule(QObject* owner, const StationCommandLine& commandLine,
                     platform::ProcessLauncher& launcher) {
    // The object is parented to owner, and the global is overwritten without deleting any earlier
    // module.
    DataModuleMain = new TDataModuleMain(commandLine, owner);
    return StartDataModule(*DataModuleMain, launcher);
}

// Returns false when the connection fails or when the installer was started. Returns true
// otherwise, including after a failed update check or a failed installer launch.
bool StartDataModule(TDataModuleMain& dm, platform::ProcessLauncher& launcher) {
    if (!dm.OpenAppConnection()) {
        showDialog(DialogKind::Error,
                   QStringLiteral("Data connection error: \n") + dm.ServerName() +
                       QStringLiteral("\nCheck database server log for more information."));
        return false;
    }
    bool updateNeeded = false;
    try {
        // Any failure of the check leaves updateNeeded false, so start-up continues with this
        // build.
        updateNeeded = dm.IsUpdateNeeded();
    } catch (const db::DbError& e) {
        // A check that cannot be made must not stop a restaurant: say so once and run this build.
        showDialog(DialogKind::Error, QStringLiteral("The check for a newer version failed: ") + e.text());
    } catch (const std::exception& e) {
        showDialog(DialogKind::Error, QStringLiteral("The check for a newer version failed: ") +
                                          QString::fromStdString(e.what()));
    }
    if (!updateNeeded)
        return true;
    // Once the installer is running, false tells the caller not to continue starting this program.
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
    // Requires a module created by StartDataModule or assigned to DataModuleMain. It also throws
    // if that module has no clock.
    return DataModuleMain->GetADSServerDateTime();
}

} // namespace app
