// What the card service keeps of its requests: the transaction log, the audit files and the request dumps.
#include "cards/CardServices.h"

#include "cards/CardText.h"
#include "cards/CardTransactionLog.h"
#include "db/DbError.h"
#include "db/Transaction.h"

#include <QDir>
#include <QFile>

namespace cards {
namespace {

// "mm-dd-yyyy h:nn am/pm"
QString historyTime(const QDateTime& time) {
    return time.toString(QStringLiteral("MM-dd-yyyy h:mm ap"));
}

QString yesNo(bool value) {
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

QStringList secretsOf(const CardTransaction& t) {
    return {t.CardNumber, t.Track2, t.Token};
}

} // namespace

void CardServices::SetTransTable(CardTransactionLog* log) {
    m_transTable = log;
}

bool CardServices::FillFromStoredTransaction(CardTransaction& t) {
    if (!m_transTable) {
        t.ResponseMessage = QStringLiteral("tblTransaction is nil - programmer error");
        t.ResponseGood = false;
        return false;
    }
    const std::optional<CardLogRow> row = m_transTable->Find(t.TRID);
    if (!row) {
        t.ResponseMessage = QStringLiteral("Invalid Transaction ID");
        t.ResponseGood = false;
        return false;
    }
    const Money purchase = Money::fromDouble(row->PurchaseAmount);
    const Money gratuity = Money::fromDouble(row->GratuityAmount);
    t.InvoiceNumber = row->Invoice;
    t.MerchantNumber = row->MerchantID;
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
        t.OriginalAuthorizedAmount = Money::fromDouble(row->OriginalAuthorized);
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
    if (t.Token.isEmpty())
        t.Token = row->Token;
    t.ReferenceNumber = row->ReferenceNumber;
    t.AuthorizationCode = row->AuthorizationCode;
    t.AcqReferenceNumber = row->AcqReferenceNumber;
    t.ProcessData = row->ProcessData;
    return true;
}

void CardServices::AddToTransactionLog(CardTransaction& t) {
    if (!m_transTable)
        return;
    int reference = 0;
    if (t.ActionCode == CardAction::Return) {
        reference = t.TRID; // a return is a row of its own that names its sale
        t.TRID = 0;
    }
    const QDateTime now = LocalNow();
    db::Transaction transaction(m_transTable->connection());
    CardLogRow before;
    CardLogRow row;
    if (t.TRID < 1) {
        row.MaskedCardNumber = t.CardNumber.right(4);
        row.CardIssuer = t.Issuer;
        row.CustomerCode = t.CustomerCode;
    } else {
        const std::optional<CardLogRow> stored = m_transTable->Find(t.TRID);
        if (!stored)
            throw db::DbError(db::DbErrorKind::ChangedByAnotherStation,
                              QStringLiteral("The card transaction #%1 is no longer there.").arg(t.TRID));
        before = row = *stored;
        if (!t.ResponseGood) {
            row.History += QStringLiteral("FAILED: ") + t.ActionCodeDescription() + QStringLiteral(" (") +
                           historyTime(now) + QStringLiteral(");");
            row.ResponseMessage = t.ResponseMessage;
            m_transTable->Update(before, row);
            transaction.commit();
            return;
        }
        row.History +=
            row.Action + QStringLiteral(" (") + historyTime(row.ProcessTime) + QStringLiteral(");");
    }
    row.Action = t.ActionCodeDescription();
    row.ProcessTime = now;
    row.Cashier = t.Cashier;
    row.LaneID = Settings.LaneID;
    row.Invoice = t.InvoiceNumber;
    row.MerchantID = t.MerchantNumber;
    const bool authorizedOther = t.AuthorizedAmount > Money() && t.AuthorizedAmount != t.PurchaseAmount;
    row.PurchaseAmount =
        (authorizedOther ? t.AuthorizedAmount - t.GratuityAmount : t.PurchaseAmount).toDouble();
    row.GratuityAmount = t.GratuityAmount.toDouble();
    if (t.AuthorizedAmount > Money() && row.OriginalAuthorized == 0)
        row.OriginalAuthorized = t.AuthorizedAmount.toDouble();
    row.ReferenceNumber = t.ReferenceNumber;
    if (row.AuthorizationCode.isEmpty())
        row.AuthorizationCode = t.AuthorizationCode;
    row.AcqReferenceNumber = t.AcqReferenceNumber;
    row.Token = t.Token;
    row.ProcessData = t.ProcessData;
    row.ResponseMessage = t.ResponseMessage;
    row.ResponseGood = t.ResponseGood;
    if (const QString avs = t.AVSResponseText(); !avs.isEmpty())
        row.AVSResponse = avs;
    if (const QString cvv = t.CVVResponseText(); !cvv.isEmpty())
        row.CVVResponse = cvv;
    row.ReferenceTRID = reference;
    if (t.ActionCode == CardAction::Return)
        row.History = QStringLiteral("Return of Sale #") + QString::number(reference);
    if (t.TRID < 1)
        t.TRID = m_transTable->Append(row);
    else
        m_transTable->Update(before, row);
    transaction.commit();
}

void CardServices::SaveCardTransProperties(const CardTransaction& t, QStringList& list) const {
    if (!list.isEmpty())
        list << QStringLiteral(" ") << QStringLiteral("REPONSE **************");
    else
        list << QStringLiteral("REQUEST **************");
    const auto add = [&list](const char* name, const QString& value) {
        list << QString::fromLatin1(name) + QStringLiteral("= ") + value;
    };
    add("TRID", QString::number(t.TRID));
    add("ActionCodeName", t.ActionCodeName(m_tokenType));
    add("ActionCodeDescription", t.ActionCodeDescription());
    add("AuthorizationCode", t.AuthorizationCode);
    add("BalanceAmount", t.BalanceAmount.toText());
    add("CardNumber", maskCardNumber(t.CardNumber));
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
    add("Token", maskCardNumber(t.Token));
    add("Track2", maskCardNumber(t.Track2));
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
                    secretsOf(t) + m_auditSecrets);
    m_cardTransAudit.reset();
}

void CardServices::SaveDump(const QString& nameEnding, const QString& text, const CardTransaction* t) {
    if (Settings.SaveXMLtoFile)
        WriteRecordFile(nameEnding, text, t ? secretsOf(*t) : QStringList());
}

void CardServices::WriteRecordFile(const QString& nameEnding, const QString& text,
                                   const QStringList& secrets) {
    const QString folder = Settings.RecordFolder;
    QDir().mkpath(folder);
    QFile file(QDir(folder).filePath(QString::number(++m_xmlFileCount) + nameEnding));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(maskSecrets(text, secrets).toUtf8());
}

} // namespace cards
