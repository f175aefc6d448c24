#pragma once

#include "cards/CardAction.h"
#include "cards/CardSettings.h"
#include "cards/Money.h"

#include <QString>
#include <QStringList>

namespace cards {

// One card request and its result: whoever starts a card operation fills it in, hands it to the card service
// and reads the result back. The service never keeps it beyond the operation.
class CardTransaction {
public:
    int TRID = 0; // row of the transaction log to continue; 0 = none yet
    QString CardNumber;
    bool ForceDuplicate = false;
    QString InvoiceNumber;
    QString CardName;
    QString Track2;
    CardAction ActionCode = CardAction::None;
    QString Cashier;
    QString Issuer; // card type from the reply
    bool CardPresent = false;
    Money TaxAmount;
    bool TaxExempt = false;
    Money PurchaseAmount;
    Money OriginalAuthorizedAmount;
    Money BalanceAmount;
    QString CardStreet;
    QString CardPostalCode;
    QString CardCVV;
    QString AuthorizationCode;
    QString CustomerCode;
    QString ResponseXML;
    QString CardReceipt; // print data made from the reply
    bool ResponseGood = false;
    QString ResponseMessage;
    QString RequestResult; // the reply's command status
    QString AVSResponse;   // address verification result code
    QString CVVResponse;   // card verification result code
    QString AcqReferenceNumber;
    QString ReferenceNumber;
    QStringList Log;
    Money GratuityAmount;
    QString MerchantNumber;
    MerchantType MIDType = MerchantType::Unknown;
    int Points = 0;
    int Units = 0;
    int PromoID = 0;
    Money Price;
    int PointsBalance = 0;
    cards::Frequency Frequency = Frequency::OneTime;
    QString Token; // record number of an earlier transaction
    QString ProcessData;
    Money AuthorizedAmount;
    bool PromptForNumber = false; // the device prompts for the card number
    QString LastFourCheck;
    bool PromptForGratuity = false;
    int EMVResetCount = -1; // -1: not set

    // Back to the start values, except that the merchant type becomes in-store and the gratuity prompt and
    // the EMV reset count stay.
    void Clear();

    QString ExpirationDate() const { return m_expDate; }
    void SetExpirationDate(const QString& date); // keeps only its digits
    bool CardSwiped() const { return m_cardSwiped; }
    void SetCardSwiped(bool swiped); // a swiped card is also present

    bool HaveToken(TokenType tokenType) const;
    // Not empty and not masked (no "X" in either case).
    bool HaveCardNumber() const;
    QString ActionCodeName(TokenType tokenType) const {
        return actionCodeName(ActionCode, HaveToken(tokenType));
    }
    QString ActionCodeDescription() const { return actionCodeDescription(ActionCode); }
    QString TransactionType() const { return transactionType(ActionCode); }
    QString FrequencyAsString() const;
    // The EMV reset count, 2 when none was set.
    int ResetCount();

    // Address and card verification results as people read them, and whether they allow the sale.
    QString AVSResponseText() const;
    QString CVVResponseText() const;
    bool IsAVSResponseGood() const;
    bool IsCVVResponseGood() const;

private:
    QString m_expDate;
    bool m_cardSwiped = false;
};

} // namespace cards
