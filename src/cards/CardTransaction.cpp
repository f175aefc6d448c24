/*
 * Behaviour of the card request record. Clear readies it for the next operation, and the setters
 * keep the expiration date and swipe flag consistent. HaveToken decides from the token type
 * whether the request names an earlier transaction. The verification helpers turn one-letter
 * address and card-code results into text and a pass or fail.
 */
#include "cards/CardTransaction.h"

#include "core/PhoneFormat.h"

#include <QHash>

namespace cards {
namespace {

// A one-character result reads as its table's text, an unknown one as nothing; any other is kept as it is.
QString resultText(const QString& code, const QHash<QChar, QString>& table) {
    // Empty or multi-character codes come back unchanged; a single character missing from the
    // table gives an empty text, for example "Q" with the address table.
    if (code.size() != 1)
        return code;
    return table.value(code[0]);
}

} // namespace

void CardTransaction::Clear() {
    // These are read before the assignment below returns every field, private ones included, to
    // its default. The merchant type is set afterwards because its default is Unknown.
    const bool promptForGratuity = PromptForGratuity;
    const int resetCount = EMVResetCount;
    QStringList log = std::move(Log);
    *this = CardTransaction();
    log.clear();
    Log = std::move(log);
    MIDType = MerchantType::InStore;
    PromptForGratuity = promptForGratuity;
    EMVResetCount = resetCount;
}

void CardTransaction::SetExpirationDate(const QString& date) {
    m_expDate = core::keepOnlyDigits(date, 0);
}

void CardTransaction::SetCardSwiped(bool swiped) {
    m_cardSwiped = swiped;
    // Clearing the flag leaves CardPresent as it is.
    if (swiped)
        CardPresent = true;
}

bool CardTransaction::HaveToken(TokenType tokenType) const {
    switch (tokenType) {
    case TokenType::None:
        return false;
    case TokenType::Processor:
        return !Token.isEmpty();
    case TokenType::CardServer:
        // With card-server tokens a token counts only for void sales and tip adjustments, so a
        // sale holding a token still reports none. ActionCodeName is built from this result.
        return (ActionCode == CardAction::VoidSale || ActionCode == CardAction::GratuityAdjust) &&
               !Token.isEmpty();
    }
    return false;
}

bool CardTransaction::HaveCardNumber() const {
    // A number that came back masked, such as "XXXXXXXXXXXX1234", does not count as a card number.
    return !CardNumber.isEmpty() && !CardNumber.contains(QLatin1Char('X'), Qt::CaseInsensitive);
}

QString CardTransaction::FrequencyAsString() const {
    return Frequency == Frequency::Recurring ? QStringLiteral("Recurring") : QStringLiteral("OneTime");
}

int CardTransaction::ResetCount() {
    // -1 means never set. The default of 2 is stored in the field, so later calls and direct reads
    // of the field both see 2.
    if (EMVResetCount == -1)
        EMVResetCount = 2;
    return EMVResetCount;
}

QString CardTransaction::AVSResponseText() const {
    static const QHash<QChar, QString> table = {
        {u'0', QStringLiteral("No response sent")},
        {u'A', QStringLiteral("Address matches, ZIP code does not")},
        {u'B', QStringLiteral("Address matches, postal code does not")},
        {u'C', QStringLiteral("No match on address or postal code")},
        {u'D', QStringLiteral("Street Address and postal code matches")},
        {u'M', QStringLiteral("Street Address and postal code matches")},
        {u'E', QStringLiteral("AVS error")},
        {u'G', QStringLiteral("Service not supported by non-US issuer")},
        {u'I', QStringLiteral("Address not verified for international transaction")},
        {u'N', QStringLiteral("No match on address or ZIP code")},
        {u'P', QStringLiteral("Postal code matches, address does not")},
        {u'R', QStringLiteral("Retry, system is unavailable or timed out")},
        {u'S', QStringLiteral("Service not supported by issuer")},
        {u'U', QStringLiteral("Address information is unavailable")},
        {u'W', QStringLiteral("9 digit ZIP code matches, address does not")},
        {u'X', QStringLiteral("Exact match")},
        {u'Y', QStringLiteral("Address and 5 digit ZIP code match")},
        {u'Z', QStringLiteral("5 digit ZIP code matches, address does not")},
    };
    return resultText(AVSResponse, table);
}

QString CardTransaction::CVVResponseText() const {
    static const QHash<QChar, QString> table = {
        {u'M', QStringLiteral("CVV2/CVC2/CID match")},
        {u'N', QStringLiteral("CVV2/CVC2/CID mismatch")},
        {u'P', QStringLiteral("Not processed")},
        {u'S', QStringLiteral("Issuer says CVV data should be present, merchant says no")},
        {u'U', QStringLiteral("Issuer is not certified for CVV")},
    };
    return resultText(CVVResponse, table);
}

bool CardTransaction::IsAVSResponseGood() const {
    // Any code that is not a single character, including an empty one, counts as good. Among
    // single characters only D, G, I, M, X, Y and 0 pass, so "N" or "Z" fail.
    return AVSResponse.size() != 1 || QStringLiteral("DGIMXY0").contains(AVSResponse[0]);
}

bool CardTransaction::IsCVVResponseGood() const {
    // Among single characters only "M" passes, so "N" fails; an empty code passes.
    return CVVResponse.size() != 1 || CVVResponse == QLatin1String("M");
}

} // namespace cards
