// The card batch of each merchant account: a summary, then the close with the summary's totals.
#include "cards/CardServices.h"

#include "cards/BatchTotals.h"
#include "cards/XmlReply.h"

namespace cards {

// Closes the batch of each merchant in the dotted list, reusing t for each one. For example,
// "111.222" gives two closes, two log rows and the message "111: …\r222: …". An empty list sends
// nothing and leaves t's result fields as the caller set them.
void CardServices::CommandBatch(CardTransaction& t) {
    const QStringList merchants = batchMerchants(t.MerchantNumber);
    bool allGood = true;
    QStringList messages;
    for (const QString& merchant : merchants) {
        t.MerchantNumber = merchant;
        t.TRID = 0; // each merchant's close is a log row of its own
        t.ResponseGood = false;
        t.ResponseMessage.clear();
        CloseBatchCommand(t);
        AddToTransactionLog(t);
        // Once one merchant fails, the overall result stays false, while the rest are still
        // closed.
        allGood = allGood && t.ResponseGood;
        messages << merchant + QStringLiteral(": ") + t.ResponseMessage;
    }
    // Cleared so t no longer names only the last merchant after the loop.
    t.MerchantNumber.clear();
    // Good only when every merchant's batch went through; each merchant's message is kept.
    if (!merchants.isEmpty()) {
        t.ResponseGood = allGood;
        t.ResponseMessage = messages.join(QLatin1Char('\r'));
    }
}

void CardServices::BuildBatchRequest(const CardTransaction& t, const QString& tranCode,
                                     const QStringList& totals) {
    m_xmlRequest.clear();
    m_xmlRequest.addLine(XmlRequest::adminOpening());
    // Only EMV requests carry the host list, sequence number and administrative tran type.
    if (m_useEmvThisTrans) {
        m_xmlRequest.addTagPair(QStringLiteral("HostOrIP"), Settings.ServerList);
        m_xmlRequest.addTagPair(QStringLiteral("SequenceNo"), QStringLiteral("0010010010"));
        m_xmlRequest.addTagPair(QStringLiteral("TranType"), QStringLiteral("Administrative"));
    }
    m_xmlRequest.addTagPair(QStringLiteral("MerchantID"), t.MerchantNumber);
    m_xmlRequest.addTagPair(QStringLiteral("TerminalID"), Settings.TerminalID, true);
    m_xmlRequest.addTagPair(QStringLiteral("Memo"), Settings.SoftwareVersion);
    m_xmlRequest.addTagPair(QStringLiteral("OperatorID"), t.Cashier, true);
    m_xmlRequest.addTagPair(QStringLiteral("TranCode"), tranCode);
    m_xmlRequest.addTagPair(QStringLiteral("SecureDevice"),
                            m_useEmvThisTrans ? m_emvSecureDeviceID : QStringLiteral("NONE"));
    m_xmlRequest.addTagPair(QStringLiteral("ComPort"), Settings.ComPort);
    // Totals are paired with batchTotalTags() by position, so the list must be no longer than the
    // tag list. The summary request passes none.
    for (int i = 0; i < totals.size(); ++i)
        m_xmlRequest.addTagPair(batchTotalTags()[i], totals[i]);
    m_xmlRequest.addLine(XmlRequest::adminClosing());
}

bool CardServices::SendBatchRequest(CardTransaction& t) {
    m_xmlResponse.clear();
    // Request and reply are dumped before and after the exchange. An empty reply (no control, or a
    // control error) still goes through GetTransResult.
    SaveDump(QStringLiteral("XMLRequest.txt"), m_xmlRequest.text(), &t);
    m_xmlResponse = replyLines(SendReceiveTransaction(m_xmlRequest.text(), ControlChoice::ByTransaction));
    SaveDump(QStringLiteral("XMLResponse.txt"), replyText(m_xmlResponse), &t);
    t.ResponseGood = GetTransResult(t);
    return t.ResponseGood;
}

void CardServices::CloseBatchCommand(CardTransaction& t) {
    // When the controls cannot be made, nothing is sent and t keeps the result its caller set.
    if (!InitializeDSIClient())
        return;
    SetServerIP(t.TransactionType());
    BuildBatchRequest(t, QStringLiteral("BatchSummary"), {});
    if (!SendBatchRequest(t))
        return;
    // An inquiry stops at the summary; a settle closes the batch with the summary's totals.
    if (t.ActionCode != CardAction::BatchSettle)
        return;
    const QStringList totals = readBatchTotals(replyText(m_xmlResponse));
    // readBatchTotals always returns one entry per tag, so this index exists. A summary without an
    // item count is not closed, and t keeps the summary's result.
    if (totals[batchTotalTags().indexOf(QStringLiteral("BatchItemCount"))].isEmpty())
        return;
    BuildBatchRequest(t, QStringLiteral("BatchClose"), totals);
    SendBatchRequest(t);
}

} // namespace cards
