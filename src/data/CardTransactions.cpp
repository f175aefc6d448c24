/*
 * Reads, appends and rewrites rows of the card transaction log. valuesOf supplies the same column
 * list to insert and update, and append returns the number from insertRow's result. update guards
 * its write with the history and action read earlier and throws when no row matched. find reads
 * columns by name, so their order in its SELECT does not matter.
 */
#include "data/CardTransactions.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "db/RowWriter.h"
#include "db/SqlValue.h"

namespace data {
namespace {

const QString kTable = QStringLiteral("CardTransaction");

// An empty text bound as such, not as NULL, so that it compares equal to a stored empty text.
QString bound(const QString& text) {
    // For example, a null history bound as NULL would make COALESCE("History", '') = :history
    // never true, so update would throw for every row with no history.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

// Number is left out: append returns it from insertRow, and update picks the row by it instead of
// writing it.
db::ColumnValues valuesOf(const CardTransactionRow& r) {
    return {
        {QStringLiteral("Masked Card Number"), r.maskedCardNumber},
        {QStringLiteral("Card Issuer"), r.cardIssuer},
        {QStringLiteral("Customer Code"), r.customerCode},
        {QStringLiteral("History"), r.history},
        {QStringLiteral("Response Message"), r.responseMessage},
        {QStringLiteral("Action"), r.action},
        {QStringLiteral("Process Time"), r.processTime},
        {QStringLiteral("Cashier"), r.cashier},
        {QStringLiteral("Lane ID"), r.laneId},
        {QStringLiteral("Invoice"), r.invoice},
        {QStringLiteral("Merchant ID"), r.merchantId},
        {QStringLiteral("Purchase Amount"), r.purchaseAmount},
        {QStringLiteral("Gratuity Amount"), r.gratuityAmount},
        {QStringLiteral("Original Authorized"), r.originalAuthorized},
        {QStringLiteral("Reference Number"), r.referenceNumber},
        {QStringLiteral("Authorization Code"), r.authorizationCode},
        {QStringLiteral("Acq Reference Number"), r.acqReferenceNumber},
        {QStringLiteral("Token"), r.token},
        {QStringLiteral("Process Data"), r.processData},
        {QStringLiteral("Response Good"), r.responseGood},
        {QStringLiteral("AVS Response"), r.avsResponse},
        {QStringLiteral("CVV Response"), r.cvvResponse},
        {QStringLiteral("Reference TRID"), r.referenceTrid},
    };
}

} // namespace

std::optional<CardTransactionRow> CardTransactions::find(int number) {
    db::Query q(
        m_connection,
        QStringLiteral(
            "SELECT \"Number\", \"Masked Card Number\", \"Card Issuer\", \"Customer Code\", \"History\",\n"
            "  \"Response Message\", \"Action\", \"Process Time\", \"Cashier\", \"Lane ID\", \"Invoice\",\n"
            "  \"Merchant ID\", \"Purchase Amount\", \"Gratuity Amount\", \"Original Authorized\",\n"
            "  \"Reference Number\", \"Authorization Code\", \"Acq Reference Number\", \"Token\",\n"
            "  \"Process Data\", \"Response Good\", \"AVS Response\", \"CVV Response\", \"Reference TRID\"\n"
            "FROM \"CardTransaction\"\n"
            "WHERE \"Number\" = :number"));
    q.bind(QStringLiteral(":number"), number).exec();
    if (!q.next())
        return std::nullopt;
    // Text and amount columns are read by name through these helpers. A NULL amount reads as 0 and
    // a NULL text as an empty string.
    const auto text = [&q](const char* column) { return q.value(QString::fromLatin1(column)).toString(); };
    const auto amount = [&q](const char* column) { return q.value(QString::fromLatin1(column)).toDouble(); };
    CardTransactionRow r;
    r.number = q.value(QStringLiteral("Number")).toInt();
    r.maskedCardNumber = text("Masked Card Number");
    r.cardIssuer = text("Card Issuer");
    r.customerCode = text("Customer Code");
    r.history = text("History");
    r.responseMessage = text("Response Message");
    r.action = text("Action");
    r.processTime = db::toDateTime(q.value(QStringLiteral("Process Time")));
    r.cashier = text("Cashier");
    r.laneId = text("Lane ID");
    r.invoice = text("Invoice");
    r.merchantId = text("Merchant ID");
    r.purchaseAmount = amount("Purchase Amount");
    r.gratuityAmount = amount("Gratuity Amount");
    r.originalAuthorized = amount("Original Authorized");
    r.referenceNumber = text("Reference Number");
    r.authorizationCode = text("Authorization Code");
    r.acqReferenceNumber = text("Acq Reference Number");
    r.token = text("Token");
    r.processData = text("Process Data");
    r.responseGood = q.value(QStringLiteral("Response Good")).toBool();
    r.avsResponse = text("AVS Response");
    r.cvvResponse = text("CVV Response");
    // A NULL Reference TRID reads as 0.
    r.referenceTrid = q.value(QStringLiteral("Reference TRID")).toInt();
    return r;
}

int CardTransactions::append(const CardTransactionRow& row) {
    // The id that insertRow returns is narrowed to int as the row's number.
    return static_cast<int>(db::insertRow(m_connection, kTable, valuesOf(row)));
}

// COALESCE on the stored values lets a stored NULL match the empty text that find read from it.
// Together with bound, a history read as empty matches whether the row stores NULL or an empty
// text.
void CardTransactions::update(const CardTransactionRow& before, const CardTransactionRow& after) {
    // The row's history and last step tell whether another station wrote it since it was read.
    const int changed =
        db::updateRows(m_connection, kTable, valuesOf(after),
                       QStringLiteral("\"Number\" = :number AND COALESCE(\"History\", '') = :history AND "
                                      "COALESCE(\"Action\", '') = :action"),
                       {{QStringLiteral(":number"), before.number},
                        {QStringLiteral(":history"), bound(before.history)},
                        {QStringLiteral(":action"), bound(before.action)}});
    // Zero rows changed also happens when no row has the number at all, and that case is reported
    // with the same error.
    if (changed == 0)
        throw db::DbError(
            db::DbErrorKind::ChangedByAnotherStation,
            QStringLiteral("The card transaction #%1 was changed by another station.").arg(before.number));
}

} // namespace data
