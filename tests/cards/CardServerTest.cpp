#include "CardServer.h"
#include "cards/CardServerControls.h"
#include "cards/CardServerProtocol.h"
#include "cards/CardServices.h"
#include "cards/EmployeeCardScanner.h"
#include "support/QtPrinters.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace cards;

namespace {

// Swipes a card at the server the way "ovt-cardserver swipe" does, without waiting for the answer.
void swipe(QTcpSocket& socket, quint16 port, const QString& track) {
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    socket.write(cards::cardserver::encodeRequest({cards::cardserver::kSwipe, QStringLiteral("5"), track}));
}

} // namespace

class CardServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        controls = std::make_unique<CardServerControls>(QStringLiteral("127.0.0.1"), server.port());
        service = std::make_unique<CardServices>(*controls);
        service->Settings.ComPort = QStringLiteral("COM1");
    }

    ::cardserver::CardServer server;
    std::unique_ptr<CardServerControls> controls;
    std::unique_ptr<CardServices> service;
};

TEST_F(CardServerTest, DevicesAreListedAndTheReaderSetUp) {
    service->Settings.PDCDeviceName = QStringLiteral("Encrypted Card Reader");
    QString message;
    EXPECT_TRUE(service->InitializeDevices(message));
    EXPECT_EQ(message, QStringLiteral("Success"));
    EXPECT_EQ(service->PDCDeviceList().Count(), 3);
    EXPECT_EQ(service->EMVDeviceList().Count(), 3);
    EXPECT_EQ(service->PDCDeviceList().Device(1).PadType2, QStringLiteral("KEYED"));
    EXPECT_EQ(service->ServerProcessor(), QStringLiteral("Host Processor"));
    EXPECT_TRUE(service->CanDoBarTabs());
    EXPECT_TRUE(service->IsServerOnLine());
}

TEST_F(CardServerTest, AnEmployeeCardSwipedAtTheServerIsRead) {
    service->Settings.PDCDeviceName = QStringLiteral("Encrypted Card Reader");
    QString message;
    ASSERT_TRUE(service->InitializeDevices(message));
    EmployeeCardScanner scanner(*service, QString(), [] { return true; });
    scanner.SetPINMode(1);
    QTcpSocket swiper;
    QObject::connect(&server, &::cardserver::CardServer::readStarted,
                     [&] { swipe(swiper, server.port(), QStringLiteral(";1234567=8901?")); });
    QStringList log;
    QObject::connect(&server, &::cardserver::CardServer::logLine,
                     [&log](const QString& line) { log << line; });
    EXPECT_TRUE(scanner.ScanEmployeeCard(true)) << scanner.ResponseMessage().toStdString();
    EXPECT_EQ(scanner.Value(), QStringLiteral("1234567"));
    // The server's log tells the swipe without any digit of the card.
    EXPECT_TRUE(log.contains(QStringLiteral("a card was swiped")))
        << log.join(QLatin1Char('|')).toStdString();
    for (const QString& line : log)
        EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("\\d")))) << line.toStdString();
}

TEST_F(CardServerTest, AReadNobodySwipesTimesOutAsNotRead) {
    server.setSwipeTimeout(50);
    EmployeeCardScanner scanner(*service, QString(), [] { return true; });
    EXPECT_FALSE(scanner.ScanEmployeeCard(true));
    EXPECT_TRUE(scanner.ResponseMessage().startsWith(
        QLatin1String("Card stripe not read, please swipe the card again.")))
        << scanner.ResponseMessage().toStdString();
}

TEST(CardServerAbsent, ARequestToAServerThatIsNotThereFailsWithItsReason) {
    CardServerControls controls(QStringLiteral("127.0.0.1"), 1);
    CardServices service(controls);
    QString message;
    EXPECT_FALSE(service.InitializeDevices(message));
    EXPECT_TRUE(service.LastControlError().contains(QLatin1String("does not answer")));
    EXPECT_EQ(CardServerControls::fromAddress(QStringLiteral("nonsense")), nullptr);
    EXPECT_NE(CardServerControls::fromAddress(QStringLiteral("22031")), nullptr);
}

TEST_F(CardServerTest, SalesFollowTheTestCardRulesAndTheBatchClosesWithTheirTotals) {
    struct Case {
        const char* card;
        bool good;
        const char* authorized;
    };
    for (const Case& c : {Case{"4111111111111111", true, "20.00"}, Case{"4111111111110002", false, "0.00"},
                          Case{"4111111111110051", true, "10.00"}}) {
        CardTransaction sale;
        sale.ActionCode = CardAction::Sale;
        sale.MerchantNumber = QStringLiteral("M1");
        sale.CardNumber = QString::fromLatin1(c.card);
        sale.PurchaseAmount = Money::fromCents(2000);
        service->ProcessCardTransaction(sale);
        EXPECT_EQ(sale.ResponseGood, c.good) << c.card;
        EXPECT_EQ(sale.AuthorizedAmount.toText(), QString::fromLatin1(c.authorized)) << c.card;
        if (c.good) {
            EXPECT_EQ(sale.CardNumber, QStringLiteral("XXXXXXXXXXXX") + QString::fromLatin1(c.card).right(4));
            EXPECT_TRUE(sale.CardReceipt.contains(QLatin1String("TOTAL: ")));
        }
    }
    CardTransaction close;
    close.ActionCode = CardAction::BatchSettle;
    close.MerchantNumber = QStringLiteral("M1");
    service->ProcessCardTransaction(close);
    EXPECT_TRUE(close.ResponseGood) << close.ResponseMessage.toStdString();
    EXPECT_EQ(close.ResponseMessage, QStringLiteral("M1: Success  Batch 1 closed"));
}
