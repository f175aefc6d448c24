/*
 * Writes audit rows. WriteAuditRecord builds a row from the type's text, the server's time and the
 * caller's fields, and adds an amount for three types. It then hands the row to the audit trail,
 * showing a database refusal as a message and swallowing every other failure.
 */
#include "services/Audit.h"

#include "data/AuditTrail.h"
#include "db/DbError.h"
#include "services/UserMessages.h"

namespace services {
namespace {

// Only deletes, voids and discards carry a deleted amount.
bool keepsAmount(AuditType aType) {
    return aType == autDelete || aType == autVoid || aType == autDiscard;
}

} // namespace

QString AuditTypeText(AuditType aType) {
    switch (aType) {
    case autChange:
        return QStringLiteral("Change");
    case autDelete:
        return QStringLiteral("Delete");
    case autAccess:
        return QStringLiteral("Access");
    case autOverride:
        return QStringLiteral("Override");
    case autVoid:
        return QStringLiteral("Void");
    case autDiscard:
        return QStringLiteral("Discard");
    }
    // Reached for a value outside the enum's members.
    return QStringLiteral("Unknown");
}

void WriteAuditRecord(db::Connection& connection, core::ServerClock& clock, AuditType aType,
                      const QString& sTableName, const QString& sItemID, const QString& sComment,
                      const QString& sUser, const QString& sOverride, double dAmount) {
    try {
        data::AuditRow row{AuditTypeText(aType),
                           clock.serverNow(),
                           sTableName,
                           sItemID,
                           QStringLiteral("Program: Table\r\n") + sComment,
                           sUser,
                           sOverride,
                           std::nullopt};
        // For example, a void of 12.50 stores 12.50, while a change of 12.50, or a void of 0,
        // stores nothing.
        if (keepsAmount(aType) && dAmount != 0.0)
            row.deletedAmount = dAmount;
        try {
            data::AuditTrail(connection).add(row);
        } catch (const std::exception& e) {
            showDialog(DialogKind::Plain, AuditPostErrorText(e));
        }
    } catch (...) {
        // The action being audited goes on whatever happened here.
    }
}

QString AuditPostErrorText(const std::exception& e) {
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    // The "Duplicate Key: " prefix is added only for a DbError of that kind.
    const QString prefix = dbError && dbError->kind() == db::DbErrorKind::DuplicateKey
                               ? QStringLiteral("Duplicate Key: ")
                               : QString();
    return prefix +
           QStringLiteral("Could not write to audit file. \n\nUse Database Maintenance to repair your data.");
}

} // namespace services
