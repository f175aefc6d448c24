// Administration of the EMV pad: its reset around EMV card requests, and the download of its parameters.
#include "cards/CardServices.h"

#include "cards/XmlReply.h"

namespace cards {

// Writes the tags shared by both pad admin requests. The store number is the merchant ID unless it
// is empty, in which case noMerchant stands in, and the trace tag is added only for the test
// server.
void CardServices::AddEmvAdminTags(XmlRequest& request, const QString& tranCode,
                                   const QString& noMerchant) const {
    request.addTagPair(QStringLiteral("HostOrIP"), Settings.ServerList);
    request.addTagPair(QStringLiteral("MerchantID"),
                       Settings.InStoreNumber.isEmpty() ? noMerchant : Settings.InStoreNumber);
    request.addTagPair(QStringLiteral("TerminalID"), Settings.TerminalID, true);
    if (m_serverType == cards::CardServerType::Test)
        request.addTagPair(QStringLiteral("UserTrace"), QStringLiteral("Quelmar Card Service"));
    request.addTagPair(QStringLiteral("TranCode"), tranCode);
    request.addTagPair(QStringLiteral("SecureDevice"), m_emvSecureDeviceID);
    request.addTagPair(QStringLiteral("ComPort"), Settings.ComPort);
    request.addTagPair(QStringLiteral("SequenceNo"), QStringLiteral("0010010010"));
}

bool CardServices::EMVResetPad() {
    // A secure device ID of NONE means there is no pad to reset, and that counts as success
    // without contacting the client.
    if (m_emvSecureDeviceID == QLatin1String("NONE"))
        return true;
    if (!InitializeDSIClient())
        return false;
    // A request of its own: the card request and its reply stay as they are.
    XmlRequest reset;
    reset.addLine(XmlRequest::transactionOpening());
    AddEmvAdminTags(reset, QStringLiteral("EMVPadReset"));
    reset.addLine(XmlRequest::transactionClosing());
    SaveDump(QStringLiteral(" XMLRequest.txt"), reset.text(), nullptr);
    const QString reply = SendReceiveTransaction(reset.text(), ControlChoice::Emv);
    SaveDump(QStringLiteral(" XMLReponse.txt"), reply, nullptr);
    // Only a CmdStatus of exactly Success counts; any other status value gives false.
    return xmlValue(QStringLiteral("CmdStatus"), reply) == QLatin1String("Success");
}

bool CardServices::EMVParamDownload() {
    // Fails before building anything when there is no EMV device or the client cannot be
    // initialized.
    if (!HaveEMVDevice() || !InitializeDSIClient())
        return false;
    // Unlike the reset, the download uses the shared request and response, so after the call they
    // hold this exchange rather than any earlier card request.
    m_xmlRequest.clear();
    // Wrapped in the admin opening and closing lines, where the reset uses the transaction ones.
    m_xmlRequest.addLine(XmlRequest::adminOpening());
    AddEmvAdminTags(m_xmlRequest, QStringLiteral("EMVParamDownload"));
    m_xmlRequest.addLine(XmlRequest::adminClosing());
    m_xmlResponse.clear();
    SaveDump(QStringLiteral("XMLRequest.txt"), m_xmlRequest.text(), nullptr);
    m_xmlResponse = replyLines(SendReceiveTransaction(m_xmlRequest.text(), ControlChoice::Emv));
    SaveDump(QStringLiteral("XMLReponse.txt"), replyText(m_xmlResponse), nullptr);
    return xmlValue(QStringLiteral("CmdStatus"), replyText(m_xmlResponse)) == QLatin1String("Success");
}

} // namespace cards
