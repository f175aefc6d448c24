/*
 * Writes one audit row per call in its own db::Transaction, committed right after the insert.
 * Deleted Amount is left out of the insert unless the row carries one.
 */
#include "data/AuditTrail.h"

#include "db/RowWriter.h"
#include "db/Transaction.h"

namespace data {

void AuditTrail::add(const AuditRow& row) {
    db::ColumnValues values{
        {QStringLiteral("Type"), row.type},
        {QStringLiteral("Change Date"), row.changeDate},
        {QStringLiteral("Table"), row.table},
        {QStringLiteral("Item ID"), row.itemId},
        {QStringLiteral("Description"), row.description},
        {QStringLiteral("User Code"), row.userCode},
        {QStringLiteral("Override By"), row.overrideBy},
    };
    if (row.deletedAmount)
        values.append({QStringLiteral("Deleted Amount"), *row.deletedAmount});
    db::Transaction write(m_connection);
    db::insertRow(m_connection, QStringLiteral("Audit"), values);
    write.commit();
}

} // namespace data
