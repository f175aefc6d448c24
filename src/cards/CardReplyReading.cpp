/*
 * Turns a payment control's XML reply into the fields of a card transaction. readCardReply removes
 * tabs, reads status, codes, token and issuer through xmlValue, and takes the card number from
 * cardNumberOf. On approval it reads the amounts through readAmount, which tells a missing tag
 * from an unreadable one, and noteUnreadableAmounts adds a line to the message for each unreadable
 * one. On refusal it builds the user's message from the reply's text, origin and return code.
 */
#include "cards/CardReplyReading.h"

#include "cards/XmlReply.h"

namespace cards {
namespace {

// An amount of the reply, when it is there and reads as one. False when it is there and does not read.
bool readAmount(const QString& reply, const QString& tag, Money& amount) {
    const QString text = xmlValue(tag, reply);
    // A missing or blank tag is not an error: the amount keeps its value and the result is true;
    // only text that fails Money::parse gives false.
    if (text.trimmed().isEmpty())
        return true;
    const std::optional<Money> value = Money::parse(text);
    if (value)
        amount = *value;
    return value.has_value();
}

QString cardNumberOf(const QString& reply, const CardTransaction& t) {
    const QString accountNumber = xmlValue(QStringLiteral("AcctNo"), reply);
    const int code = static_cast<int>(t.ActionCode);
    // A stripe read keeps the part of PrePaidTrack2 before '=': "1234=5678" gives "1234". With no
    // '=' or one at the very start, AcctNo is used when it has a value, else the track text as
    // read.
    if (t.ActionCode == CardAction::GetPrepaidStripe) {
        QString number = xmlValue(QStringLiteral("PrePaidTrack2"), reply);
        const qsizetype equals = number.indexOf(QLatin1Char('='));
        if (equals >= 1)
            number = number.left(equals);
        else if (!accountNumber.isEmpty())
            number = accountNumber;
        return number;
    }
    // Action codes outside 15 to 24 always take the reply's AcctNo; inside that range the
    // transaction's own number is kept when it has one.
    if (code < 15 || code > 24)
        return accountNumber;
    return t.CardNumber.isEmpty() ? accountNumber : t.CardNumber;
}

} // namespace

void noteUnreadableAmounts(CardTransaction& approval, bool authorizedRead, bool balanceRead) {
    if (!authorizedRead)
        approval.ResponseMessage += QStringLiteral("\rThe authorized amount could not be read.");
    if (!balanceRead)
        approval.ResponseMessage += QStringLiteral("\rThe card balance could not be read.");
}

bool readCardReply(const QString& replyWithTabs, CardTransaction& t) {
    QString reply = replyWithTabs;
    // Tabs go before any reading, so ResponseXML and every value read are without them.
    reply.remove(QLatin1Char('\t'));
    const auto value = [&reply](const char* tag) { return xmlValue(QString::fromLatin1(tag), reply); };

    t.ResponseXML = reply;
    t.RequestResult = value("CmdStatus");
    t.AVSResponse = value("AVSResult");
    t.CVVResponse = value("CVVResult");
    // These fields take whatever the reply gives, replacing the values the request was sent with.
    t.CardNumber = cardNumberOf(reply, t);
    t.AuthorizationCode = value("AuthCode");
    t.AcqReferenceNumber = value("AcqRefData");
    t.Token = value("RecordNo");
    t.Issuer = value("CardType");
    const bool prePaid = t.TransactionType() == QLatin1String("PrePaid");
    if (prePaid)
        readAmount(reply, QStringLiteral("Purchase"), t.PurchaseAmount);

    const bool approved = t.RequestResult.compare(QLatin1String("Approved"), Qt::CaseInsensitive) == 0 ||
                          t.RequestResult.compare(QLatin1String("Success"), Qt::CaseInsensitive) == 0;
    const QString textResponse = value("TextResponse");
    if (approved) {
        t.ResponseMessage = t.RequestResult + QStringLiteral("  ") + textResponse;
        t.ReferenceNumber = value("RefNo");
        t.ProcessData = value("ProcessData");
        // Amounts are read only for a prepaid action, a Sale, or a partial approval; the gratuity
        // only for a Sale that prompted for one.
        if (prePaid || t.ActionCode == CardAction::Sale ||
            textResponse.compare(QLatin1String("PARTIAL AP"), Qt::CaseInsensitive) == 0) {
            const bool authorizedRead = readAmount(reply, QStringLiteral("Authorize"), t.AuthorizedAmount);
            if (t.PromptForGratuity && t.ActionCode == CardAction::Sale)
                readAmount(reply, QStringLiteral("Gratuity"), t.GratuityAmount);
            const bool balanceRead = readAmount(reply, QStringLiteral("Balance"), t.BalanceAmount);
            noteUnreadableAmounts(t, authorizedRead, balanceRead);
        }
        return true;
    }
    const QString code = value("DSIXReturnCode");
    // Return code 003360 shows a request to swipe again in place of the reply's text; any code but
    // 000000 is appended as " #" and the code.
    const QString text = code == QLatin1String("003360")
                             ? QStringLiteral("Card stripe not read, please swipe the card again.")
                             : textResponse;
    t.ResponseMessage = text + QStringLiteral("\r(Message Origin: ") + value("ResponseOrigin") +
                        QLatin1Char(')') +
                        (code == QLatin1String("000000") ? QString() : QStringLiteral(" #") + code);
    return false;
}

} // namespace cards
