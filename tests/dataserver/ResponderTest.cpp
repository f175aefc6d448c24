/*
 * Tests the UDP responder that stations use to find the data server. answerFor turns one request
 * into an optional reply. listen binds a socket and sends each reply to the requester's address on
 * the configured reply port. replyFor builds the reply text from the options. Each request calls a
 * callback that returns the unregistered program codes, and a request naming one of them gets no
 * reply. unregisteredCodesOf builds that callback from the system database, and when the database
 * cannot be read it logs the failure once and the responder answers every request.
 */
#include "dataserver/Responder.h"
#include "db/Query.h"
#include "support/DbFixture.h"

#include <QNetworkDatagram>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

namespace {

// A station on 127.0.0.1: sends requests to the responder and collects what comes back.
class Station {
public:
    // Binding to port 0 makes the system pick a free port; port() reads it back so the test can
    // pass it to the responder as its reply port.
    Station() { m_socket.bind(QHostAddress::LocalHost, 0); }
    quint16 port() const { return m_socket.localPort(); }
    void ask(const QByteArray& request, quint16 responderPort) {
        m_socket.writeDatagram(request, QHostAddress::LocalHost, responderPort);
    }
    // Polls for up to 5 seconds, draining every pending datagram on each check, until at least
    // expected replies have arrived. On timeout it returns whatever came, so the caller's
    // comparison shows the shortfall.
    QList<QByteArray> replies(int expected) {
        (void)QTest::qWaitFor(
            [&] {
                while (m_socket.hasPendingDatagrams())
                    m_received << m_socket.receiveDatagram().data();
                return m_received.size() >= expected;
            },
            5000);
        return m_received;
    }

private:
    QUdpSocket m_socket;
    QList<QByteArray> m_received;
};

dataserver::ResponderOptions loopbackOptions(quint16 replyPort) {
    dataserver::ResponderOptions o;
    o.name = QStringLiteral("Back Office");
    o.mainPort = 5432;
    o.adminPort = 5433;
    o.version = QStringLiteral("1.0.0.7");
    o.listenAddress = QHostAddress::LocalHost;
    o.port = 0;
    o.replyPort = replyPort;
    return o;
}

// A reply port of 1 is never used here because answerFor sends nothing. "Helloooo dbserverOVT"
// lacks the colon, so it is silent like the empty and unrelated requests.
TEST(Responder, AnswersRequestsButNotForUnregisteredPrograms) {
    dataserver::Responder responder(loopbackOptions(1), [] { return QStringList{QStringLiteral("GONE")}; });
    const QByteArray reply("dbsFound:Back Office`5432~5433#1.0.0.7");
    EXPECT_EQ(responder.answerFor("Helloooo dbserver:OVT"), reply);
    EXPECT_EQ(responder.answerFor("Helloooo dbserver"), reply); // no code: never un-registered
    for (const QByteArray& silent : {QByteArrayLiteral("Helloooo dbserver:GONE"), QByteArrayLiteral("hello"),
                                     QByteArrayLiteral("Helloooo dbserverOVT"), QByteArray()})
        EXPECT_FALSE(responder.answerFor(silent).has_value()) << silent.constData();
}

TEST(Responder, RepliesGoToTheRequesterOnTheReplyPort) {
    Station station;
    dataserver::Responder responder(loopbackOptions(station.port()), [] { return QStringList(); });
    // listen must come before localPort, which stays 0 until the socket is bound.
    responder.listen();
    ASSERT_NE(responder.localPort(), 0);
    station.ask("Helloooo dbserver:OVT", responder.localPort());
    EXPECT_EQ(station.replies(1), QList<QByteArray>{"dbsFound:Back Office`5432~5433#1.0.0.7"});
}

TEST(Responder, RequestsRepliesAndRefusedNames) {
    dataserver::ResponderOptions o = loopbackOptions(1);
    // With an empty version the "#version" part is left out entirely.
    o.version.clear();
    EXPECT_EQ(dataserver::replyFor(o), QByteArrayLiteral("dbsFound:Back Office`5432~5433"));

    // A name that the stations would cut short, or a reply longer than they read, is refused at start.
    for (const QString& name : {QStringLiteral("a`b"), QString(1100, QLatin1Char('n'))}) {
        // The constructor accepts these names; only listen checks them and throws. A backtick ends
        // the name early in the reply, and 1100 characters make the reply too long.
        o.name = name;
        dataserver::Responder responder(o, [] { return QStringList(); });
        EXPECT_THROW(responder.listen(), std::runtime_error);
    }
}

TEST(Responder, ReadsTheCodesThatUnRegAppRecorded) {
    // The "UnRegApp" function used below runs only on PostgreSQL.
    OVT_REQUIRE_ENGINE(db::Engine::PostgreSQL);
    db::ConnectionSettings system = *testsupport::testServerAdmin();
    system.database = QStringLiteral("OVT System Data");
    QStringList logged;
    const dataserver::UnregisteredCodes codes =
        dataserver::unregisteredCodesOf(system, [&](const QString& line) { logged << line; });
    db::Connection c(system);
    const db::Params code{{QStringLiteral(":code"), QStringLiteral("TRS")}};
    // The same codes object sees the new row, so the table is queried on each call rather than
    // once.
    EXPECT_FALSE(codes().contains(QStringLiteral("TRS")));
    db::scalar(c, QStringLiteral("SELECT \"UnRegApp\"(:code)"), code);
    EXPECT_TRUE(codes().contains(QStringLiteral("TRS"))); // read afresh for each request
    // Removes the row so later runs start without TRS.
    db::execute(c, QStringLiteral("DELETE FROM \"UnRegisteredApps\" WHERE \"Code\" = :code"), code);
    // An empty log means every read of the table succeeded.
    EXPECT_TRUE(logged.isEmpty());
}

TEST(Responder, ASystemDatabaseThatCannotBeReadIsLoggedOnceAndEveryoneIsAnswered) {
    QTemporaryDir dir;
    QStringList logged;
    // The file is in a new, empty directory, so the system database cannot be read.
    const dataserver::UnregisteredCodes codes = dataserver::unregisteredCodesOf(
        db::ConnectionSettings::sqlite(dir.filePath(QStringLiteral("OVT System Data.sqlite"))),
        [&](const QString& line) { logged << line; });
    dataserver::Responder responder(loopbackOptions(1), codes);
    for (int request = 0; request < 5; ++request)
        EXPECT_TRUE(responder.answerFor("Helloooo dbserver:OVT").has_value());
    // Five requests produce a single log line, and every one of them is still answered.
    ASSERT_EQ(logged.size(), 1);
    EXPECT_TRUE(logged[0].startsWith(QStringLiteral("The system database cannot be read")))
        << logged[0].toStdString();
}

} // namespace
