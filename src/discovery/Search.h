#pragma once

#include "discovery/NetworkAdapters.h"
#include "discovery/ServerReply.h"

#include <QHostAddress>
#include <QObject>
#include <QStringList>
#include <QTime>
#include <QVector>
#include <functional>
#include <memory>
#include <stdexcept>

class QUdpSocket;

namespace services {
class ServerSettingsFile;
}

namespace discovery {

// The search's cycle timer and the clock of its trace lines; it serves one search at a time. Tests put a
// fake in place.
class CycleTimer {
public:
    virtual ~CycleTimer() = default;
    // Fires `timeout` once, `ms` from now; a running timer starts over.
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    // This machine's time of day, for the trace lines.
    virtual QTime now() const = 0;

    std::function<void()> timeout;
};

// Tells the data server at address:mainPort to stop offering data for the application code. Throws on
// failure.
using UnRegisterFunction = std::function<void(const QString& address, int mainPort, const QString& appCode)>;

// Where and how the search looks. The defaults are the shipped program's; tests and demos pass 127.0.0.1 and
// ephemeral ports.
struct DiscoveryParameters {
    QHostAddress broadcastAddress{QHostAddress::Broadcast};
    quint16 requestPort = 22009;
    quint16 replyPort = 22010;
    int cycleMs = 10000;               // a cycle without a reply
    int lastReplyMs = 750;             // the wait after the last reply
    AdapterSource adapters;            // empty: this computer's adapters
    std::shared_ptr<CycleTimer> timer; // empty: a real timer
    UnRegisterFunction unRegister;     // empty: "UnRegApp" on the server's system database
};

// A failure that ends the search (the reply port cannot be opened).
class DiscoveryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the discovery window shows. The window paints it and hands the user's actions back to the search.
struct DiscoveryScreen {
    enum Page { pgSearching = 1, pgServerList = 2, pgAdapterList = 3 };
    int page = pgSearching;
    bool shown = false; // false: the window stays out of sight
    QString caption = QStringLiteral("Data Server Discovery");
    int meter = 0;
    QString message1;
    QString message2;
    QStringList serverLines;
    bool serverListVisible = true;
    bool connectVisible = false;
    bool adapterButtonVisible = false;
    bool addressPanelVisible = false;
    QString computerIP; // the address box
    bool checkBoxesVisible = false;
    bool doNotClear = false;
    bool saveAsDefault = false;
    QStringList adapterRows;
    QString adapterName;
    QString adapterIP;
    QString adapterMAC;
    bool continueEnabled = false;
};

// One accepted reply: its sender and text, and the fields read from the text.
struct ServerEntry {
    QString address;
    QString text;
    ServerReply reply;
};

// The search for the data server behind the discovery window: broadcasts, collects the replies, chooses
// by the saved settings or asks the user through the window, and after the window closes saves the
// settings, asks about a changed server and un-registers the program from the servers not chosen.
class Search : public QObject {
    Q_OBJECT
public:
    Search(const QString& appCode, bool setupMode, bool detectOnly, services::ServerSettingsFile& settings,
           const DiscoveryParameters& parameters, QObject* parent = nullptr);
    ~Search() override;

    // Everything before the window runs: settings, the address of a fixed server, the first cycle or the
    // adapter page. Throws DiscoveryError when the reply port cannot be opened.
    void Begin(const QString& givenServerName);
    // Everything after the window has closed. Empty when no server was chosen; throws DiscoveryError when
    // a failure ended the search.
    QString Finish(QString& serverName, QString& serverVersion, int& mainPort, int& adminPort);

    bool IsClosed() const { return m_closed; }
    const DiscoveryScreen& Screen() const { return m_screen; }

    // The user's actions.
    void btnStopSearchingClick();
    void btnSearchAgainClick();
    void btnAbortClick();
    void btnConnectClick();
    void lbServersClick(int line);
    void lbServersDblClick(int line);
    void btnSelectAdapterClick();
    void lbAdaptersClick(int row); // -1: no row selected
    void btnContinueClick();
    void labMessage1DblClick();
    void pageServerListClick();
    void edComputerIPChange(const QString& text);
    void cbDoNotClearClick(bool checked);
    void cbSaveAsDefaultClick(bool checked);
    // The window asks to close; false keeps it open.
    bool FormCloseQuery();
    // Closes the window unless FormCloseQuery keeps it open.
    void CloseWindow();

    // One datagram as the reply socket hands it over.
    void DatagramReceived(const QByteArray& datagram, const QString& sender);

    // State, for tests.
    const QVector<ServerEntry>& ServerList() const { return m_serverList; }
    int ServerIndex() const { return m_serverIndex; }
    int ResponseCount() const { return m_responseCount; }
    const QStringList& TraceLog() const { return m_traceLog; }
    QString TraceFilePath() const;

signals:
    void changed(); // the screen changed
    void closed();  // the window must close

private:
    void LoadServerSettings();
    void SaveServerSettings();
    void FindDataServerNow();
    void ListenSocketDataAvailable();
    void TimerCloseTimer();
    bool EvaluateResponses();
    void MakeFormVisible(int page);
    QString GetSelection(int index);
    int DetectSelf() const;
    void UnRegisterServersNotChosen();
    void UnRegisterApplication(const QString& address, int mainPort);
    void AddToTraceLog(const QString& text);
    void SaveTraceLog();
    void CloseListenSocket();
    void StartCycleTimer();
    // Runs a step of the running window; whatever it throws ends the search and closes the window.
    void RunStep(const std::function<void()>& step);
    void Changed() { emit changed(); }

    QString m_appCode;
    bool m_setupMode;
    bool m_detectOnly;
    services::ServerSettingsFile& m_settings;
    DiscoveryParameters m_parameters;
    std::shared_ptr<CycleTimer> m_timer;
    int m_interval = 0;
    std::unique_ptr<QUdpSocket> m_listenSocket;

    DiscoveryScreen m_screen;
    QVector<ServerEntry> m_serverList;
    QVector<int> m_lineEntry; // server list line -> index in m_serverList
    int m_serverIndex = -1;
    QString m_serverName;
    int m_mainPort;
    int m_adminPort;
    QString m_serverVersion;
    QString m_defaultServer;
    QString m_savedServerName;
    QString m_lastServerName;
    bool m_clearAppRegistries = true;
    QString m_adapterMAC;
    int m_responseCount = 0;
    bool m_messageVisible = false;
    bool m_abort = false;
    QStringList m_traceLog;
    bool m_closed = false;
    QString m_failure;
};

// The local address that the last broadcast was sent from.
extern QString gsCurrentLocalIP;

} // namespace discovery
