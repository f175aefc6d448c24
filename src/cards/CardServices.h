#pragma once

#include "cards/CardDevices.h"
#include "cards/CardProcessors.h"
#include "cards/CardRequestCancel.h"
#include "cards/CardSettings.h"
#include "cards/CardTransaction.h"
#include "cards/PaymentControl.h"
#include "cards/XmlRequest.h"

#include <QDateTime>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>

namespace data {
class CardTransactions;
struct CardTransactionRow;
} // namespace data

namespace cards {

class CardDialog;

// What a workstation and its host program set on the card service; every value keeps its default unless
// something sets it.
struct CardServiceSettings {
    QString InStoreNumber; // merchant ids for "In-store", "Phone Order", "Internet" and "Gift Card"
    QString MOTONumber;
    QString InternetNumber;
    QString GiftNumber;
    QString LaneID;     // sent with requests; start-up sets it
    QString ComPort;    // of the card device; start-up sets it
    QString ServerList; // card server hosts, or its address once looked up
    QString GiftServerList;
    QString PDCDeviceName; // description of the reader to use
    QString EMVDeviceName; // description of the EMV device to use
    QString SoftwareVersion;
    QString TerminalID;
    GiftProcessor GiftProcessorKind = GiftProcessor::None;
    bool BigButtonMode = false; // large buttons and dark colours on the card dialog
    bool AllowTips = false;
    bool TestMode = false;
    bool AskOKAmount = true; // false: every request carries "OKAmount" "Disallow"
    int EMVDefaultResetCount = -1;
    bool SaveXMLtoFile = false;    // dump every request and reply to a numbered file
    bool DoCardTransAudit = false; // write an audit file of every request
    QString RecordFolder;          // where dumps and audit files go; the per-user data folder by default
    QString GiftLibraryName = QStringLiteral("GiftCardXE2");
};

// The station's payment-card client: the payment controls, their device lists and selection, the card
// server set-up and the road of every card request (card dialog, XML request, reply reading).
class CardServices {
public:
    explicit CardServices(PaymentControls& controls);
    ~CardServices();
    CardServices(const CardServices&) = delete;
    CardServices& operator=(const CardServices&) = delete;

    CardServiceSettings Settings;
    // The workstation's local clock: customer codes, log times and receipts.
    std::function<QDateTime()> LocalNow = [] { return QDateTime::currentDateTime(); };

    // --- settings with side effects, and small queries
    cards::Processor Processor() const { return m_processor; }
    // Also sets the connection and token type, and the live server.
    void SetProcessor(cards::Processor processor);
    cards::CardServerType CardServerType() const { return m_serverType; }
    // With a direct processor connection also sets the server host lists of that type.
    void SetCardServerType(cards::CardServerType type);
    cards::ConnectionType ConnectionType() const { return m_connectionType; }
    cards::TokenType TokenType() const { return m_tokenType; }
    bool HaveEMVDevice() const { return m_emvSecureDeviceID != QLatin1String("NONE"); }
    bool UseEMVXThisTrans() const { return m_useEmvThisTrans; }
    QString SecureDeviceID() const { return m_useEmvThisTrans ? m_emvSecureDeviceID : m_pdcSecureDeviceID; }
    QString PadType() const { return m_padType; }
    QString PDCSecureDeviceID() const { return m_pdcSecureDeviceID; }
    QString EMVSecureDeviceID() const { return m_emvSecureDeviceID; }
    // The software version followed by " EMV" or " Reader", as the memo of every request.
    QString SoftwareVersionText() const;
    bool CanDoTips() const { return Settings.AllowTips; }
    // Bar tabs as the card server's processor allows them.
    bool CanDoBarTabs();
    const CardDeviceList& PDCDeviceList() const { return m_pdcDevices; }
    const CardDeviceList& EMVDeviceList() const { return m_emvDevices; }
    const CardProcessorList& ProcessorList() const { return m_processors; }
    const QStringList& XMLResponse() const { return m_xmlResponse; }
    const XmlRequest& XMLRequest() const { return m_xmlRequest; }
    // "TextResponse" of the last reply.
    QString ResponseMessage() const;
    // Decides whether a request goes to the EMV control.
    void SetTransDestination(CardTransaction& transaction);

    // --- card server
    QString ServerVersion();
    QString ServerProcessor();
    QString ServerName();
    QString ServerType();
    void ClearServerInfo();
    void CommandServerVersion();
    bool IsServerOnLine();

    // --- devices
    // Makes the controls that do not exist yet; false when one cannot be made (what was made stays).
    bool InitializeDSIClient();
    // Re-reads both device lists from the controls; false when the controls cannot be made or the devices
    // not listed (the reason is in LastControlError()).
    bool GetDevicesLists(bool showAll);
    // Reads the lists, selects the configured devices and sets a secure reader up. False when the lists
    // cannot be read or the reader's set-up failed; the message tells what happened either way.
    bool InitializeDevices(QString& message);
    void FreeDSIClient();
    QString LastControlError() const { return m_lastControlError; }

    // --- requests
    // Runs one card operation with the card dialog; true means the dialog ran, not that the request
    // succeeded (read the transaction for that).
    bool ProcessCardTransaction(CardTransaction& transaction);
    // Ends the request the card dialog runs: the reader's pending call at once, and every later call of the
    // request returns the control's "Cancelled" reply at once. The cancel ends with the request; while no
    // request runs there is nothing to cancel, and nothing happens.
    void CancelRequest();
    // Checks and sends a card request (the card dialog's request, without the dialog).
    void CommandCredit(CardTransaction& transaction);
    // Passes a request to one control and returns its reply; the call runs off this thread.
    QString SendReceiveTransaction(const QString& request, ControlChoice control);

    // --- EMV pad
    // True when done or when there is no EMV pad.
    bool EMVResetPad();
    bool EMVParamDownload();

    // --- records
    // The transaction log the host program attaches (not owned); none by default.
    void SetTransTable(data::CardTransactions* log);
    // Number of the last dump or audit file written.
    int XMLFileCount() const { return m_xmlFileCount; }

private:
    friend class CardDialog;

    // The card dialog's request, 50 ms after it shows.
    void RunDialogRequest(CardTransaction& transaction, CardDialog& dialog);
    // Enter Card Number: ends the card read that runs, at once; the request goes on with the number keyed in.
    void CancelCardRead();
    // Re-uses a stored transaction and resolves the merchant account; false when the request must stop.
    bool PrepareTransaction(CardTransaction& transaction);
    void ResolveMerchant(CardTransaction& transaction) const;
    // The card request of CommandCredit once the controls are there: merchant check, gift number, sending.
    void SendCreditRequest(CardTransaction& transaction);
    void DoCreditCard(CardTransaction& transaction);
    // The action's own tags; false when the action has no builder.
    bool AddActionTags(CardTransaction& transaction);
    void DoGetPrePaidStripe(CardTransaction& transaction);
    bool SetServerIP(const QString& transactionType);
    QString GetServerIP();
    bool GetTransResult(CardTransaction& transaction);
    // Reads the card of a gift request by a stripe read, for that request alone; "M" when the host chose to
    // key the number in. Empty when there is none, with the reason in failure.
    QString GetGiftNumberFromCard(QString& failure);
    QString ParsePrintData() const;
    bool FillFromStoredTransaction(CardTransaction& transaction);
    // Throws MoneyOutOfRange when the row's amounts cannot be carried.
    void FillAmountsFromStoredTransaction(CardTransaction& transaction, const data::CardTransactionRow& row);

    // Credit actions (one builder per action family) and their shared tags.
    void AddCreditTags(CardTransaction& t);
    QString CreateCustomerCode() const;
    void AddFrequencyAndRecordNo(const CardTransaction& t);
    void AddAmounts(std::initializer_list<std::pair<const char*, Money>> amounts);
    void AddDuplicateOverride(const CardTransaction& t);
    void DoSale(CardTransaction& t);
    void DoReturn(CardTransaction& t);
    void DoVoidSale(CardTransaction& t);
    void DoPostAuth(CardTransaction& t);
    void DoVoidReturn(CardTransaction& t);
    void DoTipAdjustment(CardTransaction& t);
    void DoPurchaseAdjustment(CardTransaction& t);
    void DoAuthOnly(CardTransaction& t);
    void DoZeroAuth(CardTransaction& t);

    // Gift actions: their tags, or the gift library.
    void AddGiftTags(CardTransaction& t);
    void ProcessGiftLibraryRequest(CardTransaction& t);

    // Batches, one merchant after the other.
    void CommandBatch(CardTransaction& t);
    void CloseBatchCommand(CardTransaction& t);
    void BuildBatchRequest(const CardTransaction& t, const QString& tranCode, const QStringList& totals);
    bool SendBatchRequest(CardTransaction& t);

    // The tags of an administrative request to the EMV device; noMerchant stands in for a missing
    // in-store merchant id.
    void AddEmvAdminTags(XmlRequest& request, const QString& tranCode,
                         const QString& noMerchant = QStringLiteral("none")) const;

    // Records: the log row of a request, the audit file around it and the dumps of requests and replies,
    // all with every secret masked (maskSecrets).
    void AddToTransactionLog(CardTransaction& t);
    void StartCardTransAudit(const CardTransaction& t);
    void EndCardTransAudit(const CardTransaction& t);
    void SaveCardTransProperties(const CardTransaction& t, QStringList& list) const;
    void SaveDump(const QString& nameEnding, const QString& text, const CardTransaction* t);
    void WriteRecordFile(const QString& nameEnding, const QString& text, const QStringList& secrets,
                         bool cardNumberWhole);
    // Calls a control off this thread; a control that throws gives an empty reply.
    QString CallControl(PaymentControl& control, const std::function<QString(PaymentControl&)>& call);
    // Runs a call of the control off this thread, cancelled at once while the request is.
    void RunControlCall(PaymentControl& control, const std::function<void()>& call);

    PaymentControls& m_controls;
    std::unique_ptr<PaymentControl> m_readerControl;
    std::unique_ptr<PaymentControl> m_emvControl;
    cards::Processor m_processor = cards::Processor::None;
    cards::ConnectionType m_connectionType = cards::ConnectionType::None;
    cards::TokenType m_tokenType = cards::TokenType::None;
    cards::CardServerType m_serverType = cards::CardServerType::Live;
    XmlRequest m_xmlRequest;
    QStringList m_xmlResponse;
    QString m_padType;
    QString m_pdcSecureDeviceID = QStringLiteral("NONE");
    QString m_emvSecureDeviceID = QStringLiteral("NONE");
    CardDeviceList m_pdcDevices;
    CardDeviceList m_emvDevices;
    CardProcessorList m_processors = CardProcessorList::known();
    QString m_lastTransType;
    QString m_serverVersion;
    QString m_serverProcessor;
    QString m_serverName;
    QString m_serverClass;
    QPointer<CardDialog> m_processForm;
    CardRequestCancel m_cancel; // of the request m_processForm runs
    bool m_useEmvThisTrans = false;
    QString m_lastControlError;
    data::CardTransactions* m_transTable = nullptr;
    std::optional<QStringList> m_cardTransAudit;
    QStringList m_auditSecrets;
    int m_xmlFileCount = 0;
};

} // namespace cards
