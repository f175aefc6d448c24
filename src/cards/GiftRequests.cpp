// Gift-card actions: their tags in the card request, and the road through the gift library.
#include "cards/CardServices.h"

#include "cards/CardReplyReading.h"
#include "cards/GiftLibrary.h"
#include "cards/JsonValue.h"
#include "cards/XmlReply.h"

namespace cards {
namespace {

// The library's request type of a gift action; nothing for one it cannot do.
std::optional<int> giftRequestType(CardAction action) {
    // Actions without a case here yield nothing, and ProcessGiftLibraryRequest then refuses them
    // with a message.
    switch (action) {
    case CardAction::GiftBalance:
        return 0;
    case CardAction::GiftSale:
        return 1;
    case CardAction::GiftActivation:
        return 2;
    case CardAction::GiftReturn:
        return 3;
    case CardAction::GiftReload:
        return 4;
    case CardAction::GiftVoidActivation:
        return 5;
    case CardAction::GiftVoidReload:
        return 1; // undone as a sale
    case CardAction::GiftVoidSale:
        return 4; // undone as a reload
    default:
        return std::nullopt;
    }
}

// An amount of the library's reply, when it reads as a number; otherwise the amount stays as it was. False
// when the reply holds a value that does not read: a missing key, or null, holds none.
bool readJsonAmount(const QString& reply, const QString& key, Money& amount) {
    // For example, "12.50" sets the amount and returns true, "abc" leaves the amount as it was and
    // returns false, and a missing key returns true with the amount untouched.
    const QString text = jsonValue(key, reply).trimmed();
    if (text.isEmpty() || text == QLatin1String("null"))
        return true;
    const std::optional<Money> value = Money::parse(text);
    if (value)
        amount = *value;
    return value.has_value();
}

} // namespace

void CardServices::AddGiftTags(CardTransaction& t) {
    // With no gift processor configured, no gift tags are written at all.
    if (Settings.GiftProcessorKind == GiftProcessor::None)
        return;
    if (t.ActionCode == CardAction::GiftBalance) {
        // A balance check with no invoice gets a fixed one, which also becomes the reference, and
        // it always carries a zero purchase amount.
        if (t.InvoiceNumber.isEmpty())
            t.InvoiceNumber = QStringLiteral("Balance Check");
        m_xmlRequest.addTagPair(QStringLiteral("InvoiceNo"), t.InvoiceNumber);
        m_xmlRequest.addTagPair(QStringLiteral("RefNo"), t.InvoiceNumber);
        AddAmounts({{"Purchase", Money()}});
        return;
    }
    const bool isVoid =
        t.ActionCode == CardAction::GiftVoidActivation || t.ActionCode == CardAction::GiftVoidSale ||
        t.ActionCode == CardAction::GiftVoidReturn || t.ActionCode == CardAction::GiftVoidReload;
    AddDuplicateOverride(t);
    // Voids of sales, returns and reloads refer back to the earlier transaction's reference
    // number; a void activation and all non-void actions use the invoice number.
    const bool referenceOfSale = isVoid && t.ActionCode != CardAction::GiftVoidActivation;
    m_xmlRequest.addTagPair(QStringLiteral("RefNo"), referenceOfSale ? t.ReferenceNumber : t.InvoiceNumber);
    AddAmounts({{"Purchase", t.PurchaseAmount}});
    // Only voids add the earlier authorization code.
    if (isVoid) {
        m_xmlRequest.addLine(QStringLiteral("<TranInfo>"));
        m_xmlRequest.addTagPair(QStringLiteral("AuthCode"), t.AuthorizationCode);
        m_xmlRequest.addLine(QStringLiteral("</TranInfo>"));
    }
}

void CardServices::ProcessGiftLibraryRequest(CardTransaction& t) {
    const std::optional<int> type = giftRequestType(t.ActionCode);
    // Non-gift actions return with the transaction untouched; the type is looked up first but only
    // used past this check.
    if (!isGiftAction(t.ActionCode))
        return;
    if (!type) {
        t.ResponseMessage = QStringLiteral("Action is not suppored.");
        t.ResponseGood = false;
        return;
    }
    // The placeholder merchant "Gift Card" is swapped for the configured gift number before it is
    // sent.
    if (t.MerchantNumber == QLatin1String("Gift Card"))
        t.MerchantNumber = Settings.GiftNumber;
    GiftLibrary::Request request;
    request.type = *type;
    request.forceDuplicate = t.ForceDuplicate;
    request.testMode = Settings.TestMode;
    request.merchantID = t.MerchantNumber;
    request.cardNumber = t.CardNumber;
    request.amount = t.PurchaseAmount.toText();
    request.gratuity = t.GratuityAmount.toText();
    request.invoice = t.InvoiceNumber;
    request.cashier = t.Cashier;
    request.reference = t.ReferenceNumber;

    // Every path past this point reaches EndCardTransAudit, so the audit start and end stay
    // paired.
    StartCardTransAudit(t);
    GiftLibrary library(Settings.GiftLibraryName);
    const std::optional<bool> started = library.Start();
    if (!started)
        t.ResponseMessage = QStringLiteral("GiftCardXE2.dll is not found");
    else if (!*started)
        t.ResponseMessage = QStringLiteral("Cannot Start Gift Card DLL");
    // When the library has no SendRequest export, no response fields are set and ResponseGood
    // keeps whatever the caller left.
    if (const std::optional<QString> reply = library.Send(request)) {
        m_xmlResponse = replyLines(*reply);
        t.ResponseXML = *reply;
        // Success needs the StatusCode text to be exactly 200.
        t.ResponseGood = jsonValue(QStringLiteral("StatusCode"), *reply) == QLatin1String("200");
        if (t.ResponseGood) {
            t.ResponseMessage = jsonValue(QStringLiteral("ServerMessage"), *reply);
            t.RequestResult = QStringLiteral("Approved");
        } else {
            // The failure message joins three reply values: Message "Declined", ErrorCode "E1" and
            // ErrorMessage "Expired" give "Declined (E1) Expired".
            t.ResponseMessage = jsonValue(QStringLiteral("Message"), *reply) + QStringLiteral(" (") +
                                jsonValue(QStringLiteral("ErrorCode"), *reply) + QStringLiteral(") ") +
                                jsonValue(QStringLiteral("ErrorMessage"), *reply);
            t.RequestResult = QStringLiteral("Error");
        }
        SaveDump(QStringLiteral("JSONResponse.txt"), replyText(m_xmlResponse), &t);
        // Both amounts are read from every reply, but unreadable ones are reported only for an
        // approved request.
        const bool balanceRead = readJsonAmount(*reply, QStringLiteral("CardBalance"), t.BalanceAmount);
        const bool authorizedRead =
            readJsonAmount(*reply, QStringLiteral("FinalTransactionAmount"), t.AuthorizedAmount);
        if (t.ResponseGood)
            noteUnreadableAmounts(t, authorizedRead, balanceRead);
        // The reference is replaced by the reply's code, which is empty if the reply has none.
        t.ReferenceNumber = jsonValue(QStringLiteral("ReferenceCode"), *reply);
        AddToTransactionLog(t);
    }
    const std::optional<bool> stopped = library.Stop();
    // A failed stop overrides any earlier message; a missing StopGiftCard export is ignored.
    if (stopped && !*stopped)
        t.ResponseMessage = QStringLiteral("Cannot Stop GiftCard DLL");
    EndCardTransAudit(t);
}

} // namespace cards
