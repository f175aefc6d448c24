/*
 * Fixes the order of the batch total tags, reads a reply's totals in that order and splits a
 * dotted merchant list. The shared order lets BuildBatchRequest pair each read total with its tag
 * by position.
 */
#include "cards/BatchTotals.h"

#include "cards/XmlReply.h"

namespace cards {

const QStringList& batchTotalTags() {
    static const QStringList tags = {
        QStringLiteral("BatchNo"),
        QStringLiteral("BatchItemCount"),
        QStringLiteral("NetBatchTotal"),
        QStringLiteral("CreditPurchaseCount"),
        QStringLiteral("CreditPurchaseAmount"),
        QStringLiteral("CreditReturnCount"),
        QStringLiteral("CreditReturnAmount"),
        QStringLiteral("DebitPurchaseCount"),
        QStringLiteral("DebitPurchaseAmount"),
        QStringLiteral("DebitReturnCount"),
        QStringLiteral("DebitReturnAmount"),
    };
    return tags;
}

QStringList readBatchTotals(const QString& reply) {
    QStringList totals;
    for (const QString& tag : batchTotalTags())
        totals << xmlValue(tag, reply);
    return totals;
}

QStringList batchMerchants(const QString& merchantNumbers) {
    QStringList merchants;
    // "12.34..56" gives 12 and 34 only. A leading "." or an empty string gives no merchants.
    for (const QString& id : merchantNumbers.split(QLatin1Char('.'))) {
        if (id.isEmpty())
            break;
        merchants << id;
    }
    return merchants;
}

} // namespace cards
