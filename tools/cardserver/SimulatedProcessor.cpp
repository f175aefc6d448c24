/*
 * Produces the simulated processor's XML answers. reply wraps a status, a text and a return code
 * in an RStream envelope, and the transaction methods append their own elements to it. answer
 * dispatches an immediate request by TranCode and TranType to device init, batch, gift or credit
 * handling. needsCard decides which requests must wait for a swipe, and essentials and
 * answerCardRead finish those requests once a track arrives. Credit approvals add to a
 * per-merchant open batch that batch reports and closes, and gift requests move a per-card
 * balance; both share one record counter. Card numbers ending 0002 are declined, and credit cards
 * ending 0051 are approved for half the amount.
 */
#include "SimulatedProcessor.h"

#include "cards/CardText.h"
#include "cards/Money.h"
#include "cards/XmlReply.h"

#include <QStringList>

namespace cardserver {
namespace {

// One device as devicesInfo lists it and as SecureDeviceInit checks it.
struct Device {
    const char* description;
    const char* id;
    const char* padTypes; // blank-separated; empty for EMV devices
};

// Only these readers pass SecureDeviceInit in answer; the EMV pads below appear only in the EMV
// device list.
constexpr Device kReaders[] = {
    {"Encrypted Card Reader", "CardReader_Encrypted", "MSR KEYED"},
    {"PIN Pad with End-to-End Encryption", "PinPad_E2E", "PINPAD"},
};
constexpr Device kEmvDevices[] = {
    {"EMV PIN Pad - Host", "EMV_Pad_Host", ""},
    {"EMV PIN Pad - Terminal", "EMV_Pad_Terminal", ""},
};

// Builds one line "<tag>value</tag>\r\n" with the value left unchanged.
QString element(const QString& tag, const QString& value) {
    return QLatin1Char('<') + tag + QLatin1Char('>') + value + QLatin1String("</") + tag +
           QLatin1String(">\r\n");
}

QString cardNumberOfTrack(const QString& track) {
    QString digits;
    // Takes the text before the first '=' (all of it when there is none) and keeps only its
    // digits: ";4111111111111111=2512?" gives "4111111111111111".
    for (const QChar c : track.section(QLatin1Char('='), 0, 0))
        if (c.isDigit())
            digits += c;
    return digits;
}

QString tagOf(const QString& request, const char* tag) {
    return cards::xmlValue(QString::fromLatin1(tag), request);
}

} // namespace

QString SimulatedProcessor::reply(const QString& status, const QString& text, const QString& returnCode,
                                  const QString& more) {
    // Every answer uses this envelope; more is placed after CmdResponse, so it must already be
    // whole elements.
    return QStringLiteral("<?xml version=\"1.0\"?>\r\n<RStream>\r\n<CmdResponse>\r\n") +
           element(QStringLiteral("ResponseOrigin"), QStringLiteral("Processor")) +
           element(QStringLiteral("DSIXReturnCode"), returnCode) +
           element(QStringLiteral("CmdStatus"), status) + element(QStringLiteral("TextResponse"), text) +
           QStringLiteral("</CmdResponse>\r\n") + more + QStringLiteral("</RStream>\r\n");
}

QString SimulatedProcessor::devicesInfo(bool emv) const {
    QString text = QStringLiteral("<?xml version=\"1.0\"?>\r\n<DeviceInfo>\r\n");
    // The conditional needs both arrays to have the same type and length, and each holds two
    // devices.
    const auto& devices = emv ? kEmvDevices : kReaders;
    text += element(QStringLiteral("NumSecureDevices"), QString::number(std::size(devices)));
    int n = 0;
    for (const Device& device : devices) {
        // Numbering starts at 1 and is appended to each element name, as in Description1 and
        // SecureDeviceID2.
        const QString number = QString::number(++n);
        text += QStringLiteral("<SecureDevice") + number + QStringLiteral(">\r\n");
        text += element(QStringLiteral("Description") + number, QString::fromLatin1(device.description));
        text += element(QStringLiteral("Interface") + number, QStringLiteral("USB"));
        text += element(QStringLiteral("SecureDeviceID") + number, QString::fromLatin1(device.id));
        if (!emv) {
            // A reader's blank-separated pad types become numbered elements: "MSR KEYED" gives
            // NumPadTypes1 of 2, with SecureDevice1PadType1 MSR and SecureDevice1PadType2 KEYED.
            // EMV devices list no pad types.
            const QStringList padTypes = QString::fromLatin1(device.padTypes).split(QLatin1Char(' '));
            text += element(QStringLiteral("NumPadTypes") + number, QString::number(padTypes.size()));
            for (int p = 0; p < padTypes.size(); ++p)
                text += element(QStringLiteral("SecureDevice") + number + QStringLiteral("PadType") +
                                    QString::number(p + 1),
                                padTypes[p]);
        }
        text += QStringLiteral("</SecureDevice") + number + QStringLiteral(">\r\n");
    }
    return text + QStringLiteral("</DeviceInfo>\r\n");
}

bool SimulatedProcessor::needsCard(const QString& request) {
    // Only Transaction requests can need a card; anything else is answered at once.
    if (!request.contains(QLatin1String("<Transaction>")))
        return false;
    const QString tranCode = tagOf(request, "TranCode");
    // A pad reset and any ByRecordNo transaction are answered without a card.
    if (tranCode == QLatin1String("EMVPadReset") || tranCode.contains(QLatin1String("ByRecordNo")))
        return false;
    const QString account = tagOf(request, "AcctNo");
    // An AcctNo of SecureDevice or Prompt asks for the card to be read.
    if (account == QLatin1String("SecureDevice") || account == QLatin1String("Prompt"))
        return true;
    // An EMV device reads the card itself unless the request names an earlier transaction.
    return tranCode.startsWith(QLatin1String("EMV")) && account.isEmpty() &&
           (tagOf(request, "RecordNo").isEmpty() ||
            tagOf(request, "RecordNo") == QLatin1String("RecordNumberRequested"));
}

SimulatedProcessor::Batch* SimulatedProcessor::batchOf(const QString& merchant) {
    // A merchant ID longer than kMaxAccountText, or a new merchant once kMaxAccounts batches
    // exist, gets no batch, and callers answer "Merchant not accepted".
    if (merchant.size() > kMaxAccountText)
        return nullptr;
    auto it = m_batches.find(merchant);
    if (it == m_batches.end()) {
        if (m_batches.size() >= kMaxAccounts)
            return nullptr;
        it = m_batches.insert(merchant, Batch());
    }
    return &*it;
}

QString SimulatedProcessor::credit(const QString& request, const QString& cardNumber) {
    const QString tranCode = tagOf(request, "TranCode");
    const QString merchant = tagOf(request, "MerchantID");
    // Every credit request needs a Purchase that parses, whatever its TranCode.
    const std::optional<cards::Money> purchase = cards::Money::parse(tagOf(request, "Purchase"));
    if (!purchase)
        return reply(QStringLiteral("Error"), QStringLiteral("Amount missing"), QStringLiteral("004011"));
    // The decline comes before any batch lookup, so declined sales are counted nowhere.
    if (cardNumber.endsWith(QLatin1String("0002")))
        return reply(QStringLiteral("Declined"), QStringLiteral("DECLINE"), QStringLiteral("100201"));
    const bool partial = cardNumber.endsWith(QLatin1String("0051"));
    // tenThousandths() / 200 is half the amount in cents, with any fraction of a cent dropped: a
    // Purchase of 10.00 is 100000 ten-thousandths, which gives 500 cents, or 5.00.
    const cards::Money authorized =
        partial ? cards::Money::fromCents(purchase->tenThousandths() / 200) : *purchase;
    // A VoidReturn is not a return. Voids and adjustments change neither total, and every other
    // TranCode counts as a purchase.
    const bool isReturn =
        tranCode.contains(QLatin1String("Return")) && !tranCode.contains(QLatin1String("Void"));
    Batch* open = batchOf(merchant);
    if (!open)
        return reply(QStringLiteral("Error"), QStringLiteral("Merchant not accepted"),
                     QStringLiteral("004012"));
    // The sum is formed before it is assigned and before the count rises, so an out-of-range
    // amount leaves the batch unchanged and takes no record number.
    try {
        if (isReturn) {
            open->returns = open->returns + authorized;
            ++open->returnCount;
        } else if (!tranCode.contains(QLatin1String("Void")) && !tranCode.contains(QLatin1String("Adjust"))) {
            open->purchases = open->purchases + authorized;
            ++open->purchaseCount;
        }
    } catch (const cards::MoneyOutOfRange&) {
        return reply(QStringLiteral("Error"), QStringLiteral("Amount out of range"),
                     QStringLiteral("004011"));
    }
    // The record counter is shared with gift, so numbers rise across both card types; AuthCode
    // pads it to five digits, so 7 becomes A00007.
    const QString number = QString::number(++m_recordNumber);
    // Only the masked number goes into the reply and the printed lines.
    const QString masked = cards::maskCardNumber(cardNumber);
    const QString text = partial ? QStringLiteral("PARTIAL AP") : QStringLiteral("AP");
    QString more =
        QStringLiteral("<TranResponse>\r\n") + element(QStringLiteral("MerchantID"), merchant) +
        element(QStringLiteral("AcctNo"), masked) +
        element(QStringLiteral("CardType"), QStringLiteral("CREDIT")) +
        element(QStringLiteral("TranCode"), tranCode) +
        element(QStringLiteral("AuthCode"),
                QStringLiteral("A%1").arg(m_recordNumber, 5, 10, QLatin1Char('0'))) +
        element(QStringLiteral("RecordNo"), QStringLiteral("REC") + number + QStringLiteral("TOKEN")) +
        element(QStringLiteral("RefNo"), number) +
        element(QStringLiteral("InvoiceNo"), tagOf(request, "InvoiceNo")) +
        element(QStringLiteral("AcqRefData"), QStringLiteral("ACQ") + number) +
        element(QStringLiteral("ProcessData"), QStringLiteral("PD") + number) +
        element(QStringLiteral("Purchase"), purchase->toText()) +
        element(QStringLiteral("Authorize"), authorized.toText());
    // The Gratuity is echoed only when the request gave a value, not when the field was empty or
    // held Prompt.
    if (const QString gratuity = tagOf(request, "Gratuity");
        !gratuity.isEmpty() && gratuity != QLatin1String("Prompt"))
        more += element(QStringLiteral("Gratuity"), gratuity);
    // The amount and total lines both print the authorized amount, which is the halved amount for
    // a card ending 0051.
    more += QStringLiteral("</TranResponse>\r\n<PrintData>\r\n") +
            element(QStringLiteral("Line1"), QStringLiteral(".OVT CARD SERVER")) +
            element(QStringLiteral("Line2"), QStringLiteral(".") + tranCode) +
            element(QStringLiteral("Line3"), QStringLiteral(".CARD: ") + masked) +
            element(QStringLiteral("Line4"), QStringLiteral(".AMOUNT: ") + authorized.toText()) +
            element(QStringLiteral("Line5"), QStringLiteral(".TOTAL: ") + authorized.toText()) +
            element(QStringLiteral("Line6"),
                    QStringLiteral(".x_______________________________________________")) +
            QStringLiteral("</PrintData>\r\n");
    return reply(QStringLiteral("Approved"), text, QStringLiteral("000000"), more);
}

QString SimulatedProcessor::gift(const QString& request, const QString& cardNumber) {
    const QString tranCode = tagOf(request, "TranCode");
    // What each request does to the card's balance: adds the amount, takes it, or only tells the balance.
    static const QStringList adds = {QStringLiteral("Issue"), QStringLiteral("Reload"),
                                     QStringLiteral("Return"), QStringLiteral("VoidSale")};
    static const QStringList takes = {QStringLiteral("NoNSFSale"), QStringLiteral("VoidIssue"),
                                      QStringLiteral("VoidReload"), QStringLiteral("VoidReturn")};
    const bool balanceOnly = tranCode == QLatin1String("Balance");
    // Balance changes nothing; a TranCode that is neither Balance nor in one of the two lists is
    // refused, with its name cut to 40 characters in the text.
    if (!balanceOnly && !adds.contains(tranCode) && !takes.contains(tranCode))
        return reply(QStringLiteral("Error"),
                     QStringLiteral("Transaction not supported: ") + tranCode.left(40),
                     QStringLiteral("004010"));
    // Card numbers key m_giftBalances, so an empty or overlong one is refused before any lookup.
    if (cardNumber.isEmpty() || cardNumber.size() > kMaxAccountText)
        return reply(QStringLiteral("Error"), QStringLiteral("Card number not valid"),
                     QStringLiteral("004013"));
    const std::optional<cards::Money> purchase = cards::Money::parse(tagOf(request, "Purchase"));
    // Balance requests also need a Purchase that parses and is not negative.
    if (!purchase || *purchase < cards::Money())
        return reply(QStringLiteral("Error"), QStringLiteral("Amount missing"), QStringLiteral("004011"));
    if (cardNumber.endsWith(QLatin1String("0002")))
        return reply(QStringLiteral("Declined"), QStringLiteral("DECLINE"), QStringLiteral("100201"));
    auto card = m_giftBalances.find(cardNumber);
    // An unknown card is created while fewer than kMaxAccounts cards exist, and it stays even if
    // this request is then declined for funds.
    if (card == m_giftBalances.end()) {
        if (m_giftBalances.size() >= kMaxAccounts)
            return reply(QStringLiteral("Error"), QStringLiteral("Card not accepted"),
                         QStringLiteral("004012"));
        card = m_giftBalances.insert(cardNumber, cards::Money::fromCents(10000)); // a new test card's balance
    }
    // The work is done on a copy: the stored balance changes only when the request is approved.
    cards::Money balance = *card;
    try {
        if (adds.contains(tranCode))
            balance = balance + *purchase;
        else if (takes.contains(tranCode))
            balance = balance - *purchase;
    } catch (const cards::MoneyOutOfRange&) {
        return reply(QStringLiteral("Error"), QStringLiteral("Amount out of range"),
                     QStringLiteral("004011"));
    }
    // A new card at 100.00 with a NoNSFSale of 120.00 comes to -20.00, so the request is declined
    // and the Balance shown is still 100.00.
    if (balance < cards::Money())
        return reply(QStringLiteral("Declined"), QStringLiteral("Insufficient funds"),
                     QStringLiteral("100203"), element(QStringLiteral("Balance"), card->toText()));
    *card = balance;
    const QString number = QString::number(++m_recordNumber);
    // A balance inquiry authorizes nothing, whatever Purchase it carried.
    const cards::Money authorized = balanceOnly ? cards::Money() : *purchase;
    return reply(QStringLiteral("Approved"), QStringLiteral("AP"), QStringLiteral("000000"),
                 QStringLiteral("<TranResponse>\r\n") +
                     element(QStringLiteral("MerchantID"), tagOf(request, "MerchantID")) +
                     element(QStringLiteral("AcctNo"), cards::maskCardNumber(cardNumber)) +
                     element(QStringLiteral("CardType"), QStringLiteral("GIFT")) +
                     element(QStringLiteral("TranCode"), tranCode) +
                     element(QStringLiteral("AuthCode"),
                             QStringLiteral("G%1").arg(m_recordNumber, 5, 10, QLatin1Char('0'))) +
                     element(QStringLiteral("RefNo"), number) +
                     element(QStringLiteral("InvoiceNo"), tagOf(request, "InvoiceNo")) +
                     element(QStringLiteral("Purchase"), purchase->toText()) +
                     element(QStringLiteral("Authorize"), authorized.toText()) +
                     element(QStringLiteral("Balance"), balance.toText()) +
                     QStringLiteral("</TranResponse>\r\n"));
}

QString SimulatedProcessor::batch(const QString& request) {
    // A summary or close for a merchant not seen before creates an empty batch for it.
    Batch* open = batchOf(tagOf(request, "MerchantID"));
    if (!open)
        return reply(QStringLiteral("Error"), QStringLiteral("Merchant not accepted"),
                     QStringLiteral("004012"));
    cards::Money net;
    try {
        // Net is purchases less returns and may be negative; a difference out of range is answered
        // with an error.
        net = open->purchases - open->returns;
    } catch (const cards::MoneyOutOfRange&) {
        return reply(QStringLiteral("Error"), QStringLiteral("Amount out of range"),
                     QStringLiteral("004011"));
    }
    // The item count adds purchases and returns, the only credit requests that change the counts.
    const QString itemCount = QString::number(open->purchaseCount + open->returnCount);
    // A summary only reports; everything below it is a close.
    if (tagOf(request, "TranCode") == QLatin1String("BatchSummary"))
        return reply(
            QStringLiteral("Success"), QStringLiteral("Batch summary"), QStringLiteral("000000"),
            QStringLiteral("<BatchSummary>\r\n") +
                element(QStringLiteral("BatchNo"), QString::number(open->number)) +
                element(QStringLiteral("BatchItemCount"), itemCount) +
                element(QStringLiteral("NetBatchTotal"), net.toText()) +
                element(QStringLiteral("CreditPurchaseCount"), QString::number(open->purchaseCount)) +
                element(QStringLiteral("CreditPurchaseAmount"), open->purchases.toText()) +
                element(QStringLiteral("CreditReturnCount"), QString::number(open->returnCount)) +
                element(QStringLiteral("CreditReturnAmount"), open->returns.toText()) +
                element(QStringLiteral("DebitPurchaseCount"), QStringLiteral("0")) +
                element(QStringLiteral("DebitPurchaseAmount"), QStringLiteral("0.00")) +
                element(QStringLiteral("DebitReturnCount"), QStringLiteral("0")) +
                element(QStringLiteral("DebitReturnAmount"), QStringLiteral("0.00")) +
                QStringLiteral("</BatchSummary>\r\n"));
    // A close must carry the totals of the batch as it stands.
    if (tagOf(request, "BatchItemCount") != itemCount || tagOf(request, "NetBatchTotal") != net.toText())
        return reply(QStringLiteral("Error"), QStringLiteral("Batch totals do not match"),
                     QStringLiteral("004020"));
    // The batch is emptied and renumbered in place, so the merchant's next credit goes into the
    // next number, and the reply names the batch just closed.
    const int closed = open->number;
    *open = Batch();
    open->number = closed + 1;
    return reply(QStringLiteral("Success"), QStringLiteral("Batch %1 closed").arg(closed),
                 QStringLiteral("000000"), element(QStringLiteral("BatchNo"), QString::number(closed)));
}

QString SimulatedProcessor::answer(const QString& request) {
    const QString tranCode = tagOf(request, "TranCode");
    // Initialization succeeds only for a reader in kReaders whose pad types include the requested
    // PadType, such as PinPad_E2E with PINPAD.
    if (tranCode == QLatin1String("SecureDeviceInit")) {
        const QString id = tagOf(request, "SecureDevice");
        const QString padType = tagOf(request, "PadType");
        for (const Device& reader : kReaders)
            if (id == QLatin1String(reader.id) &&
                QString::fromLatin1(reader.padTypes).split(QLatin1Char(' ')).contains(padType))
                return reply(QStringLiteral("Success"), QStringLiteral("Device initialized"),
                             QStringLiteral("000000"));
        return reply(QStringLiteral("Error"), QStringLiteral("Device not found"), QStringLiteral("003327"));
    }
    // These are checked before the EMV prefix test below, so they never reach credit.
    if (tranCode == QLatin1String("EMVPadReset") || tranCode == QLatin1String("EMVParamDownload"))
        return reply(QStringLiteral("Success"), tranCode + QStringLiteral(" done"), QStringLiteral("000000"));
    if (tranCode == QLatin1String("BatchSummary") || tranCode == QLatin1String("BatchClose"))
        return batch(request);
    // TranType decides before TranCode: a PrePaid request goes to gift even if its TranCode starts
    // with EMV.
    if (tagOf(request, "TranType") == QLatin1String("PrePaid"))
        return gift(request, tagOf(request, "AcctNo"));
    // Credit takes TranType Credit, plus any EMV or ByRecordNo TranCode whose TranType is not
    // PrePaid.
    if (tagOf(request, "TranType") == QLatin1String("Credit") || tranCode.startsWith(QLatin1String("EMV")) ||
        tranCode.contains(QLatin1String("ByRecordNo")))
        return credit(request, tagOf(request, "AcctNo"));
    if (tranCode == QLatin1String("ServerVersion"))
        return reply(QStringLiteral("Success"), QStringLiteral("Server version"), QStringLiteral("000000"),
                     element(QStringLiteral("ProductVersion"), QStringLiteral("1.0")) +
                         element(QStringLiteral("Provider"), QStringLiteral("Host Processor")) +
                         element(QStringLiteral("ProductName"), QStringLiteral("OVT Card Server")) +
                         element(QStringLiteral("ProductClass"), QStringLiteral("Stand-in")));
    // Any other TranCode is refused, with its name cut to 40 characters.
    return reply(QStringLiteral("Error"), QStringLiteral("Transaction not supported: ") + tranCode.left(40),
                 QStringLiteral("004010"));
}

QString SimulatedProcessor::essentials(const QString& request) {
    QString kept;
    // Each kept tag is cut to kMaxAccountText and written back as an element, so tagOf reads the
    // kept text like the full request; a missing tag is kept with an empty value.
    for (const char* tag :
         {"TranCode", "TranType", "MerchantID", "InvoiceNo", "Purchase", "Gratuity", "MinLen"})
        kept += element(QString::fromLatin1(tag), tagOf(request, tag).left(kMaxAccountText));
    return kept;
}

QString SimulatedProcessor::answerCardRead(const QString& request, const QString& track) {
    // An empty track is what expire passes for a read that timed out.
    if (track.isEmpty())
        return reply(QStringLiteral("Error"), QStringLiteral("No card was read"), QStringLiteral("003360"));
    const QString tranCode = tagOf(request, "TranCode");
    // GetPrePaidStripe only reads the stripe and returns the track, without running a transaction.
    const bool stripeRead = tranCode == QLatin1String("GetPrePaidStripe");
    if (tagOf(request, "TranType") == QLatin1String("PrePaid")) {
        // A gift track shorter than the read asks for (or the gift minimum) is not read.
        bool named = false;
        const int minLength = tagOf(request, "MinLen").toInt(&named);
        // A stripe read whose MinLen parses uses that length, and any other gift read uses
        // kMinGiftTrack; a MinLen of 10, for example, refuses an 8-character track.
        if (track.size() < (stripeRead && named ? minLength : kMinGiftTrack))
            return reply(QStringLiteral("Error"), QStringLiteral("Card stripe too short"),
                         QStringLiteral("003360"));
        // Other gift requests run against the digits of the track's card number.
        if (!stripeRead)
            return gift(request, cardNumberOfTrack(track));
    }
    // A stripe read returns the track itself, whatever its TranType, once any PrePaid length check
    // has passed.
    if (stripeRead)
        return reply(QStringLiteral("Success"), QStringLiteral("Card read"), QStringLiteral("000000"),
                     QStringLiteral("<TranResponse>\r\n") + element(QStringLiteral("PrePaidTrack2"), track) +
                         QStringLiteral("</TranResponse>\r\n"));
    // A swiped track's card number is its digits before "="; a typed number is taken as it is.
    return credit(request, cardNumberOfTrack(track));
}

} // namespace cardserver
