#include "CardServer.h"
#include "FakeCardServer.h"
#include "cards/CardServerControls.h"
#include "cards/CardServerProtocol.h"
#include "cards/CardServices.h"
#include "cards/EmployeeCardScanner.h"
#include "cards/OffThreadCall.h"
#include "cards/XmlReply.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTimer>
#include <gtest/gtest.h>

using namespace cards;
using testsupport::FakeCardServer;

namespace {

// Swipes a card at the server the way "ovt-cardserver swipe" does, without waiting for the answer.
void swipe(QTcpSocket& socket, quint16 port, const QString& track) {
    // connectToHost does not block; the write below goes into the socket's write buffer and is
    // sent once the connection is made, so the function returns at once.
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    // The second field is how long this swipe asks to wait at the server; the third is the raw
    // track.
    socket.write(cards::cardserver::encodeRequest({cards::cardserver::kSwipe, QStringLiteral("5"), track}));
}

} // namespace

// A reply past the limits fails at once with the station's message instead of being read until the
// time-out: a reply with no line break (an endless stream of it), one announcing more than 16 MB, one whose
// header is not a length.
TEST(CardServerClient, AReplyPastItsLimitsFailsAtOnce) {
    // name labels failures, answer is the bytes the peer sends, and endless makes the peer keep
    // sending answer without end.
    struct Case {
        const char* name;
        QByteArray answer;
        bool endless;
    };
    // Each case sits just past a limit: kMaxHeader + 1 digits is one byte over the header limit,
    // and kMaxReplyBody + 1 is one byte over the body limit, which the header alone must reveal
    // with no body sent.
    const Case cases[] = {
        {"no line break", QByteArray(64 * 1024, 'x'), true},
        {"a header just too long", QByteArray(cards::cardserver::kMaxHeader + 1, '1') + '\n', false},
        {"a length beyond 16 MB", QByteArray::number(cards::cardserver::kMaxReplyBody + 1) + '\n', false},
        {"a header that is no length", "twelve\n<CmdStatus>Approved</CmdStatus>", false},
    };
    for (const Case& c : cases) {
        // A new peer for each case, so dropped counts only this case's connection.
        FakeCardServer peer(c.answer, c.endless);
        CardServerControls controls(QStringLiteral("127.0.0.1"), peer.port());
        const std::unique_ptr<PaymentControl> control = controls.CreateReaderControl();
        // Reading until this time-out would be the fault; the message tells which way the request ended.
        control->SetResponseTimeout(5);
        QString reply;
        // ProcessTransaction blocks, so it runs through callOffThread and the peer on this thread
        // can still send its answer.
        callOffThread([&] { reply = control->ProcessTransaction(QStringLiteral("<TStream/>")); });
        EXPECT_EQ(xmlValue(QStringLiteral("TextResponse"), reply),
                  QStringLiteral("The card server at 127.0.0.1:%1 sent a reply that cannot be read")
                      .arg(peer.port()))
            << c.name;
        EXPECT_EQ(xmlValue(QStringLiteral("CmdStatus"), reply), QStringLiteral("Error")) << c.name;
        // The hang-up may reach the peer only after event processing, so events are pumped in 20
        // ms slices until dropped is set or 2 s pass.
        QDeadlineTimer hangUp(2000);
        while (peer.dropped == 0 && !hangUp.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // Exactly one dropped connection: the client must close the connection it used rather than
        // keep it open.
        EXPECT_EQ(peer.dropped, 1) << c.name << ": the client keeps the connection";
    }
    // The largest reply allowed is read.
    const QByteArray largest(cards::cardserver::kMaxReplyBody, ' ');
    // The accepted side of the boundary: a header of exactly kMaxReplyBody, followed by that many
    // spaces.
    FakeCardServer peer(QByteArray::number(largest.size()) + '\n' + largest, false);
    CardServerControls controls(QStringLiteral("127.0.0.1"), peer.port());
    const std::unique_ptr<PaymentControl> control = controls.CreateReaderControl();
    QString reply;
    callOffThread([&] { reply = control->ProcessTransaction(QStringLiteral("<TStream/>")); });
    // The reply text has the body's size, so the whole body came through and nothing was cut.
    EXPECT_EQ(reply.size(), largest.size());
}

// The employee-card read tells the user in the station's words when its reply cannot be read.
TEST(CardServerClient, AnUnreadableReplyIsTheReadsMessage) {
    // A length of 99999999999 bytes is far over kMaxReplyBody, so the scanner's request gets an
    // unreadable reply.
    FakeCardServer peer("99999999999\n", false);
    CardServerControls controls(QStringLiteral("127.0.0.1"), peer.port());
    CardServices service(controls);
    EmployeeCardScanner scanner(service, QString(), [] { return true; });
    EXPECT_FALSE(scanner.ScanEmployeeCard(true));
    // The scanner adds the origin and code after a CR to the control's message.
    EXPECT_EQ(scanner.ResponseMessage(),
              QStringLiteral("The card server at 127.0.0.1:%1 sent a reply that cannot be read\r"
                             "(Message Origin: Client) #004005")
                  .arg(peer.port()));
}

class CardServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
        // The server listens on port 0 and so on a free port; the controls are built only after
        // listen, because they take server.port().
        controls = std::make_unique<CardServerControls>(QStringLiteral("127.0.0.1"), server.port());
        service = std::make_unique<CardServices>(*controls);
        service->Settings.ComPort = QStringLiteral("COM1");
    }

    ::cardserver::CardServer server;
    // Declared before service, so service is destroyed first.
    std::unique_ptr<CardServerControls> controls;
    std::unique_ptr<CardServices> service;
};

TEST_F(CardServerTest, DevicesAreListedAndTheReaderSetUp) {
    service->Settings.PDCDeviceName = QStringLiteral("Encrypted Card Reader");
    QString message;
    EXPECT_TRUE(service->InitializeDevices(message));
    EXPECT_EQ(message, QStringLiteral("Success"));
    // Three devices on each list, as the server reports them.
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
    // The server emits readStarted once it waits for a card; swiping from there means the swipe
    // can never come before the read.
    QObject::connect(&server, &::cardserver::CardServer::readStarted,
                     [&] { swipe(swiper, server.port(), QStringLiteral(";1234567=8901?")); });
    QStringList log;
    QObject::connect(&server, &::cardserver::CardServer::logLine,
                     [&log](const QString& line) { log << line; });
    EXPECT_TRUE(scanner.ScanEmployeeCard(true)) << scanner.ResponseMessage().toStdString();
    // From the track ;1234567=8901? the value is 1234567, the digits between ; and =.
    EXPECT_EQ(scanner.Value(), QStringLiteral("1234567"));
    // The server's log tells the swipe without any digit of the card.
    EXPECT_TRUE(log.contains(QStringLiteral("a card was swiped")))
        << log.join(QLatin1Char('|')).toStdString();
    // No line has any digit at all, so neither the track nor the value reaches the log.
    for (const QString& line : log)
        EXPECT_FALSE(line.contains(QRegularExpression(QStringLiteral("\\d")))) << line.toStdString();
}

// A Cancel while no request runs cancels nothing: neither the devices' set-up nor the next read, whose first
// call looks the server's address up.
TEST_F(CardServerTest, ACancelWhileNoRequestRunsCancelsNothingLater) {
    service->Settings.PDCDeviceName = QStringLiteral("Encrypted Card Reader");
    // A cancel before any request has run; the set-up after it must still succeed.
    service->CancelRequest();
    QString message;
    ASSERT_TRUE(service->InitializeDevices(message)) << service->LastControlError().toStdString();
    EXPECT_EQ(message, QStringLiteral("Success"));

    service->CancelRequest();
    EmployeeCardScanner scanner(*service, QString(), [] { return true; });
    scanner.SetPINMode(1);
    QTcpSocket swiper;
    QObject::connect(&server, &::cardserver::CardServer::readStarted,
                     [&] { swipe(swiper, server.port(), QStringLiteral(";1234567=8901?")); });
    EXPECT_TRUE(scanner.ScanEmployeeCard(true)) << scanner.ResponseMessage().toStdString();
    EXPECT_EQ(scanner.Value(), QStringLiteral("1234567"));
    // ServerList holds the address given to the controls, so the lookup made by the read's first
    // call ran and was not cancelled.
    EXPECT_EQ(service->Settings.ServerList, QStringLiteral("127.0.0.1"));
}

TEST_F(CardServerTest, AReadNobodySwipesTimesOutAsNotRead) {
    // A short swipe time-out, so the read ends without anyone swiping.
    server.setSwipeTimeout(50);
    EmployeeCardScanner scanner(*service, QString(), [] { return true; });
    EXPECT_FALSE(scanner.ScanEmployeeCard(true));
    EXPECT_TRUE(scanner.ResponseMessage().startsWith(
        QLatin1String("Card stripe not read, please swipe the card again.")))
        << scanner.ResponseMessage().toStdString();
}

TEST(CardServerAbsent, ARequestToAServerThatIsNotThereFailsWithItsReason) {
    // Port 1, where the test expects nothing to listen, so the control's own "does not answer" is
    // the reason.
    CardServerControls controls(QStringLiteral("127.0.0.1"), 1);
    CardServices service(controls);
    QString message;
    EXPECT_FALSE(service.InitializeDevices(message));
    EXPECT_TRUE(service.LastControlError().contains(QLatin1String("does not answer")));
    // fromAddress gives null for text it cannot take as an address and a control for a bare port
    // number.
    EXPECT_EQ(CardServerControls::fromAddress(QStringLiteral("nonsense")), nullptr);
    EXPECT_NE(CardServerControls::fromAddress(QStringLiteral("22031")), nullptr);
}

TEST_F(CardServerTest, SalesFollowTheTestCardRulesAndTheBatchClosesWithTheirTotals) {
    struct Case {
        const char* card;
        bool good;
        const char* authorized;
    };
    // Cards ending 1111 approve the full 20.00, those ending 0002 decline with 0.00, and those
    // ending 0051 approve only 10.00 of the 20.00 asked.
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
            // An approved sale leaves the number masked: twelve X and the last four digits.
            EXPECT_EQ(sale.CardNumber, QStringLiteral("XXXXXXXXXXXX") + QString::fromLatin1(c.card).right(4));
            EXPECT_TRUE(sale.CardReceipt.contains(QLatin1String("TOTAL: ")));
        }
    }
    CardTransaction close;
    close.ActionCode = CardAction::BatchSettle;
    close.MerchantNumber = QStringLiteral("M1");
    service->ProcessCardTransaction(close);
    EXPECT_TRUE(close.ResponseGood) << close.ResponseMessage.toStdString();
    // Batch 1, since this fixture's server is new for each test.
    EXPECT_EQ(close.ResponseMessage, QStringLiteral("M1: Success  Batch 1 closed"));
}

TEST_F(CardServerTest, GiftRequestsFollowTheGiftCardRulesOutsideTheCreditBatch) {
    service->Settings.GiftProcessorKind = GiftProcessor::CardRequests;
    service->Settings.GiftNumber = QStringLiteral("GIFT-M");
    service->Settings.PDCDeviceName = QStringLiteral("Encrypted Card Reader");
    QString message;
    ASSERT_TRUE(service->InitializeDevices(message));
    // Each gift request carries the merchant "Gift Card", while the settings name GIFT-M as the
    // gift number.
    const auto giftRequest = [this](CardAction action, const char* card, qint64 cents) {
        CardTransaction t;
        t.ActionCode = action;
        t.MerchantNumber = QStringLiteral("Gift Card");
        t.CardNumber = QString::fromLatin1(card);
        t.PurchaseAmount = Money::fromCents(cents);
        service->ProcessCardTransaction(t);
        return t;
    };
    // Keyed numbers; a new card holds 100.00.
    struct Case {
        const char* name;
        CardAction action;
        const char* card;
        qint64 cents;
        bool good;
        const char* balance;
        const char* message;
    };
    // The cases share one card and run in order, so each balance follows from the one before:
    // 100.00 new, a 30.00 sale leaves 70.00, an 80.00 sale is refused and reports 0.00 while 70.00
    // stays, a 10.00 reload gives 80.00, and voiding the 30.00 sale gives 110.00.
    const Case cases[] = {
        {"balance of a new card", CardAction::GiftBalance, "6000111122223333", 0, true, "100.00",
         "Approved  AP"},
        {"sale", CardAction::GiftSale, "6000111122223333", 3000, true, "70.00", "Approved  AP"},
        {"sale beyond the balance", CardAction::GiftSale, "6000111122223333", 8000, false, "0.00",
         "Insufficient funds\r(Message Origin: Processor) #100203"},
        {"reload", CardAction::GiftReload, "6000111122223333", 1000, true, "80.00", "Approved  AP"},
        {"void of a sale", CardAction::GiftVoidSale, "6000111122223333", 3000, true, "110.00",
         "Approved  AP"},
        {"declined card", CardAction::GiftSale, "6000111122220002", 100, false, "0.00",
         "DECLINE\r(Message Origin: Processor) #100201"},
    };
    for (const Case& c : cases) {
        const CardTransaction t = giftRequest(c.action, c.card, c.cents);
        EXPECT_EQ(t.ResponseGood, c.good) << c.name;
        EXPECT_EQ(t.BalanceAmount.toText(), QString::fromLatin1(c.balance)) << c.name;
        EXPECT_EQ(t.ResponseMessage, QString::fromLatin1(c.message)) << c.name;
    }

    // Without a number the sale waits for a swipe; a track shorter than the gift minimum is not read.
    QTcpSocket swiper;
    // Six digits, shorter than the gift minimum, so the read fails.
    QString track = QStringLiteral(";600011?");
    // Each read aborts the previous swipe's socket before swiping again, since one QTcpSocket
    // serves both reads.
    QObject::connect(&server, &::cardserver::CardServer::readStarted, [&] {
        swiper.abort();
        swipe(swiper, server.port(), track);
    });
    const CardTransaction tooShort = giftRequest(CardAction::GiftSale, "", 500);
    EXPECT_FALSE(tooShort.ResponseGood);
    EXPECT_TRUE(tooShort.ResponseMessage.startsWith(QLatin1String("Card stripe not read")))
        << tooShort.ResponseMessage.toStdString();
    track = QStringLiteral(";6000444455556666=2912?");
    const CardTransaction swiped = giftRequest(CardAction::GiftSale, "", 500);
    EXPECT_TRUE(swiped.ResponseGood) << swiped.ResponseMessage.toStdString();
    // A new card's 100.00 less the 5.00 sale gives 95.00.
    EXPECT_EQ(swiped.BalanceAmount.toText(), QStringLiteral("95.00"));
    EXPECT_EQ(swiped.CardNumber, QStringLiteral("XXXXXXXXXXXX6666"));

    // No gift request is in the gift merchant's credit batch.
    CardTransaction inquiry;
    inquiry.ActionCode = CardAction::BatchInquiry;
    inquiry.MerchantNumber = QStringLiteral("GIFT-M");
    service->ProcessCardTransaction(inquiry);
    EXPECT_TRUE(inquiry.ResponseGood) << inquiry.ResponseMessage.toStdString();
    // No item in the gift merchant's batch, although every gift request above succeeded or was
    // refused at the server.
    EXPECT_EQ(xmlValue(QStringLiteral("BatchItemCount"), replyText(service->XMLResponse())),
              QStringLiteral("0"));
}
