/*
 * Drives the data server search as a state machine that the discovery window only displays. It
 * broadcasts a request from the chosen adapter, collects replies on a UDP socket, and on each
 * timeout either repeats the broadcast, picks a server or puts a page into m_screen. Begin must
 * come first and Finish last; between them each timer step and button handler changes m_screen and
 * calls Changed, and the closed signal ends the window. Settings are read in Begin and written in
 * Finish, and errors raised inside timer steps are kept in m_failure until Finish rethrows them.
 */
#include "discovery/Search.h"

#include "services/ServerConnection.h"

#include "core/WallClock.h"
#include "data/ServerProcedures.h"
#include "db/DbError.h"
#include "db/Schema.h"
#include "services/DataSession.h"
#include "services/ServerSettingsFile.h"
#include "services/UserMessages.h"
#include "ui/ActionGuard.h"

#include <QDir>
#include <QFile>
#include <QNetworkDatagram>
#include <QSysInfo>
#include <QTimer>
#include <QUdpSocket>
#include <algorithm>

namespace discovery {

// Written by each FindDataServerNow with the local address the broadcast went out from; empty when
// it used any interface.
QString gsCurrentLocalIP;

namespace {

const QString kLocalHost = QStringLiteral("LocalHost");
const QString kLoopbackAddress = QStringLiteral("127.0.0.1");

// Default timer: single-shot, so each start begins a fresh countdown and the timeout callback set
// by Search runs once per expiry.
class QtCycleTimer : public CycleTimer {
public:
    QtCycleTimer() {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (timeout)
                timeout();
        });
    }
    void start(int ms) override { m_timer.start(ms); }
    void stop() override { m_timer.stop(); }
    // Trace time comes from the wall clock, not from the timer itself.
    QTime now() const override { return core::wallClockNow().time(); }

private:
    QTimer m_timer;
};

// "UnRegApp" through a short session of the system user on the server's system database.
void unRegisterOnServer(const QString& address, int mainPort, const QString& appCode,
                        const QString& systemPassword) {
    services::DataSession session;
    session.address = address;
    session.port = mainPort;
    session.systemPassword = systemPassword;
    db::Connection connection(session.systemSettingsFor(db::databases::kSystem));
    data::unRegisterApplication(connection, appCode);
}

} // namespace

Search::Search(const QString& appCode, bool setupMode, bool detectOnly,
               services::ServerSettingsFile& settings, const DiscoveryParameters& parameters, QObject* parent)
    : QObject(parent), m_appCode(appCode), m_setupMode(setupMode), m_detectOnly(detectOnly),
      m_settings(settings), m_parameters(parameters), m_timer(parameters.timer),
      m_mainPort(services::kMainPort), m_adminPort(services::kAdminPort) {
    // Each collaborator missing from the parameters gets a default, so a caller may supply only
    // the adapter source, unregister action or timer it wants to replace.
    if (!m_parameters.adapters)
        m_parameters.adapters = IpHlpAdaptersInfo;
    if (!m_parameters.unRegister)
        m_parameters.unRegister = [password = settings.systemPassword()](const QString& address, int mainPort,
                                                                         const QString& appCode) {
            unRegisterOnServer(address, mainPort, appCode, password);
        };
    if (!m_timer)
        m_timer = std::make_shared<QtCycleTimer>();
    // Every timeout runs through RunStep, so an exception from the step is recorded instead of
    // escaping the timer callback.
    m_timer->timeout = [this] { RunStep([this] { TimerCloseTimer(); }); };
    m_interval = m_parameters.cycleMs;
}

Search::~Search() {
    // The timer is shared and may outlive the search; clearing the callback keeps a later timeout
    // from calling into a destroyed object.
    m_timer->stop();
    m_timer->timeout = nullptr;
}

void Search::Begin(const QString& givenServerName) {
    // Only the per-run flags are reset here; adapter rows loaded by an earlier run are kept.
    m_abort = false;
    m_messageVisible = false;
    m_serverVersion.clear();
    LoadServerSettings();
    m_serverIndex = -1;
    // LocalHost from either the caller or the settings forces the loopback address, which the next
    // check then treats as a fixed address.
    if (givenServerName == kLocalHost || m_serverName == kLocalHost) {
        m_screen.computerIP = kLoopbackAddress;
        m_serverName = kLocalHost;
    }
    if (!m_screen.computerIP.isEmpty()) {
        // A fixed address: no search, no window.
        m_closed = true;
        return;
    }
    if (m_screen.adapterRows.isEmpty())
        m_screen.adapterRows = GetNetworkAdapterInfo(m_parameters.adapters);
    // With zero or one row there is nothing to choose, so the broadcast goes out at once; an error
    // row also counts as one row.
    if (m_screen.adapterRows.size() < 2) {
        FindDataServerNow();
    } else {
        m_screen.adapterButtonVisible = true;
        // A remembered adapter skips the adapter page; otherwise the user must pick one before any
        // broadcast is sent.
        if (!m_adapterMAC.isEmpty())
            FindDataServerNow();
        else
            MakeFormVisible(DiscoveryScreen::pgAdapterList);
    }
    Changed();
}

QString Search::Finish(QString& serverName, QString& serverVersion, int& mainPort, int& adminPort) {
    // Timer and socket are stopped first, so no late reply or timeout can change the result while
    // it is read.
    m_timer->stop();
    CloseListenSocket();
    // A failure recorded by RunStep takes precedence over both abort and a selection.
    if (!m_failure.isEmpty())
        throw DiscoveryError(m_failure.toStdString());
    if (m_abort)
        return {};
    // GetSelection also fills m_serverName and the ports, so it must run before they are copied
    // out and before SaveServerSettings stores the name.
    const QString address = GetSelection(m_serverIndex);
    serverName = m_serverName;
    serverVersion = m_serverVersion;
    mainPort = m_mainPort;
    adminPort = m_adminPort;
    if (!m_detectOnly) {
        SaveServerSettings();
        if (!m_setupMode) {
            // The name the user saved as default is preferred, otherwise the last connected name;
            // answering No turns the result into an empty address.
            const QString expected = m_savedServerName.isEmpty() ? m_lastServerName : m_savedServerName;
            if (!expected.isEmpty() && expected != m_serverName) {
                const QString question =
                    QStringLiteral("Normally this application should connect to server \"") + expected +
                    QStringLiteral("\" which is not found\n(or was not selected). A new server called \"") +
                    m_serverName +
                    QStringLiteral(
                        "\" is found (or was selected).\n\nIF you have changed the data server and "
                        "this is expected then select \"Yes\". If this is not expected then answer "
                        "\"No\".\r\n\r\nDo you want to connect to the new server?");
                if (!services::showDialog(services::DialogKind::Confirmation, question))
                    m_abort = true;
            }
        }
    }
    if (m_abort)
        return {};
    // Other servers are unregistered only when the user saw a list of at least two lines and a
    // server is chosen.
    if (m_messageVisible && m_screen.serverLines.size() >= 2 && m_serverIndex >= 0)
        UnRegisterServersNotChosen();
    return address;
}

void Search::LoadServerSettings() {
    m_lastServerName.clear();
    m_defaultServer.clear();
    m_savedServerName.clear();
    m_screen.computerIP.clear();
    // The local-server setting is read only for a named application; a value of 1 below replaces
    // any stored address with loopback.
    const int localServer = m_appCode.isEmpty() ? 0 : m_settings.localServer();
    // Setup mode ignores the stored server and adapter and takes this computer's own name as the
    // default server.
    if (m_setupMode) {
        m_clearAppRegistries = false;
        m_defaultServer = services::GetLocalComputerName();
    } else if (!m_appCode.isEmpty()) {
        m_clearAppRegistries = m_settings.clearAppRegistries();
        m_savedServerName = m_settings.serverName();
        m_defaultServer = m_savedServerName;
        m_lastServerName = m_settings.lastServerName();
        m_screen.computerIP = m_settings.serverIP();
        m_adapterMAC = m_settings.adapter();
    }
    m_screen.doNotClear = !m_clearAppRegistries;
    if (localServer == 1) {
        m_screen.computerIP = kLoopbackAddress;
        m_serverName = kLocalHost;
    }
}

void Search::SaveServerSettings() {
    if (m_setupMode)
        return;
    // The check boxes are stored only when the user made them visible by clicking the list page;
    // otherwise the stored values stay as they were.
    if (m_screen.checkBoxesVisible) {
        if (m_screen.doNotClear)
            m_settings.setClearAppRegistries(false);
        else
            m_settings.removeClearAppRegistries();
        // The box the user sees decides for this start as well, not only for the next.
        m_clearAppRegistries = !m_screen.doNotClear;
        if (m_screen.saveAsDefault)
            m_settings.setServerName(m_serverName);
        else
            m_settings.removeServerName();
    }
    if (!m_serverName.isEmpty())
        m_settings.setLastServerName(m_serverName);
    // m_serverName starts with 127 when a typed loopback address became the name in GetSelection,
    // so such an address is not stored.
    if (!m_screen.computerIP.isEmpty() && !m_serverName.startsWith(QLatin1String("127")))
        m_settings.setServerIP(m_screen.computerIP);
    // With one adapter row GetCurrentIP has cleared the MAC, so the stored adapter is removed
    // here.
    if (!m_adapterMAC.isEmpty())
        m_settings.setAdapter(m_adapterMAC);
    else
        m_settings.removeAdapter();
    m_settings.sync();
}

void Search::FindDataServerNow() {
    // Each attempt starts from nothing: earlier replies, list lines and the selection are dropped,
    // and the old socket is closed before the reply port is bound again.
    m_timer->stop();
    m_responseCount = 0;
    m_serverList.clear();
    m_lineEntry.clear();
    m_screen.serverLines.clear();
    m_serverIndex = -1;
    CloseListenSocket();
    // Empty when there is at most one adapter row or no remembered adapter; replies are then
    // received on every IPv4 interface.
    const QString localIP = GetCurrentIP(m_screen.adapterRows, m_adapterMAC);
    gsCurrentLocalIP = localIP;

    const QHostAddress listenAddress =
        localIP.isEmpty() ? QHostAddress(QHostAddress::AnyIPv4) : QHostAddress(localIP);
    auto listen = std::make_unique<QUdpSocket>();
    // With DontShareAddress, a reply port already held elsewhere makes the bind fail, and the
    // search stops with DiscoveryError.
    if (!listen->bind(listenAddress, m_parameters.replyPort, QAbstractSocket::DontShareAddress))
        throw DiscoveryError(
            QStringLiteral("The data server discovery cannot receive on UDP port %1 (%2): %3")
                .arg(m_parameters.replyPort)
                .arg(listenAddress.toString(), listen->errorString())
                .toStdString());
    m_listenSocket = std::move(listen);
    connect(m_listenSocket.get(), &QUdpSocket::readyRead, this, &Search::ListenSocketDataAvailable);

    AddToTraceLog(QStringLiteral("Send broadcast"));
    bool sent = false;
    {
        QUdpSocket sender;
        // Test programs must never reach past this machine: stop them before a real broadcast leaves.
        if (qEnvironmentVariableIsSet("OVT_TEST_LOOPBACK_ONLY") &&
            !m_parameters.broadcastAddress.isLoopback())
            qFatal("A test tried to send the discovery request beyond 127.0.0.1");
        // Binding the sender to the local address makes the broadcast leave from the chosen
        // adapter; if that bind fails, nothing is sent.
        if (localIP.isEmpty() || sender.bind(QHostAddress(localIP), 0))
            sent = sender.writeDatagram(DiscoveryRequest(m_appCode), m_parameters.broadcastAddress,
                                        m_parameters.requestPort) >= 0;
    }
    // A send failure is only reported: the timer still starts, so the search goes on retrying as
    // if no reply had come.
    if (!sent && !m_detectOnly)
        services::showDialog(
            services::DialogKind::Plain,
            QStringLiteral("The server discovery message could not be sent. This computer must be connect "
                           "to a network to run it in network mode.\r(") +
                m_serverName + QLatin1Char(':') + m_screen.computerIP + QLatin1Char(')'));
    AddToTraceLog(QStringLiteral("Broadcast sent"));
    m_interval = m_parameters.cycleMs;
    StartCycleTimer();
}

void Search::ListenSocketDataAvailable() {
    // Drains every pending datagram, each read up to kReplyBufferSize bytes; invalid ones are
    // dropped.
    while (m_listenSocket && m_listenSocket->hasPendingDatagrams()) {
        const QNetworkDatagram datagram = m_listenSocket->receiveDatagram(kReplyBufferSize);
        if (datagram.isValid())
            DatagramReceived(datagram.data(), datagram.senderAddress().toString());
    }
}

void Search::DatagramReceived(const QByteArray& datagram, const QString& sender) {
    // Any datagram, server reply or not, stops and restarts the timer, so the search ends only
    // after a quiet interval.
    m_timer->stop();
    const QString text = ReplyText(datagram);
    ++m_responseCount;
    AddToTraceLog(QStringLiteral("Response ") + QString::number(m_responseCount) + QStringLiteral(": ") +
                  text + QStringLiteral("<>") + sender);
    if (IsServerReply(text)) {
        // After a server reply the wait shortens to lastReplyMs, the time left for further servers
        // to answer.
        m_interval = m_parameters.lastReplyMs;
        const std::optional<ServerReply> reply = ParseServerReply(text);
        // A reply without a usable name and ports cannot be connected to: it is not offered.
        if ((m_setupMode || !IsSetupOnlyReply(text)) && reply) {
            // The same sender with the same text is a duplicate and is skipped, but one server
            // sending two different texts is kept twice.
            const bool known =
                std::any_of(m_serverList.cbegin(), m_serverList.cend(),
                            [&](const ServerEntry& e) { return e.address == sender && e.text == text; });
            if (!known) {
                m_serverList.push_back({sender, text, *reply});
                // The first reply containing the default server's name sets its index; a second
                // match sets -2, so if servers A and B both match, the index ends at -2 and the
                // user must choose.
                if (!m_defaultServer.isEmpty() && text.contains(m_defaultServer))
                    m_serverIndex = m_serverIndex == -1 ? int(m_serverList.size()) - 1 : -2;
            }
        }
    }
    StartCycleTimer();
}

void Search::TimerCloseTimer() {
    m_timer->stop();
    if (m_closed)
        return;
    // Nothing found and nothing typed: the broadcast repeats while the meter climbs by 10. From 90
    // it goes to 100 and retries once more; at 100 the next quiet timeout evaluates instead.
    if (m_serverIndex == -1 && m_screen.computerIP.isEmpty() && m_serverList.isEmpty()) {
        CloseListenSocket();
        if (m_detectOnly) {
            CloseWindow();
        } else if (m_screen.meter + 10 > 100) {
            EvaluateResponses();
        } else {
            m_screen.meter += 10;
            MakeFormVisible(DiscoveryScreen::pgSearching);
            FindDataServerNow();
        }
        Changed();
        return;
    }
    // Reached with replies, a default match or a typed address. The window closes at once for a
    // match or when no reply came, otherwise only when EvaluateResponses settles on one server.
    if (m_serverList.isEmpty() || m_serverIndex >= 0 || EvaluateResponses())
        CloseWindow();
    Changed();
}

// Returns true when a server index is set and the window may close; false after it has put up a
// page for the user.
bool Search::EvaluateResponses() {
    AddToTraceLog(QStringLiteral("No more responses"));
    AddToTraceLog(QString());
    SaveTraceLog();
    if (m_detectOnly) {
        if (m_serverList.isEmpty())
            return false;
        // Detect-only runs pick without asking: a loopback or same-named server if there is one,
        // otherwise the first reply.
        m_serverIndex = std::max(DetectSelf(), 0);
        return true;
    }
    if (m_serverList.isEmpty()) {
        m_screen.message1 = QStringLiteral("A Database Server cannot be found on this network.");
        m_screen.message2 = QStringLiteral(
            "To correct this problem:\r\n"
            "1. Make sure this computer is connected to a network with a database server\r\n"
            "2. Make sure the database server computer is running\r\n"
            "3. Make sure this computer's firewall is not blocking communication with the database "
            "server computer (port 22009, UDP)");
        m_screen.serverListVisible = false;
        m_screen.connectVisible = false;
        MakeFormVisible(DiscoveryScreen::pgServerList);
        return false;
    }
    // A single reply is chosen without showing the list.
    if (m_serverList.size() == 1) {
        m_serverIndex = 0;
        return true;
    }
    m_screen.addressPanelVisible = false;
    m_screen.serverListVisible = true;
    m_screen.connectVisible = true;
    m_screen.caption = QStringLiteral("Select Data Server");
    m_screen.page = DiscoveryScreen::pgServerList;
    // One line per server as shown; each line remembers the entry it stands for.
    m_screen.serverLines.clear();
    m_lineEntry.clear();
    // Replies showing the same line keep only the first; m_lineEntry[line] holds that reply's
    // index, so three replies from one server give one line pointing at the first.
    for (int i = 0; i < m_serverList.size(); ++i) {
        const QString line = ServerDisplayLine(m_serverList[i].reply.name, m_serverList[i].address);
        if (m_screen.serverLines.contains(line))
            continue;
        m_screen.serverLines << line;
        m_lineEntry << i;
    }
    // An index found from the default server skips the question even when several lines are
    // listed.
    if (m_serverIndex >= 0)
        return true;
    if (m_setupMode) {
        m_screen.message1 = QStringLiteral("Multiple Database Servers Found.");
        m_screen.message2 = QStringLiteral(
            "There is more than one computer running the Database Server. Only one computer can be used as "
            "the "
            "Database Server for this program. Select the correct computer below that should be used as your "
            "database server.");
    } else {
        m_screen.message1 = QStringLiteral("Multiple databases for this program found.");
        m_screen.message2 = QStringLiteral(
            "There is more than one computer with data for this program. Select the correct computer below "
            "that "
            "is your database server. The servers not selected will have their data connection removed. (The "
            "data will not be deleted.)");
    }
    MakeFormVisible(DiscoveryScreen::pgServerList);
    return false;
}

void Search::MakeFormVisible(int page) {
    m_screen.page = page;
    // Only the list and adapter pages count as a shown message; Finish and FormCloseQuery test
    // this flag.
    if (page == DiscoveryScreen::pgServerList || page == DiscoveryScreen::pgAdapterList)
        m_messageVisible = true;
    m_screen.shown = true;
    Changed();
}

bool Search::FormCloseQuery() {
    CloseListenSocket();
    if (m_abort)
        return true;
    // A list is on screen but nothing is picked, including the -2 left by two default matches, so
    // the window stays open.
    if (m_messageVisible && !m_screen.serverLines.isEmpty() && m_serverIndex < 0) {
        services::showDialog(services::DialogKind::Warning,
                             QStringLiteral("A computer (database server) must be selected to continue."));
        return false;
    }
    // If no page was shown yet, closing evaluates the replies first and stays open when that put
    // up a page, except in detect-only runs.
    if (!m_messageVisible && !EvaluateResponses() && !m_detectOnly)
        return false;
    return true;
}

void Search::CloseWindow() {
    // m_closed makes closed fire at most once; a refused close still repaints, because
    // FormCloseQuery may have changed the screen.
    if (m_closed || !FormCloseQuery()) {
        Changed();
        return;
    }
    m_closed = true;
    m_timer->stop();
    emit closed();
}

QString Search::GetSelection(int index) {
    // A negative index falls back to the typed address, which then also serves as the server name
    // with the default ports; with no typed address the result is empty.
    if (index < 0) {
        if (m_screen.computerIP.isEmpty())
            return {};
        m_serverName = m_screen.computerIP;
        m_mainPort = services::kMainPort;
        m_adminPort = services::kAdminPort;
        return m_screen.computerIP;
    }
    if (index >= m_serverList.size())
        return {};
    const ServerEntry& entry = m_serverList[index];
    m_serverName = entry.reply.name;
    m_serverVersion = entry.reply.version;
    m_mainPort = entry.reply.mainPort;
    m_adminPort = entry.reply.adminPort;
    return entry.address;
}

int Search::DetectSelf() const {
    if (m_serverList.isEmpty())
        return -1;
    const QString computer = services::GetLocalComputerName();
    for (int i = 0; i < m_serverList.size(); ++i) {
        // An address starting with 127 means the server answered from this machine.
        if (m_serverList[i].address.startsWith(QLatin1String("127")) ||
            m_serverList[i].reply.name == computer)
            return i;
    }
    return 0;
}

void Search::UnRegisterServersNotChosen() {
    // Finish calls this only with m_serverIndex >= 0, and the entry is read directly by that
    // index.
    const ServerEntry& chosen = m_serverList[m_serverIndex];
    const QString chosenLine = ServerDisplayLine(chosen.reply.name, chosen.address);
    for (int i = 0; i < m_serverList.size(); ++i) {
        const ServerEntry& entry = m_serverList[i];
        // The chosen line may stand for more than one reply of the chosen server.
        if (i == m_serverIndex || ServerDisplayLine(entry.reply.name, entry.address) == chosenLine)
            continue;
        // A server with that fixed name is skipped, and so is every reply when the do-not-clear
        // choice is in force or when it has no address.
        if (entry.reply.name.toUpper() == QLatin1String("VOVODI") || !m_clearAppRegistries ||
            entry.address.isEmpty())
            continue;
        UnRegisterApplication(entry.address, entry.reply.mainPort);
    }
}

void Search::UnRegisterApplication(const QString& address, int mainPort) {
    // A server that cannot be reached is passed over like one that refuses: it must not stop the start.
    try {
        m_parameters.unRegister(address, mainPort, m_appCode);
    } catch (const db::DbError& e) {
        services::showDialog(services::DialogKind::Warning, e.text());
    } catch (const std::exception& e) {
        services::showDialog(services::DialogKind::Warning, QString::fromLocal8Bit(e.what()));
    }
}

void Search::AddToTraceLog(const QString& text) {
    // The timestamp comes from the cycle timer's now, so an injected timer also controls the trace
    // stamps; each entry ends with "<<".
    m_traceLog << m_timer->now().toString(QStringLiteral("h:mm  ss:zzz")) + QStringLiteral(" - ") + text +
                      QStringLiteral("<<");
}

void Search::SaveTraceLog() {
    // Each save overwrites the file in the settings folder with the whole trace so far, one
    // Latin-1 line per entry, each ended by CRLF.
    QFile file(TraceFilePath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return; // the trace is a help for support, never a reason to stop
    for (const QString& line : m_traceLog)
        file.write(line.toLatin1() + "\r\n");
}

QString Search::TraceFilePath() const {
    return QDir(m_settings.folder()).filePath(QStringLiteral("SDTraceLog.txt"));
}

void Search::CloseListenSocket() {
    // Resetting the pointer destroys the socket, so no further readyRead reaches
    // ListenSocketDataAvailable.
    m_listenSocket.reset();
}

void Search::StartCycleTimer() {
    m_timer->start(m_interval);
}

void Search::RunStep(const std::function<void()>& step) {
    // The handler given here records the exception text in m_failure and closes the search without
    // FormCloseQuery; Finish later rethrows it as DiscoveryError.
    ui::Guarded(step, [this](const std::exception& e) {
        m_failure = QString::fromStdString(e.what());
        m_closed = true;
        m_timer->stop();
        CloseListenSocket();
        emit closed();
    });
}

void Search::btnStopSearchingClick() {
    // A meter of 100 makes the next empty step evaluate instead of broadcasting again.
    m_screen.meter = 100;
    RunStep([this] { TimerCloseTimer(); });
}

void Search::btnSearchAgainClick() {
    // Clearing the message flag and the meter lets the timer step run the retries again from the
    // start when nothing was found.
    m_messageVisible = false;
    m_screen.meter = 0;
    RunStep([this] { TimerCloseTimer(); });
}

void Search::btnAbortClick() {
    // With abort set, Finish returns an empty address before any setting is saved.
    m_abort = true;
    CloseWindow();
}

void Search::btnConnectClick() {
    CloseWindow();
}

void Search::lbServersClick(int line) {
    // A line outside the list is ignored and keeps the previous choice.
    if (line >= 0 && line < m_lineEntry.size())
        m_serverIndex = m_lineEntry[line];
}

void Search::lbServersDblClick(int line) {
    lbServersClick(line);
    CloseWindow();
}

void Search::btnSelectAdapterClick() {
    MakeFormVisible(DiscoveryScreen::pgAdapterList);
}

void Search::lbAdaptersClick(int row) {
    // An out-of-range row clears the details and disables Continue; a valid row splits into name,
    // addresses and MAC, and that MAC is remembered at once.
    if (row < 0 || row >= m_screen.adapterRows.size()) {
        m_screen.adapterName.clear();
        m_screen.adapterIP.clear();
        m_screen.adapterMAC.clear();
        m_screen.continueEnabled = false;
    } else {
        const QStringList parts = m_screen.adapterRows[row].split(QLatin1Char('\t'));
        m_screen.adapterName = parts.value(0);
        m_screen.adapterIP = parts.value(1);
        m_screen.adapterMAC = parts.value(2);
        m_adapterMAC = m_screen.adapterMAC;
        m_screen.continueEnabled = true;
    }
    Changed();
}

void Search::btnContinueClick() {
    // The window is hidden while the new broadcast runs from the chosen adapter.
    m_screen.shown = false;
    RunStep([this] { FindDataServerNow(); });
    Changed();
}

void Search::labMessage1DblClick() {
    // Connect follows the address panel, so a typed address can be used even on the not-found
    // page.
    m_screen.addressPanelVisible = !m_screen.addressPanelVisible;
    m_screen.connectVisible = m_screen.addressPanelVisible;
    Changed();
}

void Search::pageServerListClick() {
    // The save check boxes stay hidden until the list page is clicked, and only then does
    // SaveServerSettings store them.
    m_screen.checkBoxesVisible = !m_screen.checkBoxesVisible;
    Changed();
}

void Search::edComputerIPChange(const QString& text) {
    // GetSelection uses the typed text as the address when no server line is chosen.
    m_screen.computerIP = text;
}

void Search::cbDoNotClearClick(bool checked) {
    m_screen.doNotClear = checked;
}

void Search::cbSaveAsDefaultClick(bool checked) {
    m_screen.saveAsDefault = checked;
}

} // namespace discovery
