/*
 * Writes audit rows and shows the station's database error messages. WriteAuditRecord builds a row
 * from the audit type, the server's clock and the caller's text and hands it to the audit trail; a
 * failed write is reported with AuditPostErrorText, and nothing escapes to the caller.
 * TableEditError maps a db::DbError's kind to a message box and returns true only for the conflict
 * and changed-by-another-station kinds; any other exception shows its own text.
 */
#include "app/Audit.h"

#include "app/BigMessage.h"
#include "app/Dialogs.h"
#include "data/AuditTrail.h"
#include "db/DbError.h"

namespace app {
namespace {

QString errorText(const std::exception& e) {
    // Database errors show their text(); any other exception falls back to what().
    if (const auto* dbError = dynamic_cast<const db::DbError*>(&e))
        return dbError->text();
    return QString::fromStdString(e.what());
}

bool keepsAmount(TAuditType aType) {
    // Only deletions, voids and discards record an amount; for every other type dAmount is ignored
    // even when non-zero.
    return aType == autDelete || aType == autVoid || aType == autDiscard;
}

} // namespace

QString AuditTypeText(TAuditType aType) {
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
    // Reached only for a value that matches no enumerator, such as an integer cast to TAuditType.
    return QStringLiteral("Unknown");
}

void WriteAuditRecord(db::Connection& connection, core::ServerClock& clock, TAuditType aType,
                      const QString& sTableName, const QString& sItemID, const QString& sComment,
                      const QString& sUser, const QString& sOverride, double dAmount) {
    try {
        // The time comes from the server's clock, not the station's, and the comment gets a fixed
        // "Program: Table" line before it, joined with CR LF; the amount starts empty.
        data::AuditRow row{AuditTypeText(aType),
                           clock.serverNow(),
                           sTableName,
                           sItemID,
                           QStringLiteral("Program: Table\r\n") + sComment,
                           sUser,
                           sOverride,
                           std::nullopt};
        // Example: a void of 12.50 stores 12.50, while a void of 0 or a change of 12.50 leaves
        // deletedAmount empty.
        if (keepsAmount(aType) && dAmount != 0.0)
            row.deletedAmount = dAmount;
        // The inner catch tells the user the insert failed; the outer catch(...) also swallows
        // failures from building the row or from the dialog, so auditing never stops the action it
        // records.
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
    // Only a duplicate-key DbError gets a prefix; every other failure, database or not, gets the
    // same repair advice.
    const QString prefix = dbError && dbError->kind() == db::DbErrorKind::DuplicateKey
                               ? QStringLiteral("Duplicate Key: ")
                               : QString();
    return prefix +
           QStringLiteral("Could not write to audit file. \n\nUse Database Maintenance to repair your data.");
}

bool TableEditError(int nTriedAction, const QString& sNiceName, const std::exception& e) {
    // 1 and 2 pick the verb; 0, which ShowActionError passes, and any other value give the generic
    // phrase.
    const QString verb = nTriedAction == 1   ? QStringLiteral("edit")
                         : nTriedAction == 2 ? QStringLiteral("delete")
                                             : QStringLiteral("do something with");
    const auto* dbError = dynamic_cast<const db::DbError*>(&e);
    // A non-database exception counts as Other and so reaches the last branch.
    const db::DbErrorKind kind = dbError ? dbError->kind() : db::DbErrorKind::Other;
    if (kind == db::DbErrorKind::Locked) {
        BigMessageDlg(nullptr,
                      QStringLiteral("The ") + sNiceName + QStringLiteral(" you are trying to ") + verb +
                          QStringLiteral(" is currently in use by another user.\r\r"),
                      bmWarning);
        return false;
    }
    if (kind == db::DbErrorKind::Conflict) {
        BigMessageDlg(
            nullptr,
            QStringLiteral("Another station changed this table at the same moment. Please try again."),
            bmWarning);
        return true;
    }
    if (kind == db::DbErrorKind::ConnectionLost) {
        // The engine's own words ("terminating connection due to administrator command") tell a host nothing.
        showDialog(DialogKind::Error, QStringLiteral("The server cannot be reached, so the ") + sNiceName +
                                          QStringLiteral(" could not be read or saved.\r\rThe station tries "
                                                         "again at the next action."));
        return false;
    }
    if (kind == db::DbErrorKind::ChangedByAnotherStation) {
        BigMessageDlg(nullptr,
                      QStringLiteral("The ") + sNiceName + QStringLiteral(" you are trying to ") + verb +
                          QStringLiteral(" was deleted (or changed) by another user."),
                      bmWarning);
        return true;
    }
    // Every remaining case, including a DbError of kind Other, shows the DbError's text or what().
    showDialog(DialogKind::Error, errorText(e));
    return false;
}

} // namespace app
