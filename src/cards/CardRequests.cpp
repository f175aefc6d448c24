// The road of every card request: checks, merchant account, card dialog, XML request, reply reading.
#include "cards/CardServices.h"

#include "cards/CardDialog.h"
#include "cards/CardReplyReading.h"
#include "cards/ReceiptText.h"
#include "cards/XmlReply.h"

#include <QLoggingCategory>
#include <QPushButton>

namespace cards {
namespace {

// Log category for the card request path.
Q_LOGGING_CATEGORY(cardRequests, "ovt.cards")

QString cannotInitializeText() {
    return QStringLiteral("Cannot initialize Card ActiveX. ");
}

} // namespace

bool CardServices::ProcessCardTransaction(CardTransaction& t) {
    // One request at a time: a control takes one call at a time, and the running request's dialog, cancel,
    // request and reply are the service's. The second request cannot wait: it comes from an event handled
    // while the first one waits for its control, and the first goes on only once that handler has returned.
    if (m_processForm) {
        // A second request fails at once with the processing text and leaves the running one
        // untouched.
        t.ResponseGood = false;
        t.ResponseMessage = kProcessingText;
        return false;
    }
    // Only the First processor takes bar-tab actions; others are refused before anything is sent.
    if (m_processor != cards::Processor::First &&
        (t.ActionCode == CardAction::BarTabStart || t.ActionCode == CardAction::BarTabEnd)) {
        t.ResponseMessage = QStringLiteral("Bar Tabs are not suppored by this processor");
        return false;
    }
    SetTransDestination(t);
    // Gift-library gift actions skip the stored-transaction fill and the merchant lookup; the
    // dialog runs them directly.
    if (Settings.GiftProcessorKind == GiftProcessor::GiftLibrary && isGiftAction(t.ActionCode)) {
        CardDialog::Run(*this, t);
        return true;
    }
    if ((m_connectionType == cards::ConnectionType::CardServer &&
         m_tokenType == cards::TokenType::CardServer) ||
        m_useEmvThisTrans) {
        // With card-server tokens or EMV, a PreAuth is sent as a Sale and a PostAuth as a
        // GratuityAdjust, so the transaction's action code itself changes.
        if (t.ActionCode == CardAction::PreAuth)
            t.ActionCode = CardAction::Sale;
        else if (t.ActionCode == CardAction::PostAuth)
            t.ActionCode = CardAction::GratuityAdjust;
    }
    // A stored transaction that cannot be filled stops here with its message set and no dialog
    // shown.
    if (!PrepareTransaction(t))
        return false;
    ResolveMerchant(t);
    CardDialog::Run(*this, t);
    // True only means the dialog ran; the outcome is in t.ResponseGood, and a failure thrown by
    // the request comes out of CardDialog::Run.
    return true;
}

bool CardServices::PrepareTransaction(CardTransaction& t) {
    // A new transaction (TRID 0 or less) needs nothing from the log.
    return t.TRID <= 0 || FillFromStoredTransaction(t);
}

void CardServices::ResolveMerchant(CardTransaction& t) const {
    const QString& merchant = t.MerchantNumber;
    // A label chooses the configured merchant number and its type; any other text stays as the
    // merchant number, with type Unknown.
    if (merchant == QLatin1String("In-store")) {
        t.MerchantNumber = Settings.InStoreNumber;
        t.MIDType = MerchantType::InStore;
    } else if (merchant == QLatin1String("Phone Order")) {
        t.MerchantNumber = Settings.MOTONumber;
        t.MIDType = MerchantType::PhoneOrder;
    } else if (merchant == QLatin1String("Internet")) {
        t.MerchantNumber = Settings.InternetNumber;
        t.MIDType = MerchantType::Internet;
    } else if (merchant == QLatin1String("Gift Card")) {
        t.MerchantNumber = Settings.GiftNumber;
        t.MIDType = MerchantType::GiftCard;
    } else {
        t.MIDType = MerchantType::Unknown;
    }
}

void CardServices::RunDialogRequest(CardTransaction& t, CardDialog& dialog) {
    // Called from the dialog's timer. A gift-library gift action reads the card first if it has no
    // number, and an empty read ends the request with the read's failure text.
    if (Settings.GiftProcessorKind == GiftProcessor::GiftLibrary && isGiftAction(t.ActionCode)) {
        QString readFailure;
        if (t.CardNumber.isEmpty())
            t.CardNumber = GetGiftNumberFromCard(readFailure);
        if (!t.CardNumber.isEmpty()) {
            ProcessGiftLibraryRequest(t);
        } else {
            t.ResponseGood = false;
            t.ResponseMessage = readFailure;
        }
        return;
    }
    if (isBatchAction(t.ActionCode)) {
        CommandBatch(t);
        return;
    }
    CommandCredit(t);
    // A request the user chose to key in is repeated once with the device prompting, unless it went through
    // or was cancelled.
    if (m_cancel.cardReadCancelled() && !m_cancel.requestCancelled() && !t.PromptForNumber &&
        !t.ResponseGood) {
        m_cancel.cardReadEnded();
        dialog.btnManualCard->hide();
        t.PromptForNumber = true;
        CommandCredit(t);
    } else {
        // Otherwise nothing is left to choose, so both buttons are hidden while the dialog waits
        // to close.
        dialog.SetInstructions(kProcessingText);
        dialog.btnManualCard->hide();
        dialog.btnCancel->hide();
    }
}

void CardServices::CommandCredit(CardTransaction& t) {
    if (InitializeDSIClient())
        SendCreditRequest(t);
    else
        t.ResponseMessage = cannotInitializeText();
    // Logged whether or not the control could be initialized, so a failed start also gets a row.
    AddToTransactionLog(t);
}

void CardServices::SendCreditRequest(CardTransaction& t) {
    SetServerIP(t.TransactionType());
    // Gift actions may go without a merchant number; every other action fails here without a
    // request.
    if (t.MerchantNumber.isEmpty() && !isGiftAction(t.ActionCode)) {
        t.ResponseMessage = QStringLiteral("Merchant Number has not been set up");
        t.RequestResult = QStringLiteral("Failed");
    } else if (m_tokenType == cards::TokenType::Processor && !HaveEMVDevice() && isGiftAction(t.ActionCode)) {
        QString readFailure;
        if (!t.HaveCardNumber() && t.CardNumber.isEmpty())
            t.CardNumber = GetGiftNumberFromCard(readFailure);
        if (t.CardNumber.isEmpty()) {
            t.ResponseGood = false;
            t.ResponseMessage = readFailure;
        } else {
            // "M" is GetGiftNumberFromCard's sign that Enter Card Number was pressed: the number
            // is keyed in instead, the card-read flag is cleared so the next calls run, and the
            // dialog is hidden for the control's own prompt.
            if (t.CardNumber == QLatin1String("M")) {
                t.CardNumber.clear();
                t.PromptForNumber = true;
                m_cancel.cardReadEnded();
                if (m_processForm)
                    m_processForm->hide();
            }
            DoCreditCard(t);
        }
    } else {
        const bool hadProcessData = !t.ProcessData.isEmpty();
        DoCreditCard(t);
        // A void that the processor refused with the sale's processor data is tried once without it.
        if (t.ActionCode == CardAction::VoidSale && !t.ResponseGood && hadProcessData && !m_useEmvThisTrans) {
            t.ProcessData.clear();
            t.AcqReferenceNumber.clear();
            DoCreditCard(t);
        }
    }
}

void CardServices::DoCreditCard(CardTransaction& t) {
    // Each call starts its own audit, so a retry writes a second audit file.
    StartCardTransAudit(t);
    m_xmlRequest.clear();
    m_xmlRequest.addLine(XmlRequest::transactionOpening());
    if (m_useEmvThisTrans) {
        // EMV requests carry the server list themselves and ask the device to collect the
        // cardholder name.
        m_xmlRequest.addTagPair(QStringLiteral("HostOrIP"), Settings.ServerList);
        m_xmlRequest.addTagPair(QStringLiteral("SequenceNo"), QStringLiteral("0010010010"));
        m_xmlRequest.addTagPair(QStringLiteral("CollectData"), QStringLiteral("CardholderName"));
        if (m_serverType == cards::CardServerType::Test)
            m_xmlRequest.addTagPair(QStringLiteral("UserTrace"), QStringLiteral("Quelmar Card Service"));
    }
    m_xmlRequest.addTagPair(QStringLiteral("MerchantID"), t.MerchantNumber);
    m_xmlRequest.addTagPair(QStringLiteral("TerminalID"), Settings.TerminalID, true);
    m_xmlRequest.addTagPair(QStringLiteral("OperatorID"), t.Cashier, true);
    if (!Settings.AskOKAmount)
        m_xmlRequest.addTagPair(QStringLiteral("OKAmount"), QStringLiteral("Disallow"));
    QString tranCode = t.ActionCodeName(m_tokenType);
    if (m_useEmvThisTrans) {
        // EMV needs its own codes: Sale becomes EMVSale and both Return and ReturnByRecordNo
        // become EMVReturn; other codes are sent unchanged.
        if (tranCode == QLatin1String("Sale"))
            tranCode = QStringLiteral("EMVSale");
        else if (tranCode == QLatin1String("VoidSale"))
            tranCode = QStringLiteral("EMVVoidSale");
        else if (tranCode == QLatin1String("Return") || tranCode == QLatin1String("ReturnByRecordNo"))
            tranCode = QStringLiteral("EMVReturn");
        else if (tranCode == QLatin1String("VoidReturn"))
            tranCode = QStringLiteral("EMVVoidReturn");
    }
    m_xmlRequest.addTagPair(QStringLiteral("TranCode"), tranCode);
    m_xmlRequest.addTagPair(QStringLiteral("InvoiceNo"), t.InvoiceNumber);
    // The device is asked to read only when there is neither token nor card number, or always for
    // EMV; otherwise "NONE" is sent.
    const bool readDevice = (!t.HaveToken(m_tokenType) && !t.HaveCardNumber()) || m_useEmvThisTrans;
    m_xmlRequest.addTagPair(QStringLiteral("SecureDevice"),
                            readDevice ? SecureDeviceID() : QStringLiteral("NONE"));
    m_xmlRequest.addTagPair(QStringLiteral("ComPort"), Settings.ComPort);
    // With no secure device set up, the number has to be keyed in.
    if (SecureDeviceID().compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0)
        t.PromptForNumber = true;
    m_xmlRequest.addTagPair(QStringLiteral("LaneID"), Settings.LaneID, true);
    m_xmlRequest.addTagPair(QStringLiteral("Memo"), SoftwareVersionText());
    const QString type = t.TransactionType();
    if (!m_useEmvThisTrans) {
        m_xmlRequest.addTagPair(QStringLiteral("TranType"), type);
        m_xmlRequest.addLine(QStringLiteral("<Account>"));
        // AcctNo is the known card number, else "Prompt" for keying in, else "SecureDevice" for
        // the device to read.
        m_xmlRequest.addTagPair(QStringLiteral("AcctNo"), t.HaveCardNumber() ? t.CardNumber
                                                          : t.PromptForNumber
                                                              ? QStringLiteral("Prompt")
                                                              : QStringLiteral("SecureDevice"));
        m_xmlRequest.addLine(QStringLiteral("</Account>"));
        if (type == QLatin1String("PrePaid"))
            m_xmlRequest.addTagPair(QStringLiteral("IpPort"), QStringLiteral("9100"));
        else
            m_xmlRequest.addTagPair(QStringLiteral("LastFourCheck"), t.LastFourCheck, true);
    } else if (t.PromptForNumber) {
        m_xmlRequest.addLine(QStringLiteral("<Account>"));
        m_xmlRequest.addLine(QStringLiteral("<AcctNo>Prompt</AcctNo>"));
        m_xmlRequest.addLine(QStringLiteral("</Account>"));
    }
    QString failure;
    try {
        if (!AddActionTags(t))
            failure = QStringLiteral("Invalid Transaction Type");
    } catch (const MoneyOutOfRange&) {
        failure = QStringLiteral("Amount out of range"); // a sum of the request's amounts
    }
    // A request that cannot be built is never sent: the failure is recorded and the audit closed.
    if (!failure.isEmpty()) {
        t.RequestResult = QStringLiteral("Failed");
        t.ResponseMessage = failure;
        t.ResponseGood = false;
        EndCardTransAudit(t);
        return;
    }
    m_xmlRequest.addLine(XmlRequest::transactionClosing());
    m_xmlResponse.clear();

    const bool emvCode = tranCode.startsWith(QLatin1String("EMV"));
    // EMV codes reset the pad before sending and again after; a failed first reset fails the
    // request with a message to remove the card.
    if (emvCode && !EMVResetPad()) {
        t.RequestResult = QStringLiteral("Failed");
        t.ResponseMessage = QStringLiteral("Remove card from device");
        t.ResponseGood = false;
        EndCardTransAudit(t);
        return;
    }
    // Both dumps carry the invoice in brackets, so a request and its reply sort side by side under
    // the counter prefix.
    const QString dumpName = QStringLiteral(" (") + t.InvoiceNumber + QStringLiteral(") ");
    SaveDump(dumpName + QStringLiteral("XMLRequest.txt"), m_xmlRequest.text(), &t);
    m_xmlResponse = replyLines(SendReceiveTransaction(m_xmlRequest.text(), ControlChoice::ByTransaction));
    if (emvCode)
        EMVResetPad();
    SaveDump(dumpName + QStringLiteral("XMLResponse.txt"), replyText(m_xmlResponse), &t);
    // The result is read from the reply just received, after the reply dump is saved.
    t.ResponseGood = GetTransResult(t);
    EndCardTransAudit(t);
}

bool CardServices::AddActionTags(CardTransaction& t) {
    switch (t.ActionCode) {
    case CardAction::GetPrepaidStripe:
        DoGetPrePaidStripe(t);
        return true;
    case CardAction::GetSignature:
        return true;
    // No action and batch actions add no tags, so DoCreditCard fails them as an invalid type.
    case CardAction::None:
    case CardAction::BatchInquiry:
    case CardAction::BatchSettle:
        return false;
    default:
        if (isGiftAction(t.ActionCode))
            AddGiftTags(t);
        else
            AddCreditTags(t);
        return true;
    }
}

void CardServices::DoGetPrePaidStripe(CardTransaction&) {
    m_xmlRequest.addTagPair(QStringLiteral("MinLen"), QStringLiteral("10"));
    m_xmlRequest.addTagPair(QStringLiteral("MaxLen"), QStringLiteral("30"));
    m_xmlRequest.addTagPair(QStringLiteral("PrePaidStripeTimeout"), QStringLiteral("20"));
}

bool CardServices::SetServerIP(const QString& transactionType) {
    if (m_useEmvThisTrans)
        return true;
    // Fails only when neither the client initializes nor a reader control exists.
    if (!InitializeDSIClient() && !m_readerControl)
        return false;
    // A direct connection reconfigures the servers only when the transaction type changes: Credit
    // then PrePaid sends the gift server list, while a second PrePaid skips the call and the
    // result is read from the reply already held.
    if (m_connectionType == cards::ConnectionType::ProcessorDirect) {
        if (transactionType != m_lastTransType) {
            const QString servers =
                transactionType == QLatin1String("PrePaid") ? Settings.GiftServerList : Settings.ServerList;
            m_xmlResponse = replyLines(CallControl(
                *m_readerControl, [&servers](PaymentControl& c) { return c.ServerIPConfig(servers); }));
            m_lastTransType = transactionType;
        }
    } else {
        // Other connections look the server address up once, keep it in the settings, and
        // configure it on every call.
        if (Settings.ServerList.isEmpty())
            Settings.ServerList = GetServerIP();
        const QString servers = Settings.ServerList;
        m_xmlResponse = replyLines(CallControl(
            *m_readerControl, [&servers](PaymentControl& c) { return c.ServerIPConfig(servers); }));
    }
    return xmlValue(QStringLiteral("CmdStatus"), replyText(m_xmlResponse)) == QLatin1String("Success");
}

QString CardServices::GetServerIP() {
    // EMV requests carry their own server list, so no lookup is made.
    if (m_useEmvThisTrans)
        return Settings.ServerList;
    m_xmlResponse.clear();
    const QString servers = Settings.ServerList;
    const QString reply = CallControl(
        *m_readerControl, [&servers](PaymentControl& c) { return c.GetIPAddressFromHostName(servers); });
    m_xmlResponse = replyLines(reply);
    if (xmlValue(QStringLiteral("CmdStatus"), reply) == QLatin1String("Success"))
        return xmlValue(QStringLiteral("IpAddress"), reply);
    // The lookup's error stays in the reply, never in the server list.
    qCWarning(cardRequests).noquote()
        << "Card server address lookup failed:"
        << xmlValue(QStringLiteral("CmdStatus"), reply) + QStringLiteral(": ") +
               xmlValue(QStringLiteral("TextResponse"), reply) + QStringLiteral(" (") +
               xmlValue(QStringLiteral("DSIXReturnCode"), reply) + QLatin1Char(')');
    // On failure the server list is returned unchanged, so the caller stores the same list again.
    return servers;
}

bool CardServices::GetTransResult(CardTransaction& t) {
    const bool good = readCardReply(replyText(m_xmlResponse), t);
    // The receipt comes from the same reply lines, whether or not it was approved.
    t.CardReceipt = ParsePrintData();
    return good;
}

QString CardServices::ParsePrintData() const {
    return receiptText(m_xmlResponse, CanDoTips(), m_useEmvThisTrans, LocalNow());
}

QString CardServices::GetGiftNumberFromCard(QString& failure) {
    if (!InitializeDSIClient()) {
        failure = cannotInitializeText();
        m_xmlResponse = replyLines(failure);
        return QString();
    }
    // A separate stripe-read transaction with merchant "NONE"; only its card number passes back to
    // the caller.
    CardTransaction read;
    read.MerchantNumber = QStringLiteral("NONE");
    read.ActionCode = CardAction::GetPrepaidStripe;
    DoCreditCard(read);
    // A read cancelled by Enter Card Number returns "M", which the callers take as the sign to key
    // the number in.
    if (m_cancel.cardReadCancelled())
        return QStringLiteral("M");
    if (read.ResponseGood && !read.CardNumber.isEmpty())
        return read.CardNumber;
    // A good read with no number and a refused read both return empty, with the reason in failure
    // and as the held reply.
    failure = read.ResponseGood ? QStringLiteral("Card number is required") : read.ResponseMessage;
    m_xmlResponse = replyLines(failure);
    return QString();
}

} // namespace cards
