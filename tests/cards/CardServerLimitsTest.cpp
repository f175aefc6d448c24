// The stand-in card server holds against clients that send too much, too fast or never read.
#include "CardServer.h"
#include "WaitQueue.h"
#include "cards/CardServerControls.h"
#include "cards/CardServerProtocol.h"
#include "cards/OffThreadCall.h"
#include "cards/XmlReply.h"
#include "support/DescriptorShortage.h"
#include "support/QtPrinters.h"

#include <QEventLoop>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

using namespace cards;
using namespace cards::cardserver;

namespace {

QString keyedSale(const char* tranCode) {
    return QStringLiteral("<Transaction><TranType>Credit</TranType><TranCode>%1</TranCode><MerchantID>M1"
                          "</MerchantID><AcctNo>4111111111111111</AcctNo><Purchase>1.00</Purchase>")
        .arg(QString::fromLatin1(tranCode));
}

const QString kEmployeeCardRead = QStringLiteral(
    "<Transaction><TranType>PrePaid</TranType><TranCode>GetPrePaidStripe</TranCode><AcctNo>SecureDevice"
    "</AcctNo><MinLen>10</MinLen>");

// Runs the event loop until the condition holds, at most ms milliseconds (without the pauses of
// QTest::qWaitFor, which would slow a server that answers a little each turn).
bool waitUntil(const std::function<bool()>& done, int ms) {
    bool met = done();
    if (met)
        return true;
    QEventLoop loop;
    QTimer check;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if ((met = done()))
            loop.quit();
    });
    check.start(1);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
    return met;
}

// The replies a raw client has received so far.
QStringList repliesOf(QTcpSocket& client, QByteArray& buffer) {
    buffer += client.readAll();
    QStringList replies;
    QString reply;
    while (takeReply(buffer, reply) == Frame::Whole)
        replies << reply;
    return replies;
}

} // namespace

class CardServerLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        QObject::connect(&server, &::cardserver::CardServer::logLine,
                         [this](const QString& line) { log << line; });
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost, 0));
    }

    std::unique_ptr<QTcpSocket> client() {
        auto socket = std::make_unique<QTcpSocket>();
        socket->connectToHost(QHostAddress::LocalHost, server.port());
        EXPECT_TRUE(socket->waitForConnected(3000));
        return socket;
    }

    // A station's request through its control, which gives up after a short time-out: the reply, or the
    // control's own "does not answer".
    QString stationRequest(const QString& body) {
        CardServerControls controls(QStringLiteral("127.0.0.1"), server.port());
        const std::unique_ptr<PaymentControl> control = controls.CreateReaderControl();
        control->SetResponseTimeout(5);
        QString reply;
        callOffThread([&] { reply = control->ProcessTransaction(body); });
        return xmlValue(QStringLiteral("CmdStatus"), reply) + QLatin1Char(' ') +
               xmlValue(QStringLiteral("TextResponse"), reply);
    }

    bool logged(const QString& part) const {
        return std::any_of(log.begin(), log.end(), [&](const QString& line) { return line.contains(part); });
    }

    ::cardserver::CardServer server;
    QStringList log;
};

// A request past the limits (a header with no end, a body over 32 KB, a header or command that is none)
// ends its connection at once; the server serves on.
TEST_F(CardServerLimitsTest, WhatIsNotARequestEndsItsConnectionAtOnce) {
    struct Case {
        const char* name;
        QByteArray sent;
        bool endless;
    };
    const Case cases[] = {
        {"a header with no end", QByteArray(4096, 'P'), true},
        {"a body announced over the limit", "PROCESS READER 32769\n" + QByteArray(4096, '<'), false},
        {"a header that is no request", "HELLO\n", false},
        {"an unknown command", "REFUND READER 0\n", false},
    };
    for (const Case& c : cases) {
        auto sender = client();
        if (c.endless)
            QObject::connect(sender.get(), &QTcpSocket::bytesWritten, sender.get(), [&sender] {
                if (sender->bytesToWrite() == 0)
                    sender->write(QByteArray(4096, 'x'));
            });
        sender->write(c.sent);
        EXPECT_TRUE(waitUntil([&] { return sender->state() == QAbstractSocket::UnconnectedState; }, 5000))
            << c.name;
        EXPECT_TRUE(logged(QStringLiteral("closed"))) << c.name;
        log.clear();
    }
    // The largest request allowed is answered.
    auto largest = client();
    QByteArray buffer;
    largest->write(encodeRequest({kPing, kReaderControl, QString(32 * 1024, QLatin1Char(' '))}));
    EXPECT_TRUE(waitUntil([&] { return repliesOf(*largest, buffer).size() == 1; }, 5000));
    EXPECT_EQ(stationRequest(keyedSale("Sale")), QStringLiteral("Approved AP"));
}

// One client's flood is answered a few requests a turn: another client that comes while the flood is being
// answered is served long before the flood's end.
TEST_F(CardServerLimitsTest, AFloodWaitsItsTurnWhileAnotherClientIsServed) {
    constexpr int kFlood = 2000;
    auto flood = client();
    QByteArray requests;
    for (int i = 0; i < kFlood; ++i)
        requests += encodeRequest({kProcess, kReaderControl, keyedSale("Sale")});
    flood->write(requests);
    QObject::connect(flood.get(), &QTcpSocket::readyRead, [&flood] { flood->readAll(); });
    std::unique_ptr<QTcpSocket> other;
    QObject::connect(&server, &::cardserver::CardServer::logLine, [&](const QString& line) {
        if (other || line != QLatin1String("Sale: Approved"))
            return;
        // While the flood is being answered, another client's request reaches the server.
        other = client();
        other->write(encodeRequest({kProcess, kReaderControl, keyedSale("ZeroAuth")}));
        other->waitForBytesWritten(3000);
    });
    QByteArray buffer;
    ASSERT_TRUE(waitUntil([&] { return other && !repliesOf(*other, buffer).isEmpty(); }, 10000));
    const qsizetype servedAt = log.indexOf(QStringLiteral("ZeroAuth: Approved"));
    ASSERT_GE(servedAt, 0);
    EXPECT_LT(log.mid(0, servedAt).count(QStringLiteral("Sale: Approved")), 100);
}

// A client that sends requests and never reads the replies is no longer read once its unread replies pass
// the limit; the server holds no more of them and serves the others.
TEST_F(CardServerLimitsTest, AClientThatDoesNotReadItsRepliesIsNotRead) {
    auto flood = client();
    flood->setReadBufferSize(1024); // the replies stay with the system, unread
    QByteArray requests;
    for (int i = 0; i < 50000; ++i)
        requests += encodeRequest({kDevices, kReaderControl, QString()});
    flood->write(requests);
    EXPECT_TRUE(waitUntil([&] { return logged(QStringLiteral("does not read its replies")); }, 20000));
    EXPECT_EQ(stationRequest(keyedSale("Sale")), QStringLiteral("Approved AP"));
}

// What a client sent reaches the log cut and with its control characters escaped: a line feed in a TranCode
// or a CR in a command starts no log line of its own, and no terminal escape gets through.
TEST_F(CardServerLimitsTest, WhatAClientSentIsLoggedWithControlCharactersEscaped) {
    auto sender = client();
    sender->write(encodeRequest({kProcess, kReaderControl, keyedSale("Sale\nStation 10.0.0.66 connected")}));
    sender->write(encodeRequest({kProcess, kReaderControl,
                                 QStringLiteral("<Transaction><TranCode>\x1b[2JRead</TranCode><AcctNo>"
                                                "SecureDevice</AcctNo>")}));
    auto unknown = client();
    unknown->write("REFUND\r\x1b]0;title\x07 READER 0\n");
    EXPECT_TRUE(waitUntil([&] { return log.size() >= 3; }, 5000));
    EXPECT_TRUE(logged(QStringLiteral("Sale\\nStation 10.0.0.66 connected: Approved")));
    EXPECT_TRUE(logged(QStringLiteral("\\x1b[2JRead waits for a card")));
    EXPECT_TRUE(logged(QStringLiteral("sent the unknown command REFUND\\r\\x1b]0;title\\x07, closed")));
    for (const QString& line : log)
        for (const QChar c : line)
            EXPECT_NE(c.category(), QChar::Other_Control) << line.toStdString();
}

// A connection keeps at most four reads or swipes waiting; more are refused at once. A swipe asking to wait
// longer than any limit waits the longest allowed.
TEST_F(CardServerLimitsTest, WaitingReadsAndSwipesAreCappedPerConnection) {
    struct Case {
        const char* name;
        QByteArray request;
        const char* refusal;
    };
    const Case cases[] = {
        {"swipes",
         encodeRequest({kSwipe, QStringLiteral("2147483647"), QStringLiteral(";4111111111111111=2912?")}),
         "Too many swipes waiting"},
        {"card reads", encodeRequest({kProcess, kReaderControl, kEmployeeCardRead}),
         "Too many card reads waiting"},
    };
    for (const Case& c : cases) {
        ::cardserver::CardServer fresh;
        ASSERT_TRUE(fresh.listen(QHostAddress::LocalHost, 0));
        QTcpSocket many;
        many.connectToHost(QHostAddress::LocalHost, fresh.port());
        ASSERT_TRUE(many.waitForConnected(3000));
        QByteArray requests;
        for (int i = 0; i < 1000; ++i)
            requests += c.request;
        many.write(requests);
        QByteArray buffer;
        QStringList replies;
        EXPECT_TRUE(waitUntil(
            [&] {
                replies += repliesOf(many, buffer);
                return replies.size() == 996;
            },
            10000))
            << c.name << ": " << replies.size();
        QTest::qWait(200);
        EXPECT_EQ(fresh.waiting(), 4u) << c.name; // the swipes still wait
        for (const QString& reply : replies)
            EXPECT_TRUE(reply.contains(QLatin1String(c.refusal))) << c.name << ": " << reply.toStdString();
        // A client that hangs up (a cancelled read) leaves nothing waiting.
        many.abort();
        EXPECT_TRUE(waitUntil([&] { return fresh.waiting() == 0; }, 5000)) << c.name;
    }
    EXPECT_EQ(stationRequest(keyedSale("Sale")), QStringLiteral("Approved AP"));
}

// Out of descriptors, a server that has served stations before stops accepting for a while instead of
// failing again and again, then takes the stations again.
TEST_F(CardServerLimitsTest, OutOfDescriptorsTheServerWaitsThenServesAgain) {
    // A server that has served a station before: it has taken every connection that came.
    EXPECT_EQ(stationRequest(keyedSale("Sale")), QStringLiteral("Approved AP"));
    testsupport::DescriptorShortage shortage;
    ASSERT_TRUE(shortage.Start(server.port(), 12));
    const double cpuBefore = testsupport::CpuSeconds();
    QTest::qWait(500);
    const double cpuUsed = testsupport::CpuSeconds() - cpuBefore;
    ASSERT_TRUE(shortage.Restore());
    EXPECT_LT(cpuUsed, 0.2); // not trying again and again
    EXPECT_TRUE(logged(QStringLiteral("no new connections for 1000 ms")))
        << log.join(QLatin1Char('|')).toStdString();
    EXPECT_LE(log.size(), 3); // once per pause, not once per try
    EXPECT_EQ(stationRequest(keyedSale("Sale")), QStringLiteral("Approved AP"));
}

// A waiting read keeps only what its answer needs, each value cut short, however long its request.
TEST(CardServerWaitingRead, KeepsOnlyWhatItsAnswerNeeds) {
    const QString request =
        kEmployeeCardRead + QStringLiteral("<Memo>%1</Memo><MerchantID>%2</MerchantID>")
                                .arg(QString(20000, QLatin1Char('m')), QString(5000, QLatin1Char('7')));
    const QString kept = ::cardserver::SimulatedProcessor::essentials(request);
    EXPECT_LT(kept.size(), 600);
    EXPECT_TRUE(kept.contains(QLatin1String("<TranCode>GetPrePaidStripe</TranCode>")));
    ::cardserver::SimulatedProcessor processor;
    EXPECT_TRUE(processor.answerCardRead(kept, QStringLiteral(";1234567=8901?"))
                    .contains(QLatin1String("<PrePaidTrack2>;1234567=8901?</PrePaidTrack2>")));
}

TEST(CardServerWaitQueue, OldestFirstAndExpiredByDeadline) {
    ::cardserver::WaitQueue<QString> queue;
    const auto first = queue.push(QStringLiteral("first"), 30);
    const auto second = queue.push(QStringLiteral("second"), 10);
    queue.push(QStringLiteral("third"), 20);
    queue.push(QStringLiteral("fourth"), 40);
    EXPECT_EQ(queue.nextDeadline(), 10);
    EXPECT_TRUE(queue.remove(second));
    EXPECT_FALSE(queue.remove(second));
    EXPECT_EQ(queue.takeOldest(), std::make_pair(first, QStringLiteral("first")));
    std::vector<QString> expired;
    for (auto& [handle, item] : queue.takeExpired(20))
        expired.push_back(item);
    EXPECT_EQ(expired, std::vector<QString>{QStringLiteral("third")});
    EXPECT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue.nextDeadline(), 40);
}
