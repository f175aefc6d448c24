/*
 * Runs the data server program as a child process on the loopback address and checks that a
 * station's discovery finds it and connects. SetUp needs the PostgreSQL test server. It starts the
 * program with request port 0 and a free UDP reply port, then reads the request port actually
 * bound from the first line the program prints. The test runs ConnectToServer, then the data
 * module's start, both with loopback discovery parameters. TearDown ends the process.
 */
#include "discovery/FindServer.h"
#include "platform/ProcessLauncher.h"
#include "services/DataModule.h"
#include "services/ServerSettingsFile.h"
#include "support/DbFixture.h"
#include "support/DialogRecorder.h"
#include "support/DiscoveryFakes.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Every start is refused, so the data module's start cannot launch another process and has to
// succeed with the server it found.
class NoLauncher : public platform::ProcessLauncher {
public:
    bool startDetached(const QString&, const QStringList&, QString*) override { return false; }
};

// ovt-dataserver serve on 127.0.0.1 for the test server's databases.
class ServedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        OVT_REQUIRE_ENGINE(db::Engine::PostgreSQL);
        const db::ConnectionSettings admin = *testsupport::testServerAdmin();
        pgPort = admin.port;
        replyPort = testsupport::freeUdpPort();
        // With --port 0 the system chooses the request port. --main-port is the PostgreSQL port
        // that the session is expected to use.
        server.start(QStringLiteral(OVT_DATASERVER_PROGRAM),
                     {QStringLiteral("serve"), QStringLiteral("--listen"), QStringLiteral("127.0.0.1"),
                      QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--reply-port"),
                      QString::number(replyPort), QStringLiteral("--name"), QStringLiteral("e2e-server"),
                      QStringLiteral("--main-port"), QString::number(pgPort), QStringLiteral("--pg"),
                      QStringLiteral("host=127.0.0.1 port=%1 user=%2 password=%3")
                          .arg(admin.port)
                          .arg(admin.user, admin.password)});
        ASSERT_TRUE(server.waitForStarted());
        // Waits up to 10 s for the first output line. On timeout, the server's stderr is printed
        // to explain why.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.canReadLine(); }, 10000))
            << server.readAllStandardError().toStdString();
        const QString banner = QString::fromLatin1(server.readLine());
        const auto match = QRegularExpression(QStringLiteral("on 127\\.0\\.0\\.1:(\\d+) ")).match(banner);
        ASSERT_TRUE(match.hasMatch()) << banner.toStdString();
        requestPort = quint16(match.captured(1).toUInt());
    }

    void TearDown() override {
        // Stops the server only if it is still running, and waits for it to exit before the
        // fixture goes away.
        if (server.state() != QProcess::NotRunning) {
            server.terminate();
            server.waitForFinished();
        }
    }

    discovery::DiscoveryParameters loopback() const {
        discovery::DiscoveryParameters p;
        p.broadcastAddress = QHostAddress::LocalHost;
        p.requestPort = requestPort;
        p.replyPort = replyPort;
        // A single fake adapter, so no adapter page is offered.
        p.adapters = testsupport::adapters({testsupport::adapter("eth0", "192.0.2.10", "02-00-00-00-00-01")});
        return p; // the real timer: one reply ends the search 750 ms later
    }

    QProcess server;
    int pgPort = 0;
    quint16 requestPort = 0;
    quint16 replyPort = 0;
    QTemporaryDir dir;
    testsupport::DialogRecorder dialogs;
};

TEST_F(ServedDatabase, StationFindsTheServerAndOpensItsSession) {
    services::ServerSettingsFile settings(services::kAppCode, dir.path());
    const services::ServerConnectResult result = services::ConnectToServer(
        services::kAppCode, services::StationCommandLine::parse({QStringLiteral("station")}), settings,
        discovery::NetworkSearch(loopback()));
    ASSERT_TRUE(result.ok) << result.message.toStdString();
    // The message names the server from the reply. The session holds the sender's address and the
    // main port the server was started with.
    EXPECT_EQ(result.message, QStringLiteral("Connected to e2e-server"));
    EXPECT_EQ(result.session.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(result.session.port, pgPort);
    EXPECT_EQ(settings.lastServerName(), QStringLiteral("e2e-server"));

    // The data module's whole start on the server it found.
    services::DataModule dm(services::StationCommandLine::parse({QStringLiteral("station")}));
    // A second settings file object on the same directory as the one ConnectToServer used.
    dm.SetSettingsFile(std::make_unique<services::ServerSettingsFile>(services::kAppCode, dir.path()));
    dm.SetServerSearch(discovery::NetworkSearch(loopback()));
    NoLauncher launcher;
    ASSERT_TRUE(services::StartDataModule(dm, launcher))
        << dialogs.texts.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(dm.ServerName(), QStringLiteral("e2e-server"));
    EXPECT_EQ(dm.GetDataConnection().settings().port, pgPort);
    // No dialogs means the whole start ran without asking the user anything.
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

} // namespace
