#include "CallerIdFakePeer.h"
#include "CallerIdServer.h"
#include "customers/CallerIdClient.h"
#include "customers/CallerIdLineTile.h"
#include "customers/CallerIdPanel.h"
#include "customers/CallerIdProtocol.h"
#include "db/Query.h"
#include "support/CustomerFixture.h"
#include "support/DialogRecorder.h"
#include "touch/GlyphButton.h"
#include "ui/ApplicationColors.h"
#include "ui/RoundedButton.h"

#include <QLabel>
#include <QListWidget>
#include <QTcpServer>
#include <QTest>
#include <QTimer>
#include <sys/resource.h>

using namespace customers;
using customertest::CallerIdServer;
using customertest::CustomerTest;
using customertest::FakeCallerIdServer;
using customertest::RawPeer;

namespace {

constexpr int kShortTimeoutMs = 250;

class CallerIdLinesTest : public CustomerTest {
protected:
    void SetUp() override {
        CustomerTest::SetUp();
        m_previousTimeout = CallerIdClient::SetDefaultTimeout(kShortTimeoutMs);
    }
    void TearDown() override {
        CallerIdClient::SetDefaultTimeout(m_previousTimeout);
        CustomerTest::TearDown();
    }

    int StatusOf(int line) { return lines().find(line)->status; }

    // A panel as the lookup holds it; the numbers it hands to the lookup are kept in `searched`.
    std::unique_ptr<CallerIdPanel> Panel() {
        auto panel = std::make_unique<CallerIdPanel>(nullptr, lines(),
                                                     [this](const QString& digits) { searched << digits; });
        panel->resize(200, 633);
        return panel;
    }
    void Tap(CallerIdPanel& panel, int line) {
        QTest::mouseClick(panel.Tiles[line - 1]->btnLine, Qt::LeftButton);
    }
    void RingLine2() {
        lines().ring(2, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"),
                     core::wallClockNow());
    }
    // A panel started against the server, showing line 2 ringing.
    std::unique_ptr<CallerIdPanel> PanelWithLine2Ringing(const CallerIdServer& server) {
        RingLine2();
        std::unique_ptr<CallerIdPanel> panel = Panel();
        EXPECT_TRUE(panel->Start(QString::number(server.Port), QStringLiteral("127.0.0.1")));
        panel->UpdateCallLines();
        return panel;
    }

    QStringList searched;
    testsupport::DialogRecorder dialogs;

private:
    int m_previousTimeout = 0;
};

// Claim, release and clear succeed when the line read last is "Y": one more line is read after anything else,
// and silence counts as a refusal.
TEST_P(CallerIdLinesTest, TheReplyRuleReadsASecondLineAfterARefusal) {
    const std::vector<std::pair<QString, bool>> cases = {{QStringLiteral("Y"), true},
                                                         {QStringLiteral("N,Y"), true},
                                                         {QStringLiteral("N,N"), false},
                                                         {QString(), false}};
    for (const auto& [replies, success] : cases) {
        SCOPED_TRACE(replies.toStdString());
        CallerIdServer server(settings(), {QStringLiteral("--replies"), replies});
        CallerIdClient client;
        EXPECT_EQ(client.Connect(QStringLiteral("127.0.0.1"), server.Port), QStringLiteral("15;30;120;"));
        EXPECT_EQ(client.Request(ClaimRequest(1)), success);
        EXPECT_EQ(client.Request(ClearRequest(1)), success);
    }
}

// The server's own rules: one station at a time holds a ringing line, a release gives it back, an answered
// line stays taken, a clear empties it, and a station that goes away lets go of what it held.
TEST_P(CallerIdLinesTest, StationsClaimReleaseAnswerAndClearLines) {
    CallerIdServer server(settings(), {QStringLiteral("--lines"), QStringLiteral("3")});
    QProcess ring;
    ring.start(QStringLiteral(OVT_CALLERID_PROGRAM),
               QStringList{QStringLiteral("ring"), QStringLiteral("2"), QStringLiteral("(555) 950-2654"),
                           QStringLiteral("Matthew O'Brien")} +
                   CallerIdServer::Location(settings()));
    ASSERT_TRUE(ring.waitForFinished(10000));
    EXPECT_EQ(lines().find(2)->name, QStringLiteral("Matthew O'Brien"));

    CallerIdClient a;
    CallerIdClient b;
    a.Connect(QStringLiteral("127.0.0.1"), server.Port);
    b.Connect(QStringLiteral("127.0.0.1"), server.Port);
    EXPECT_FALSE(a.Request(ClaimRequest(1))); // idle
    EXPECT_TRUE(a.Request(ClaimRequest(2)));
    EXPECT_EQ(StatusOf(2), data::kLineTaken);
    EXPECT_FALSE(b.Request(ClaimRequest(2)));
    EXPECT_FALSE(b.Request(ReleaseRequest(2))); // not b's
    EXPECT_FALSE(b.Request(ClearRequest(2)));
    EXPECT_TRUE(a.Request(ReleaseRequest(2)));
    EXPECT_NE(StatusOf(2), data::kLineTaken);

    EXPECT_TRUE(b.Request(ClaimRequest(2)));
    b.Disconnect(); // gone without answering: the line rings again
    EXPECT_TRUE(QTest::qWaitFor([&] { return StatusOf(2) != data::kLineTaken; }, 5000));

    EXPECT_TRUE(a.Request(ClaimRequest(2)));
    EXPECT_EQ(a.Ask(AnsweredRequest(2, QStringLiteral("101"))), QStringLiteral("Y"));
    a.Disconnect();
    QTest::qWait(200);
    EXPECT_EQ(StatusOf(2), data::kLineTaken); // answered lines stay taken
    EXPECT_TRUE(server.Said().contains(QStringLiteral("Line 2 answered by 101")));

    CallerIdClient c;
    c.Connect(QStringLiteral("127.0.0.1"), server.Port);
    EXPECT_TRUE(c.Request(ClearRequest(2)));
    EXPECT_TRUE(lines().find(2)->phone.isEmpty());
}

struct StartCase {
    QString Port;
    QString Address;
    QString Message;
};

// Options that name no server, and servers that cannot be reached or say nothing: the panel stays off with
// its message, no line shows, nothing polls.
TEST_P(CallerIdLinesTest, APanelWithoutAServerStaysOffWithItsMessage) {
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost));
    const QString closedPort = QString::number(closed.serverPort());
    closed.close();
    QTcpServer silent; // accepts (the system does) and never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    const QString cannotConnect =
        QStringLiteral("Cannot connect to the Caller ID Server, make sure it is running.");
    const std::vector<StartCase> cases = {
        {QString(), QStringLiteral("127.0.0.1"), QStringLiteral("Caller ID Server port () is not valid")},
        {QStringLiteral("abc"), QStringLiteral("127.0.0.1"),
         QStringLiteral("Caller ID Server port (abc) is not valid")},
        {QStringLiteral("70000"), QStringLiteral("127.0.0.1"),
         QStringLiteral("Caller ID Server port (70000) is not valid")},
        {QStringLiteral("22011"), QString(), QStringLiteral("Caller ID Server IP is blank")},
        {QStringLiteral("22011"), QStringLiteral("0.0.0.0"), QStringLiteral("Caller ID Server IP is blank")},
        {closedPort, QStringLiteral("127.0.0.1"), cannotConnect},
        {QString::number(silent.serverPort()), QStringLiteral("127.0.0.1"),
         QStringLiteral("Cannot communicate to the Caller ID Server, make sure it is running.")},
    };
    lines().ensure(3);
    for (const StartCase& c : cases) {
        SCOPED_TRACE((c.Port + QLatin1Char(' ') + c.Address).toStdString());
        std::unique_ptr<CallerIdPanel> panel = Panel();
        EXPECT_FALSE(panel->Start(c.Port, c.Address));
        EXPECT_EQ(panel->labMessage->text(), c.Message);
        EXPECT_FALSE(panel->LinesOpen());
        EXPECT_FALSE(panel->TimerCallerID->isActive());
        EXPECT_TRUE(panel->Tiles[0]->isHidden());
        EXPECT_TRUE(panel->btnClearLine->isHidden());
        EXPECT_TRUE(panel->labYellow->isHidden());
        EXPECT_NO_THROW(panel->TakeLine(QStringLiteral("101")));
    }
    EXPECT_TRUE(dialogs.texts.isEmpty());

    // A server that does not greet as it should is hung up on, so that nothing more is kept from it.
    std::unique_ptr<CallerIdPanel> panel = Panel();
    EXPECT_FALSE(panel->Start(QString::number(silent.serverPort()), QStringLiteral("127.0.0.1")));
    QList<QTcpSocket*> accepted;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            while (QTcpSocket* next = silent.nextPendingConnection())
                accepted << next;
            return !accepted.isEmpty() && std::all_of(accepted.begin(), accepted.end(), [](QTcpSocket* s) {
                return s->state() == QAbstractSocket::UnconnectedState;
            });
        },
        3000));
}

// Tiles for the lines there are when the panel starts; later lines update their hidden tiles; the colours
// follow the status the server writes, and the polling timer brings them.
TEST_P(CallerIdLinesTest, TheLinesShowTheirCallersInTheColoursOfTheirWait) {
    CallerIdServer server(settings(), {QStringLiteral("--lines"), QStringLiteral("3")});
    std::unique_ptr<CallerIdPanel> panel = Panel();
    ASSERT_TRUE(panel->Start(QString::number(server.Port), QStringLiteral("127.0.0.1")));
    EXPECT_TRUE(panel->labMessage->isHidden());
    for (int i = 0; i < CallerIdPanel::kLines; ++i)
        EXPECT_EQ(panel->Tiles[i]->isHidden(), i >= 3) << i;
    EXPECT_EQ(panel->labYellow->text(), QStringLiteral("Yellow - Ringing longer than 15 seconds"));
    EXPECT_EQ(panel->labRed->text(), QStringLiteral("Red - Ringing longer than 30 seconds"));
    EXPECT_EQ(panel->labClear->text(), QStringLiteral("Automatically Clear - 120 seconds"));
    EXPECT_FALSE(panel->btnClearLine->isEnabled());
    EXPECT_TRUE(panel->TimerCallerID->isActive());

    const QDateTime now = core::wallClockNow();
    lines().ring(1, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"), now);
    const QString caller = QStringLiteral("Matthew O'Brien\n(555) 950-2654");
    EXPECT_TRUE(QTest::qWaitFor([&] { return panel->Tiles[0]->LineCaption() == caller; }, 3000)); // polled
    EXPECT_TRUE(panel->Tiles[0]->btnLine->isEnabled());
    EXPECT_EQ(panel->Tiles[0]->StatusColor(), QColor(Qt::white));

    lines().ring(6, QStringLiteral("(555) 210-1234"), QStringLiteral("Zoë Rossi"), now);
    db::execute(conn(), QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 3 WHERE \"Line\" = 1"));
    db::execute(conn(), QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 4 WHERE \"Line\" = 6"));
    panel->UpdateCallLines();
    EXPECT_EQ(panel->Tiles[0]->StatusColor(), QColor(Qt::yellow));
    EXPECT_EQ(panel->Tiles[5]->StatusColor(), QColor(Qt::red));
    EXPECT_TRUE(panel->Tiles[5]->isHidden());

    // Taken at another station: silver with the key, then "Call Answered" on a disabled button.
    db::execute(conn(), QStringLiteral("UPDATE \"CALLERID\" SET \"Status\" = 5 WHERE \"Line\" = 1"));
    panel->UpdateCallLines();
    EXPECT_EQ(panel->Tiles[0]->StatusColor(), touch::clSilver);
    EXPECT_TRUE(panel->Tiles[0]->KeyShown());
    panel->UpdateCallLines();
    EXPECT_EQ(panel->Tiles[0]->LineCaption(), QStringLiteral("Call Answered"));
    EXPECT_FALSE(panel->Tiles[0]->btnLine->isEnabled());

    lines().clear(1);
    panel->UpdateCallLines();
    EXPECT_TRUE(panel->Tiles[0]->LineCaption().isEmpty());
    EXPECT_FALSE(panel->Tiles[0]->btnLine->isEnabled());
    EXPECT_EQ(panel->Tiles[0]->StatusColor(), QColor(Qt::white));
}

// A tap claims a ringing line and searches its number; a second tap lets it go; "Clear Line" empties it; a
// line another station holds is not taken from it.
TEST_P(CallerIdLinesTest, ATapClaimsTheLineAndSearchesItsNumber) {
    CallerIdServer server(settings(), {QStringLiteral("--lines"), QStringLiteral("3")});
    std::unique_ptr<CallerIdPanel> panel = PanelWithLine2Ringing(server);

    Tap(*panel, 2);
    EXPECT_EQ(panel->LockedLine(), 2);
    EXPECT_EQ(searched, QStringList{QStringLiteral("5559502654")});
    EXPECT_TRUE(panel->Tiles[1]->Pressed());
    EXPECT_TRUE(panel->btnClearLine->isEnabled());
    EXPECT_EQ(StatusOf(2), data::kLineTaken);
    EXPECT_EQ(panel->HeldCallerName(), QStringLiteral("Matthew O'Brien"));
    for (int poll = 0; poll < 2; ++poll) { // the held line keeps its caller
        panel->UpdateCallLines();
        EXPECT_EQ(panel->Tiles[1]->StatusColor(), core::toQColor(ui::gnColorWhenDown));
        EXPECT_TRUE(panel->Tiles[1]->KeyShown());
        EXPECT_EQ(panel->Tiles[1]->LineCaption(), QStringLiteral("Matthew O'Brien\n(555) 950-2654"));
        EXPECT_TRUE(panel->Tiles[1]->btnLine->isEnabled());
    }

    std::unique_ptr<CallerIdPanel> other = Panel(); // another station
    ASSERT_TRUE(other->Start(QString::number(server.Port), QStringLiteral("127.0.0.1")));
    other->UpdateCallLines();
    Tap(*other, 2);
    EXPECT_EQ(other->LockedLine(), 0);
    EXPECT_FALSE(other->Tiles[1]->Pressed());
    EXPECT_TRUE(other->TimerCallerID->isActive());
    other->UpdateCallLines();
    EXPECT_EQ(other->Tiles[1]->LineCaption(), QStringLiteral("Call Answered"));

    Tap(*panel, 2);
    EXPECT_EQ(panel->LockedLine(), 0);
    EXPECT_EQ(searched.last(), QString());
    EXPECT_FALSE(panel->Tiles[1]->Pressed());
    EXPECT_FALSE(panel->btnClearLine->isEnabled());

    Tap(*panel, 2);
    ASSERT_EQ(panel->LockedLine(), 2);
    QTest::mouseClick(panel->btnClearLine, Qt::LeftButton);
    EXPECT_EQ(panel->LockedLine(), 0);
    EXPECT_FALSE(panel->btnClearLine->isEnabled());
    EXPECT_TRUE(lines().find(2)->phone.isEmpty());
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_P(CallerIdLinesTest, ARefusedClaimLetsTheButtonUp) {
    CallerIdServer server(settings(), {QStringLiteral("--replies"), QStringLiteral("N,N")});
    lines().ring(1, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"),
                 core::wallClockNow());
    std::unique_ptr<CallerIdPanel> panel = Panel();
    ASSERT_TRUE(panel->Start(QString::number(server.Port), QStringLiteral("127.0.0.1")));
    panel->UpdateCallLines();
    Tap(*panel, 1);
    EXPECT_EQ(panel->LockedLine(), 0);
    EXPECT_FALSE(panel->Tiles[0]->Pressed());
    EXPECT_EQ(searched, QStringList{QString()});
}

// A server gone after the start is told at the next command in the error box; the polling stops.
TEST_P(CallerIdLinesTest, AConnectionLostIsToldAtTheNextTap) {
    auto server = std::make_unique<CallerIdServer>(settings());
    lines().ring(1, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"),
                 core::wallClockNow());
    std::unique_ptr<CallerIdPanel> panel = Panel();
    ASSERT_TRUE(panel->Start(QString::number(server->Port), QStringLiteral("127.0.0.1")));
    panel->UpdateCallLines();
    server.reset();
    Tap(*panel, 1);
    EXPECT_EQ(panel->LockedLine(), 0);
    ASSERT_EQ(dialogs.kinds.size(), 1u);
    EXPECT_EQ(dialogs.kinds[0], services::DialogKind::Error);
    EXPECT_FALSE(panel->TimerCallerID->isActive());
    EXPECT_FALSE(panel->Tiles[0]->Pressed());
}

// The server learns who answered only while the held line's call is the one taken: a new call ringing on it
// meanwhile is not answered. The user's code is form-encoded on the way.
TEST_P(CallerIdLinesTest, ClosingAnswersTheHeldLineOnlyWhileItsCallIsTaken) {
    CallerIdServer server(settings(), {QStringLiteral("--lines"), QStringLiteral("3")});
    std::unique_ptr<CallerIdPanel> panel = PanelWithLine2Ringing(server);
    Tap(*panel, 2);
    ASSERT_EQ(panel->LockedLine(), 2);
    lines().ring(2, QStringLiteral("(555) 210-1234"), QStringLiteral("Zoë Rossi"), core::wallClockNow());
    panel->TakeLine(QStringLiteral("101"));
    Tap(*panel, 2); // lets it go: the server has read whatever closing sent before
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.Said().contains(QStringLiteral("unlock 2 -> Y")); }, 3000));
    EXPECT_FALSE(server.Said().contains(QStringLiteral("answered")));

    Tap(*panel, 2);
    ASSERT_EQ(panel->LockedLine(), 2);
    panel->TakeLine(QStringLiteral("A+B 7"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return server.Said().contains(QStringLiteral("Line 2 answered by A+B 7")); }, 3000));
}

// Answered lines clear after the clear time like ringing ones; a line a station still holds stays taken.
TEST_P(CallerIdLinesTest, AnsweredLinesClearAfterTheClearTime) {
    CallerIdServer server(settings(), {QStringLiteral("--clear"), QStringLiteral("2")});
    lines().ring(1, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"),
                 core::wallClockNow());
    lines().ring(2, QStringLiteral("(555) 210-1234"), QStringLiteral("Zoë Rossi"), core::wallClockNow());
    CallerIdClient a;
    CallerIdClient b;
    a.Connect(QStringLiteral("127.0.0.1"), server.Port);
    b.Connect(QStringLiteral("127.0.0.1"), server.Port);
    ASSERT_TRUE(a.Request(ClaimRequest(1)));
    EXPECT_EQ(a.Ask(AnsweredRequest(1, QStringLiteral("101"))), QStringLiteral("Y"));
    ASSERT_TRUE(b.Request(ClaimRequest(2)));
    EXPECT_TRUE(QTest::qWaitFor([&] { return lines().find(1)->phone.isEmpty(); }, 5000));
    EXPECT_EQ(StatusOf(2), data::kLineTaken);
}

const QString kMisbehaved =
    QStringLiteral("The Caller ID Server sent more than it may and was disconnected.");
constexpr qint64 kEndlessBytes = 256 * 1024 * 1024;

// Sends garbage without end until the station hangs up; true when it did.
bool StreamUntilHungUp(RawPeer& station, const std::atomic<bool>& stop) {
    return station.Stream(QByteArray(64 * 1024, 'x'), kEndlessBytes, stop);
}

struct TooMuchCase {
    const char* What;
    std::function<bool(RawPeer&, const std::atomic<bool>&)> Script; // true when the station hung up
    bool TapLine;                                                   // the stream answers a claim
};

// A greeting without end, garbage while the lookup is open, an endless reply: the station hangs up after at
// most a line's worth, the panel says so and switches off, and the lookup works on without it.
TEST_P(CallerIdLinesTest, AServerThatSendsTooMuchIsDroppedAndThePanelSaysSo) {
    const std::vector<TooMuchCase> cases = {
        {"endless greeting", StreamUntilHungUp, false},
        {"garbage after the greeting",
         [](RawPeer& station, const std::atomic<bool>& stop) {
             station.Send("15;30;120;\r\n");
             return StreamUntilHungUp(station, stop);
         },
         false},
        {"endless reply",
         [](RawPeer& station, const std::atomic<bool>& stop) {
             station.Send("15;30;120;\r\n");
             return station.ReadLine() == "lock 1" && StreamUntilHungUp(station, stop);
         },
         true},
    };
    lines().ensure(3);
    lines().ring(1, QStringLiteral("(555) 950-2654"), QStringLiteral("Matthew O'Brien"),
                 core::wallClockNow());
    for (const TooMuchCase& c : cases) {
        SCOPED_TRACE(c.What);
        std::atomic<bool> hungUp{false};
        FakeCallerIdServer fake([&hungUp, &c](RawPeer& station, const std::atomic<bool>& stop) {
            hungUp = c.Script(station, stop);
        });
        std::unique_ptr<CallerIdPanel> panel = Panel();
        panel->Start(QString::number(fake.Port), QStringLiteral("127.0.0.1"));
        if (c.TapLine) {
            ASSERT_TRUE(panel->LinesOpen());
            panel->UpdateCallLines();
            Tap(*panel, 1);
        }
        EXPECT_TRUE(QTest::qWaitFor([&] { return fake.Finished.load(); }, 5000));
        EXPECT_TRUE(hungUp);
        EXPECT_LT(fake.Sent, kEndlessBytes);
        EXPECT_EQ(panel->labMessage->text(), kMisbehaved);
        EXPECT_FALSE(panel->labMessage->isHidden());
        EXPECT_FALSE(panel->LinesOpen());
        EXPECT_FALSE(panel->TimerCallerID->isActive());
        EXPECT_TRUE(panel->Tiles[0]->isHidden());
        EXPECT_TRUE(panel->labYellow->isHidden());
        EXPECT_EQ(panel->LockedLine(), 0);
        EXPECT_TRUE(panel->HeldCallerName().isEmpty());
        EXPECT_NO_THROW(panel->TakeLine(QStringLiteral("101")));
        EXPECT_TRUE(dialogs.texts.isEmpty());
    }
}

// A long greeting that is understood shows in the log and the legend cut to a sensible length.
TEST_P(CallerIdLinesTest, ALongGreetingIsCutWhereItIsShown) {
    const QByteArray yellow(500, '1');
    FakeCallerIdServer fake([&](RawPeer& station, const std::atomic<bool>& stop) {
        station.Send(yellow + ";30;120;\r\n");
        while (!stop)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    });
    lines().ensure(3);
    std::unique_ptr<CallerIdPanel> panel = Panel();
    ASSERT_TRUE(panel->Start(QString::number(fake.Port), QStringLiteral("127.0.0.1")));
    EXPECT_EQ(panel->labYellow->text(),
              QStringLiteral("Yellow - Ringing longer than 111111111111... seconds"));
    EXPECT_EQ(panel->labRed->text(), QStringLiteral("Red - Ringing longer than 30 seconds"));
    const QList<QListWidgetItem*> said =
        panel->lbLog->findItems(QStringLiteral(" Caller ID Server says: "), Qt::MatchStartsWith);
    ASSERT_EQ(said.size(), 1);
    EXPECT_EQ(said[0]->text(),
              QStringLiteral(" Caller ID Server says: ") + QString(80, u'1') + QStringLiteral("..."));
}

// ovt-callerid drops a station whose request has no end after a request's worth; its memory stays bounded
// and the other stations are served.
TEST_P(CallerIdLinesTest, AnEndlessRequestIsDroppedWithBoundedMemory) {
    CallerIdServer server(settings());
    const qint64 residentBefore = server.StatusKb("VmRSS");
    std::unique_ptr<RawPeer> endless = RawPeer::ConnectTo(server.Port);
    std::atomic<bool> stop{false};
    std::atomic<bool> hungUp{false};
    std::atomic<bool> ended{false};
    std::thread streaming([&] {
        hungUp = endless->Stream(QByteArray(64 * 1024, 'x'), kEndlessBytes, stop);
        ended = true;
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return ended.load(); }, 10000));
    stop = true;
    streaming.join();
    EXPECT_TRUE(hungUp);
    EXPECT_LT(endless->Sent, kEndlessBytes);
    EXPECT_LT(server.StatusKb("VmHWM") - residentBefore, 32 * 1024);
    EXPECT_TRUE(
        server.Said().contains(QStringLiteral("sent a request longer than 1024 bytes: disconnected")));
    CallerIdClient station;
    EXPECT_EQ(station.Connect(QStringLiteral("127.0.0.1"), server.Port), QStringLiteral("15;30;120;"));
}

// A station that floods ovt-callerid with claims and reads no reply is served a few requests at a time, and
// another station is served in time meanwhile; the log holds requests cut short.
TEST_P(CallerIdLinesTest, AFloodFromOneStationHoldsUpNoOther) {
    CallerIdServer server(settings(), {QStringLiteral("--lines"), QStringLiteral("3")});
    std::unique_ptr<RawPeer> flood = RawPeer::ConnectTo(server.Port);
    std::atomic<bool> stop{false};
    std::thread flooding(
        [&] { flood->Stream(QByteArray("lock 1\r\n").repeated(8192), kEndlessBytes, stop); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return flood->Sent > 1024 * 1024; }, 10000));

    RingLine2();
    const int shortTimeout = CallerIdClient::SetDefaultTimeout(2000);
    CallerIdClient station;
    CallerIdClient::SetDefaultTimeout(shortTimeout);
    EXPECT_EQ(station.Connect(QStringLiteral("127.0.0.1"), server.Port), QStringLiteral("15;30;120;"));
    EXPECT_TRUE(station.Request(ClaimRequest(2)));
    EXPECT_EQ(station.Ask(QByteArray(1000, 'z')), QStringLiteral("N"));
    stop = true;
    flooding.join();

    const QString said = server.Said();
    EXPECT_TRUE(said.contains(QString(80, u'z') + QStringLiteral("... (1000 bytes) -> N")));
    for (const QStringView line : QStringView(said).split(u'\n'))
        EXPECT_LT(line.size(), 200);
}

// A station that sends requests and reads no replies is read no further once its replies wait unsent:
// ovt-callerid's memory stays bounded however many requests wait, and another station is served meanwhile.
TEST_P(CallerIdLinesTest, AStationThatReadsNoRepliesKeepsTheServerBounded) {
    // Every claim is answered with 64 KB, so that replies held for the station soon show in memory.
    const QString longReplies = QStringList(32, QString(2000, u'N')).join(u',');
    CallerIdServer server(settings(), {QStringLiteral("--replies"), longReplies});
    const qint64 residentBefore = server.StatusKb("VmRSS");
    std::unique_ptr<RawPeer> silent = RawPeer::ConnectTo(server.Port);
    ASSERT_TRUE(silent->Send(QByteArray("lock 1\r\n").repeated(1024))); // 64 MB of replies, never read

    const int shortTimeout = CallerIdClient::SetDefaultTimeout(2000);
    CallerIdClient other;
    CallerIdClient::SetDefaultTimeout(shortTimeout);
    EXPECT_EQ(other.Connect(QStringLiteral("127.0.0.1"), server.Port), QStringLiteral("15;30;120;"));
    // Each request waits its turn behind the silent station's: over them it has had turns enough to answer
    // all of its requests, had the server gone on reading it.
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(other.Ask("ping"), QStringLiteral("N")) << i;
    EXPECT_LT(server.StatusKb("VmHWM") - residentBefore, 16 * 1024);
}

// What a station sent reaches ovt-callerid's log with its control characters escaped: a CR or a line feed in
// a request or in the code of the user who answered starts no log line of its own, and no terminal escape
// gets through.
TEST_P(CallerIdLinesTest, WhatAStationSentIsLoggedWithControlCharactersEscaped) {
    CallerIdServer server(settings());
    CallerIdClient station;
    station.Connect(QStringLiteral("127.0.0.1"), server.Port);
    EXPECT_EQ(
        station.Ask(AnsweredRequest(2, QStringLiteral("101\nStation 127.0.0.1:1 connected\rlock 9 -> Y"))),
        QStringLiteral("Y"));
    EXPECT_EQ(station.Ask("lock 1\rStation 127.0.0.1:1 connected\x1b[2J"), QStringLiteral("N"));
    const QString said = server.Said();
    EXPECT_TRUE(said.contains(
        QStringLiteral("Line 2 answered by 101\\nStation 127.0.0.1:1 connected\\rlock 9 -> Y\n")));
    EXPECT_TRUE(said.contains(QStringLiteral("lock 1\\rStation 127.0.0.1:1 connected\\x1b[2J -> N\n")));
    for (const QStringView line : QStringView(said).split(u'\n')) {
        EXPECT_FALSE(line.startsWith(u"Station 127.0.0.1:1 connected")) << line.toString().toStdString();
        EXPECT_FALSE(line.contains(u'\r') || line.contains(u'\x1b')) << line.toString().toStdString();
    }
}

// ovt-callerid out of descriptors neither spins nor stops for good: it waits, and takes stations again once
// descriptors are free.
TEST_P(CallerIdLinesTest, OutOfDescriptorsTheServerWaitsAndTakesStationsAgain) {
    CallerIdServer server(settings(), {}, [] {
        const rlimit few{48, 48};
        setrlimit(RLIMIT_NOFILE, &few);
    });
    std::vector<std::unique_ptr<RawPeer>> held;
    for (int i = 0; i < 80; ++i)
        held.push_back(RawPeer::ConnectTo(server.Port));
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return server.Said().contains(QStringLiteral("Cannot accept")); }, 5000));
    const double cpuBefore = server.CpuSeconds();
    QTest::qWait(1000);
    EXPECT_LT(server.CpuSeconds() - cpuBefore, 0.3);
    held.clear();

    const int shortTimeout = CallerIdClient::SetDefaultTimeout(3000);
    CallerIdClient station;
    CallerIdClient::SetDefaultTimeout(shortTimeout);
    EXPECT_EQ(station.Connect(QStringLiteral("127.0.0.1"), server.Port), QStringLiteral("15;30;120;"));
}

} // namespace

// The station's client against a server of the test's own.
class CallerIdClientTest : public ::testing::Test {
protected:
    void SetUp() override { m_previousTimeout = CallerIdClient::SetDefaultTimeout(kShortTimeoutMs); }
    void TearDown() override { CallerIdClient::SetDefaultTimeout(m_previousTimeout); }

private:
    int m_previousTimeout = 0;
};

// A "Y" that comes after the claim gave up is not read as the reply to the next request, whether it was
// read in while the station waited or still waits in the system.
TEST_F(CallerIdClientTest, AReplyTooLateIsNotTakenForTheNextOne) {
    for (const bool eventLoopRan : {true, false}) {
        SCOPED_TRACE(eventLoopRan ? "read in" : "waiting in the system");
        std::atomic<bool> lateReplySent{false};
        FakeCallerIdServer fake([&](RawPeer& station, const std::atomic<bool>&) {
            station.Send("15;30;120;\r\n");
            EXPECT_EQ(station.ReadLine(), QByteArray("lock 1"));
            std::this_thread::sleep_for(std::chrono::milliseconds(3 * kShortTimeoutMs));
            station.Send("Y\r\n");
            lateReplySent = true;
            EXPECT_EQ(station.ReadLine(), QByteArray("lock 2"));
            station.Send("N\r\nN\r\n");
        });
        CallerIdClient client;
        ASSERT_EQ(client.Connect(QStringLiteral("127.0.0.1"), fake.Port), QStringLiteral("15;30;120;"));
        EXPECT_FALSE(client.Request(ClaimRequest(1)));
        while (!lateReplySent)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (eventLoopRan)
            QTest::qWait(100);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(client.Request(ClaimRequest(2)));
        EXPECT_TRUE(client.IsConnected());
    }
}

// A flood that comes after one reply and before the next request of the same action (a release, then a claim,
// with no event loop between them) is no late reply: after a line's worth the station hangs up without
// sending the claim, so nothing that follows is taken for its reply.
TEST_F(CallerIdClientTest, AFloodBetweenTwoRequestsOfOneActionIsRefused) {
    std::atomic<bool> flooded{false};
    FakeCallerIdServer fake([&](RawPeer& station, const std::atomic<bool>&) {
        station.Send("15;30;120;\r\n");
        EXPECT_EQ(station.ReadLine(), QByteArray("unlock 1"));
        station.Send("Y\r\n" + QByteArray(2 * kReadBufferBytes, 'x'));
        flooded = true;
        if (station.ReadLine() == "lock 2")
            station.Send("Y\r\n");
    });
    CallerIdClient client;
    ASSERT_EQ(client.Connect(QStringLiteral("127.0.0.1"), fake.Port), QStringLiteral("15;30;120;"));
    EXPECT_TRUE(client.Request(ReleaseRequest(1)));
    while (!flooded)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_THROW(client.Request(ClaimRequest(2)), CallerIdMisbehaved);
    EXPECT_FALSE(client.IsConnected());
}

OVT_INSTANTIATE_ENGINES(CallerIdLinesTest);
