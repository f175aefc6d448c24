// What the card service keeps of its requests: the transaction log, the audit files and the request dumps.
#include "cards/CardServices.h"

#include "cards/CardText.h"
#include "core/PhoneFormat.h"
#include "data/CardTransactions.h"
#include "db/DbError.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>

namespace cards {
namespace {

// "mm-dd-yyyy h:nn am/pm"
QString historyTime(const QDateTime& time) {
    // Hour without a leading zero and lower-case am or pm.
    return time.toString(QStringLiteral("MM-dd-yyyy h:mm ap"));
}

QString yesNo(bool value) {
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

// A number read from a stripe may be an employee card, whose digits are the staff member's PIN: no part of it
// is written anywhere.
bool cardNumberWhollySecret(const CardTransaction& t) {
    // Only a GetPrepaidStripe read is hidden whole; other card numbers go through maskCardNumber.
    return t.ActionCode == CardAction::GetPrepaidStripe;
}

QStringList secretsOf(const CardTransaction& t) {
    // Every value masked out of any text this service writes; for a stripe read, the number's
    // digits alone are added, so it is also masked where it appears without separators.
    QStringList secrets = {t.CardNumber, t.Track2, t.Token, t.CardCVV, t.CardStreet, t.CardPostalCode};
    if (cardNumberWhollySecret(t))
        secrets << core::keepOnlyDigits(t.CardNumber, 0);
    return secrets;
}

QString maskedCardNumber(const CardTransaction& t) {
    return cardNumberWhollySecret(t) ? maskWhole(t.CardNumber) : maskCardNumber(t.CardNumber);
}

// The message as the log keeps it: a reply's text may echo a secret of the request.
QString loggedMessage(const CardTransaction& t) {
    return maskSecrets(t.ResponseMessage, secretsOf(t), cardNumberWhollySecret(t));
}

} // namespace

void CardServices::SetTransTable(data::CardTransactions* log) {
    m_transTable = log;
}

// Each failure sets the message, clears ResponseGood and returns false, leaving the caller to stop
// before any request is sent.
bool CardServices::FillFromStoredTransaction(CardTransaction& t) {
    if (!m_transTable) {
        t.ResponseMessage = QStringLiteral("tblTransaction is nil - programmer error");
        t.ResponseGood = false;
        return false;
    }
    const std::optional<data::CardTransactionRow> row = m_transTable->find(t.TRID);
    if (!row) {
        t.ResponseMessage = QStringLiteral("Invalid Transaction ID");
        t.ResponseGood = false;
        return false;
    }
    try {
        FillAmountsFromStoredTransaction(t, *row);
    } catch (const MoneyOutOfRange&) {
        t.ResponseMessage = QStringLiteral("Amount out of range");
        t.ResponseGood = false;
        return false;
    }
    // A token the caller already holds wins; every other stored field below replaces the
    // transaction's value.
    if (t.Token.isEmpty())
        t.Token = row->token;
    t.ReferenceNumber = row->referenceNumber;
    t.AuthorizationCode = row->authorizationCode;
    t.AcqReferenceNumber = row->acqReferenceNumber;
    t.ProcessData = row->processData;
    return true;
}

// Each action takes only the stored amounts it needs. A return clears the gratuity and, when given
// no amount, refunds stored purchase plus gratuity: 20.00 and 3.00 give 23.00. A void takes both
// stored amounts exactly; a purchase adjust only the original authorized amount; post-auth and
// bar-tab end take the stored purchase only when none was given and the token is the processor's.
// An out-of-range stored amount leaves as MoneyOutOfRange.
void CardServices::FillAmountsFromStoredTransaction(CardTransaction& t, const data::CardTransactionRow& row) {
    const Money purchase = Money::fromDouble(row.purchaseAmount);
    const Money gratuity = Money::fromDouble(row.gratuityAmount);
    t.InvoiceNumber = row.invoice;
    t.MerchantNumber = row.merchantId;
    switch (t.ActionCode) {
    case CardAction::Return:
        t.GratuityAmount = Money();
        if (t.PurchaseAmount.isZero())
            t.PurchaseAmount = purchase + gratuity;
        break;
    case CardAction::VoidSale:
        t.PurchaseAmount = purchase;
        t.GratuityAmount = gratuity;
        break;
    case CardAction::PurchaseAdjust:
        t.OriginalAuthorizedAmount = Money::fromDouble(row.originalAuthorized);
        break;
    case CardAction::PostAuth:
    case CardAction::BarTabEnd:
        if (t.PurchaseAmount.isZero() && m_tokenType == cards::TokenType::Processor)
            t.PurchaseAmount = purchase;
        break;
    case CardAction::GratuityAdjust:
        if (t.PurchaseAmount.isZero())
            t.PurchaseAmount = purchase;
        break;
    default:
        t.PurchaseAmount = purchase;
        t.GratuityAmount = gratuity;
        break;
    }
}

void CardServices::AddToTransactionLog(CardTransaction& t) {
    if (!m_transTable)
        return;
    int reference = 0;
    // A return gets a row of its own: the sale's TRID moves to referenceTrid and TRID 0 makes the
    // code below append a new row.
    if (t.ActionCode == CardAction::Return) {
        reference = t.TRID; // a return is a row of its own that names its sale
        t.TRID = 0;
    }
    const QDateTime now = LocalNow();
    // Nothing is committed unless a commit below is reached; the throw for a vanished row leaves
    // before any write.
    db::Transaction transaction(m_transTable->connection());
    data::CardTransactionRow before;
    data::CardTransactionRow row;
    if (t.TRID < 1) {
        // Only a new row records the card: the last four characters of the masked number, the
        // issuer and the customer; an existing row keeps its own.
        row.maskedCardNumber = maskedCardNumber(t).right(4);
        row.cardIssuer = t.Issuer;
        row.customerCode = t.CustomerCode;
    } else {
        const std::optional<data::CardTransactionRow> stored = m_transTable->find(t.TRID);
        if (!stored)
            throw db::DbError(db::DbErrorKind::ChangedByAnotherStation,
                              QStringLiteral("The card transaction #%1 is no longer there.").arg(t.TRID));
        before = row = *stored;
        // A failed follow-up action leaves the row's amounts and action as they were and only adds
        // a FAILED history entry and the masked message.
        if (!t.ResponseGood) {
            row.history += QStringLiteral("FAILED: ") + t.ActionCodeDescription() + QStringLiteral(" (") +
                           historyTime(now) + QStringLiteral(");");
            row.responseMessage = loggedMessage(t);
            m_transTable->update(before, row);
            transaction.commit();
            return;
        }
        // Before the action is overwritten, the previous action and its time are appended to the
        // history, so the history lists every earlier action in order.
        row.history +=
            row.action + QStringLiteral(" (") + historyTime(row.processTime) + QStringLiteral(");");
    }
    row.action = t.ActionCodeDescription();
    row.processTime = now;
    row.cashier = t.Cashier;
    row.laneId = Settings.LaneID;
    row.invoice = t.InvoiceNumber;
    row.merchantId = t.MerchantNumber;
    // A partial approval logs what was authorized less the gratuity: purchase 50.00, authorized
    // 30.00 and gratuity 5.00 log a purchase of 25.00.
    const bool authorizedOther = t.AuthorizedAmount > Money() && t.AuthorizedAmount != t.PurchaseAmount;
    // In currency units, as the column holds them: no difference of two amounts can leave that range.
    row.purchaseAmount = authorizedOther ? t.AuthorizedAmount.toDouble() - t.GratuityAmount.toDouble()
                                         : t.PurchaseAmount.toDouble();
    row.gratuityAmount = t.GratuityAmount.toDouble();
    // The original authorized amount is written once, by the first action that has one, and later
    // actions keep it.
    if (t.AuthorizedAmount > Money() && row.originalAuthorized == 0)
        row.originalAuthorized = t.AuthorizedAmount.toDouble();
    row.referenceNumber = t.ReferenceNumber;
    // The first authorization code kept is never replaced by a later action's.
    if (row.authorizationCode.isEmpty())
        row.authorizationCode = t.AuthorizationCode;
    row.acqReferenceNumber = t.AcqReferenceNumber;
    row.token = t.Token;
    row.processData = t.ProcessData;
    row.responseMessage = loggedMessage(t);
    row.responseGood = t.ResponseGood;
    // AVS and CVV results replace the stored ones only when this reply has one.
    if (const QString avs = t.AVSResponseText(); !avs.isEmpty())
        row.avsResponse = avs;
    if (const QString cvv = t.CVVResponseText(); !cvv.isEmpty())
        row.cvvResponse = cvv;
    row.referenceTrid = reference;
    // A return's history starts fresh with its sale's id, for example "Return of Sale #42" for
    // TRID 42.
    if (t.ActionCode == CardAction::Return)
        row.history = QStringLiteral("Return of Sale #") + QString::number(reference);
    // The appended row's id goes back into the transaction, so a later action on it updates this
    // row.
    if (t.TRID < 1)
        t.TRID = m_transTable->append(row);
    else
        m_transTable->update(before, row);
    transaction.commit();
}

void CardServices::SaveCardTransProperties(const CardTransaction& t, QStringList& list) const {
    // The first call on an empty list writes the request heading; a call on a list that already
    // holds it adds a blank line and the reply heading.
    if (!list.isEmpty())
        list << QStringLiteral(" ") << QStringLiteral("REPONSE **************");
    else
        list << QStringLiteral("REQUEST **************");
    // Each property becomes a "Name= value" line; Log is joined with line breaks, so one property
    // can span several lines.
    const auto add = [&list](const char* name, const QString& value) {
        list << QString::fromLatin1(name) + QStringLiteral("= ") + value;
    };
    add("TRID", QString::number(t.TRID));
    add("ActionCodeName", t.ActionCodeName(m_tokenType));
    add("ActionCodeDescription", t.ActionCodeDescription());
    add("AuthorizationCode", t.AuthorizationCode);
    add("BalanceAmount", t.BalanceAmount.toText());
    add("CardNumber", maskedCardNumber(t));
    add("CardName", t.CardName);
    add("Cashier", t.Cashier);
    add("CustomerCode", t.CustomerCode);
    add("Frequency", QString::number(static_cast<int>(t.Frequency)));
    add("ForceDuplication", yesNo(t.ForceDuplicate));
    add("GratuityAmount", t.GratuityAmount.toText());
    add("InvoiceNumber", t.InvoiceNumber);
    add("Issuer", t.Issuer);
    add("Log", t.Log.join(QLatin1Char('\n')));
    add("MerchantNumber", t.MerchantNumber);
    add("MIDType", QString::number(static_cast<int>(t.MIDType)));
    add("PurchaseAmount", t.PurchaseAmount.toText());
    add("OriginalAuthorizedAmount", t.OriginalAuthorizedAmount.toText());
    add("AuthorizedAmount", t.AuthorizedAmount.toText());
    add("ReferenceNumber", t.ReferenceNumber);
    add("AcqReferenceNumber", t.AcqReferenceNumber);
    add("ProcessData", t.ProcessData);
    add("RequestResult", t.RequestResult);
    add("ResponseMessage", t.ResponseMessage);
    add("AVSResponse", t.AVSResponse);
    add("CVVResponse", t.CVVResponse);
    add("ResponseGood", yesNo(t.ResponseGood));
    add("TaxAmount", t.TaxAmount.toText());
    add("TaxExempt", yesNo(t.TaxExempt));
    add("Token", maskWhole(t.Token));
    add("Track2", maskWhole(t.Track2));
    add("TransactionType", t.TransactionType());
    add("Points", QString::number(t.Points));
    add("Units", QString::number(t.Units));
    add("Price", t.Price.toText());
    add("PromoID", QString::number(t.PromoID));
    add("PointsBalance", QString::number(t.PointsBalance));
    add("PromptForNumber", yesNo(t.PromptForNumber));
    add("PromptForGratuity", yesNo(t.PromptForGratuity));
    add("LastFourCheck", t.LastFourCheck);
    add("CardReceipt", t.CardReceipt);
}

void CardServices::StartCardTransAudit(const CardTransaction& t) {
    if (!Settings.DoCardTransAudit)
        return;
    // A fresh list for each request, and the secrets taken before the request, since its reply may
    // replace the card number or token.
    m_cardTransAudit = QStringList();
    m_auditSecrets = secretsOf(t);
    SaveCardTransProperties(t, *m_cardTransAudit);
}

void CardServices::EndCardTransAudit(const CardTransaction& t) {
    if (!Settings.DoCardTransAudit || !m_cardTransAudit)
        return;
    SaveCardTransProperties(t, *m_cardTransAudit);
    // The secrets as they stood before the request and after it.
    WriteRecordFile(QStringLiteral("-CT-Audit.txt"),
                    m_cardTransAudit->join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"),
                    secretsOf(t) + m_auditSecrets, cardNumberWhollySecret(t));
    // Cleared, so an End without a new Start writes no second file.
    m_cardTransAudit.reset();
}

void CardServices::SaveDump(const QString& nameEnding, const QString& text, const CardTransaction* t) {
    if (Settings.SaveXMLtoFile)
        WriteRecordFile(nameEnding, text, t ? secretsOf(*t) : QStringList(), t && cardNumberWhollySecret(*t));
}

void CardServices::WriteRecordFile(const QString& nameEnding, const QString& text, const QStringList& secrets,
                                   bool cardNumberWhole) {
    const QString folder = Settings.RecordFolder;
    QDir().mkpath(folder);
    // The counter rises on every write, including one whose file fails to open, and leads the file
    // name: the seventh write ending in "-CT-Audit.txt" is named "7-CT-Audit.txt". A file that
    // cannot be opened is silently not written.
    QFile file(QDir(folder).filePath(QString::number(++m_xmlFileCount) + nameEnding));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(maskSecrets(text, secrets, cardNumberWhole).toUtf8());
}

} // namespace cards
