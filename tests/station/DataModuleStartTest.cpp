/*
 * Tests the station's command-line parsing, the data module's start-up, and its check for a newer
 * build. The StartUp fixture gives each test a temporary directory holding a freshly initialised
 * data folder, a FakeLauncher that records programs instead of starting them, and a DialogRecorder
 * whose texts and kinds the tests read. makeModule builds a DataModule from a command line, points
 * its settings file at the temporary directory, and sets its program path and version.
 * StartDataModule is then expected to connect, check the schema version and the listed build, and
 * return false when the program must end.
 */
#include "core/WallClock.h"
#include "dataserver/Provisioning.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/Schema.h"
#include "db/SchemaVersion.h"
#include "db/SqlValue.h"
#include "discovery/FindServer.h"
#include "platform/ProcessLauncher.h"
#include "services/DataModule.h"
#include "services/NewerBuildCheck.h"
#include "services/ServerSettingsFile.h"
#include "support/DbFixture.h"
#include "support/DialogRecorder.h"
#include "support/DiscoveryFakes.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

using services::StationCommandLine;

namespace {

// Records each program it is asked to start and the last argument list. When failWith is not
// empty, every call fails and, if errorText is given, hands that text back.
class FakeLauncher : public platform::ProcessLauncher {
public:
    bool startDetached(const QString& program, const QStringList& arguments, QString* errorText) override {
        started << program;
        lastArguments = arguments;
        if (!failWith.isEmpty() && errorText)
            *errorText = failWith;
        return failWith.isEmpty();
    }
    QStringList started;
    QStringList lastArguments;
    QString failWith;
};

// Puts a program name in front, as in a real argument vector, so that parse treats args as
// everything after the program.
StationCommandLine commandLine(const QStringList& args) {
    return StationCommandLine::parse(QStringList{QStringLiteral("station")} + args);
}

// A station started on embedded databases in a folder of its own.
class StartUp : public ::testing::Test {
protected:
    // Initialises the data folder with default options at the current wall-clock time before each
    // test. A failed ASSERT here stops the test body from running.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        dataserver::InitOptions options;
        dataserver::initDataFolder(dataFolder(), options, core::wallClockNow());
    }
    QString dataFolder() const { return dir.filePath(QStringLiteral("data")); }

    // The program path is what the installer later receives as its argument. The default version's
    // last part, 1, is the build compared with the listed one.
    std::unique_ptr<services::DataModule> makeModule(const QStringList& args,
                                                     const QString& version = QStringLiteral("1.0.0.1")) {
        auto dm = std::make_unique<services::DataModule>(commandLine(args));
        dm->SetSettingsFile(std::make_unique<services::ServerSettingsFile>(services::kAppCode, dir.path()));
        dm->SetProgram(QStringLiteral("/opt/ovt/station"), version);
        return dm;
    }

    void listBuild(int build) {
        db::Connection install(
            db::ConnectionSettings::sqlite(db::sqliteFileOf(dataFolder(), db::databases::kInstall)));
        // Deleting first leaves the single row written below as the table's only entry, so each
        // call fully replaces the listed build.
        db::execute(install, QStringLiteral("DELETE FROM \"Installables\""));
        db::insertRow(install, QStringLiteral("Installables"),
                      {{QStringLiteral("Program Name"), QStringLiteral("station")},
                       {QStringLiteral("Build Number"), build}});
    }

    QTemporaryDir dir;
    FakeLauncher launcher;
    testsupport::DialogRecorder dialogs;
};

} // namespace

// "sample" as the first parameter chooses the sample in any letter case, and so does "demo" in any
// case as the second. "demo" on its own, or "install" alone, keeps the normal database.
TEST(CommandLine, ChoosesTheSampleDatabase) {
    struct Case {
        QStringList args;
        const char* database;
    };
    const Case cases[] = {
        {{}, "OVT Data"},
        {{"sample"}, "OVT Sample"},
        {{"SAMPLE"}, "OVT Sample"},
        {{"install"}, "OVT Data"},
        {{"install", "demo"}, "OVT Sample"},
        {{"x", "Demo"}, "OVT Sample"},
        {{"demo"}, "OVT Data"},
        // "--" options are taken out first, so they never shift the parameters.
        {{"--data-folder", "/tmp/d", "sample"}, "OVT Sample"},
        {{"install", "--server=127.0.0.1:5432", "demo"}, "OVT Sample"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(services::GetDatabaseSettingsFromRegistry(commandLine(c.args)),
                  QString::fromLatin1(c.database))
            << c.args.join(QLatin1Char(' ')).toStdString();
    // Options given with a separate value and with "=" are both taken out, so "sample" is the only
    // parameter left.
    const StationCommandLine parsed =
        commandLine({"sample", "--data-folder", "/d", "--server=h:1", "--card-server", "22031"});
    EXPECT_EQ(parsed.dataFolder, QStringLiteral("/d"));
    EXPECT_EQ(parsed.server, QStringLiteral("h:1"));
    EXPECT_EQ(parsed.cardServer, QStringLiteral("22031"));
    EXPECT_EQ(parsed.parameters, QStringList{QStringLiteral("sample")});
}

// A help request is still reported next to an error found before it. "--help=x" is an unknown
// option rather than help, and an empty value after "=" counts as a missing value.
TEST(CommandLine, HelpVersionAndErrors) {
    struct Case {
        QStringList args;
        bool help;
        bool version;
        const char* error;
    };
    const Case cases[] = {
        {{"--help"}, true, false, ""},
        {{"sample", "--bogus", "--help"}, true, false, "unknown option \"--bogus\""},
        {{"--version"}, false, true, ""},
        {{"--bogus"}, false, false, "unknown option \"--bogus\""},
        {{"--help=x"}, false, false, "unknown option \"--help=x\""},
        {{"--server"}, false, false, "--server needs a value"},
        {{"--data-folder="}, false, false, "--data-folder needs a value"},
        {{"--card-server"}, false, false, "--card-server needs a value"},
        {{"install", "demo", "--server", "h:1", "--data-folder=/d"}, false, false, ""},
    };
    for (const Case& c : cases) {
        const StationCommandLine parsed = commandLine(c.args);
        const std::string line = c.args.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(parsed.help, c.help) << line;
        EXPECT_EQ(parsed.version, c.version) << line;
        EXPECT_EQ(parsed.error, QString::fromLatin1(c.error)) << line;
    }
}

// The build is the part after the last dot. A part that is not a number gives an empty optional,
// not zero.
TEST(NewerBuild, OnlyTheLastDottedPartCounts) {
    EXPECT_EQ(services::buildPartOf(QStringLiteral("4.5.2.493")), 493);
    EXPECT_EQ(services::buildPartOf(QStringLiteral("9.9.9.12")), 12);
    EXPECT_FALSE(services::buildPartOf(QStringLiteral("4.5.2.x")).has_value());
}

TEST_F(StartUp, ConnectsToTheEmbeddedSampleDatabase) {
    auto dm = makeModule({QStringLiteral("sample"), QStringLiteral("--data-folder"), dataFolder()});
    // Starting on the embedded sample needs no dialog and no installer. The server time read
    // afterwards must lie within two seconds of this machine's clock.
    ASSERT_TRUE(services::StartDataModule(*dm, launcher))
        << dialogs.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm->DataAlias(), QStringLiteral("OVT Sample"));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_LE(qAbs(dm->GetADSServerDateTime().secsTo(core::wallClockNow())), 2);
}

TEST_F(StartUp, DataFolderMayComeFromTheSettingsFileWhoseBadLinesAreSkippedAndTold) {
    {
        // A stray quote or a trailing backslash must cost no more than its own line.
        QFile file(QDir(dir.path()).filePath(QStringLiteral("OVTDS.ini")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("; written by hand\r\nsome \"text\r\n[Database]\r\nnotes \\\r\nDataFolder=" +
                   dataFolder().toUtf8() + "\r\n");
    }
    // The command line names no data folder, so the folder can come only from the settings file.
    // The module then starts on the normal database with one warning that lists both bad lines by
    // number.
    auto dm = makeModule({});
    EXPECT_TRUE(services::StartDataModule(*dm, launcher))
        << dialogs.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm->DataAlias(), QStringLiteral("OVT Data"));
    EXPECT_EQ(dialogs.kinds, std::vector{services::DialogKind::Warning});
    EXPECT_EQ(
        dialogs.texts,
        QStringList{
            QStringLiteral("These lines of the settings file \"%1\" cannot be read and are skipped:\n"
                           "Line 2: some \"text\nLine 4: notes \\")
                .arg(QDir::toNativeSeparators(QDir(dir.path()).filePath(QStringLiteral("OVTDS.ini"))))});
}

TEST_F(StartUp, ConnectionFailuresEndTheProgramWithTheirMessage) {
    // A data folder that does not exist gives one dialog, framed by the opening and the closing
    // text of a connection error.
    auto missing = makeModule({QStringLiteral("--data-folder"), dir.filePath(QStringLiteral("nowhere"))});
    EXPECT_FALSE(services::StartDataModule(*missing, launcher));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_TRUE(dialogs.texts[0].startsWith(QStringLiteral("Data connection error: \nThe data folder")));
    EXPECT_TRUE(
        dialogs.texts[0].endsWith(QStringLiteral("\nCheck database server log for more information.")));

    // No data folder and no saved address: the search finds nothing and the user aborts.
    dialogs.texts.clear();
    // With no data folder and no saved address, the module searches the network. This responder
    // never answers, and the fake timer lets the test run the search rounds by hand.
    testsupport::FakeResponder silent;
    auto timer = std::make_shared<testsupport::FakeCycleTimer>();
    auto nothing = makeModule({});
    nothing->SetServerSearch(discovery::NetworkSearch(testsupport::loopbackDiscovery(silent, timer)));
    // Queued with zero delay so that it runs inside the event loop that StartDataModule runs while
    // its modal window is open. It waits for each of eleven rounds of requests, fires the timer
    // after each one, then presses Abort on that window.
    QTimer::singleShot(0, [&] {
        for (int cycle = 1; cycle <= 11; ++cycle) {
            ASSERT_TRUE(silent.waitForRequests(cycle));
            timer->fire();
        }
        QWidget* form = QApplication::activeModalWidget();
        ASSERT_TRUE(form);
        form->findChild<QPushButton*>(QStringLiteral("btnAbort"))->click();
    });
    EXPECT_FALSE(services::StartDataModule(*nothing, launcher));
    // After the abort, ServerName holds the message that no server was selected.
    EXPECT_EQ(nothing->ServerName(), QStringLiteral("No Data Servers were selected."));
}

TEST_F(StartUp, FaultsOfTheDataFolderNameTheFileAndTheEnginesReason) {
    // An intact database file, which the cases that need one copy into their own folder.
    const QString good = db::sqliteFileOf(dataFolder(), db::databases::kAppData);
    struct Case {
        const char* what;
        std::function<void(const QString& folder, const QString& file)> make;
        const char* firstLine;
        const char* reason; // part of the engine's words
    };
    // Each case spoils its own folder in a different way. Two dialogs are expected: the first
    // names the failing step on its first line, then "File: " with the native path, then the
    // engine's reason; the second is a general connection error.
    const Case cases[] = {
        {"empty folder", [](const QString&, const QString&) {},
         "Database error when attempting to open the database \"OVT Data\".", "does not exist"},
        {"truncated file",
         [&](const QString&, const QString& file) {
             // A copy cut to a third of its size still opens, but reading the table fails as
             // malformed.
             QFile::copy(good, file);
             QFile(file).resize(QFileInfo(good).size() / 3);
         },
         "Database error when attempting to open ProgramOptions table.", "malformed"},
        {"garbage file",
         [](const QString&, const QString& file) {
             QFile f(file);
             f.open(QIODevice::WriteOnly);
             // 8192 bytes of one letter carry no database header, so the engine answers that the
             // file is not a database.
             f.write(QByteArray(8192, 'x'));
         },
         "Database error when attempting to open ProgramOptions table.", "not a database"},
        {"file without tables",
         [](const QString&, const QString& file) {
             db::ConnectionSettings s = db::ConnectionSettings::sqlite(file);
             s.createIfMissing = true;
             db::Connection c(s);
             // A valid database that has only an unrelated table, so opening succeeds but
             // ProgramOptions is missing.
             db::execute(c, QStringLiteral("CREATE TABLE \"Audit\" (\"Number\" INTEGER)"));
         },
         "Database error when attempting to open ProgramOptions table.", "ProgramOptions"},
        {"read-only folder",
         [&](const QString& folder, const QString& file) {
             QFile::copy(good, file);
             // Leaves only read and search rights on the folder, so nothing inside it can be
             // created or changed.
             QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
         },
         "Database error when attempting to open ProgramOptions table.", "cannot be written to"},
    };
    for (const Case& c : cases) {
        const QString folder = dir.filePath(QString::fromLatin1(c.what));
        const QString file = QDir(folder).filePath(QStringLiteral("OVT Data.sqlite"));
        QDir().mkpath(folder);
        c.make(folder, file);
        // When the folder is still writable after the change, its rights are restored and the case
        // is skipped.
        if (QString::fromLatin1(c.what) == QLatin1String("read-only folder") &&
            QFileInfo(folder).isWritable()) {
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            continue; // the super-user writes anywhere: nothing fails
        }
        dialogs.texts.clear();
        auto dm = makeModule({QStringLiteral("--data-folder"), folder});
        EXPECT_FALSE(services::StartDataModule(*dm, launcher)) << c.what;
        // Rights are restored straight after the start and before any ASSERT can leave the test,
        // so later cases and the removal of the temporary directory are not blocked.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        ASSERT_EQ(dialogs.texts.size(), 2) << c.what;
        // The reason may run over several lines, so everything after the file line is joined with
        // spaces before the search.
        const QStringList lines = dialogs.texts[0].split(QLatin1Char('\n'));
        ASSERT_GE(lines.size(), 3) << c.what;
        EXPECT_EQ(lines[0], QString::fromLatin1(c.firstLine)) << c.what;
        EXPECT_EQ(lines[1], QStringLiteral("File: ") + QDir::toNativeSeparators(file)) << c.what;
        EXPECT_TRUE(lines.mid(2).join(QLatin1Char(' ')).contains(QString::fromLatin1(c.reason)))
            << c.what << ": " << dialogs.texts[0].toStdString();
        EXPECT_TRUE(dialogs.texts[1].startsWith(QStringLiteral("Data connection error: "))) << c.what;
    }
}

TEST_F(StartUp, TablesOfAnotherVersionEndTheProgramNamingBothVersions) {
    {
        db::Connection app(
            db::ConnectionSettings::sqlite(db::sqliteFileOf(dataFolder(), db::databases::kAppData)));
        // Raising the stored schema version by one makes the tables newer than this program knows.
        // Both numbers are expected in the first dialog, followed by a connection error.
        db::execute(app, QStringLiteral("UPDATE \"SchemaVersion\" SET \"Version\" = :v"),
                    {{QStringLiteral(":v"), db::kSchemaVersion + 1}});
    }
    auto dm = makeModule({QStringLiteral("--data-folder"), dataFolder()});
    EXPECT_FALSE(services::StartDataModule(*dm, launcher));
    ASSERT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(
        dialogs.texts[0].startsWith(QStringLiteral("The database \"OVT Data\" has tables of version %1, but "
                                                   "this program knows only version %2.")
                                        .arg(db::kSchemaVersion + 1)
                                        .arg(db::kSchemaVersion)))
        << dialogs.texts[0].toStdString();
    EXPECT_TRUE(dialogs.texts[1].startsWith(QStringLiteral("Data connection error: ")));
}

TEST_F(StartUp, NewerBuildStartsTheInstallerAndEndsTheProgram) {
    struct Case {
        int listed;
        bool installerStarted;
    };
    // The running build is 493. Only a listed build above it (494) starts the installer and makes
    // StartDataModule return false; an equal or lower build lets the program carry on without a
    // launch.
    for (const Case c : {Case{493, false}, Case{492, false}, Case{494, true}}) {
        listBuild(c.listed);
        launcher.started.clear();
        auto dm = makeModule({QStringLiteral("--data-folder"), dataFolder()}, QStringLiteral("4.5.2.493"));
        EXPECT_EQ(services::StartDataModule(*dm, launcher), !c.installerStarted) << c.listed;
        EXPECT_EQ(launcher.started.size(), c.installerStarted ? 1 : 0) << c.listed;
    }
    // The list is cleared before each round and only the 494 round starts a program, so its launch
    // is the first entry. The installer receives "u" and the program path set in makeModule.
    EXPECT_TRUE(launcher.started[0].endsWith(QStringLiteral("/AppInstaller")));
    EXPECT_EQ(launcher.lastArguments, (QStringList{QStringLiteral("u"), QStringLiteral("/opt/ovt/station")}));
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(StartUp, InstallerThatCannotStartIsReportedAndTheProgramRunsOn) {
    // Build 999 is above the default version's build, 1, so the installer is tried. Its failure
    // text goes into the message, and StartDataModule still returns true.
    listBuild(999);
    launcher.failWith = QStringLiteral("No such file or directory");
    auto dm = makeModule({QStringLiteral("--data-folder"), dataFolder()});
    EXPECT_TRUE(services::StartDataModule(*dm, launcher));
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(
        dialogs.texts[0],
        QStringLiteral(
            "A newer version of this software is available to be automatically installed, \r\n"
            "but the installation (AppInstaller.exe) program could not be run.\r\n"
            "(No such file or directory)\r\n\r\nThis program will continue to run now without updating."));
}

TEST_F(StartUp, AFailingNewerBuildCheckIsReportedOnceAndCountsAsNoUpdate) {
    listBuild(5);
    // A last part of "beta" is not a number and cannot be compared. A deleted install database
    // cannot be read. Each adds one dialog, so the count grows from 1 to 2, and the module still
    // connects without starting the installer.
    auto badVersion =
        makeModule({QStringLiteral("--data-folder"), dataFolder()}, QStringLiteral("1.0.0.beta"));
    EXPECT_TRUE(services::StartDataModule(*badVersion, launcher));
    EXPECT_EQ(dialogs.texts.size(), 1);

    QFile::remove(db::sqliteFileOf(dataFolder(), db::databases::kInstall));
    auto noInstall = makeModule({QStringLiteral("--data-folder"), dataFolder()});
    EXPECT_TRUE(services::StartDataModule(*noInstall, launcher));
    EXPECT_EQ(dialogs.texts.size(), 2);
    EXPECT_TRUE(launcher.started.isEmpty());
    EXPECT_TRUE(noInstall->IsConnected());
}

TEST(LocalClock, IsTheServerTimePlusOneSecond) {
    auto dm = std::make_unique<services::DataModule>(commandLine({}));
    QTemporaryDir dir;
    db::ConnectionSettings s = db::ConnectionSettings::sqlite(dir.filePath(QStringLiteral("x.sqlite")));
    s.createIfMissing = true;
    // An empty SQLite file, created when missing, is enough to give the module a connection, so
    // its clock can be read without a data folder.
    dm->UseConnection(std::make_unique<db::Connection>(s));
    // The server time is set to the last second of a year, so one second later the local clock is
    // expected in the next year's first second, at most 1000 ms into the day.
    dm->SetThisComputerTimeToServer(core::wallClock(QDate(2026, 12, 31), QTime(23, 59, 59)));
    const QDateTime local = dm->Clock().localNow();
    EXPECT_EQ(local.date(), QDate(2027, 1, 1));
    EXPECT_LE(local.time().msecsSinceStartOfDay(), 1000);
}

TEST(ServerConnection, PostgreSQLServerAtAFixedAddress) {
    OVT_REQUIRE_ENGINE(db::Engine::PostgreSQL);
    QTemporaryDir dir;
    testsupport::DialogRecorder dialogs;
    FakeLauncher launcher;
    const int port = testsupport::testServerAdmin()->port;
    services::DataModule dm(
        commandLine({QStringLiteral("--server"), QStringLiteral("127.0.0.1:%1").arg(port)}));
    dm.SetSettingsFile(std::make_unique<services::ServerSettingsFile>(services::kAppCode, dir.path()));
    ASSERT_TRUE(services::StartDataModule(dm, launcher))
        << dialogs.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm.ServerName(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(dm.GetDataConnection().settings().user, QStringLiteral("OVT User"));
    // The server's own wall clock, whatever zone this machine is in.
    const QDateTime serverLocal =
        db::toDateTime(db::scalar(dm.GetDataConnection(), QStringLiteral("SELECT LOCALTIMESTAMP(0)")));
    // Both times come from the same server, so they must agree within two seconds whatever time
    // zone this machine uses.
    EXPECT_LE(qAbs(dm.GetADSServerDateTime().secsTo(serverLocal)), 2);
    EXPECT_TRUE(launcher.started.isEmpty()); // the registered build is this one
    // A successful connection saves the server's name to the settings file, which a fresh object
    // reads back here.
    EXPECT_EQ(services::ServerSettingsFile(services::kAppCode, dir.path()).lastServerName(),
              QStringLiteral("127.0.0.1"));

    // Nothing is expected to listen on port 1, so the connection fails and the last dialog is a
    // connection error.
    services::DataModule refused(commandLine({QStringLiteral("--server"), QStringLiteral("127.0.0.1:1")}));
    refused.SetSettingsFile(std::make_unique<services::ServerSettingsFile>(services::kAppCode, dir.path()));
    EXPECT_FALSE(services::StartDataModule(refused, launcher));
    EXPECT_TRUE(dialogs.texts.last().startsWith(QStringLiteral("Data connection error: \n")));
}

TEST(ServerSettings, LocalServerAndSavedAddressNeedNoSearch) {
    QTemporaryDir dir;
    testsupport::DialogRecorder dialogs; // the second address differs from the last one: a question
    testsupport::FakeResponder responder;
    const discovery::DiscoveryParameters loopback =
        testsupport::loopbackDiscovery(responder, std::make_shared<testsupport::FakeCycleTimer>());
    {
        // LocalServer=1 is written through one object and read through a new one. With it set,
        // ConnectToServer is expected to use the loopback address on port 22007.
        services::ServerSettingsFile settings(services::kAppCode, dir.path());
        settings.ini().setValue(QStringLiteral("Database"), QStringLiteral("LocalServer"),
                                QStringLiteral("1"));
    }
    services::ServerSettingsFile settings(services::kAppCode, dir.path());
    EXPECT_TRUE(settings.path().endsWith(QStringLiteral("/OVTDS.ini")));
    const services::ServerConnectResult local = services::ConnectToServer(
        services::kAppCode, commandLine({}), settings, discovery::NetworkSearch(loopback));
    EXPECT_EQ(local.session.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(local.session.port, 22007);
    EXPECT_EQ(settings.lastServerName(), QStringLiteral("127.0.0.1"));
    EXPECT_TRUE(settings.serverIP().isEmpty()); // a 127... address is never saved

    // With the local flag removed, the saved address is used as it stands and becomes the last
    // server name.
    settings.ini().remove(QStringLiteral("Database"), QStringLiteral("LocalServer"));
    settings.setServerIP(QStringLiteral("127.0.0.2"));
    const services::ServerConnectResult saved = services::ConnectToServer(
        services::kAppCode, commandLine({}), settings, discovery::NetworkSearch(loopback));
    EXPECT_EQ(saved.session.address, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(settings.lastServerName(), QStringLiteral("127.0.0.2"));
}

TEST(ServerSettings, PasswordsComeFromTheEnvironmentThenTheFileThenTheBuiltInOne) {
    QTemporaryDir dir;
    const QByteArray savedUser = qgetenv("OVT_USER_PASSWORD");
    const QByteArray savedSystem = qgetenv("OVT_SYSTEM_PASSWORD");
    // Both variables are saved and then unset, so that this machine's environment cannot change
    // the built-in defaults checked next.
    qunsetenv("OVT_USER_PASSWORD");
    qunsetenv("OVT_SYSTEM_PASSWORD");
    services::ServerSettingsFile settings(services::kAppCode, dir.path());
    EXPECT_EQ(settings.userPassword(), db::roles::kBuiltInPassword);
    EXPECT_EQ(settings.systemPassword(), db::roles::kBuiltInPassword);

    settings.ini().setValue(QStringLiteral("Database"), QStringLiteral("UserPassword"),
                            QStringLiteral("from file"));
    settings.ini().setValue(QStringLiteral("Database"), QStringLiteral("SystemPassword"),
                            QStringLiteral("sys"));
    qputenv("OVT_USER_PASSWORD", "from environment");
    // Connecting to port 1 fails, yet the result still carries the passwords it would have used.
    // The user password comes from the environment over the file; the system password comes from
    // the file, because no environment value is set for it.
    const services::ServerConnectResult result = services::ConnectToServer(
        services::kAppCode, commandLine({QStringLiteral("--server"), QStringLiteral("127.0.0.1:1")}),
        settings, {});
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(result.message.startsWith(QStringLiteral("Server 127.0.0.1:1: ")))
        << result.message.toStdString();
    EXPECT_EQ(result.session.password, QStringLiteral("from environment"));
    EXPECT_EQ(result.session.systemPassword, QStringLiteral("sys"));
    EXPECT_EQ(result.session.systemSettingsFor(db::databases::kInstall).user, QStringLiteral("SUser"));

    // Only EXPECT checks come before, so these lines run even when a check fails. A null saved
    // value leads to unsetting the variable; otherwise the saved value is put back.
    savedUser.isNull() ? qunsetenv("OVT_USER_PASSWORD") : qputenv("OVT_USER_PASSWORD", savedUser);
    savedSystem.isNull() ? qunsetenv("OVT_SYSTEM_PASSWORD") : qputenv("OVT_SYSTEM_PASSWORD", savedSystem);
}
