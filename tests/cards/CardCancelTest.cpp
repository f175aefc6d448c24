// Cancel and Enter Card Number of the card dialog against a card server that takes requests and never
// answers them: a cancel stands for the whole request, which ends at once, and the dialog stays until then.
#include "FakeCardServer.h"
#include "cards/CardDialog.h"
#include "cards/CardServerControls.h"
#include "cards/CardServerProtocol.h"
#include "cards/CardServices.h"
#include "cards/EmployeeCardScanner.h"
#include "cards/XmlReply.h"
#include "support/QtPrinters.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

using namespace cards;
using namespace cards::cardserver;
using testsupport::FakeCardServer;

namespace {

const QString kSuccess =
    QStringLiteral("<RStream><CmdResponse><CmdStatus>Success</CmdStatus></CmdResponse></RStream>");
const QString kLookup =
    QStringLiteral("<RStream><CmdResponse><CmdStatus>Success</CmdStatus><IpAddress>127.0.0.1"
                   "</IpAddress></CmdResponse></RStream>");
const QString kCancelled = QStringLiteral("Cancelled\r(Message Origin: Client)");

// Runs each action in turn once its condition holds. The conditions are checked every few milliseconds from
// whatever event loop runs: the card dialog's, or the one that waits for a control's call.
class Steps {
public:
    struct Step {
        std::function<bool()> when;
        std::function<void()> action;
    };
    explicit Steps(std::vector<Step> steps) : m_steps(std::move(steps)) {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_done >= m_steps.size() || !m_steps[m_done].when())
                return;
            const Step& step = m_steps[m_done++];
            // A timer does not fire again while its own handler runs: a fresh start keeps the next steps
            // going while this one's action waits.
            m_timer.start();
            step.action();
        });
        m_timer.start(5);
    }
    ~Steps() { EXPECT_EQ(m_done, m_steps.size()) << "steps that never ran"; }

private:
    std::vector<Step> m_steps;
    std::size_t m_done = 0;
    QTimer m_timer;
};

CardDialog* cardDialog() {
    return qobject_cast<CardDialog*>(QApplication::activeModalWidget());
}

CardTransaction employeeCardRead() {
    CardTransaction t;
    t.ActionCode = CardAction::GetPrepaidStripe;
    t.MerchantNumber = t.InvoiceNumber = t.Cashier = QStringLiteral("EMPLOYEECARD");
    return t;
}

} // namespace

// The employee-card read is three calls of the reader's control: the server's address, the server set-up and
// the read. A Cancel while the first call is still connecting (the system has its connection attempt and
// the server never completes it), or while the set-up waits for an answer that never comes, ends the request
// long before the control's 10 s connect time-out, gives the attempt up and sends nothing more; the dialog
// closes only then.
TEST(CardCancel, ACancelStandsForTheWholeRequest) {
    struct Case {
        const char* name;
        FakeCardServer::Connections connections;
        std::function<bool(const FakeCardServer&)> moment;
    };
    const Case cases[] = {
        {"while the first call connects", FakeCardServer::Connections::Held,
         [](const FakeCardServer& server) { return server.clientConnecting(); }},
        {"while the set-up waits for its answer", FakeCardServer::Connections::Taken,
         [](const FakeCardServer& server) { return server.commands().contains(kServerConfig); }},
    };
    for (const Case& c : cases) {
        FakeCardServer server({}, false, c.connections);
        server.replies[kHostLookup] = kLookup; // the set-up and the read are never answered
        CardServerControls controls(QStringLiteral("127.0.0.1"), server.port());
        CardServices service(controls);
        EmployeeCardScanner scanner(service, QString(), [] { return true; });
        QElapsedTimer sinceCancel;
        QStringList sentBeforeCancel;
        bool dialogStayed = false;
        {
            Steps steps({{[&] { return c.moment(server); },
                          [&] {
                              CardDialog* dialog = cardDialog();
                              sentBeforeCancel = server.commands();
                              sinceCancel.start();
                              dialog->btnCancel->click();
                              dialogStayed = dialog->isVisible();
                          }}});
            EXPECT_FALSE(scanner.ScanEmployeeCard(true)) << c.name;
        }
        ASSERT_TRUE(sinceCancel.isValid()) << c.name;
        EXPECT_LT(sinceCancel.elapsed(), 5000) << c.name;
        EXPECT_TRUE(dialogStayed) << c.name << ": the dialog closed while the request went on";
        EXPECT_EQ(scanner.ResponseMessage(), kCancelled) << c.name;
        EXPECT_EQ(server.commands(), sentBeforeCancel) << c.name << ": sent after the Cancel";
        EXPECT_FALSE(server.clientConnecting()) << c.name << ": still connecting after the request";
    }
}

// Enter Card Number during the set-up ends the swipe read before it is sent; the read is made once, with the
// device prompting for the number.
TEST(CardCancel, EnterCardNumberBeforeTheReadStartsPromptsAtOnce) {
    FakeCardServer server;
    server.replies[kDevices] = QStringLiteral(
        "<NumSecureDevices>1</NumSecureDevices>\n<SecureDevice1>\n<Description1>Reader</Description1>\n"
        "<Interface1>USB</Interface1>\n<SecureDeviceID1>D</SecureDeviceID1>\n<NumPadTypes1>1</NumPadTypes1>\n"
        "<SecureDevice1PadType1>MSR</SecureDevice1PadType1>\n</SecureDevice1>");
    server.replies[kProcess] = kSuccess; // the reader's set-up
    CardServerControls controls(QStringLiteral("127.0.0.1"), server.port());
    CardServices service(controls);
    service.Settings.PDCDeviceName = QStringLiteral("Reader");
    QString message;
    ASSERT_TRUE(service.InitializeDevices(message)) << message.toStdString();
    ASSERT_EQ(service.PDCSecureDeviceID(), QStringLiteral("D"));
    server.received.clear();
    server.replies[kHostLookup] = kLookup;
    server.replies[kProcess] = QStringLiteral("<RStream><CmdResponse><CmdStatus>Success</CmdStatus></"
                                              "CmdResponse><PrePaidTrack2>7654321</PrePaidTrack2>"
                                              "</RStream>");
    Steps steps({{[&] { return server.commands().contains(kServerConfig); },
                  [&] {
                      server.replies[kServerConfig] = kSuccess; // for the repeat
                      cardDialog()->btnManualCard->click();
                  }}});
    CardTransaction t = employeeCardRead();
    service.ProcessCardTransaction(t);
    EXPECT_TRUE(t.ResponseGood) << t.ResponseMessage.toStdString();
    EXPECT_EQ(t.CardNumber, QStringLiteral("7654321"));
    QStringList reads;
    for (const Message& request : server.received)
        if (request.command == kProcess)
            reads << xmlValue(QStringLiteral("AcctNo"), request.body);
    EXPECT_EQ(reads, QStringList{QStringLiteral("Prompt")});
}

// The control takes one call at a time: a second request while a read waits for its card is refused in the
// station's words and sends nothing; the first goes on until it is cancelled.
TEST(CardCancel, ASecondRequestWhileOneRunsIsRefused) {
    FakeCardServer server;
    server.replies[kHostLookup] = kLookup;
    server.replies[kServerConfig] = kSuccess; // the read is never answered
    CardServerControls controls(QStringLiteral("127.0.0.1"), server.port());
    CardServices service(controls);
    CardTransaction second = employeeCardRead();
    bool secondRan = true;
    CardDialog* firstDialog = nullptr;
    Steps steps(
        {{[&] { return server.commands().contains(kProcess); },
          [&] {
              firstDialog = cardDialog();
              secondRan = service.ProcessCardTransaction(second);
          }},
         // Without the refusal the second's read would wait as long as the first's: it is cancelled too.
         {[&] { return cardDialog() == firstDialog || server.commands().count(kProcess) > 1; },
          [&] { cardDialog()->btnCancel->click(); }}});
    CardTransaction first = employeeCardRead();
    service.ProcessCardTransaction(first);
    EXPECT_FALSE(secondRan);
    EXPECT_FALSE(second.ResponseGood);
    EXPECT_EQ(second.ResponseMessage, QStringLiteral("Processing... please wait."));
    EXPECT_EQ(server.commands().count(kProcess), 1);
    EXPECT_EQ(first.ResponseMessage, kCancelled);
}
