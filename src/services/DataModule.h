#pragma once

#include "db/Connection.h"
#include "db/DbError.h"
#include "services/Audit.h"
#include "services/DataServerClock.h"
#include "services/DataSession.h"
#include "services/ServerConnection.h"
#include "services/SignIn.h"
#include "services/StationCommandLine.h"

#include <QDateTime>
#include <QObject>
#include <memory>

namespace platform {
class ProcessLauncher;
}

namespace services {

class ServerSettingsFile;

// The data module: owns the session to the data server, its databases and the server clock, carries the
// program options store, and holds who is signed in. Lives for the whole run of the program.
class DataModule : public QObject {
    Q_OBJECT
public:
    explicit DataModule(const StationCommandLine& commandLine, QObject* parent = nullptr);
    ~DataModule() override;

    bool OpenAppConnection();
    bool ConnectToDatabase();
    void CloseAppConnections();
    // Throws when the installation database cannot be read or the running version has no numeric build part.
    bool IsUpdateNeeded();
    void SetThisComputerTimeToServer(const QDateTime& serverTime);
    QDateTime GetADSServerDateTime();

    // Works on an application database that is already open; the server is then that connection's engine.
    void UseConnection(std::unique_ptr<db::Connection> app);

    bool IsConnected() const { return m_app != nullptr; }
    db::Connection& GetDataConnection();
    db::Connection* GetSystemDataConnection() { return m_system.get(); }
    core::ServerClock& Clock();
    const DataSession& Session() const { return m_session; }

    // Sign-in state, permissions and manager override (rules in SignIn.h).
    bool CheckUserLogin(const QString& sPassword, QString& sUserCode, QString& sUserName, int& nUserGroup,
                        bool boFindByPassword, bool boVerifyIsAdmin);
    // Emits NewLogin when the user is accepted.
    bool LoginUser(const QString& sUserCode, const QString& sPassword, bool boByPassword,
                   bool boVerifyIsAdmin);
    void ClearUserLogin();
    void SetUserID(const QString& value) { m_signIn.FUserID = value; }
    QString UserID() const { return m_signIn.FUserID; }
    QString UserName() const { return m_signIn.FUserName; }
    int UserGroup() const { return m_signIn.FUserGroup; }
    bool CanUserDoOperation(int nOperation);
    bool CheckPermission(int nOperation, int nUserGroup);
    bool ManagerOverride(const QString& sUserCode, const QString& sPassword, bool boByPassword);
    bool CanManagerOverride(int nOperation, const QString& sDiscountGroups);
    QString ClearManagerOverride();

    // Never lets a failure reach the caller, not even a missing connection.
    void WriteAuditRecord(AuditType aType, const QString& sTableName, const QString& sItemID,
                          const QString& sComment, const QString& sUser, const QString& sOverride,
                          double dAmount);

    // The name of the data server's computer; this computer's with the embedded databases.
    QString GetServerComputerID();

    QString ServerName() const { return m_serverName; }
    QString DataAlias() const { return m_dataAlias; }
    bool TimeClockAdded() const { return m_timeclockAdded; }
    void SetTimeClockAdded(bool added) { m_timeclockAdded = added; }
    QString LaunchErrorMessage() const { return m_launchErrorMessage; }

    // What start-up uses from the world; tests put their own in place.
    void SetSettingsFile(std::unique_ptr<ServerSettingsFile> settings);
    void SetServerSearch(ServerSearch search) { m_search = std::move(search); }
    void SetProgram(const QString& filePath, const QString& fileVersion);
    QString ProgramFilePath() const { return m_programFilePath; }
    bool LaunchAppInstaller(platform::ProcessLauncher& launcher);

signals:
    // A user has signed in: screens that keep permissions re-read them.
    void NewLogin();

private:
    ServerSettingsFile& Settings();
    // What the user is told when a database of the session cannot be opened: what, where and why.
    QString OpenErrorText(const QString& what, const QString& database, const db::DbError& error) const;
    SignIn SignInRules();

    StationCommandLine m_commandLine;
    std::unique_ptr<ServerSettingsFile> m_settings;
    ServerSearch m_search;
    DataSession m_session;
    std::unique_ptr<db::Connection> m_app;
    std::unique_ptr<db::Connection> m_system;
    std::unique_ptr<DataServerClock> m_clock;
    QString m_programFilePath;
    QString m_fileVersion;

    QString m_serverName;
    QString m_dataAlias;
    bool m_timeclockAdded = false;
    QString m_launchErrorMessage;
    SignInState m_signIn;
};

// The one data module of the running program.
extern DataModule* DataModuleMain;

// Creates the data module into DataModuleMain, connects and checks for a newer build. False means the program
// must end (no connection, or the installer of a newer build has been started).
bool StartDataModule(QObject* owner, const StationCommandLine& commandLine, const ServerSearch& search,
                     platform::ProcessLauncher& launcher);
// The same on a data module made by the caller.
bool StartDataModule(DataModule& dm, platform::ProcessLauncher& launcher);

// The data server's present date and time; the clock of every stored or shown time.
QDateTime GetServerDateTime();

} // namespace services
