/*
 * Tests how station start-up and the PIN pad use the card services chosen by the command line's
 * card-server setting. Each round builds a CardServicesChoice from the command line and the
 * fixture's registry file. It stores DeviceSetUp's result in the fixture's initializeCardDevice
 * and writes the workstation's reader settings and the "Use Card Server" option, all before
 * start() runs. The first test checks that an empty or unparsable address still brings up an
 * enabled menu after exactly one error message. The second runs a real CardServer on a loopback
 * port and swipes an employee card through it, which signs a staff member in.
 */
#include "CardServer.h"
#include "StationFixture.h"
#include "cards/CardServerProtocol.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "platform/RegistryKey.h"
#include "services/DataModule.h"
#include "station/CardServicesChoice.h"
#include "support/QtPrinters.h"
#include "touch/Numberpad.h"
#include "touch/TouchKey.h"

#include <QSignalSpy>
#include <QTcpSocket>
#include <QTest>

namespace {

// The workstation names its reader and reads employee cards on it.
void nameCardReader(const QString& registryFile, const QString& device) {
    // Only the device name, its port and employee-card reading are set; every other field keeps
    // the record's default, and the whole record is saved through a registry key opened on the
    // given file.
    services::WorkstationRecord settings;
    settings.CreditCardDevice = device;
    settings.CreditCardDeviceComPort = QStringLiteral("COM4");
    settings.UseCardReaderForEmployeeCards = true;
    platform::RegistryKey registry(registryFile);
    services::SetWorkstationSettings(registry, settings);
}

} // namespace

TEST_F(StationTest, WithoutPaymentControlsStartUpTellsTheDeviceIsUnavailableAndGoesOn) {
    for (const char* cardServer : {"", "127.0.0.1:not-a-port"}) {
        services::StationCommandLine line = commandLine();
        line.cardServer = QString::fromLatin1(cardServer);
        station::CardServicesChoice cardServices(line, places.RegistryFile);
        // !*cardServer is true only for the empty address, so a problem text is expected exactly
        // when an address was given and could not be used.
        EXPECT_EQ(cardServices.Problem().isEmpty(), !*cardServer) << cardServices.Problem().toStdString();
        initializeCardDevice = cardServices.DeviceSetUp(nullptr);
        nameCardReader(places.RegistryFile, QStringLiteral("Encrypted Card Reader"));
        setOption(QStringLiteral("Use Card Server"), true);
        // Cleared each round, so that the count of one checked below covers only this round's
        // start-up.
        bigMessages.texts.clear();
        bigMessages.kinds.clear();
        auto menu = start();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(signInStarted);
        ASSERT_EQ(bigMessages.texts.size(), 1);
        EXPECT_EQ(bigMessages.kinds[0], ui::bmError);
        EXPECT_TRUE(
            bigMessages.texts[0].startsWith(QStringLiteral("Credit card device is unavailable \r\r")));
        EXPECT_TRUE(menu->isEnabled());
    }
}

TEST_F(StationTest, AnEmployeeCardSwipedAtTheCardServerSignsTheStaffMemberIn) {
    {
        db::Connection sample(
            db::ConnectionSettings::sqlite(db::sqliteFileOf(dataFolder(), QStringLiteral("OVT Sample"))));
        if (db::scalar(sample, QStringLiteral("SELECT COUNT(*) FROM \"Staff\" WHERE \"Code\" = '901'"))
                .toInt() == 0)
            db::insertRow(sample, QStringLiteral("Staff"),
                          {{QStringLiteral("Code"), QStringLiteral("901")},
                           {QStringLiteral("First Name"), QStringLiteral("Card")},
                           {QStringLiteral("Last Name"), QStringLiteral("Holder")},
                           {QStringLiteral("Password"), QStringLiteral("1234567")},
                           {QStringLiteral("Security Group"), 2},
                           {QStringLiteral("Status"), QStringLiteral("Full Time")}});
    }
    cardserver::CardServer server;
    // Port 0 lets the system choose a free port, which server.port() reads back to build the
    // station's address.
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    // Records every logLine signal, so that the last line the server wrote during start-up can be
    // checked.
    QSignalSpy serverLog(&server, &cardserver::CardServer::logLine);
    services::StationCommandLine line = commandLine();
    line.cardServer = QStringLiteral("127.0.0.1:%1").arg(server.port());
    {
        // The card services live only in this block; the check after it expects the pads to lose
        // their reader once they end.
        station::CardServicesChoice cardServices(line, places.RegistryFile);
        EXPECT_TRUE(cardServices.Problem().isEmpty()) << cardServices.Problem().toStdString();
        initializeCardDevice = cardServices.DeviceSetUp(nullptr);
        nameCardReader(places.RegistryFile, QStringLiteral("Encrypted Card Reader"));
        setOption(QStringLiteral("Use Card Server"), true);
        auto menu = start();
        ASSERT_NE(menu, nullptr);
        EXPECT_TRUE(bigMessages.texts.isEmpty()) << bigMessages.texts.join(QLatin1Char('|')).toStdString();
        ASSERT_FALSE(serverLog.isEmpty());
        // Start-up is expected to have initialised the device through the server, and the server's
        // last log line reports that it succeeded.
        EXPECT_EQ(serverLog.last().at(0).toString(), QStringLiteral("SecureDeviceInit: Success"));

        QTcpSocket swiper;
        // The swipe is sent only when the server signals that a read has started, so it reaches
        // the server while the pad is waiting for a card rather than before.
        QObject::connect(&server, &cardserver::CardServer::readStarted, [&] {
            swiper.connectToHost(QStringLiteral("127.0.0.1"), server.port());
            // A swipe request carrying "5" and this track; the test expects it to sign in staff
            // code 901, the row made above.
            swiper.write(cards::cardserver::encodeRequest(
                {cards::cardserver::kSwipe, QStringLiteral("5"), QStringLiteral(";1234567=8901?")}));
        });
        touch::Numberpad pad;
        ASSERT_TRUE(pad.SetUp(0, QStringLiteral("Enter PIN"), 1, true));
        pad.show();
        EXPECT_FALSE(pad.btnEmployeeCard->isHidden());
        // The click starts the card read that fires readStarted above. When the click returns, the
        // swipe has been handled: the pad is expected hidden and the signed-in user already set.
        QTest::mouseClick(pad.btnEmployeeCard, Qt::LeftButton);
        EXPECT_FALSE(pad.isVisible());
        EXPECT_EQ(services::DataModuleMain->UserID(), QStringLiteral("901"));
    }
    // Once the card services end, the pads have no card reader again.
    EXPECT_FALSE(touch::CurrentEmployeeCardReader().UseCardReaderForEmployeeCards());
}
