#pragma once

#include <QString>
#include <QStringList>

namespace cards {

// The totals of a card batch, in the order the close sends them back.
const QStringList& batchTotalTags();

// The totals of a batch summary reply, as the texts received (never converted), in the order of
// batchTotalTags(); empty texts where the reply has none.
QStringList readBatchTotals(const QString& reply);

// The merchant ids of a batch, split at "."; an empty id (nothing at all, or two "." in a row) ends the list.
QStringList batchMerchants(const QString& merchantNumbers);

} // namespace cards
