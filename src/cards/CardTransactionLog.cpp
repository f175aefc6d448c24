/*
 * Reads and writes rows of the card transaction log. Append and Update share valuesOf, which maps
 * every field except Number to its column, so the database picks the number on insert and it is
 * never rewritten. Find selects those columns plus Number and reads them back by position. Update
 * writes only if the stored history and action still equal those of the row as read, and throws
 * when nothing matched.
 */
#include "cards/CardTransactionLog.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"

namespace cards {
namespace {

// Append and Update use this name; Find spells the table in its own SQL text.
const QString kTable = QStringLiteral("CardTransaction");

// An empty text bound as such, not as NULL, so that it compares equal to a stored empty text.
QString bound(const QString& text) {
    // Example: a row read with a NULL History holds a null text here. It is bound as "", which
    // equals COALESCE(NULL, '') in the Update condition.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// The column names must match those in Find's SELECT. A field added to CardLogRow needs an entry
// here and a read in Find.
db::ColumnValues valuesOf(const CardLogRow& r) {
    return {
        {QStringLiteral("Masked Card Number"), r.MaskedCardNumber},
        {QStringLiteral("Card Issuer"), r.CardIssuer},
        {QStringLiteral("Customer Code"), r.CustomerCode},
        {QStringLiteral("History"), r.History},
        {QStringLiteral("Response Message"), r.ResponseMessage},
        {QStringLiteral("Action"), r.Action},
        {QStringLiteral("Process Time"), r.ProcessTime},
        {QStringLiteral("Cashier"), r.Cashier},
        {QStringLiteral("Lane ID"), r.LaneID},
        {QStringLiteral("Invoice"), r.Invoice},
        {QStringLiteral("Merchant ID"), r.MerchantID},
        {QStringLiteral("Purchase Amount"), r.PurchaseAmount},
        {QStringLiteral("Gratuity Amount"), r.GratuityAmount},
        {QStringLiteral("Original Authorized"), r.OriginalAuthorized},
        {QStringLiteral("Reference Number"), r.ReferenceNumber},
        {QStringLiteral("Authorization Code"), r.AuthorizationCode},
        {QStringLiteral("Acq Reference Number"), r.AcqReferenceNumber},
        {QStringLiteral("Token"), r.Token},
        {QStringLiteral("Process Data"), r.ProcessData},
        {QStringLiteral("Response Good"), r.ResponseGood},
        {QStringLiteral("AVS Response"), r.AVSResponse},
        {QStringLiteral("CVV Response"), r.CVVResponse},
        {QStringLiteral("Reference TRID"), r.ReferenceTRID},
    };
}

} // namespace

std::optional<CardLogRow> CardTransactionLog::Find(int number) {
    db::Query q(
        m_connection,
        QStringLiteral(
            "SELECT \"Number\", \"Masked Card Number\", \"Card Issuer\", \"Customer Code\", \"History\", "
            "\"Response Message\", \"Action\", \"Process Time\", \"Cashier\", \"Lane ID\", \"Invoice\", "
            "\"Merchant ID\", \"Purchase Amount\", \"Gratuity Amount\", \"Original Authorized\", "
            "\"Reference Number\", \"Authorization Code\", \"Acq Reference Number\", \"Token\", "
            "\"Process Data\", \"Response Good\", \"AVS Response\", \"CVV Response\", \"Reference TRID\" "
            "FROM \"CardTransaction\" WHERE \"Number\" = :number"));
    q.bind(QStringLiteral(":number"), number).exec();
    // No row with that number gives nullopt.
    if (!q.next())
        return std::nullopt;
    CardLogRow r;
    // i must advance in exactly the SELECT's column order, starting with Number. Moving a column
    // in the SQL without moving its read shifts every later field.
    int i = 0;
    r.Number = q.value(i++).toInt();
    r.MaskedCardNumber = q.value(i++).toString();
    r.CardIssuer = q.value(i++).toString();
    r.CustomerCode = q.value(i++).toString();
    r.History = q.value(i++).toString();
    r.ResponseMessage = q.value(i++).toString();
    r.Action = q.value(i++).toString();
    r.ProcessTime = q.value(i++).toDateTime();
    r.Cashier = q.value(i++).toString();
    r.LaneID = q.value(i++).toString();
    r.Invoice = q.value(i++).toString();
    r.MerchantID = q.value(i++).toString();
    r.PurchaseAmount = q.value(i++).toDouble();
    r.GratuityAmount = q.value(i++).toDouble();
    r.OriginalAuthorized = q.value(i++).toDouble();
    r.ReferenceNumber = q.value(i++).toString();
    r.AuthorizationCode = q.value(i++).toString();
    r.AcqReferenceNumber = q.value(i++).toString();
    r.Token = q.value(i++).toString();
    r.ProcessData = q.value(i++).toString();
    r.ResponseGood = q.value(i++).toBool();
    r.AVSResponse = q.value(i++).toString();
    r.CVVResponse = q.value(i++).toString();
    r.ReferenceTRID = q.value(i++).toInt();
    return r;
}

int CardTransactionLog::Append(const CardLogRow& row) {
    // The number returned by insertRow is narrowed to int to match Number.
    return static_cast<int>(db::insertRow(m_connection, kTable, valuesOf(row)));
}

void CardTransactionLog::Update(const CardLogRow& before, const CardLogRow& after) {
    // The row's history and last step tell whether another station wrote it since it was read.
    const int changed =
        db::updateRows(m_connection, kTable, valuesOf(after),
                       QStringLiteral("\"Number\" = :number AND COALESCE(\"History\", '') = :history AND "
                                      "COALESCE(\"Action\", '') = :action"),
                       {{QStringLiteral(":number"), before.Number},
                        {QStringLiteral(":history"), bound(before.History)},
                        {QStringLiteral(":action"), bound(before.Action)}});
    // Zero rows also results when the row no longer exists, which throws the same error. When the
    // update does go through, History and Action are overwritten with the after values like every
    // other column.
    if (changed == 0)
        throw db::DbError(
            db::DbErrorKind::ChangedByAnotherStation,
            QStringLiteral("The card transaction #%1 was changed by another station.").arg(before.Number));
}

} // namespace cards
