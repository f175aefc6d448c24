/*
 * Drives discovery::Execute with its real window, using a fake responder and a fake cycle timer on
 * the loopback address. Execute runs a modal loop, so each test hands execute() a script that a
 * zero-delay timer runs once that loop is going. The script waits for replies, fires the timer to
 * end a cycle, and looks up and clicks the window's widgets by object name, saving screenshots as
 * it goes. ShowWatcher counts how often the window appears, and Result holds what Execute
 * returned.
 */
#include "discovery/DiscoveryWindow.h"
#include "discovery/FindServer.h"
#include "services/ServerSettingsFile.h"
#include "support/DialogRecorder.h"
#include "support/DiscoveryFakes.h"
#include "ui/TitleInside.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

namespace {

QByteArray reply(const QString& name, int mainPort = 22007) {
    return QStringLiteral("dbsFound:%1`%2~22008#4.5.2.493").arg(name, QString::number(mainPort)).toLatin1();
}

// Counts the times the discovery window comes on screen.
class ShowWatcher : public QObject {
public:
    // The filter sits on the application, so it sees the show of any DiscoveryWindow. It is
    // removed in the destructor so the application keeps no filter pointing at a destroyed object.
    ShowWatcher() { qApp->installEventFilter(this); }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }
    int shows = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && qobject_cast<discovery::DiscoveryWindow*>(watched))
            ++shows;
        // Never consumes the event, so the window behaves as usual.
        return false;
    }
};

// The whole discovery with its window, driven from inside the window's modal loop.
class DiscoveryWindow : public ::testing::Test {
protected:
    struct Result {
        QString address;
        QString name;
        int mainPort = 0;
    };

    // Runs Execute; `script` runs once the window's loop is running.
    Result execute(const std::function<void()>& script) {
        // Queued before Execute starts. With a delay of 0 it runs on the first pass of the event
        // loop that Execute enters.
        QTimer::singleShot(0, script);
        services::ServerSettingsFile settings(services::kAppCode, dir.path());
        discovery::DiscoveryParameters p = testsupport::loopbackDiscovery(responder, timer);
        if (twoAdapters)
            p.adapters =
                testsupport::adapters({testsupport::adapter("eth0", "192.0.2.10", "02-00-00-00-00-01"),
                                       testsupport::adapter("lo-test", "127.0.0.1", "02-00-00-00-00-02")});
        // Unregistering does nothing here, so servers that are not chosen are not contacted.
        p.unRegister = [](const QString&, int, const QString&) {};
        Result r;
        QString version;
        int adminPort = 0;
        // Execute returns the address and fills the name and the ports through its reference
        // arguments.
        r.address = discovery::Execute(services::kAppCode, false, r.name, version, r.mainPort, adminPort,
                                       false, settings, p);
        return r;
    }

    // Waits until the servers' replies of this cycle are in.
    void awaitReplies() {
        // The fake timer's interval drops to 750 once a reply has come in. This waits up to 5 s
        // for that shortened cycle.
        ASSERT_TRUE(QTest::qWaitFor([&] { return timer->interval() == 750; }, 5000));
    }

    // While the discovery window is shown it is the active modal widget; the call returns null
    // while it is hidden.
    static QWidget* form() { return QApplication::activeModalWidget(); }

    static void snapshot(const QString& name) {
        QDir().mkpath(QStringLiteral(OVT_SNAPSHOT_DIR));
        ASSERT_TRUE(form());
        QCoreApplication::processEvents(); // let the layout follow the new texts
        EXPECT_TRUE(
            form()->grab().save(QStringLiteral(OVT_SNAPSHOT_DIR "/") + name + QStringLiteral(".png")));
    }

    // Looks up a child of the current modal form by object name. A missing child fails the test
    // and yields null.
    template <typename T> static T* child(const char* name) {
        T* widget = form()->findChild<T*>(QString::fromLatin1(name));
        EXPECT_TRUE(widget) << name;
        return widget;
    }

    QTemporaryDir dir;
    // Shared with the search, so firing it ends the search's current cycle.
    std::shared_ptr<testsupport::FakeCycleTimer> timer = std::make_shared<testsupport::FakeCycleTimer>();
    testsupport::FakeResponder responder;
    testsupport::DialogRecorder dialogs;
    ShowWatcher watcher;
    bool twoAdapters = false;
};

TEST_F(DiscoveryWindow, OneReplyIsUsedWithoutTheWindowEverShowing) {
    responder.replies = {reply("Main", 5432)};
    const Result r = execute([&] {
        awaitReplies();
        timer->fire();
    });
    EXPECT_EQ(r.address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(r.name, QStringLiteral("Main"));
    EXPECT_EQ(r.mainPort, 5432);
    // The single reply is taken at the end of the cycle, so the window never appears.
    EXPECT_EQ(watcher.shows, 0);
}

TEST_F(DiscoveryWindow, ServerListPicksTheLineClicked) {
    // Two replies of "Main" share a line, so the second line stands for the third reply.
    responder.replies = {reply("Main"), reply("Main", 7001), reply("Other", 7002)};
    const Result r = execute([&] {
        awaitReplies();
        timer->fire();
        ASSERT_TRUE(form());
        EXPECT_EQ(form()->windowTitle(), QStringLiteral("Select Data Server"));
        // 437 by 212 for the pages, plus the height of the title strip.
        EXPECT_EQ(form()->size(), QSize(437, 212 + ui::kTitleStripHeight)); // the title shown above its pages
        auto* list = child<QListWidget>("lbServers");
        ASSERT_EQ(list->count(), 2);
        // Clicks the centre of the second line, which stands for the "Other" reply.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        snapshot(QStringLiteral("discovery-window-ServerList"));
        // The hidden address panel and check boxes.
        QTest::mouseDClick(child<QLabel>("labMessage1"), Qt::LeftButton);
        QTest::mouseClick(child<QWidget>("pageServerList"), Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_TRUE(child<QWidget>("panelServerIP")->isVisible());
        EXPECT_TRUE(child<QWidget>("cbDoNotClear")->isVisible());
        snapshot(QStringLiteral("discovery-window-ServerList-Hidden"));
        // Connect ends the modal loop with the server on the clicked line.
        QTest::mouseClick(child<QPushButton>("btnConnect"), Qt::LeftButton);
    });
    EXPECT_EQ(r.name, QStringLiteral("Other"));
    EXPECT_EQ(r.mainPort, 7002);
}

TEST_F(DiscoveryWindow, SearchingAndNotFoundPages) {
    const Result r = execute([&] {
        // No replies are queued, so the script only waits for the first broadcast.
        ASSERT_TRUE(responder.waitForRequests(1));
        timer->fire(); // nothing: the second cycle shows the search page
        ASSERT_TRUE(form());
        EXPECT_EQ(form()->windowTitle(), QStringLiteral("Data Server Discovery"));
        snapshot(QStringLiteral("discovery-window-Searching"));
        QTest::mouseClick(child<QPushButton>("btnStopSearching"), Qt::LeftButton);
        EXPECT_FALSE(child<QWidget>("lbServers")->isVisible());
        EXPECT_FALSE(child<QWidget>("btnConnect")->isVisible());
        snapshot(QStringLiteral("discovery-window-NotFound"));
        // Abort ends Execute with an empty address.
        QTest::mouseClick(child<QPushButton>("btnAbort"), Qt::LeftButton);
    });
    EXPECT_TRUE(r.address.isEmpty());
    // Shown once, from the second cycle onwards.
    EXPECT_EQ(watcher.shows, 1);
}

TEST_F(DiscoveryWindow, AdapterPageComesFirstAndHidesAgainForTheSearch) {
    twoAdapters = true;
    responder.replies = {reply("Main")};
    const Result r = execute([&] {
        ASSERT_TRUE(form());
        auto* continueButton = child<QPushButton>("btnContinue");
        // With two adapters the adapter page comes first, and Continue stays disabled until a line
        // is chosen.
        EXPECT_FALSE(continueButton->isEnabled());
        auto* list = child<QListWidget>("lbAdapters");
        ASSERT_EQ(list->count(), 2);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
        EXPECT_TRUE(continueButton->isEnabled());
        snapshot(QStringLiteral("discovery-window-AdapterList"));
        QTest::mouseClick(continueButton, Qt::LeftButton);
        EXPECT_FALSE(form()); // out of sight while the search runs
        awaitReplies();
        timer->fire();
    });
    EXPECT_EQ(r.name, QStringLiteral("Main"));
    // Shown once, for the adapter page only.
    EXPECT_EQ(watcher.shows, 1);
}

} // namespace
