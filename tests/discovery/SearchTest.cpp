#include "discovery/Search.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "discovery/FindServer.h"
#include "discovery/ServerReply.h"
#include "services/ServerSettingsFile.h"
#include "support/DbFixture.h"
#include "support/DialogRecorder.h"
#include "support/DiscoveryFakes.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

using discovery::DiscoveryScreen;
using testsupport::adapter;
using testsupport::adapters;

namespace {

// Same layout as the reply helper in the window test, with the admin port settable as well.
QByteArray reply(const QString& name, int mainPort = 22007, int adminPort = 22008) {
    return QStringLiteral("dbsFound:%1`%2~%3#4.5.2.493")
        .arg(name, QString::number(mainPort), QString::number(adminPort))
        .toLatin1();
}

struct Outcome {
    QString address;
    QString name;
    QString version;
    int mainPort = 0;
    int adminPort = 0;
};

// One station's search against fake servers on 127.0.0.1, on a clock that moves only when told.
class Discovery : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    // Created on first use and then reused, so the search and ini() share one settings object.
    services::ServerSettingsFile& settings() {
        if (!m_settings)
            m_settings = std::make_unique<services::ServerSettingsFile>(services::kAppCode, dir.path());
        return *m_settings;
    }

    discovery::DiscoveryParameters parameters() {
        discovery::DiscoveryParameters p;
        p.broadcastAddress = QHostAddress::LocalHost;
        p.requestPort = responder.port();
        p.replyPort = responder.replyPort;
        p.timer = timer;
        p.adapters = adapterSource;
        p.unRegister = [this](const QString& address, int mainPort, const QString& code) {
            unregistered << QStringLiteral("%1:%2 %3").arg(address, QString::number(mainPort), code);
            if (!unRegisterFailure.isEmpty())
                throw db::DbError(db::DbErrorKind::Other, unRegisterFailure);
        };
        return p;
    }

    discovery::Search& begin(bool setupMode = false) {
        return start(services::kAppCode, setupMode, settings(), parameters());
    }

    // A new search; the one before it (sharing the timer) ends first.
    discovery::Search& start(const QString& code, bool setupMode, services::ServerSettingsFile& file,
                             const discovery::DiscoveryParameters& p, bool detectOnly = false) {
        // Counts the old search's broadcasts before it is destroyed. The responder's request count
        // runs on across searches, and endCycle compares against the total.
        if (search)
            m_earlierBroadcasts += broadcastsOf(*search);
        // Without this reset the new Search would be built while the old one still exists.
        search.reset();
        search = std::make_unique<discovery::Search>(code, setupMode, detectOnly, file, p);
        search->Begin(QString());
        return *search;
    }

    // Lets the servers answer this cycle's broadcast, then lets the cycle end.
    void endCycle() {
        // Waits until the responder has seen every broadcast sent so far, then until this search
        // holds at least as many responses as replies are queued. Only then does it fire the
        // timer; firing earlier could end the cycle before a reply arrives.
        ASSERT_TRUE(responder.waitForRequests(m_earlierBroadcasts + broadcastsOf(*search)));
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return search->ResponseCount() >= responder.replies.size(); }, 5000));
        timer->fire();
    }

    Outcome finish() {
        Outcome o;
        // Finish returns the address and fills the name, version and both ports.
        o.address = search->Finish(o.name, o.version, o.mainPort, o.adminPort);
        return o;
    }

    // The settings file as it stands on disk.
    QMap<QString, QString> ini() {
        // Flushes pending writes so the file read below reflects them.
        settings().sync();
        QSettings file(settings().path(), QSettings::IniFormat);
        QMap<QString, QString> values;
        // Keys come back as "Group/Key", e.g. "Database/LastServerName".
        for (const QString& key : file.allKeys())
            values[key] = file.value(key).toString();
        return values;
    }

    QTemporaryDir dir;
    std::shared_ptr<testsupport::FakeCycleTimer> timer = std::make_shared<testsupport::FakeCycleTimer>();
    testsupport::FakeResponder responder;
    discovery::AdapterSource adapterSource = adapters({adapter("eth0", "192.0.2.10", "02-00-00-00-00-01")});
    testsupport::DialogRecorder dialogs;
    QStringList unregistered;
    QString unRegisterFailure;
    std::unique_ptr<discovery::Search> search;

private:
    // Counts the trace lines that mark a sent broadcast.
    static int broadcastsOf(const discovery::Search& engine) {
        return int(engine.TraceLog().filter(QStringLiteral(" - Send broadcast<<")).size());
    }

    std::unique_ptr<services::ServerSettingsFile> m_settings;
    int m_earlierBroadcasts = 0;
};

TEST_F(Discovery, NoReplyShowsTheNotFoundPageAfterElevenBroadcasts) {
    discovery::Search& s = begin();
    // Each cycle lasts 10000 ms and the meter rises by 10 per cycle. Cycle 11 starts at a meter of
    // 100, and eleven cycles take 110000 ms.
    for (int cycle = 1; cycle <= 11; ++cycle) {
        // Out of sight in the first cycle, the search page from the second on.
        EXPECT_EQ(s.Screen().shown, cycle > 1) << cycle;
        EXPECT_EQ(s.Screen().meter, (cycle - 1) * 10);
        EXPECT_EQ(timer->interval(), 10000);
        endCycle();
    }
    EXPECT_EQ(responder.requests.size(), 11);
    for (const QByteArray& request : responder.requests)
        EXPECT_EQ(request, QByteArrayLiteral("Helloooo dbserver:OVT"));
    EXPECT_EQ(timer->elapsedMs(), 110000);
    EXPECT_FALSE(s.IsClosed());
    EXPECT_TRUE(s.Screen().shown);
    EXPECT_EQ(s.Screen().page, DiscoveryScreen::pgServerList);
    EXPECT_EQ(s.Screen().message1, QStringLiteral("A Database Server cannot be found on this network."));
    EXPECT_TRUE(s.Screen().message2.startsWith(QStringLiteral("To correct this problem:\r\n1. Make sure")));
    EXPECT_FALSE(s.Screen().serverListVisible);
    EXPECT_FALSE(s.Screen().connectVisible);
    // The trace file is written even when nothing is found.
    EXPECT_TRUE(QFile::exists(s.TraceFilePath()));

    s.btnAbortClick();
    EXPECT_TRUE(s.IsClosed());
    EXPECT_TRUE(finish().address.isEmpty());
    EXPECT_TRUE(ini().isEmpty()); // an aborted search saves nothing
}

TEST_F(Discovery, OneReplyIsUsedAtOnceWithoutShowingTheWindow) {
    responder.replies = {reply("Main", 5432, 5433)};
    discovery::Search& s = begin();
    ASSERT_TRUE(responder.waitForRequests(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.ResponseCount() == 1; }, 5000));
    EXPECT_EQ(timer->interval(), 750); // a reply shortens the cycle
    timer->fire();
    // A single reply closes the search at the end of the cycle, without the screen being shown.
    EXPECT_TRUE(s.IsClosed());
    EXPECT_FALSE(s.Screen().shown);

    const Outcome o = finish();
    EXPECT_EQ(o.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(o.name, QStringLiteral("Main"));
    EXPECT_EQ(o.version, QStringLiteral("4.5.2.493"));
    EXPECT_EQ(o.mainPort, 5432);
    EXPECT_EQ(o.adminPort, 5433);
    // First run with one adapter: only the server's name is kept, so the next start searches again.
    EXPECT_EQ(ini(),
              (QMap<QString, QString>{{QStringLiteral("Database/LastServerName"), QStringLiteral("Main")}}));
    EXPECT_TRUE(dialogs.texts.isEmpty());
    EXPECT_TRUE(unregistered.isEmpty());

    // Lines end with "<<" and are separated by CR LF. The fake clock stands still until fired, so
    // the first three lines share one time and the fourth comes 750 ms later.
    QFile trace(s.TraceFilePath());
    ASSERT_TRUE(trace.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(trace.readAll());
    EXPECT_TRUE(text.endsWith(QStringLiteral("<<\r\n")));
    const QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    const QRegularExpression format(QStringLiteral("^\\d{1,2}:\\d\\d  \\d\\d:\\d\\d\\d - .*<<$"));
    for (const QString& line : lines)
        EXPECT_TRUE(format.match(line).hasMatch()) << line.toStdString();
    ASSERT_GE(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("19:30  00:000 - Send broadcast<<"));
    EXPECT_EQ(lines[1], QStringLiteral("19:30  00:000 - Broadcast sent<<"));
    EXPECT_EQ(lines[2],
              QStringLiteral("19:30  00:000 - Response 1: dbsFound:Main`5432~5433#4.5.2.493<>127.0.0.1<<"));
    EXPECT_EQ(lines[3], QStringLiteral("19:30  00:750 - No more responses<<"));
}

TEST_F(Discovery, SavedDefaultNameChoosesOrLeavesTheChoiceToTheUser) {
    struct Case {
        const char* saved;
        int chosenAtOnce; // index of the reply chosen without asking, -1 when the list is shown
    };
    // "Main" is found in "Main" and in "Main2" (a substring test), so the user must choose.
    for (const Case c : {Case{"Bar", 1}, Case{"Main", -1}}) {
        SCOPED_TRACE(c.saved);
        QTemporaryDir runDir;
        services::ServerSettingsFile file(services::kAppCode, runDir.path());
        // Each round uses its own settings file in a fresh directory, so the saved name does not
        // carry over to the next round.
        file.setServerName(QString::fromLatin1(c.saved));
        responder.replies = {reply("Main"), reply("Bar", 6001), reply("Main2", 6002)};
        dialogs.texts.clear();
        unregistered.clear();
        discovery::Search& s = start(services::kAppCode, false, file, parameters());
        endCycle();
        // "Bar" occurs in exactly one reply, so that reply is taken at once.
        if (c.chosenAtOnce >= 0) {
            EXPECT_TRUE(s.IsClosed());
            EXPECT_FALSE(s.Screen().shown);
            Outcome o = finish();
            EXPECT_EQ(o.name, QStringLiteral("Bar"));
            EXPECT_EQ(o.mainPort, 6001);
            EXPECT_TRUE(dialogs.texts.isEmpty());
            EXPECT_TRUE(unregistered.isEmpty()); // nobody chose from a list
            continue;
        }
        EXPECT_EQ(s.ServerIndex(), -2);
        EXPECT_FALSE(s.IsClosed());
        EXPECT_TRUE(s.Screen().shown);
        EXPECT_EQ(s.Screen().caption, QStringLiteral("Select Data Server"));
        EXPECT_EQ(s.Screen().message1, QStringLiteral("Multiple databases for this program found."));
        EXPECT_EQ(s.Screen().serverLines, (QStringList{QStringLiteral("\\\\Main  - 127.0.0.1"),
                                                       QStringLiteral("\\\\Bar  - 127.0.0.1"),
                                                       QStringLiteral("\\\\Main2  - 127.0.0.1")}));
        // Connect without a choice keeps the window open.
        s.btnConnectClick();
        EXPECT_FALSE(s.IsClosed());
        EXPECT_EQ(dialogs.texts.value(0),
                  QStringLiteral("A computer (database server) must be selected to continue."));
        // Double-clicking the third line chooses "Main2" and closes the search.
        s.lbServersDblClick(2);
        EXPECT_TRUE(s.IsClosed());
        Outcome o = finish();
        EXPECT_EQ(o.name, QStringLiteral("Main2"));
        // The saved default differs from the chosen server: the user is asked (and says Yes).
        ASSERT_EQ(dialogs.texts.size(), 2);
        EXPECT_EQ(dialogs.kinds[1], services::DialogKind::Confirmation);
        EXPECT_EQ(dialogs.texts[1],
                  QStringLiteral(
                      "Normally this application should connect to server \"Main\" which is not found\n"
                      "(or was not selected). A new server called \"Main2\" is found (or was selected)."
                      "\n\nIF you have changed the data server and this is expected then select \"Yes\"."
                      " If this is not expected then answer \"No\".\r\n\r\nDo you want to connect to the "
                      "new server?"));
        EXPECT_EQ(unregistered,
                  (QStringList{QStringLiteral("127.0.0.1:22007 OVT"), QStringLiteral("127.0.0.1:6001 OVT")}));
    }
}

TEST_F(Discovery, DuplicateRepliesAndLinesPickTheServerShown) {
    // The same reply twice is kept once; a second reply with the same name and sender but other ports
    // shares the first one's line.
    responder.replies = {reply("Main"), reply("Main"), reply("Main", 7001), reply("Other", 7002)};
    struct Case {
        int line;
        const char* name;
        int mainPort;
        QStringList unregistered;
    };
    const Case cases[] = {
        {0, "Main", 22007, {QStringLiteral("127.0.0.1:7002 OVT")}},
        {1, "Other", 7002, {QStringLiteral("127.0.0.1:22007 OVT"), QStringLiteral("127.0.0.1:7001 OVT")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        unregistered.clear();
        discovery::Search& s = begin();
        endCycle();
        // Three entries remain once the exact duplicate is dropped, and they are shown on two
        // lines.
        EXPECT_EQ(s.ServerList().size(), 3);
        ASSERT_EQ(s.Screen().serverLines, (QStringList{QStringLiteral("\\\\Main  - 127.0.0.1"),
                                                       QStringLiteral("\\\\Other  - 127.0.0.1")}));
        s.lbServersClick(c.line);
        s.btnConnectClick();
        ASSERT_TRUE(s.IsClosed());
        const Outcome o = finish();
        EXPECT_EQ(o.name, QString::fromLatin1(c.name));
        EXPECT_EQ(o.mainPort, c.mainPort);
        EXPECT_EQ(unregistered, c.unregistered);
        settings().ini().clear(); // no changed-server question in the next round
    }
}

TEST_F(Discovery, SetupOnlyReplyCountsOnlyInSetupMode) {
    // The "dbsFoundX" form, sent without a version.
    responder.replies = {QByteArrayLiteral("dbsFoundX:Setup`22007~22008")};
    discovery::Search& s = begin();
    ASSERT_TRUE(responder.waitForRequests(1));
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.ResponseCount() == 1; }, 5000));
    EXPECT_EQ(timer->interval(), 750); // still shortens the cycle
    // Outside set-up mode the reply is counted and traced but not listed.
    EXPECT_TRUE(s.ServerList().isEmpty());
    EXPECT_TRUE(
        s.TraceLog().last().endsWith(QStringLiteral("Response 1: dbsFoundX:Setup`22007~22008<>127.0.0.1<<")));
    timer->fire();
    EXPECT_FALSE(s.IsClosed()); // nothing found: the next cycle runs
    // A meter of 10 shows the second cycle has begun.
    EXPECT_EQ(s.Screen().meter, 10);

    // A set-up mode search against the same responder takes the same reply.
    discovery::Search& setup = begin(true);
    endCycle();
    EXPECT_TRUE(setup.IsClosed());
    EXPECT_EQ(finish().name, QStringLiteral("Setup"));
    EXPECT_TRUE(ini().isEmpty()); // set-up mode writes nothing
}

TEST_F(Discovery, DetectOnlyNeverAsksAndSavesNothing) {
    // No reply: the search ends after one cycle with nothing chosen.
    discovery::Search* s = &start(services::kAppCode, false, settings(), parameters(), true);
    endCycle();
    EXPECT_TRUE(s->IsClosed());
    // With no reply the detect-only search closes after one cycle, with an empty address.
    EXPECT_TRUE(finish().address.isEmpty());

    // Several replies: the first (this computer's, at a 127... address) is taken without a page.
    responder.replies = {reply("Main"), reply("Bar", 6001)};
    s = &start(services::kAppCode, false, settings(), parameters(), true);
    endCycle();
    EXPECT_TRUE(s->IsClosed());
    EXPECT_FALSE(s->Screen().shown);
    EXPECT_EQ(finish().name, QStringLiteral("Main"));
    EXPECT_TRUE(ini().isEmpty());
    EXPECT_TRUE(dialogs.texts.isEmpty());
}

TEST_F(Discovery, StopSearchingThenSearchAgain) {
    discovery::Search& s = begin();
    ASSERT_TRUE(responder.waitForRequests(1));
    // Stopping during the first cycle goes straight to the not-found page, and the clock does not
    // move.
    s.btnStopSearchingClick();
    EXPECT_TRUE(s.Screen().shown);
    EXPECT_EQ(s.Screen().page, DiscoveryScreen::pgServerList);
    EXPECT_EQ(s.Screen().message1, QStringLiteral("A Database Server cannot be found on this network."));
    EXPECT_EQ(timer->elapsedMs(), 0);

    responder.replies = {reply("Late")};
    // Search again resumes at a meter of 10 and sends a second broadcast, which now draws the
    // "Late" reply.
    s.btnSearchAgainClick();
    EXPECT_EQ(s.Screen().page, DiscoveryScreen::pgSearching);
    EXPECT_EQ(s.Screen().meter, 10);
    endCycle();
    EXPECT_EQ(responder.requests.size(), 2);
    EXPECT_TRUE(s.IsClosed());
    EXPECT_EQ(finish().name, QStringLiteral("Late"));
}

TEST_F(Discovery, ServersNotChosenAreUnregistered) {
    struct Case {
        const char* what;
        bool clearInFile;
        bool tickDoNotClear;
        QString failure;
        QStringList unregistered;
        QString clearAppRegistries; // as the file holds it afterwards
    };
    const QStringList other{QStringLiteral("127.0.0.1:7002 OVT")};
    // Un-registering happens only when ClearAppRegistries in the file is not "0" and the box is
    // not ticked, and ticking the box writes "0". A failing call shows its message, but the server
    // is still recorded as un-registered.
    const Case cases[] = {
        {"default", true, false, QString(), other, QString()},
        {"cleared off in the file", false, false, QString(), {}, QStringLiteral("0")},
        {"box ticked", true, true, QString(), {}, QStringLiteral("0")},
        {"UnRegApp fails", true, false, QStringLiteral("server refused"), other, QString()},
    };
    // "VOVODI" (any case) is never un-registered.
    responder.replies = {reply("Main"), reply("Other", 7002), reply("vovodi", 7003)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        settings().ini().clear();
        if (!c.clearInFile)
            settings().ini().setValue(QStringLiteral("Database"), QStringLiteral("ClearAppRegistries"),
                                      QStringLiteral("0"));
        unregistered.clear();
        dialogs.texts.clear();
        unRegisterFailure = c.failure;
        discovery::Search& s = begin();
        endCycle();
        ASSERT_EQ(s.Screen().serverLines.size(), 3);
        // The box starts ticked when the file holds "0".
        EXPECT_EQ(s.Screen().doNotClear, !c.clearInFile);
        if (c.tickDoNotClear) {
            s.pageServerListClick(); // shows the hidden check boxes
            s.cbDoNotClearClick(true);
        }
        s.lbServersClick(0);
        s.btnConnectClick();
        EXPECT_EQ(finish().name, QStringLiteral("Main"));
        EXPECT_EQ(unregistered, c.unregistered);
        EXPECT_EQ(dialogs.texts, c.failure.isEmpty() ? QStringList() : QStringList{c.failure});
        EXPECT_EQ(ini().value(QStringLiteral("Database/ClearAppRegistries")), c.clearAppRegistries);
    }
}

TEST_F(Discovery, CheckBoxesWriteOrDeleteTheSavedDefault) {
    responder.replies = {reply("Main"), reply("Bar", 6001)};
    for (const bool tick : {true, false}) {
        SCOPED_TRACE(tick);
        settings().ini().clear();
        // A saved name that matches no reply makes the search show the list.
        settings().setServerName(QStringLiteral("Elsewhere"));
        discovery::Search& s = begin();
        endCycle();
        s.pageServerListClick();
        EXPECT_TRUE(s.Screen().checkBoxesVisible);
        s.cbSaveAsDefaultClick(tick);
        s.lbServersClick(1);
        s.btnConnectClick();
        finish();
        // Ticked saves the chosen server as the default. Unticked leaves no ServerName in the
        // file, even though "Elsewhere" was set before.
        EXPECT_EQ(ini().value(QStringLiteral("Database/ServerName")),
                  tick ? QStringLiteral("Bar") : QString());
        EXPECT_FALSE(ini().contains(QStringLiteral("Database/ClearAppRegistries"))); // box shown, not ticked
    }
}

TEST_F(Discovery, TypedAddressIsUsedAndSaved) {
    discovery::Search& s = begin();
    ASSERT_TRUE(responder.waitForRequests(1));
    s.btnStopSearchingClick();
    // Double-clicking the first message shows the address panel.
    s.labMessage1DblClick();
    EXPECT_TRUE(s.Screen().addressPanelVisible);
    EXPECT_TRUE(s.Screen().connectVisible);
    s.edComputerIPChange(QStringLiteral("10.0.0.9"));
    s.btnConnectClick();
    ASSERT_TRUE(s.IsClosed());
    const Outcome o = finish();
    EXPECT_EQ(o.address, QStringLiteral("10.0.0.9"));
    EXPECT_EQ(o.name, QStringLiteral("10.0.0.9"));
    // The typed address becomes the name too, with ports 22007 and 22008.
    EXPECT_EQ(o.mainPort, 22007);
    EXPECT_EQ(o.adminPort, 22008);
    // Both the last server name and ServerIP are saved.
    EXPECT_EQ(ini(),
              (QMap<QString, QString>{{QStringLiteral("Database/LastServerName"), QStringLiteral("10.0.0.9")},
                                      {QStringLiteral("Database/ServerIP"), QStringLiteral("10.0.0.9")}}));
}

TEST_F(Discovery, FixedAddressesNeedNoSearch) {
    // A saved address: no search and no trace; a different last server brings the question once.
    for (const bool yes : {true, false}) {
        SCOPED_TRACE(yes);
        settings().ini().clear();
        settings().setServerIP(QStringLiteral("10.1.2.3"));
        settings().setLastServerName(QStringLiteral("Old"));
        dialogs.texts.clear();
        // The answer given to the changed-server question.
        dialogs.queueAnswer(yes);
        QString name, version;
        int mainPort = 0, adminPort = 0;
        const QString address = discovery::Execute(services::kAppCode, false, name, version, mainPort,
                                                   adminPort, false, settings(), parameters());
        // Answering No gives an empty address, but the name and ports are still filled.
        EXPECT_EQ(address, yes ? QStringLiteral("10.1.2.3") : QString());
        EXPECT_EQ(name, QStringLiteral("10.1.2.3"));
        EXPECT_EQ(mainPort, 22007);
        EXPECT_EQ(adminPort, 22008);
        ASSERT_EQ(dialogs.texts.size(), 1);
        EXPECT_TRUE(dialogs.texts[0].contains(QStringLiteral("server \"Old\" which is not found")));
        // Saved before the question, whatever the answer.
        EXPECT_EQ(ini().value(QStringLiteral("Database/LastServerName")), QStringLiteral("10.1.2.3"));
    }
    // Neither round sends a broadcast or writes a trace file.
    EXPECT_TRUE(responder.requests.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SDTraceLog.txt"))));

    // "LocalServer": this computer, named by its address; a 127... address is never saved.
    settings().ini().clear();
    settings().ini().setValue(QStringLiteral("Database"), QStringLiteral("LocalServer"), QStringLiteral("1"));
    QString name, version;
    int mainPort = 0, adminPort = 0;
    EXPECT_EQ(discovery::Execute(services::kAppCode, false, name, version, mainPort, adminPort, false,
                                 settings(), parameters()),
              QStringLiteral("127.0.0.1"));
    EXPECT_EQ(name, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(ini(), (QMap<QString, QString>{
                         {QStringLiteral("Database/LocalServer"), QStringLiteral("1")},
                         {QStringLiteral("Database/LastServerName"), QStringLiteral("127.0.0.1")}}));
}

TEST_F(Discovery, TwoAdaptersAskForTheAdapterFirst) {
    adapterSource = adapters({adapter("eth0", "192.0.2.10", "02-00-00-00-00-01"),
                              adapter("lo-test", "127.0.0.1", "02-00-00-00-00-02")});
    responder.replies = {reply("Main")};
    discovery::Search& s = begin();
    EXPECT_TRUE(s.Screen().shown);
    EXPECT_EQ(s.Screen().page, DiscoveryScreen::pgAdapterList);
    EXPECT_TRUE(s.Screen().adapterButtonVisible);
    EXPECT_FALSE(s.Screen().continueEnabled);
    EXPECT_FALSE(timer->running()); // no search before an adapter is chosen

    s.lbAdaptersClick(1);
    EXPECT_EQ(s.Screen().adapterName, QStringLiteral("lo-test"));
    EXPECT_EQ(s.Screen().adapterIP, QStringLiteral("127.0.0.1/255.0.0.0"));
    EXPECT_EQ(s.Screen().adapterMAC, QStringLiteral("02-00-00-00-00-02"));
    EXPECT_TRUE(s.Screen().continueEnabled);
    // Index -1 clears the adapter details and disables Continue again.
    s.lbAdaptersClick(-1);
    EXPECT_TRUE(s.Screen().adapterName.isEmpty());
    EXPECT_FALSE(s.Screen().continueEnabled);
    s.lbAdaptersClick(1);
    s.btnContinueClick();
    EXPECT_FALSE(s.Screen().shown);
    EXPECT_EQ(discovery::gsCurrentLocalIP, QStringLiteral("127.0.0.1")); // broadcast from the chosen adapter
    endCycle();
    EXPECT_TRUE(s.IsClosed());
    finish();
    // The chosen adapter's MAC is remembered under Network/Adapter.
    EXPECT_EQ(ini().value(QStringLiteral("Network/Adapter")), QStringLiteral("02-00-00-00-00-02"));

    // Remembered: the search starts at once from that adapter.
    discovery::Search& again = begin();
    EXPECT_FALSE(again.Screen().shown);
    EXPECT_EQ(discovery::gsCurrentLocalIP, QStringLiteral("127.0.0.1"));

    // With one adapter the remembered one is dropped.
    adapterSource = adapters({adapter("eth0", "192.0.2.10", "02-00-00-00-00-01")});
    begin();
    endCycle();
    finish();
    EXPECT_FALSE(ini().contains(QStringLiteral("Network/Adapter")));
}

TEST_F(Discovery, BroadcastThatCannotBeSentIsReportedAndTheSearchGoesOn) {
    discovery::DiscoveryParameters p = parameters();
    p.requestPort = 0; // refused by the system: nothing leaves this computer
    start(services::kAppCode, false, settings(), p);
    // The failure is a plain message, and the timer keeps running.
    ASSERT_EQ(dialogs.texts.size(), 1);
    EXPECT_EQ(dialogs.kinds[0], services::DialogKind::Plain);
    EXPECT_EQ(dialogs.texts[0],
              QStringLiteral("The server discovery message could not be sent. This computer must "
                             "be connect to a network to run it in network mode.\r(:)"));
    EXPECT_TRUE(timer->running());
    // The next cycle's broadcast fails again, giving a second message, and the search stays open.
    timer->fire();
    EXPECT_EQ(dialogs.texts.size(), 2);
    EXPECT_FALSE(search->IsClosed());
}

TEST_F(Discovery, ReplyPortInUseEndsTheSearchWithItsReason) {
    QUdpSocket blocker;
    // Holding the reply port exclusively leaves the search unable to receive.
    ASSERT_TRUE(blocker.bind(QHostAddress::AnyIPv4, responder.replyPort, QAbstractSocket::DontShareAddress));
    const services::ServerConnectResult result = services::ConnectToServer(
        services::kAppCode, services::StationCommandLine::parse({QStringLiteral("station")}), settings(),
        discovery::NetworkSearch(parameters()));
    EXPECT_FALSE(result.ok);
    EXPECT_TRUE(
        result.message.startsWith(QStringLiteral("The data server discovery cannot receive on UDP port")))
        << result.message.toStdString();

    // The same when the search starts from an adapter chosen on the adapter page.
    adapterSource = adapters(
        {adapter("a", "127.0.0.1", "02-00-00-00-00-01"), adapter("b", "127.0.0.1", "02-00-00-00-00-02")});
    discovery::Search& s = begin();
    s.lbAdaptersClick(0);
    s.btnContinueClick();
    // The search closes at once and finish() throws DiscoveryError. No broadcast went out.
    EXPECT_TRUE(s.IsClosed());
    EXPECT_THROW(finish(), discovery::DiscoveryError);
    EXPECT_TRUE(responder.requests.isEmpty());
}

TEST_F(Discovery, UnreachableServerIsPassedOverWhenUnregistering) {
    OVT_REQUIRE_ENGINE(db::Engine::PostgreSQL);
    const int pgPort = testsupport::testServerAdmin()->port;
    // A code of this test's own, so that the shared test server keeps offering "OVT".
    const QString code = QStringLiteral("TS3");
    // "Reachable" points at the PostgreSQL test server and "Gone" at port 1, where nothing
    // answers.
    responder.replies = {reply("Chosen"), reply("Reachable", pgPort), reply("Gone", 1)};
    discovery::DiscoveryParameters p = parameters();
    p.unRegister = nullptr; // the real "UnRegApp" call
    start(code, false, settings(), p);
    endCycle();
    search->lbServersClick(0);
    search->btnConnectClick();
    EXPECT_EQ(finish().name, QStringLiteral("Chosen"));
    ASSERT_EQ(dialogs.texts.size(), 1); // the server on port 1 cannot be reached: a warning, and on
    EXPECT_EQ(dialogs.kinds[0], services::DialogKind::Warning);

    // Un-registering wrote one row for the code into UnRegisteredApps in the system database. The
    // row is removed afterwards so a rerun starts clean.
    db::ConnectionSettings system = *testsupport::testServerAdmin();
    system.database = QStringLiteral("OVT System Data");
    db::Connection c(system);
    const auto registered = [&] {
        return db::scalar(c,
                          QStringLiteral("SELECT COUNT(*) FROM \"UnRegisteredApps\" WHERE \"Code\" = :code"),
                          {{QStringLiteral(":code"), code}})
            .toInt();
    };
    EXPECT_EQ(registered(), 1);
    db::execute(c, QStringLiteral("DELETE FROM \"UnRegisteredApps\" WHERE \"Code\" = :code"),
                {{QStringLiteral(":code"), code}});
}

TEST(ServerReply, FieldsAndRejectedReplies) {
    struct Case {
        const char* text;
        bool usable;
        const char* name;
        int mainPort;
        int adminPort;
        const char* version;
    };
    // The name runs from the first ':' to the first '`', the main port from there to '~', the
    // admin port to the first '#', and the rest is the version. For example,
    // "a:b~c`22007~22008#v#w" gives the name "a:b~c" and the version "v#w". Missing or non-numeric
    // ports, and ports such as 70000 or -5, are rejected.
    const Case cases[] = {
        {"dbsFound:Main`22007~22008#4.5.2.493", true, "Main", 22007, 22008, "4.5.2.493"},
        {"dbsFound:Main`22007~22008", true, "Main", 22007, 22008, ""},
        {"dbsFoundX:Setup`1~2#", true, "Setup", 1, 2, ""},
        {"dbsFound:a:b~c`22007~22008#v#w", true, "a:b~c", 22007, 22008, "v#w"},
        {"dbsFound:`22007~22008", true, "", 22007, 22008, ""},
        {"dbsFound:Main", false, "", 0, 0, ""},
        {"dbsFound:Main`22007", false, "", 0, 0, ""},
        {"dbsFound:Main`~22008", false, "", 0, 0, ""},
        {"dbsFound:Main`abc~22008", false, "", 0, 0, ""},
        {"dbsFound:Main`22007~x#1", false, "", 0, 0, ""},
        {"dbsFound:Main`70000~22008", false, "", 0, 0, ""},
        {"dbsFound:Main`-5~22008", false, "", 0, 0, ""},
        {"dbsFound~1`2:3", false, "", 0, 0, ""},
    };
    for (const Case& c : cases) {
        const auto r = discovery::ParseServerReply(QString::fromLatin1(c.text));
        ASSERT_EQ(r.has_value(), c.usable) << c.text;
        if (!r)
            continue;
        EXPECT_EQ(r->name, QString::fromLatin1(c.name)) << c.text;
        EXPECT_EQ(r->mainPort, c.mainPort) << c.text;
        EXPECT_EQ(r->adminPort, c.adminPort) << c.text;
        EXPECT_EQ(r->version, QString::fromLatin1(c.version)) << c.text;
    }
    // "Helloooo dbserver" is 17 bytes, and ":OVT" makes it 21. An empty code leaves just the
    // greeting.
    EXPECT_EQ(discovery::DiscoveryRequest(QStringLiteral("OVT")).size(), 21);
    EXPECT_EQ(discovery::DiscoveryRequest(QString()), QByteArrayLiteral("Helloooo dbserver"));
    // The text ends at a zero byte and never runs past 1023 bytes.
    EXPECT_EQ(discovery::ReplyText(QByteArray("dbsFound:A\0junk", 15)), QStringLiteral("dbsFound:A"));
    EXPECT_EQ(discovery::ReplyText(QByteArray(5000, 'a')).size(), 1023);
    EXPECT_EQ(discovery::ReplyText(QByteArray("\xe9", 1)), QString(QChar(0xe9))); // 8-bit text
}

TEST_F(Discovery, RandomDatagramsNeverBreakTheSearch) {
    discovery::Search& s = begin();
    // A fixed seed makes the datagrams the same on every run.
    QRandomGenerator random(20261212);
    // 27 bytes including a zero byte and 0xff. The length is given explicitly because of the
    // embedded zero.
    const QByteArray alphabet("dbsFoundX:`~#0123456789 \0\xff", 27);
    for (int i = 0; i < 3000; ++i) {
        // Odd datagrams start with "dbsFound", so many get past the prefix. Every 50th is up to
        // 3000 bytes long, beyond the 1023-byte limit.
        QByteArray datagram = i % 2 ? QByteArrayLiteral("dbsFound") : QByteArray();
        const int length = random.bounded(i % 50 == 0 ? 3000 : 40);
        for (int k = 0; k < length; ++k)
            datagram +=
                random.bounded(4) ? alphabet[random.bounded(alphabet.size())] : char(random.bounded(256));
        // Every third datagram comes from an IPv6 sender.
        s.DatagramReceived(datagram, i % 3 ? QStringLiteral("127.0.0.1") : QStringLiteral("fe80::1:2"));
    }
    // Every datagram counts as a response, usable or not.
    EXPECT_EQ(s.ResponseCount(), 3000);
    for (const discovery::ServerEntry& e : s.ServerList()) {
        EXPECT_LE(e.text.size(), 1023);
        EXPECT_TRUE(e.text.contains(e.reply.name));
        EXPECT_GE(e.reply.mainPort, 1);
        EXPECT_LE(e.reply.mainPort, 65535);
    }
    timer->fire(); // evaluating and listing whatever was accepted must hold up too
    for (const QString& line : s.Screen().serverLines)
        EXPECT_TRUE(line.startsWith(QStringLiteral("\\\\")));
}

} // namespace
