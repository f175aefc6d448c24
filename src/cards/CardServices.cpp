/*
 * Keeps the card client's settings, the processor-derived connection and token types, and cached
 * facts about the card server. SetProcessor derives the connection and token types, then calls
 * SetCardServerType. Each server-info getter sends one "ServerVersion" admin request when its
 * value is empty, and fills all four cached fields from that reply. IsServerOnLine pings the
 * reader control's stored server list and reads a server count from the reply text.
 */
#include "cards/CardServices.h"

#include "cards/CardDialog.h"
#include "cards/XmlReply.h"
#include "platform/ProgramFolders.h"

namespace cards {

CardServices::CardServices(PaymentControls& controls) : m_controls(controls) {
    Settings.RecordFolder = platform::programDataFolder();
}

CardServices::~CardServices() = default;

void CardServices::SetProcessor(cards::Processor processor) {
    m_processor = processor;
    switch (processor) {
    case cards::Processor::None:
        m_connectionType = cards::ConnectionType::None;
        m_tokenType = cards::TokenType::None;
        break;
    case cards::Processor::First:
        m_connectionType = cards::ConnectionType::CardServer;
        m_tokenType = cards::TokenType::Processor;
        break;
    case cards::Processor::Second:
        m_connectionType = cards::ConnectionType::CardServer;
        m_tokenType = cards::TokenType::CardServer;
        // SetTransDestination copies this value into every transaction that passes through it, for
        // as long as it stays at 0 or above.
        Settings.EMVDefaultResetCount = 1;
        break;
    case cards::Processor::Other:
        m_connectionType = cards::ConnectionType::CardServer;
        m_tokenType = cards::TokenType::CardServer;
        break;
    }
    // SetProcessor sets the connection type only to None or CardServer, never ProcessorDirect. The
    // call below therefore only records Live and leaves the host lists as they are.
    SetCardServerType(cards::CardServerType::Live);
}

void CardServices::SetCardServerType(cards::CardServerType type) {
    m_serverType = type;
    // The host lists apply only to a direct processor connection; for any other connection type
    // the server type is just stored.
    if (m_connectionType != cards::ConnectionType::ProcessorDirect)
        return;
    switch (type) {
    case cards::CardServerType::Live:
        Settings.ServerList = QStringLiteral("cards1.processor.local;cards2.processor.local");
        Settings.GiftServerList = QStringLiteral("gift1.processor.local;gift2.processor.local");
        break;
    case cards::CardServerType::Test:
        Settings.ServerList = QStringLiteral("cards-test.processor.local");
        Settings.GiftServerList = QStringLiteral("gift-test.processor.local");
        break;
    case cards::CardServerType::TestStandIn:
        Settings.ServerList = QStringLiteral("cards-standin.processor.local");
        Settings.GiftServerList = QStringLiteral("gift-test.processor.local");
        break;
    }
}

QString CardServices::SoftwareVersionText() const {
    // The suffix follows the destination chosen by the last SetTransDestination call, so it
    // describes the current or most recent transaction.
    return Settings.SoftwareVersion +
           (m_useEmvThisTrans ? QStringLiteral(" EMV") : QStringLiteral(" Reader"));
}

bool CardServices::CanDoBarTabs() {
    // ServerProcessor may send a version request to the server first. An unknown processor name
    // gives false.
    const CardProcessor* processor = m_processors.FindItemByName(ServerProcessor());
    return processor && processor->AllowBarTabs;
}

QString CardServices::ResponseMessage() const {
    return xmlValue(QStringLiteral("TextResponse"), replyText(m_xmlResponse));
}

void CardServices::SetTransDestination(CardTransaction& transaction) {
    m_useEmvThisTrans = false;
    if (!HaveEMVDevice())
        return;
    const QString type = transaction.TransactionType();
    // Only credit and batch requests go to the EMV control, and bar tab starts and ends stay on
    // the reader. A Credit sale goes to EMV; a Credit BarTabStart goes to the reader.
    m_useEmvThisTrans = (type == QLatin1String("Credit") || type == QLatin1String("Batch")) &&
                        transaction.ActionCode != CardAction::BarTabStart &&
                        transaction.ActionCode != CardAction::BarTabEnd;
    // The default of -1 leaves each transaction's own reset count alone.
    if (Settings.EMVDefaultResetCount >= 0)
        transaction.EMVResetCount = Settings.EMVDefaultResetCount;
}

QString CardServices::ServerVersion() {
    // An empty string means the value was not fetched yet. A reply without the tag leaves it
    // empty, so the next call asks the server again.
    if (m_serverVersion.isEmpty())
        CommandServerVersion();
    return m_serverVersion;
}

QString CardServices::ServerProcessor() {
    if (m_serverProcessor.isEmpty())
        CommandServerVersion();
    return m_serverProcessor;
}

QString CardServices::ServerName() {
    if (m_serverName.isEmpty())
        CommandServerVersion();
    return m_serverName;
}

QString CardServices::ServerType() {
    if (m_serverClass.isEmpty())
        CommandServerVersion();
    return m_serverClass;
}

void CardServices::ClearServerInfo() {
    // Clearing all four values makes the next getter send a new version request.
    m_serverVersion.clear();
    m_serverProcessor.clear();
    m_serverName.clear();
    m_serverClass.clear();
}

void CardServices::CommandServerVersion() {
    // Without controls no request is sent, and the cached values stay as they were.
    if (!InitializeDSIClient())
        return;
    m_xmlRequest.clear();
    m_xmlRequest.addLine(XmlRequest::adminOpening());
    // When an EMV device is present, the request carries the EMV admin tags and goes to the EMV
    // control; otherwise it carries reader tags and goes to the reader control.
    const bool emv = HaveEMVDevice();
    if (emv) {
        AddEmvAdminTags(m_xmlRequest, QStringLiteral("ServerVersion"), QStringLiteral("dummyvalue"));
    } else {
        SetServerIP(QString());
        // An empty in-store number is sent as "none", not as an empty tag.
        m_xmlRequest.addTagPair(QStringLiteral("MerchantID"), Settings.InStoreNumber.isEmpty()
                                                                  ? QStringLiteral("none")
                                                                  : Settings.InStoreNumber);
        m_xmlRequest.addTagPair(QStringLiteral("TerminalID"), Settings.TerminalID, true);
        m_xmlRequest.addTagPair(QStringLiteral("OperatorID"), QStringLiteral("Admin"));
        m_xmlRequest.addTagPair(QStringLiteral("TranCode"), QStringLiteral("ServerVersion"));
        m_xmlRequest.addTagPair(QStringLiteral("SecureDevice"), QStringLiteral("NONE"));
        m_xmlRequest.addTagPair(QStringLiteral("ComPort"), Settings.ComPort);
    }
    m_xmlRequest.addLine(XmlRequest::adminClosing());
    SaveDump(QStringLiteral("XMLRequest.txt"), m_xmlRequest.text(), nullptr);
    const QString reply =
        SendReceiveTransaction(m_xmlRequest.text(), emv ? ControlChoice::Emv : ControlChoice::Reader);
    // The reply lines are stored so that ResponseMessage and XMLResponse can read this reply
    // later.
    m_xmlResponse = replyLines(reply);
    SaveDump(QStringLiteral("XMLReponse.txt"), reply, nullptr);
    // All four fields come from the same reply, so an error reply that lacks these tags clears
    // them all at once.
    m_serverVersion = xmlValue(QStringLiteral("ProductVersion"), reply);
    m_serverProcessor = xmlValue(QStringLiteral("Provider"), reply);
    m_serverName = xmlValue(QStringLiteral("ProductName"), reply);
    m_serverClass = xmlValue(QStringLiteral("ProductClass"), reply);
}

bool CardServices::IsServerOnLine() {
    SetServerIP(QStringLiteral("Credit"));
    // The old reply is cleared first, so a failed InitializeDSIClient leaves no earlier reply to
    // be read.
    m_xmlResponse.clear();
    if (!InitializeDSIClient())
        return false;
    const QString reply =
        CallControl(*m_readerControl, [](PaymentControl& c) { return c.PingStoredServerList(); });
    m_xmlResponse = replyLines(reply);
    if (xmlValue(QStringLiteral("CmdStatus"), reply) != QLatin1String("Success"))
        return false;
    const QString text = xmlValue(QStringLiteral("TextResponse"), reply);
    // The text must start with a server count followed by a space. "2 servers" gives blank 1 and
    // count 2, which is true; "0 servers", a text starting with a space, or a text with no space
    // gives false.
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank <= 0)
        return false;
    bool isNumber = false;
    const int servers = text.left(blank).toInt(&isNumber);
    return isNumber && servers > 0;
}

} // namespace cards
